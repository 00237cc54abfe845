#include "platform/bureau/Cadre.h"

#include <QThread>
#include <QWidget>
#include <cmath>

#include "platform/bureau/X11.h"

namespace kestrin {

namespace {

// The window manager sets the property as soon as it knows the frame; Qt reads the events, so
// the property is read until it is there, for a fifth of a second at most.
QMargins lireCadre(xcb_connection_t* c, QWidget& fenetre) {
    xcb_flush(c);
    const xcb_atom_t extents = x11::atome(c, "_NET_FRAME_EXTENTS");
    for (int essai = 0; essai < 100; ++essai) {
        const auto bords = x11::valeurs(c, x11::fenetre(fenetre), extents, XCB_ATOM_CARDINAL);
        if (bords.size() == 4) {
            const qreal echelle = fenetre.devicePixelRatioF();
            // Rounded up: the frame stays whole on the screen.
            auto dip = [echelle](std::uint32_t p) {
                return static_cast<int>(std::ceil(p / echelle));
            };
            return {dip(bords[0]), dip(bords[2]), dip(bords[1]), dip(bords[3])};
        }
        QThread::msleep(2);
    }
    return {};
}

}  // namespace

QMargins cadrePrevu(QWidget& fenetre) {
    xcb_connection_t* c = x11::connexion();
    if (!c || !x11::gere(c, "_NET_REQUEST_FRAME_EXTENTS")) return {};
    xcb_client_message_event_t demande{};
    demande.response_type = XCB_CLIENT_MESSAGE;
    demande.format = 32;
    demande.window = x11::fenetre(fenetre);
    demande.type = x11::atome(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, x11::racine(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&demande));
    return lireCadre(c, fenetre);
}

QMargins cadrePose(QWidget& fenetre) {
    xcb_connection_t* c = x11::connexion();
    if (!c || x11::gestionnaire(c).empty()) return {};
    return lireCadre(c, fenetre);
}

}  // namespace kestrin
