/*
 * Brings the desktop's dark-style and high-contrast preferences into the application palette. At
 * construction Apparence stores Qt's own palette, subscribes to the portal's SettingChanged signal
 * and starts one asynchronous Read for each of three keys. Every answer, read or signalled, passes
 * through retenir. retenir updates a single flag and recomputes paletteVoulue against that stored
 * palette. It then sets either the palette built by contrastee or sombre, or Qt's default when
 * none is wanted and one of ours was set.
 */
#include "platform/bureau/Apparence.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <initializer_list>
#include <utility>

#include "platform/Teinte.h"

namespace kestrin {

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString chemin = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interfaceReglages = QStringLiteral("org.freedesktop.portal.Settings");
const QString apparence = QStringLiteral("org.freedesktop.appearance");
const QString accessibiliteGnome = QStringLiteral("org.gnome.desktop.a11y.interface");

// The keys read, with their namespace.
const std::pair<QString, QString> cles[] = {{apparence, QStringLiteral("color-scheme")},
                                            {apparence, QStringLiteral("contrast")},
                                            {accessibiliteGnome, QStringLiteral("high-contrast")}};

// Roles drawn as ink and as paper, for the high-contrast palettes.
const QPalette::ColorRole encres[] = {
    QPalette::WindowText,  QPalette::Text, QPalette::ButtonText,  QPalette::BrightText,
    QPalette::ToolTipText, QPalette::Dark, QPalette::Mid,         QPalette::Shadow,
    QPalette::Highlight,   QPalette::Link, QPalette::LinkVisited, QPalette::PlaceholderText};
// HighlightedText is paper because Highlight is ink: selected text shows as paper on an ink band.
const QPalette::ColorRole papiers[] = {
    QPalette::Window,      QPalette::Base,  QPalette::AlternateBase, QPalette::Button,
    QPalette::ToolTipBase, QPalette::Light, QPalette::Midlight,      QPalette::HighlightedText};

// The text roles shown greyed out when disabled.
const QPalette::ColorRole textes[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};

// With blancSurNoir, every ink role is white and every paper role black; otherwise the reverse.
// Roles in neither list keep the values of a default QPalette.
QPalette contrastee(bool blancSurNoir) {
    const QColor encre = blancSurNoir ? Qt::white : Qt::black;
    const QColor papier = blancSurNoir ? Qt::black : Qt::white;
    QPalette palette;
    for (const auto role : encres) palette.setColor(role, encre);
    for (const auto role : papiers) palette.setColor(role, papier);
    // Still 7:1 against the paper.
    for (const auto role : textes)
        palette.setColor(QPalette::Disabled, role, QColor(blancSurNoir ? 0xa6a6a6 : 0x595959));
    return palette;
}

// Close to GNOME's own dark style.
QPalette sombre() {
    QPalette palette;
    const std::initializer_list<std::pair<QPalette::ColorRole, QRgb>> teintes = {
        {QPalette::Window, 0x242424},
        {QPalette::WindowText, 0xffffff},
        {QPalette::Base, 0x1e1e1e},
        {QPalette::AlternateBase, 0x2a2a2a},
        {QPalette::Text, 0xffffff},
        {QPalette::Button, 0x303030},
        {QPalette::ButtonText, 0xffffff},
        {QPalette::BrightText, 0xffffff},
        {QPalette::Light, 0x4a4a4a},
        {QPalette::Midlight, 0x3a3a3a},
        {QPalette::Mid, 0x282828},
        {QPalette::Dark, 0x1a1a1a},
        {QPalette::Shadow, 0x000000},
        {QPalette::Highlight, 0x1c71d8},
        {QPalette::HighlightedText, 0xffffff},
        {QPalette::Link, 0x99c1f1},
        {QPalette::LinkVisited, 0xdc8add},
        {QPalette::ToolTipBase, 0x383838},
        {QPalette::ToolTipText, 0xffffff},
        {QPalette::PlaceholderText, 0x9a9a9a}};
    // setColor without a group sets every group, so the next line only overrides the disabled text
    // roles.
    for (const auto& [role, couleur] : teintes) palette.setColor(role, QColor(couleur));
    for (const auto role : textes) palette.setColor(QPalette::Disabled, role, QColor(0x9a9a9a));
    return palette;
}

// The portal's Read answers a variant that older portals wrap once more.
QVariant deballer(QVariant valeur) {
    // The loop unwraps any depth of nesting, so a value wrapped once or twice yields the same
    // inner value.
    while (valeur.canConvert<QDBusVariant>())
        valeur = qvariant_cast<QDBusVariant>(valeur).variant();
    return valeur;
}

}  // namespace

