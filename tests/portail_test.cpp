// The look the desktop asks for: the palettes of the dark style and of high contrast are readable,
// and the preferences read from a settings portal (a stand-in on a private session bus) reach the
// application's palette at start and when the player switches them, and leave it alone otherwise.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QtTest>
#include <memory>

#include "Attendre.h"
#include "platform/bureau/Apparence.h"
#include "ui/Couleurs.h"

using namespace kestrin;

namespace {

// The portal's object path and interface, used both to serve Read and to send SettingChanged.
const QString cheminPortail = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interfacePortail = QStringLiteral("org.freedesktop.portal.Settings");

// What a palette looks like: the desktop's own, or one of ours by its window's colours.
QString allure(const QPalette& palette, const QPalette& duBureau) {
    // A palette equal to the desktop's counts as the desktop's, whatever its colours.
    if (palette == duBureau) return QStringLiteral("bureau");
    const QColor fond = palette.color(QPalette::Window),
                 texte = palette.color(QPalette::WindowText);
    if (fond == Qt::white && texte == Qt::black) return QStringLiteral("noir sur blanc");
    if (fond == Qt::black && texte == Qt::white) return QStringLiteral("blanc sur noir");
    // Lightness is on Qt's 0–255 scale. Any other pair falls through to its colour names, so a
    // failure shows the actual colours.
    if (fond.lightness() < 64 && texte.lightness() > 192) return QStringLiteral("sombre");
    return fond.name() + QLatin1Char('/') + texte.name();
}

}  // namespace

// A settings portal: Read answers the values it holds, wrapped twice as GNOME 43's does when
// asked; the others are not found, as a portal without them answers.
class FauxPortail : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Each key joins the namespace and the key with one space, e.g. "org.freedesktop.appearance
    // color-scheme".
    QVariantMap valeurs;  // "namespace key" -> value
    bool deuxFois = false;
    // Counts every call, found or not, so the test can wait until all keys have been read.
    int lectures = 0;

public slots:
    QDBusVariant Read(const QString& espace, const QString& cle) {
        ++lectures;
        const QString nom = espace + QLatin1Char(' ') + cle;
        if (!valeurs.contains(nom)) {
            // Once sendErrorReply has been called, the reply sent is the error; the empty value
            // returned is not sent.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        const QVariant valeur = valeurs.value(nom);
        // With deuxFois the value is sent as a variant inside a variant, so the reader has to
        // unwrap both layers.
        return QDBusVariant(deuxFois ? QVariant::fromValue(QDBusVariant(valeur)) : valeur);
    }
};

class PortailTest : public QObject {
    Q_OBJECT

    QPalette m_duBureau;
    // Only names the connection; initTestCase connects it to the session bus.
    QDBusConnection m_bus{QStringLiteral("portail")};
    std::unique_ptr<FauxPortail> m_portail;

    // Sends SettingChanged with the namespace and the key, split at the space, and the value
    // wrapped in a variant.
    void signaler(const QString& nom, const QVariant& valeur) {
        const auto parties = nom.split(QLatin1Char(' '));
        QDBusMessage signal =
            QDBusMessage::createSignal(cheminPortail, interfacePortail, "SettingChanged");
        signal << parties[0] << parties[1] << QVariant::fromValue(QDBusVariant(valeur));
        QVERIFY(m_bus.send(signal));
    }

private slots:
    void initTestCase() {
        // The palette at start is the reference that allure calls "bureau".
        m_duBureau = QApplication::palette();
        // A named connection of the test's own, on which the portal's service name can be
        // registered.
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portail");
        QVERIFY2(m_bus.isConnected(), "no session bus: run under dbus-run-session");
    }

