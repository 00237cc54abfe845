/*
 * Wraps the xcb requests the game sends on Qt's X11 connection. Each helper sends one request and
 * waits for its reply at once, so the replies come back in the order they were asked. Replies are
 * freed with std::free through Liberer. A failed request gives a null reply, which each helper
 * turns into an empty result or a none value. racine, gestionnaire and gere all start from the
 * root window of the setup's first screen.
 */
#include "platform/bureau/X11.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kestrin::x11 {

namespace {

struct Liberer {
    void operator()(void* p) const { std::free(p); }
};

using Propriete = std::unique_ptr<xcb_get_property_reply_t, Liberer>;

// Reads from offset 0 without deleting the property. If the property has another type, the reply
// holds no value, so valeurs returns empty.
Propriete propriete(xcb_connection_t* c, xcb_window_t f, xcb_atom_t nom, xcb_atom_t type,
                    std::uint32_t longueur) {
    return Propriete(
        xcb_get_property_reply(c, xcb_get_property(c, 0, f, nom, type, 0, longueur), nullptr));
}

}  // namespace

xcb_connection_t* connexion() {
    // The offscreen platform answers as X11 too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
    std::unique_ptr<xcb_intern_atom_reply_t, Liberer> reponse(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom), nullptr));
    return reponse ? reponse->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<std::uint32_t> valeurs(xcb_connection_t* c, xcb_window_t fenetre, xcb_atom_t nom,
                                   xcb_atom_t type) {
    const Propriete p = propriete(c, fenetre, nom, type, 4096);
    // A property that is not set has format 0. Format 32 also turns away properties made of 8-bit
    // or 16-bit items.
    if (!p || p->format != 32) return {};
    const auto* debut = static_cast<const std::uint32_t*>(xcb_get_property_value(p.get()));
    // The length is in bytes, so /4 gives the number of values. The request of 4096 units allows
    // at most 4096 values.
    return {debut, debut + xcb_get_property_value_length(p.get()) / 4};
}

xcb_window_t racine(xcb_connection_t* c) {
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return ecran ? ecran->root : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_window_t fenetre(QWidget& w) { return static_cast<xcb_window_t>(w.winId()); }

std::string gestionnaire(xcb_connection_t* c) {
    // The window manager names itself on a window of its own, which the root window points to.
    const auto verif = valeurs(c, racine(c), atome(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (verif.empty()) return {};
    const Propriete nom =
        propriete(c, verif.front(), atome(c, "_NET_WM_NAME"), atome(c, "UTF8_STRING"), 256);
    // _NET_WM_NAME is UTF-8 text made of 8-bit items. A request of 256 four-byte units keeps at
    // most 1024 bytes of the name.
    if (!nom || nom->format != 8) return {};
    return {static_cast<const char*>(xcb_get_property_value(nom.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(nom.get()))};
}

bool gere(xcb_connection_t* c, const char* nom) {
    const auto geres = valeurs(c, racine(c), atome(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::ranges::find(geres, atome(c, nom)) != geres.end();
}

}  // namespace kestrin::x11
