// The options dialog's lists of logos: odd folders, odd names, many files.
#include "platform/ListeFichiers.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

#include "CommeUnUtilisateur.h"

using namespace kestrin;

namespace {

// Makes what is to be listed under a fresh folder, and returns the path to list; an empty path
// when this machine cannot make it.
using Fabrique = std::function<QString(const QString& racine)>;

// A name given as bytes, which need not be UTF-8.
bool creer(const QString& dossier, const QByteArray& nom) {
    const int f = ::open((QFile::encodeName(dossier) + '/' + nom).constData(),
                         O_WRONLY | O_CREAT | O_EXCL, 0644);
    return f >= 0 && ::close(f) == 0;
}

QString sousDossier(const QString& racine, const QString& nom) {
    return QDir(racine).mkdir(nom) ? racine + '/' + nom : QString();
}

QString nomsEtranges(const QString& racine) {
    const QString skins = sousDossier(racine, QStringLiteral("Skins"));
    const QByteArray nomsFichiers[] = {
        "Rond Rouge.jpg", "rond rouge.jpg", "  deux espaces devant.jpg", "Étoile Dorée.jpg",
        "étang.jpg", "Croix.JPG", "zèbre.Jpg", "l'apostrophe.jpg", "\"guillemets\".jpg",
        "-tiret.jpg", "--help.jpg",
        // left out: a "\", bytes that are not UTF-8 (Latin-1 "café"), other kinds, a hidden file
        "a\\b.jpg", "\xff\xfe.jpg", "caf\xe9.jpg", "photo.jpeg", "photo.png", "jpg", "x.jpg.txt",
        ".cache.jpg"};
    for (const QByteArray& nom : nomsFichiers)
        if (!creer(skins, nom)) return {};
    const QByteArray cible = QFile::encodeName(skins) + '/';
    const bool fait = QDir(skins).mkdir(QStringLiteral("dossier.jpg")) &&
                      ::symlink("Rond Rouge.jpg", cible + "lien.jpg") == 0 &&
                      ::symlink("dossier.jpg", cible + "lienDossier.jpg") == 0 &&
                      ::symlink("absent.jpg", cible + "casse.jpg") == 0 &&
                      ::mkfifo(cible + "tube.jpg", 0644) == 0;
    return fait ? skins : QString();
}

// QDir cannot remove what it cannot name: the names that are not UTF-8.
void viderDossier(const QString& racine) {
    ::nftw(
        QFile::encodeName(racine).constData(),
        [](const char* chemin, const struct stat*, int, FTW* ou) {
            return ou->level > 0 ? ::remove(chemin) : 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}

QStringList cinqMille() {
    QStringList noms;
    for (int i = 0; i < 5000; ++i)
        noms << QStringLiteral("logo %1.%2")
                    .arg(i, 4, 10, QLatin1Char('0'))
                    .arg(i % 3 ? "jpg" : "JPG");
    return noms;
}

}  // namespace

Q_DECLARE_METATYPE(Fabrique)

class ListeFichiersTest : public QObject {
    Q_OBJECT

private slots:
    void fichiersJpg_data() {
        QTest::addColumn<Fabrique>("fabrique");
        QTest::addColumn<QStringList>("attendus");
        QTest::addColumn<bool>("ordinaire");  // listed by an ordinary user, even under root
        QTest::newRow("Skins missing")
            << Fabrique([](const QString& r) { return r + "/Skins"; }) << QStringList{} << false;
        QTest::newRow("Skins a plain file") << Fabrique([](const QString& r) {
            return creer(r, "Skins") ? r + "/Skins" : QString();
        }) << QStringList{} << false;
        QTest::newRow("Skins a FIFO") << Fabrique([](const QString& r) {
            return ::mkfifo(QFile::encodeName(r + "/Skins").constData(), 0644) == 0 ? r + "/Skins"
                                                                                    : QString();
        }) << QStringList{} << false;
        QTest::newRow("an empty folder")
            << Fabrique([](const QString& r) { return sousDossier(r, QStringLiteral("Skins")); })
            << QStringList{} << false;
        QTest::newRow("an unreadable folder") << Fabrique([](const QString& r) {
            const QString skins = sousDossier(r, QStringLiteral("Skins"));
            if (!creer(skins, "a.jpg") || ::chmod(QFile::encodeName(skins), 0) != 0)
                return QString();
            return skins;
        }) << QStringList{} << true;
        // In French order, case aside, then upper case first; punctuation before letters.
        QTest::newRow("odd names, and files that are not logos")
            << Fabrique(nomsEtranges)
            << QStringList{"  deux espaces devant.jpg",
                           "--help.jpg",
                           "-tiret.jpg",
                           "\"guillemets\".jpg",
                           "Croix.JPG",
                           "étang.jpg",
                           "Étoile Dorée.jpg",
                           "l'apostrophe.jpg",
                           "lien.jpg",
                           "Rond Rouge.jpg",
                           "rond rouge.jpg",
                           "zèbre.Jpg"}
            << false;
        QTest::newRow("5,000 files") << Fabrique([](const QString& r) {
            const QString skins = sousDossier(r, QStringLiteral("Skins"));
            const QStringList noms = cinqMille();
            for (auto nom = noms.crbegin(); nom != noms.crend(); ++nom)
                if (!creer(skins, nom->toUtf8())) return QString();
            return skins;
        }) << cinqMille() << false;
    }

    void fichiersJpg() {
        QFETCH(Fabrique, fabrique);
        QFETCH(QStringList, attendus);
        QFETCH(bool, ordinaire);
        QTemporaryDir racine;
        const QString dossier = fabrique(racine.path());
        if (dossier.isEmpty()) QSKIP("this folder cannot be made here");
        std::optional<CommeUnUtilisateur> utilisateur;
        if (ordinaire) {
            utilisateur.emplace(racine.path());
            QVERIFY2(utilisateur->pret(), "root cannot act as an ordinary user here");
            // This user reaches the folder: only the folder's own rights can refuse the list.
            QVERIFY(QFileInfo::exists(dossier));
        }
        const QStringList liste = kestrin::fichiersJpg(dossier);
        utilisateur.reset();
        ::chmod(QFile::encodeName(dossier), 0755);
        viderDossier(racine.path());
        QCOMPARE(liste, attendus);
    }

    // An entry is one line: a name that a control character would break or colour is left out.
    void unNomAvecUnCaractereDeControleNEstPasListe() {
        QTemporaryDir racine;
        const QString skins = sousDossier(racine.path(), QStringLiteral("Skins"));
        const QByteArray noms[] = {"ligne\nbreak.jpg",     "tab\t.jpg",     "retour\r.jpg",
                                   "echap\x1b[31m.jpg",    "suppr\x7f.jpg",
                                   "nel\xc2\x85.jpg",       // U+0085, next line
                                   "sep\xe2\x80\xa8.jpg",   // U+2028, line separator
                                   "para\xe2\x80\xa9.jpg",  // U+2029, paragraph separator
                                   "sans souci.jpg",       "été.jpg"};
        for (const QByteArray& nom : noms) QVERIFY(creer(skins, nom));
        QCOMPARE(kestrin::fichiersJpg(skins), (QStringList{"été.jpg", "sans souci.jpg"}));
    }
};

QTEST_GUILESS_MAIN(ListeFichiersTest)
#include "listeFichiers_test.moc"
