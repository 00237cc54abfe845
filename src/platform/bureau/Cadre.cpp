#include "platform/bureau/Cadre.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/bureau/X11.h"

namespace kestrin {

namespace {

// Long enough for a window manager on a loaded machine, which shows the window only once it has
// framed it; a window manager that never tells a frame costs nothing meanwhile.
constexpr int delaiSuivi = 5000;  // ms

// The frame as the window manager has set it on the window (`extents`: _NET_FRAME_EXTENTS);
// none while it has not.
std::optional<QMargins> cadreLu(xcb_connection_t* c, QWidget& fenetre, xcb_atom_t extents) {
    const auto bords = x11::valeurs(c, x11::fenetre(fenetre), extents, XCB_ATOM_CARDINAL);
    if (bords.size() != 4) return std::nullopt;
    const qreal echelle = fenetre.devicePixelRatioF();
    // Rounded up: the frame stays whole on the screen.
    auto dip = [echelle](std::uint32_t p) { return static_cast<int>(std::ceil(p / echelle)); };
    return QMargins(dip(bords[0]), dip(bords[2]), dip(bords[1]), dip(bords[3]));
}

// Listens to Qt's X11 events for the frame property of one window, until it holds a frame.
class SuiviCadre : public QObject, public QAbstractNativeEventFilter {
public:
    SuiviCadre(QWidget& fenetre, xcb_connection_t* c, std::function<void(const QMargins&)> pose)
        : QObject(&fenetre),
          m_fenetre(fenetre),
          m_connexion(c),
          m_id(x11::fenetre(fenetre)),
          m_extents(x11::atome(c, "_NET_FRAME_EXTENTS")),
          m_pose(std::move(pose)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        QTimer::singleShot(delaiSuivi, this, &QObject::deleteLater);
        // The frame may be there already, set before the filter was in place.
        lire();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        if ((static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) !=
            XCB_PROPERTY_NOTIFY)
            return false;
        const auto* changement = static_cast<const xcb_property_notify_event_t*>(message);
        if (changement->window == m_id && changement->atom == m_extents) lire();
        return false;
    }

private:
    void lire() {
        if (!m_pose) return;
        const QMargins cadre = cadreLu(m_connexion, m_fenetre, m_extents).value_or(QMargins());
        if (cadre.isNull()) return;
        // Once only: the frame may change later, and the window is the player's by then.
        const auto pose = std::exchange(m_pose, nullptr);
        deleteLater();
        pose(cadre);
    }

    QWidget& m_fenetre;
    xcb_connection_t* m_connexion;
    xcb_window_t m_id;
    xcb_atom_t m_extents;
    std::function<void(const QMargins&)> m_pose;
};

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
    xcb_flush(c);
    const xcb_atom_t extents = x11::atome(c, "_NET_FRAME_EXTENTS");
    // A window manager that answers does so at once, before the window shows: it is waited for
    // a fifth of a second at most. Qt reads the events, so the property is read until it is set.
    for (int essai = 0; essai < 100; ++essai) {
        if (const auto cadre = cadreLu(c, fenetre, extents)) return *cadre;
        QThread::msleep(2);
    }
    return {};
}

void suivreCadre(QWidget& fenetre, std::function<void(const QMargins&)> pose) {
    xcb_connection_t* c = x11::connexion();
    if (!c || x11::gestionnaire(c).empty()) return;
    new SuiviCadre(fenetre, c, std::move(pose));
}

}  // namespace kestrin