    // Runs after every row. The object and the name are unregistered before the portal is
    // destroyed, so the bus never points to a deleted object, and the next row can register them
    // again.
    void cleanup() {
        if (m_portail) {
            m_bus.unregisterObject(cheminPortail);
            m_bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
            m_portail.reset();
        }
        // The application palette is reset, so one row's palette does not carry into the next
        // row's checks.
        QApplication::setPalette(QPalette());
    }

    void paletteVoulue_data() {
        QTest::addColumn<bool>("sombre");
        QTest::addColumn<bool>("hautContraste");
        QTest::addColumn<bool>("bureauSombre");  // Qt's palette from the desktop's theme is dark
        QTest::addColumn<QString>("attendue");
        QTest::addColumn<double>("rapportMinimal");  // between each text and its background

        // Without a request no palette is made. The dark style keeps an already dark desktop
        // palette. High contrast gives black on white, or white on black when the style or the
        // desktop is dark.
        QTest::newRow("nothing asked") << false << false << false << "bureau" << 0.0;
        QTest::newRow("nothing asked, dark theme") << false << false << true << "bureau" << 0.0;
        QTest::newRow("dark style") << true << false << false << "sombre" << contrasteTexte;
        // GNOME with a dark GTK theme through Qt's gtk3 theme, KDE's dark colours: already dark.
        QTest::newRow("dark style, dark theme") << true << false << true << "bureau" << 0.0;
        QTest::newRow("high contrast") << false << true << false << "noir sur blanc" << 7.0;
        QTest::newRow("high contrast, dark style")
            << true << true << false << "blanc sur noir" << 7.0;
        QTest::newRow("high contrast, dark theme")
            << false << true << true << "blanc sur noir" << 7.0;
    }

    // Each text role is checked against its background in every group, since an inactive or
    // disabled window must also be readable.
    void paletteVoulue() {
        QFETCH(bool, sombre);
        QFETCH(bool, hautContraste);
        QFETCH(bool, bureauSombre);
        QFETCH(QString, attendue);
        QFETCH(double, rapportMinimal);

        QPalette duBureau = m_duBureau;
        if (bureauSombre) {
            duBureau.setColor(QPalette::Window, QColor(0x353535));
            duBureau.setColor(QPalette::WindowText, QColor(0xeeeeec));
        }
        // An empty result means the desktop's palette is kept.
        const auto palette = kestrin::paletteVoulue({sombre, hautContraste}, duBureau);
        QCOMPARE(palette ? allure(*palette, duBureau) : QStringLiteral("bureau"), attendue);
        if (!palette) return;
        const std::pair<QPalette::ColorRole, QPalette::ColorRole> paires[] = {
            {QPalette::WindowText, QPalette::Window},
            {QPalette::Text, QPalette::Base},
            {QPalette::Text, QPalette::AlternateBase},
            {QPalette::ButtonText, QPalette::Button},
            {QPalette::HighlightedText, QPalette::Highlight},
            {QPalette::ToolTipText, QPalette::ToolTipBase},
            {QPalette::PlaceholderText, QPalette::Base}};
        for (const auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (const auto& [texte, fond] : paires) {
                // Masking the RGB values drops the alpha, so contraste compares only the colours.
                const double r = contraste(palette->color(groupe, texte).rgb() & 0xFFFFFFu,
                                           palette->color(groupe, fond).rgb() & 0xFFFFFFu);
                QVERIFY2(r >= rapportMinimal,
                         qPrintable(QStringLiteral("group %1, roles %2 on %3: %4:1")
                                        .arg(groupe)
                                        .arg(texte)
                                        .arg(fond)
                                        .arg(r, 0, 'f', 1)));
            }
        }
    }

