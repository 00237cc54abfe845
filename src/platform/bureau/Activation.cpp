#include "platform/bureau/Activation.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QWidget>

#include "platform/bureau/Identite.h"

namespace kestrin {

namespace {

// The bus path of the game's object, from its name: org.example.kestrin -> /org/example/kestrin.
QString chemin() {
    return QLatin1Char('/') +
           QString::fromLatin1(idBureau).replace(QLatin1Char('.'), QLatin1Char('/'));
}

bool surWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

void activer(QWidget& fenetre) {
    // A Wayland compositor gives the focus by itself, and Qt would ask it for an activation token
    // it refuses (KWin logs each refusal). On X11 Qt asks with the time of the last event.
    if (!surWayland()) fenetre.activateWindow();
}

void rendreLaMain(QWidget& fenetre, QWidget* focus) {
    if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
    activer(fenetre);
}

bool premierJeu() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.registerService(QString::fromLatin1(idBureau))) return true;
    // What lets the running game take the focus: the launcher's token on Wayland, its startup
    // id on X11.
    QVariantMap donnees;
    if (const QString jeton = qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); !jeton.isEmpty())
        donnees.insert(QStringLiteral("activation-token"), jeton);
    if (const QString id = qEnvironmentVariable("DESKTOP_STARTUP_ID"); !id.isEmpty())
        donnees.insert(QStringLiteral("desktop-startup-id"), id);
    QDBusMessage appel = QDBusMessage::createMethodCall(
        QString::fromLatin1(idBureau), chemin(), QStringLiteral("org.freedesktop.Application"),
        QStringLiteral("Activate"));
    appel << donnees;
    bus.call(appel, QDBus::Block, 5000);
    return false;
}

Accueil::Accueil(QWidget& fenetre) : m_fenetre(fenetre) {
    QDBusConnection::sessionBus().registerObject(chemin(), this, QDBusConnection::ExportAllSlots);
}

void Accueil::Activate(const QVariantMap& donnees) {
    m_fenetre.raise();
    // A Wayland compositor lets a window take the focus with the launcher's token alone; asked
    // without one, KWin refuses and logs it.
    if (surWayland()) {
        const QString jeton = donnees.value(QStringLiteral("activation-token")).toString();
        if (jeton.isEmpty()) return;
        qputenv("XDG_ACTIVATION_TOKEN", jeton.toUtf8());  // Qt hands it to the compositor
    }
    m_fenetre.activateWindow();
}

}  // namespace kestrin
