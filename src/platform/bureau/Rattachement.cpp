#include "platform/bureau/Rattachement.h"

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <wayland-client.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstring>

#include "gtk-shell-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace kestrin {

namespace {

QPlatformNativeInterface* natif() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
    return QGuiApplication::platformNativeInterface();
}

void retenirCoquille(void* donnees, wl_registry* registre, std::uint32_t nom, const char* interface,
                     std::uint32_t) {
    auto* coquille = static_cast<gtk_shell1**>(donnees);
    if (!*coquille && std::strcmp(interface, gtk_shell1_interface.name) == 0)
        *coquille =
            static_cast<gtk_shell1*>(wl_registry_bind(registre, nom, &gtk_shell1_interface, 1));
}

void oublierGlobal(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener ecouteRegistre = {retenirCoquille, oublierGlobal};

// The compositor's gtk_shell1, or null. The registry is read on a queue of its own, which Qt's
// own dispatching never touches, and dropped once read.
gtk_shell1* chercherCoquille() {
    QPlatformNativeInterface* interface = natif();
    auto* affichage = static_cast<wl_display*>(
        interface ? interface->nativeResourceForIntegration("wl_display") : nullptr);
    if (!affichage) return nullptr;
    wl_event_queue* file = wl_display_create_queue(affichage);
    auto* enveloppe = static_cast<wl_display*>(wl_proxy_create_wrapper(affichage));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(enveloppe), file);
    wl_registry* registre = wl_display_get_registry(enveloppe);
    gtk_shell1* coquille = nullptr;
    wl_registry_add_listener(registre, &ecouteRegistre, &coquille);
    wl_display_roundtrip_queue(affichage, file);
    // Its events (the capabilities) go to Qt's queue, which drops them: nothing listens.
    if (coquille) wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(coquille), nullptr);
    wl_registry_destroy(registre);
    wl_proxy_wrapper_destroy(enveloppe);
    wl_event_queue_destroy(file);
    return coquille;
}

// Looked up when the first box opens, then kept: Qt keeps one connection for the program's life.
gtk_shell1* coquilleGtk() {
    static gtk_shell1* const coquille = chercherCoquille();
    return coquille;
}

// A limit of xdg_toplevel counts the title bar and borders that Qt draws, but Qt 6.4 gives the
// limits of the window's inside; mutter places a window at the size its limits allow, so a box of
// fixed size would be centred as if it were narrower and shorter. They are given again, framed.
void donnerLimitesCadre(QWindow& fenetre, QPlatformNativeInterface& interface) {
    auto* role =
        static_cast<xdg_toplevel*>(interface.nativeResourceForWindow("xdg_toplevel", &fenetre));
    const QPlatformWindow* plateforme = fenetre.handle();
    if (!role || !plateforme) return;
    const QMargins cadre = plateforme->frameMargins();
    const QSize mini = plateforme->windowMinimumSize().grownBy(cadre);
    const QSize maxi = plateforme->windowMaximumSize();
    // 0: no limit.
    const int largeurMax =
        maxi.width() >= QWINDOWSIZE_MAX ? 0 : maxi.width() + cadre.left() + cadre.right();
    const int hauteurMax =
        maxi.height() >= QWINDOWSIZE_MAX ? 0 : maxi.height() + cadre.top() + cadre.bottom();
    // mutter ends the connection on a maximum below the minimum.
    if ((largeurMax && largeurMax < mini.width()) || (hauteurMax && hauteurMax < mini.height()))
        return;
    xdg_toplevel_set_max_size(role, largeurMax, hauteurMax);
    xdg_toplevel_set_min_size(role, mini.width(), mini.height());
}

// The request must follow the window's xdg_toplevel, which Qt creates as it shows the window
// (mutter ignores it on a bare wl_surface), and come before its first picture is committed, when
// mutter places the window. The first exposure lies between: Qt exposes the window once the
// compositor has configured it, and paints it while handling that exposure, after the filters.
class Rattacheur : public QObject {
public:
    explicit Rattacheur(QWidget& boite) : QObject(&boite), m_boite(boite) {
        boite.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        // The widget's window exists from its Show event on, before Qt creates its xdg_toplevel.
        if (objet == &m_boite && e->type() == QEvent::Show && m_boite.windowHandle())
            m_boite.windowHandle()->installEventFilter(this);
        else if (e->type() == QEvent::Expose && objet == m_boite.windowHandle())
            rattacher(*m_boite.windowHandle());
        return false;
    }

private:
    void rattacher(QWindow& fenetre) {
        QPlatformNativeInterface* interface = natif();
        auto* surface = static_cast<wl_surface*>(
            interface ? interface->nativeResourceForWindow("surface", &fenetre) : nullptr);
        // mutter refuses a second gtk_surface1 for one wl_surface, ending the connection.
        if (!surface || surface == m_surface || !fenetre.isExposed()) return;
        gtk_shell1* coquille = coquilleGtk();
        if (!coquille) return;
        m_surface = surface;
        gtk_surface1* gtk = gtk_shell1_get_gtk_surface(coquille, surface);
        gtk_surface1_set_modal(gtk);
        // Version 1 has no destructor request: only the proxy goes, the window stays modal.
        gtk_surface1_destroy(gtk);
        donnerLimitesCadre(fenetre, *interface);
    }

    QWidget& m_boite;
    wl_surface* m_surface = nullptr;
};

}  // namespace

void rattacherAuParent(QWidget& boite) {
    if (natif()) new Rattacheur(boite);
}

}  // namespace kestrin