    void suitLePortail_data() {
        QTest::addColumn<bool>("portail");  // a portal answers on the bus
        QTest::addColumn<bool>("deuxFois");
        QTest::addColumn<QVariantMap>("auDebut");
        QTest::addColumn<QString>("attendueAuDebut");
        QTest::addColumn<QVariantMap>("changements");  // signalled while the game runs
        QTest::addColumn<QString>("attendueEnsuite");

        const QString schema = QStringLiteral("org.freedesktop.appearance color-scheme");
        const QString contraste = QStringLiteral("org.freedesktop.appearance contrast");
        const QString gnome = QStringLiteral("org.gnome.desktop.a11y.interface high-contrast");
        QTest::newRow("no portal")
            << false << false << QVariantMap{} << "bureau" << QVariantMap{} << "bureau";
        // As the rows show, a color-scheme of 1 asks for dark, while 0 and 2 leave the desktop's
        // palette.
        QTest::newRow("nothing asked") << true << false << QVariantMap{{schema, 0u}} << "bureau"
                                       << QVariantMap{{contraste, 0u}} << "bureau";
        QTest::newRow("light asked")
            << true << false << QVariantMap{{schema, 2u}} << "bureau" << QVariantMap{} << "bureau";
        QTest::newRow("dark at start, then back to no preference")
            << true << false << QVariantMap{{schema, 1u}} << "sombre" << QVariantMap{{schema, 0u}}
            << "bureau";
        QTest::newRow("dark switched on while playing")
            << true << false << QVariantMap{} << "bureau" << QVariantMap{{schema, 1u}} << "sombre";
        QTest::newRow("high contrast, then dark as well")
            << true << false << QVariantMap{{contraste, 1u}} << "noir sur blanc"
            << QVariantMap{{schema, 1u}} << "blanc sur noir";
        // GNOME's own key holds a boolean and is answered inside two variants here.
        QTest::newRow("GNOME 43: its own high contrast key, answers wrapped twice")
            << true << true << QVariantMap{{gnome, true}} << "noir sur blanc"
            << QVariantMap{{gnome, false}} << "bureau";
        // GNOME's own interface key of the same name holds a string; it is not the portal's.
        QTest::newRow("another namespace's key of the same name")
            << true << false << QVariantMap{} << "bureau"
            << QVariantMap{{QStringLiteral("org.gnome.desktop.interface color-scheme"),
                            QStringLiteral("prefer-dark")}}
            << "bureau";
    }

    void suitLePortail() {
        QFETCH(bool, portail);
        QFETCH(bool, deuxFois);
        QFETCH(QVariantMap, auDebut);
        QFETCH(QString, attendueAuDebut);
        QFETCH(QVariantMap, changements);
        QFETCH(QString, attendueEnsuite);

        if (portail) {
            m_portail = std::make_unique<FauxPortail>();
            m_portail->valeurs = auDebut;
            m_portail->deuxFois = deuxFois;
            QVERIFY(m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
            QVERIFY(m_bus.registerObject(cheminPortail, m_portail.get(),
                                         QDBusConnection::ExportAllSlots));
        }
        // Apparence is built only after the portal is registered, so its first reads find the
        // portal.
        const Apparence apparence;
        // Every key read: the color scheme, the portal's contrast, GNOME's high contrast.
        if (portail) ATTENDRE_COMPARE(m_portail->lectures, 3);
        ATTENDRE_COMPARE(allure(QApplication::palette(), m_duBureau), attendueAuDebut);
        // An answer that should change nothing has had its time too.
        QTest::qWait(200);
        QCOMPARE(allure(QApplication::palette(), m_duBureau), attendueAuDebut);

        // Each change goes out as a separate signal.
        for (auto it = changements.cbegin(); it != changements.cend(); ++it)
            signaler(it.key(), it.value());
        ATTENDRE_COMPARE(allure(QApplication::palette(), m_duBureau), attendueEnsuite);
        // This second wait catches a late signal that would still change the palette.
        QTest::qWait(200);
        QCOMPARE(allure(QApplication::palette(), m_duBureau), attendueEnsuite);
    }
};

// QTEST_MAIN creates a QApplication, which is needed to read and set the application palette.
QTEST_MAIN(PortailTest)
#include "portail_test.moc"
