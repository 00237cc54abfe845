// The few X11 requests the game makes itself, on Qt's own connection: requests and their replies
// only, since Qt reads every event.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace kestrin::x11 {

// Qt's connection when the game runs on X11; null elsewhere (Wayland, offscreen).
xcb_connection_t* connexion();

xcb_atom_t atome(xcb_connection_t* c, const char* nom);

// A window property as 32-bit values (atoms, windows, cardinals); empty when it is not set.
std::vector<std::uint32_t> valeurs(xcb_connection_t* c, xcb_window_t fenetre, xcb_atom_t nom,
                                   xcb_atom_t type);

// The name of the running window manager, as it gives it (_NET_WM_NAME); empty without one.
std::string gestionnaire(xcb_connection_t* c);

// Whether the window manager says it handles `nom` (_NET_SUPPORTED).
bool gere(xcb_connection_t* c, const char* nom);

xcb_window_t racine(xcb_connection_t* c);
xcb_window_t fenetre(QWidget& w);

}  // namespace kestrin::x11
