#include "platform/bureau/Identite.h"

#include <QWidget>
#include <cstring>

#include "platform/bureau/X11.h"

namespace kestrin {

void presenterAuBureau(QWidget& fenetre) {
    // On Wayland the app id, Qt's desktop file name, says it all.
    xcb_connection_t* c = x11::connexion();
    if (!c) return;
    const xcb_window_t f = x11::fenetre(fenetre);
    // GNOME reads GTK's application id, KDE a property of its own: both name the entry.
    const xcb_atom_t texte = x11::atome(c, "UTF8_STRING");
    for (const char* nom : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"})
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, f, x11::atome(c, nom), texte, 8,
                            static_cast<std::uint32_t>(std::strlen(idBureau)), idBureau);
    // The window keeps out of the taskbar only where Alt+Tab still offers it: KWin's switcher
    // does, while GNOME's, metacity's and openbox's leave out what the taskbar leaves out, and a
    // keyboard player would have no way back to the game. Qt merges its own states into this
    // property when it maps the window.
    if (x11::gestionnaire(c) == "KWin") {
        const xcb_atom_t horsBarre = x11::atome(c, "_NET_WM_STATE_SKIP_TASKBAR");
        xcb_change_property(c, XCB_PROP_MODE_APPEND, f, x11::atome(c, "_NET_WM_STATE"),
                            XCB_ATOM_ATOM, 32, 1, &horsBarre);
    }
    xcb_flush(c);
}

}  // namespace kestrin
