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

void activer(QWidget& fenetre) {
    fenetre.raise();
    fenetre.activateWindow();
    // Qt asks as an application, and openbox refuses the focus to a window kept out of the
    // taskbar unless the user asks for it: ask as a pager does, on the user's behalf.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connexion = x11 ? x11->connection() : nullptr;
    if (!connexion) return;
    const xcb_atom_t actif = atome(connexion, "_NET_ACTIVE_WINDOW");
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data;
    if (actif == XCB_ATOM_NONE || !ecran) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(fenetre.winId());
    message.type = actif;
    message.data.data32[0] = 2;  // source: a pager, for the user
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connexion, 0, ecran->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connexion);
}

void rendreLaMain(QWidget& fenetre, QWidget* focus) {
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
    activer(fenetre);
}

}  // namespace kestrin
