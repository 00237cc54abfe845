#include "platform/BarreDesTaches.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>

namespace kestrin {

namespace {

xcb_atom_t atome(xcb_connection_t* connexion, const char* nom) {
    const auto cookie =
        xcb_intern_atom(connexion, 0, static_cast<std::uint16_t>(qstrlen(nom)), nom);
    xcb_intern_atom_reply_t* reponse = xcb_intern_atom_reply(connexion, cookie, nullptr);
    const xcb_atom_t a = reponse ? reponse->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reponse);
    return a;
}

}  // namespace

void horsDeLaBarreDesTaches(QWidget& fenetre) {
    // Only X11 has a hint for this alone; elsewhere the window keeps its taskbar button. The
    // offscreen platform answers as X11 too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connexion = x11 ? x11->connection() : nullptr;
    if (!connexion) return;
    const xcb_atom_t etat = atome(connexion, "_NET_WM_STATE");
    const xcb_atom_t horsBarre = atome(connexion, "_NET_WM_STATE_SKIP_TASKBAR");
    if (etat == XCB_ATOM_NONE || horsBarre == XCB_ATOM_NONE) return;
    // Qt merges its own states into this property when it maps the window.
    xcb_change_property(connexion, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(fenetre.winId()),
                        etat, XCB_ATOM_ATOM, 32, 1, &horsBarre);
    xcb_flush(connexion);
}

}  // namespace kestrin
