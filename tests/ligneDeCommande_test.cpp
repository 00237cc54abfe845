// The command line: --help and --version answered, anything else refused, Qt's options let through.
#include "ui/LigneDeCommande.h"

#include <QtTest>
#include <sstream>
#include <vector>

using namespace kestrin;

namespace {

// What one reading of the command line gave: fin is empty when the game should start, and
// otherwise holds the exit status; sortie and erreurs hold what was written to standard output and
// to the error stream.
struct Resultat {
    std::optional<int> fin;
    std::string sortie, erreurs;
};

// Builds argv the way main receives it: "kestrin" first, then each argument converted with
// toStdString, then a null pointer.
Resultat lire(const QStringList& arguments) {
    std::vector<std::string> textes{"kestrin"};
    for (const QString& a : arguments) textes.push_back(a.toStdString());
    std::vector<const char*> argv;
    // The pointers are taken only once textes is complete, since a later push_back could move the
    // strings and leave earlier pointers dangling.
    for (const std::string& t : textes) argv.push_back(t.c_str());
    argv.push_back(nullptr);
    std::ostringstream sortie, erreurs;
    const auto fin =
        lireLigneDeCommande(static_cast<int>(textes.size()), argv.data(), sortie, erreurs);
    return {fin, sortie.str(), erreurs.str()};
}

}  // namespace

class LigneDeCommandeTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's own options and their values pass through untouched; a value that spells --help is read
    // as -title's value, not as our option, and a trailing -platform with no value is still let
    // through.
    void leJeuDemarre_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no argument") << QStringList{};
        QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"};
        QTest::newRow("--platform xcb") << QStringList{"--platform", "xcb"};
        QTest::newRow("a value that looks like ours") << QStringList{"-title", "--help"};
        QTest::newRow("-display and -style") << QStringList{"-display", ":3", "-style", "fusion"};
        QTest::newRow("-style=fusion") << QStringList{"-style=fusion"};
        QTest::newRow("flags") << QStringList{"-reverse", "-widgetcount", "-nograb"};
        QTest::newRow("-qwindowgeometry") << QStringList{"-qwindowgeometry", "500x500+0+0"};
        QTest::newRow("value missing at the end") << QStringList{"-platform"};
    }
    void leJeuDemarre() {
        QFETCH(QStringList, arguments);
        const Resultat r = lire(arguments);
        // No status and nothing printed means the game goes on.
        QVERIFY(!r.fin.has_value());
        QCOMPARE(r.sortie, std::string());
        QCOMPARE(r.erreurs, std::string());
    }

    // The first of our options ends the reading, so what follows it, even an unknown argument, is
    // never refused.
    void aideEtVersion_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("debut");
        QTest::newRow("--help") << QStringList{"--help"} << "Usage : kestrin [OPTION]\n";
        QTest::newRow("--version") << QStringList{"--version"} << "Kestrin " KESTRIN_VERSION "\n";
        QTest::newRow("after a Qt option")
            << QStringList{"-platform", "xcb", "--version"} << "Kestrin " KESTRIN_VERSION "\n";
        QTest::newRow("the first one answers")
            << QStringList{"--help", "--inconnu"} << "Usage : kestrin [OPTION]\n";
    }
    void aideEtVersion() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, debut);
        const Resultat r = lire(arguments);
        // Help and version both end with status 0 and write nothing to the error stream.
        QCOMPARE(r.fin, std::optional<int>(0));
        // Only the start of the output is compared; on failure the whole output is printed.
        QVERIFY2(r.sortie.starts_with(debut.toStdString()), r.sortie.c_str());
        QCOMPARE(r.erreurs, std::string());
    }

    void aideComplete() {
        const std::string sortie = lire({"--help"}).sortie;
        // The help must name both of our options, the Skins folder and Qt's -platform.
        for (const char* attendu : {"--help", "--version", "Skins", "-platform"})
            QVERIFY2(sortie.find(attendu) != std::string::npos, attendu);
    }

    // Anything that is neither ours nor Qt's is refused; -style is only recognised with its "=",
    // so -stylefusion is refused.
    void argumentInconnu_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("nomEcrit");
        QTest::newRow("a word") << QStringList{"partie"} << "partie";
        QTest::newRow("-h") << QStringList{"-h"} << "-h";
        QTest::newRow("--aide") << QStringList{"--aide"} << "--aide";
        QTest::newRow("-version, one dash") << QStringList{"-version"} << "-version";
        QTest::newRow("a lone dash") << QStringList{"-"} << "-";
        QTest::newRow("--") << QStringList{"--"} << "--";
        QTest::newRow("after a Qt option") << QStringList{"-reverse", "x"} << "x";
        QTest::newRow("-style= needs its sign") << QStringList{"-stylefusion"} << "-stylefusion";
        // Control characters are written as \x and two hex digits, so "a\nb" followed by ESC
        // becomes "a\x0ab\x1b"; the rest of the argument is printed as it is.
        QTest::newRow("control characters escaped")
            << QStringList{"a\nb\x1b[2J"} << "a\\x0ab\\x1b[2J";
        QTest::newRow("an empty argument") << QStringList{""} << "";
    }
    void argumentInconnu() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, nomEcrit);
        const Resultat r = lire(arguments);
        // A refusal ends with status 2, writes nothing to standard output and writes one line
        // naming the argument and pointing to --help.
        QCOMPARE(r.fin, std::optional<int>(2));
        QCOMPARE(r.sortie, std::string());
        QCOMPARE(r.erreurs, "kestrin: argument inconnu « " + nomEcrit.toStdString() +
                                " » ; « kestrin --help » donne la liste des options.\n");
    }
};

// No application object is created, so lireLigneDeCommande is tested on its own.
QTEST_APPLESS_MAIN(LigneDeCommandeTest)
#include "ligneDeCommande_test.moc"