// High contrast takes precedence over dark. For example, dark asked on a light desktop with
// contrast gives contrastee(true), and without contrast gives sombre(). Dark asked on an already
// dark desktop without contrast gives no palette.
std::optional<QPalette> paletteVoulue(Preferences preferences, const QPalette& duBureau) {
    if (preferences.contraste)
        return contrastee(preferences.sombre || estSombre(schemaDe(duBureau)));
    if (preferences.sombre && !estSombre(schemaDe(duBureau))) return sombre();
    return std::nullopt;
}

// The palette is captured before any of ours is set, so later decisions compare against the
// desktop's own palette.
Apparence::Apparence() : m_duBureau(QApplication::palette()) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus nothing is subscribed or read, and the palette stays as Qt made it.
    if (!bus.isConnected()) return;
    // The slot's argument type must be known by name before the connection, or it fails.
    qRegisterMetaType<QDBusVariant>();
    // The empty service name accepts the signal from any sender on that path and interface.
    bus.connect(QString(), chemin, interfaceReglages, QStringLiteral("SettingChanged"), this,
                SLOT(changement(QString, QString, QDBusVariant)));
    // Read (not ReadOne, which GNOME 43's portal lacks), without waiting: the portal may be
    // started for this call, and the window shows meanwhile.
    for (const auto& [espace, cle] : cles) {
        QDBusMessage lecture = QDBusMessage::createMethodCall(service, chemin, interfaceReglages,
                                                              QStringLiteral("Read"));
        lecture << espace << cle;
        // The watcher belongs to this object and deletes itself once its answer is handled.
        auto* attente = new QDBusPendingCallWatcher(bus.asyncCall(lecture), this);
        connect(attente, &QDBusPendingCallWatcher::finished, this,
                [this, espace, cle](QDBusPendingCallWatcher* fini) {
                    const QDBusPendingReply<QDBusVariant> reponse = *fini;
                    // An error reply, from a missing portal or an unknown key, is ignored and
                    // leaves that flag false.
                    if (!reponse.isError()) retenir(espace, cle, reponse.value().variant());
                    fini->deleteLater();
                });
    }
}

void Apparence::changement(const QString& espace, const QString& cle, const QDBusVariant& valeur) {
    retenir(espace, cle, valeur.variant());
}

void Apparence::retenir(const QString& espace, const QString& cle, const QVariant& valeur) {
    const QVariant v = deballer(valeur);
    // color-scheme: 1 prefers dark (0 no preference, 2 light); contrast: 1 high.
    if (espace == apparence && cle == QLatin1String("color-scheme"))
        m_sombre = v.toUInt() == 1;
    else if (espace == apparence && cle == QLatin1String("contrast"))
        m_contraste = v.toUInt() == 1;
    else if (espace == accessibiliteGnome && cle == QLatin1String("high-contrast"))
        m_contrasteGnome = v.toBool();
    else
        return;
    if (const auto palette =
            paletteVoulue({m_sombre, m_contraste || m_contrasteGnome}, m_duBureau)) {
        // Each of the three initial answers recomputes the palette; the comparison skips setting
        // one that is already in place.
        if (*palette != QApplication::palette()) QApplication::setPalette(*palette);
        m_posee = true;
    } else if (m_posee) {
        // An empty palette gives back the one Qt makes from the desktop's theme.
        QApplication::setPalette(QPalette());
        m_posee = false;
    }
}

}  // namespace kestrin
