// The display tried before the application exists: only X11 is tried, and a display that cannot
// be opened is refused instead of letting Qt abort the program.
#include "platform/Affichage.h"

#include <QtTest>

using namespace kestrin;

class AffichageTest : public QObject {
    Q_OBJECT

private slots:
    void affichageOuvrable_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environnement");  // "NAME=value"; every other one unset
        QTest::addColumn<bool>("ouvrable");

        // No X server answers on a socket that does not exist.
        const QString injoignable = QStringLiteral("DISPLAY=unix:/kestrin/pas/de/serveur:0");
        QTest::newRow("X11 by default, no DISPLAY") << QStringList{} << QStringList{} << false;
        QTest::newRow("X11 by default, DISPLAY empty")
            << QStringList{} << QStringList{"DISPLAY="} << false;
        QTest::newRow("X11 by default, DISPLAY unreachable")
            << QStringList{} << QStringList{injoignable} << false;
        QTest::newRow("X11 by name")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb"} << false;
        QTest::newRow("X11 with its options")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb:nograb"} << false;
        QTest::newRow("X11 on the command line, offscreen in the environment")
            << QStringList{"-platform", "xcb"} << QStringList{"QT_QPA_PLATFORM=offscreen"} << false;
        QTest::newRow("-display unreachable, though DISPLAY is set")
            << QStringList{"--display", "unix:/kestrin/pas/de/serveur:0"}
            << QStringList{"DISPLAY=:0"} << false;
        QTest::newRow("offscreen, as the tests run")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"} << true;
        QTest::newRow("offscreen on the command line")
            << QStringList{"--platform", "offscreen"} << QStringList{} << true;
        QTest::newRow("Wayland first, X11 after")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland;xcb"} << true;
        QTest::newRow("a Wayland session")
            << QStringList{} << QStringList{"WAYLAND_DISPLAY=w-0"} << true;
        QTest::newRow("a Wayland session by its type")
            << QStringList{} << QStringList{"XDG_SESSION_TYPE=wayland"} << true;
    }

    void affichageOuvrable() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environnement);
        QFETCH(bool, ouvrable);

        for (const char* nom :
             {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"})
            qunsetenv(nom);
        for (const QString& variable : environnement) {
            const qsizetype egal = variable.indexOf(QLatin1Char('='));
            qputenv(qPrintable(variable.left(egal)), variable.mid(egal + 1).toUtf8());
        }
        QList<QByteArray> textes{"kestrin"};
        for (const QString& a : arguments) textes << a.toUtf8();
        QList<char*> argv;
        for (QByteArray& t : textes) argv << t.data();
        QCOMPARE(kestrin::affichageOuvrable(static_cast<int>(argv.size()), argv.data()), ouvrable);
    }
};

QTEST_APPLESS_MAIN(AffichageTest)
#include "affichage_test.moc"
