// The window system chosen before the application exists: a display that cannot be opened, X11
// or Wayland, is refused instead of letting Qt abort the program, and GNOME gets X11 only when it
// can be opened.
#include "platform/bureau/Affichage.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QtTest>

using namespace kestrin;

// Each row sets an environment and a command line, then checks both what choisirAffichage answers
// and what QT_QPA_PLATFORM holds afterwards, so a wrong answer and a wrong rewrite of the variable
// are caught separately.
class AffichageTest : public QObject {
    Q_OBJECT

    // A compositor's socket that listens: a Wayland display that can be opened.
    QTemporaryDir m_dossier;
    // Descriptor of the listening socket, -1 until initTestCase opens it; it stays open across all
    // rows so that "wayland-vivant" can be connected to in each of them.
    int m_prise = -1;

private slots:
    void initTestCase() {
        QVERIFY(m_dossier.isValid());
        const QByteArray chemin = QFile::encodeName(m_dossier.filePath("wayland-vivant"));
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        // qstrncpy always ends the copy with a zero, so a path as long as sun_path is cut short
        // rather than running past it.
        qstrncpy(adresse.sun_path, chemin.constData(), sizeof adresse.sun_path);
        m_prise = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(m_prise >= 0);
        // Binding creates the socket file "wayland-vivant" in the temporary folder and listen
        // makes connections to it succeed; "wayland-parti" is never created, so any row naming it
        // finds no compositor.
        QCOMPARE(bind(m_prise, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
        QCOMPARE(listen(m_prise, 4), 0);
    }

    void cleanupTestCase() { close(m_prise); }

    void choisirAffichage_data() {
        QTest::addColumn<QStringList>("arguments");
        // "NAME=value", @ standing for the folder of the listening socket; every other one unset.
        QTest::addColumn<QStringList>("environnement");
        QTest::addColumn<bool>("ouvrable");
        // An empty expected value means the variable ends unset or empty: fromLocal8Bit of an
        // unset variable gives an empty string, so both compare equal to QString().
        QTest::addColumn<QString>("plateforme");  // QT_QPA_PLATFORM once chosen

        // No X server answers on a socket that does not exist.
        const QString injoignable = QStringLiteral("DISPLAY=unix:/kestrin/pas/de/serveur:0");
        const QString vivant = QStringLiteral("WAYLAND_DISPLAY=wayland-vivant");
        const QString parti = QStringLiteral("WAYLAND_DISPLAY=wayland-parti");
        const QString dossier = QStringLiteral("XDG_RUNTIME_DIR=@");
        QTest::newRow("X11 by default, no DISPLAY")
            << QStringList{} << QStringList{} << false << QString();
        QTest::newRow("X11 by default, DISPLAY empty")
            << QStringList{} << QStringList{"DISPLAY="} << false << QString();
        QTest::newRow("X11 by default, DISPLAY unreachable")
            << QStringList{} << QStringList{injoignable} << false << QString();
        QTest::newRow("X11 by name")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb"} << false << "xcb";
        QTest::newRow("X11 with its options")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb:nograb"} << false << "xcb:nograb";
        // The row expects the environment's value to be kept as it stands, and the display
        // refused, though the command line names xcb.
        QTest::newRow("X11 on the command line, offscreen in the environment")
            << QStringList{"-platform", "xcb"} << QStringList{"QT_QPA_PLATFORM=offscreen"} << false
            << "offscreen";
        QTest::newRow("-display unreachable, though DISPLAY is set")
            << QStringList{"--display", "unix:/kestrin/pas/de/serveur:0"}
            << QStringList{"DISPLAY=:0"} << false << QString();
        // offscreen needs no display, so it is openable; on the command line it leaves
        // QT_QPA_PLATFORM unset.
        QTest::newRow("offscreen, as the tests run")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"} << true << "offscreen";
        QTest::newRow("offscreen on the command line")
            << QStringList{"--platform", "offscreen"} << QStringList{} << true << QString();
        QTest::newRow("a Wayland session")
            << QStringList{} << QStringList{vivant, dossier} << true << QString();
        // Once "@" is replaced, the value is an absolute path, so this row finds the socket with
        // no XDG_RUNTIME_DIR, unlike the row that gives only the bare name "wayland-vivant".
        QTest::newRow("a Wayland socket by its path")
            << QStringList{} << QStringList{"WAYLAND_DISPLAY=@/wayland-vivant"} << true
            << QString();
        QTest::newRow("a Wayland session whose compositor is gone")
            << QStringList{} << QStringList{parti, dossier} << false << QString();
        QTest::newRow("the same, X11 unreachable after it")
            << QStringList{} << QStringList{parti, dossier, injoignable} << false << QString();
        QTest::newRow("a Wayland socket with no folder to find it in")
            << QStringList{} << QStringList{vivant} << false << QString();
        QTest::newRow("a Wayland session by its type, no compositor")
            << QStringList{} << QStringList{"XDG_SESSION_TYPE=wayland", dossier} << false
            << QString();
        QTest::newRow("Wayland by name, its compositor gone")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland", parti, dossier} << false
            << "wayland";
        QTest::newRow("Wayland first, X11 after, Wayland there")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland;xcb", vivant, dossier} << true
            << "wayland;xcb";
        QTest::newRow("Wayland first, X11 after, neither there")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland;xcb", parti, dossier} << false
            << "wayland;xcb";
        // X11 is preferred on GNOME only when it can be opened.
        QTest::newRow("GNOME's Wayland with no X11")
            << QStringList{} << QStringList{"XDG_CURRENT_DESKTOP=ubuntu:GNOME", vivant, dossier}
            << true << QString();
        // With X11 unreachable, the row expects GNOME to keep the Wayland session: the answer is
        // openable and QT_QPA_PLATFORM stays unset.
        QTest::newRow("GNOME's Wayland, X11 unreachable")
            << QStringList{}
            << QStringList{"XDG_CURRENT_DESKTOP=GNOME", vivant, dossier, injoignable} << true
            << QString();
    }

    void choisirAffichage() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environnement);
        QFETCH(bool, ouvrable);
        QFETCH(QString, plateforme);

        // Every variable any row touches is cleared first, so a value set by qputenv in one row
        // never carries into the next.
        for (const char* nom : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                "XDG_RUNTIME_DIR", "XDG_CURRENT_DESKTOP"})
            qunsetenv(nom);
        for (QString variable : environnement) {
            // For example "XDG_RUNTIME_DIR=@" becomes XDG_RUNTIME_DIR set to the temporary
            // folder's path.
            variable.replace(QLatin1Char('@'), m_dossier.path());
            // Only the first "=" splits the text, so "DISPLAY=" sets DISPLAY to an empty value and
            // "DISPLAY=unix:/kestrin/pas/de/serveur:0" keeps everything after it.
            const qsizetype egal = variable.indexOf(QLatin1Char('='));
            qputenv(qPrintable(variable.left(egal)), variable.mid(egal + 1).toUtf8());
        }
        // argv[0] is the program's name, as in a real launch, so options such as "--display" come
        // from the second entry on.
        QList<QByteArray> textes{"kestrin"};
        for (const QString& a : arguments) textes << a.toUtf8();
        QList<char*> argv;
        // argv holds pointers into the byte arrays of textes, which must stay alive and unchanged
        // until choisirAffichage returns.
        for (QByteArray& t : textes) argv << t.data();
        QCOMPARE(kestrin::choisirAffichage(static_cast<int>(argv.size()), argv.data()), ouvrable);
        QCOMPARE(QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM")), plateforme);
    }
};

// No QApplication is created, so the environment and arguments reach choisirAffichage as they
// would before the program makes one.
QTEST_APPLESS_MAIN(AffichageTest)
#include "affichage_test.moc"
