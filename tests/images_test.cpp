// Logos from anywhere: hostile files, the corner decoded of a large photo, the built-in defaults.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <cstdio>
#include <cstring>

#include "CommeUnUtilisateur.h"
#include "JeuTire.h"
#include "PhotoJpeg.h"
#include "platform/BoiteImage.h"
#include "platform/ChargementImage.h"

using namespace kestrin;

namespace {

const QSize cellule(129, 137);
const QSize cellule0(130, 137);  // cell 0 is one pixel wider

// Coloured 16-pixel squares, so that every part of a picture tells where it comes from.
QImage damier(QSize taille) {
    QImage image(taille, QImage::Format_RGB32);
    QPainter peintre(&image);
    for (int y = 0; y < taille.height(); y += 16)
        for (int x = 0; x < taille.width(); x += 16)
            peintre.fillRect(x, y, 16, 16,
                             QColor::fromHsv((x / 16 * 37 + y / 16 * 11) % 360, 200, 230));
    return image;
}

QByteArray encoder(const QImage& image, const char* format) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, format);
    return octets;
}

bool ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

// A small JPEG whose header declares 60000 x 60000 pixels.
QByteArray jpegDemesure() {
    QByteArray octets = encoder(damier({64, 64}), "JPEG");
    // The frame header: marker FFC0, length (2 bytes), precision (1), height (2), width (2).
    const qsizetype trame = octets.indexOf("\xFF\xC0");
    for (qsizetype i : {trame + 5, trame + 7}) {
        octets[i] = char(60000 >> 8);
        octets[i + 1] = char(60000 & 0xFF);
    }
    return octets;
}

bool creerPrise(const QString& chemin) {
    const QByteArray nom = QFile::encodeName(chemin);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(nom.size()) >= sizeof adresse.sun_path) return false;
    std::memcpy(adresse.sun_path, nom.constData(), static_cast<std::size_t>(nom.size()));
    const int prise = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool liee = ::bind(prise, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
    ::close(prise);  // the socket file stays
    return liee;
}

// The lines `action` writes on standard error.
template <typename Action>
QStringList lignesErreur(Action action) {
    QTemporaryFile journal;
    if (!journal.open()) return {QStringLiteral("pas de journal")};
    std::fflush(stderr);
    const int sauve = ::dup(STDERR_FILENO);
    ::dup2(journal.handle(), STDERR_FILENO);
    action();
    std::fflush(stderr);
    ::dup2(sauve, STDERR_FILENO);
    ::close(sauve);
    journal.seek(0);
    return QString::fromUtf8(journal.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A logo path as the game writes it, in the Skins folder of the current directory.
std::string cheminJeu(const QString& fichier) {
    return fichier.isEmpty() ? std::string{} : ".\\Skins\\" + fichier.toStdString();
}

QList<Marque> marques(const Grille& grille) {
    return {grille.marques.begin(), grille.marques.end()};
}

QString ligneAttendue(const std::string& chemin, const QString& erreur) {
    return QStringLiteral("kestrin: logo illisible \"%1\" : %2").arg(cheminHote(chemin), erreur);
}

}  // namespace

namespace {

// cjpeg's script for a sequential JPEG with one component a scan, which its decoder holds whole.
QString scriptParComposante(const QTemporaryDir& dossier) {
    const QString script = dossier.filePath(QStringLiteral("balayages.txt"));
    return ecrire(script, "0;\n1;\n2;\n") ? script : QString();
}

QByteArray lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// The segments of a JPEG file before its end: where each marker sits, and its code.
QList<std::pair<qsizetype, int>> segments(const QByteArray& jpeg) {
    QList<std::pair<qsizetype, int>> liste;
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xFF) {
        const int code = uchar(jpeg[i + 1]);
        if (code == 0xD9) break;
        liste.append({i, code});
        i += 2 + (uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]));
        if (code == 0xDA)  // past the scan's data, to the next marker
            while (i + 1 < jpeg.size() &&
                   (uchar(jpeg[i]) != 0xFF || uchar(jpeg[i + 1]) == 0 ||
                    (uchar(jpeg[i + 1]) >= 0xD0 && uchar(jpeg[i + 1]) <= 0xD7)))
                ++i;
    }
    return liste;
}

// A small JPEG whose frame header declares `taille` instead.
QByteArray avecTaille(QByteArray jpeg, QSize taille) {
    for (const auto& [ou, code] : segments(jpeg))
        if (code == 0xC0 || code == 0xC1 || code == 0xC2) {
            jpeg[ou + 5] = char(taille.height() >> 8);
            jpeg[ou + 6] = char(taille.height() & 0xFF);
            jpeg[ou + 7] = char(taille.width() >> 8);
            jpeg[ou + 8] = char(taille.width() & 0xFF);
            break;
        }
    return jpeg;
}

// The same JPEG with its last scan's header repeated `fois` times before its end: scans without
// data, each of which the decoder walks over every block.
QByteArray balayagesRepetes(const QByteArray& jpeg, int fois) {
    qsizetype dernier = -1;
    for (const auto& [ou, code] : segments(jpeg))
        if (code == 0xDA) dernier = ou;
    const int longueur = uchar(jpeg[dernier + 2]) << 8 | uchar(jpeg[dernier + 3]);
    const QByteArray entete = jpeg.mid(dernier, 2 + longueur);
    return jpeg.left(jpeg.lastIndexOf("\xFF\xD9")) + entete.repeated(fois) + "\xFF\xD9";
}

// A 43-byte PNG whose text chunk declares 2 GB: libpng would allocate it all.
QByteArray pngBombe() {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += QByteArray("\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90\x77\x53\xde", 25);
    png += QByteArray("\x7f\xff\xff\xf0tEXtab", 10);
    return png;
}

}  // namespace

namespace {

// A file that grows by `suite` as soon as the loader has checked its length on the open file.
QByteArray fichierQuiGrandit;
QByteArray suite;

}  // namespace

// Every fstat of the program comes here first, this definition taking the C library's place.
extern "C" int fstat(int descripteur, struct stat* etat) noexcept {
    static const auto systeme =
        reinterpret_cast<int (*)(int, struct stat*)>(::dlsym(RTLD_NEXT, "fstat"));
    const int resultat = systeme(descripteur, etat);
    struct stat cible {};
    if (resultat == 0 && !fichierQuiGrandit.isEmpty() &&
        ::stat(fichierQuiGrandit.constData(), &cible) == 0 && cible.st_ino == etat->st_ino &&
        cible.st_dev == etat->st_dev) {
        const int ajout = ::open(fichierQuiGrandit.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        fichierQuiGrandit.clear();
        if (ajout >= 0) {
            if (::write(ajout, suite.constData(), std::size_t(suite.size())) != suite.size())
                suite.clear();
            ::close(ajout);
        }
    }
    return resultat;
}

class ImagesTest : public QObject {
    Q_OBJECT

    QString m_source;          // the source tree, where the shipped logos are
    QTemporaryDir m_hostiles;  // a game folder: the default logos and every kind of bad file
    int m_tube = -1;           // both ends of a FIFO that holds a JPEG
    QByteArray m_jpegDuTube;

    // Empties the FIFO, then puts its whole JPEG in again.
    bool remplirTube() {
        char octets[4096];
        while (::read(m_tube, octets, sizeof octets) > 0) {
        }
        return ::write(m_tube, m_jpegDuTube.constData(), std::size_t(m_jpegDuTube.size())) ==
               m_jpegDuTube.size();
    }
    qsizetype octetsDansLeTube() const {
        int n = -1;
        return ::ioctl(m_tube, FIONREAD, &n) == 0 ? n : -1;
    }

private slots:
    void initTestCase() {
        m_source = QDir::currentPath();
        QVERIFY(m_hostiles.isValid());
        QDir skins(m_hostiles.path());
        QVERIFY(skins.mkdir(QStringLiteral("Skins")) && skins.cd(QStringLiteral("Skins")));
        for (const std::string& defaut : {logoDefautj1, logoDefautj2})
            QVERIFY(QFile::copy(m_source + '/' + cheminHote(defaut),
                                m_hostiles.path() + '/' + cheminHote(defaut)));
        const auto dans = [&skins](const char* nom) {
            return skins.filePath(QString::fromUtf8(nom));
        };

        const QByteArray jpeg = encoder(damier(cellule), "JPEG");
        QByteArray hasard(4096, '\0');
        QRandomGenerator graine(1234);
        for (char& c : hasard) c = char(graine.bounded(256));
        QVERIFY(ecrire(dans("bon.jpg"), jpeg));
        QVERIFY(ecrire(dans("vide.jpg"), {}));
        QVERIFY(ecrire(dans("hasard.jpg"), hasard));
        QVERIFY(ecrire(dans("coupe.jpg"), jpeg.left(jpeg.size() / 2)));
        QVERIFY(ecrire(dans("png.jpg"), encoder(damier(cellule), "PNG")));
        QVERIFY(ecrire(dans("demesure.jpg"), jpegDemesure()));
        // A good JPEG padded with a hole to just over 64 MiB: a decoder would show it.
        QVERIFY(ecrire(dans("trop-gros.jpg"), jpeg));
        QVERIFY(QFile::resize(dans("trop-gros.jpg"), 64 * 1024 * 1024 + 1));
        QVERIFY(ecrire(dans("grande.jpg"), encoder(damier({3000, 2000}), "JPEG")));
        QCOMPARE(::mkfifo(QFile::encodeName(dans("tube.jpg")).constData(), 0644), 0);
        // Opened for reading too, so that it never blocks; a JPEG waits there to be read.
        m_tube = ::open(QFile::encodeName(dans("tube.jpg")).constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(m_tube >= 0);
        m_jpegDuTube = jpeg;
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dans("zero.jpg")));
        QVERIFY(QFile::link(QStringLiteral("/dev/urandom"), dans("urandom.jpg")));
        QVERIFY(skins.mkdir(QStringLiteral("dossier.jpg")));
        QVERIFY(creerPrise(dans("prise.jpg")));
    }

    void cleanupTestCase() { ::close(m_tube); }

    void init() {
        // What a decoder has to say reaches the player as the one line of its logo, or not at all.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    }

    void cleanup() { QDir::setCurrent(m_source); }

    void uneImageHostileNArreteRien_data() {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("raison");  // part of the reason given; empty when none is
        QTest::addColumn<QImage>("attendue");
        QTest::newRow("zero bytes") << "vide.jpg"
                                    << "fichier vide" << QImage();
        QTest::newRow("random bytes") << "hasard.jpg"
                                      << "ce n'est pas une image" << QImage();
        QTest::newRow("a JPEG cut short") << "coupe.jpg"
                                          << "image JPEG endommagée" << QImage();
        // Decoded row by row from the top, it holds a few rows only, and the data soon runs out.
        QTest::newRow("a header declaring 60000 x 60000") << "demesure.jpg"
                                                          << "image JPEG endommagée" << QImage();
        QTest::newRow("a JPEG just over 64 MiB") << "trop-gros.jpg"
                                                 << "fichier trop gros" << QImage();
        const QString ordinaire = QStringLiteral("ce n'est pas un fichier ordinaire");
        QTest::newRow("a FIFO holding a JPEG") << "tube.jpg" << ordinaire << QImage();
        QTest::newRow("a link to /dev/zero") << "zero.jpg" << ordinaire << QImage();
        QTest::newRow("a link to /dev/urandom") << "urandom.jpg" << ordinaire << QImage();
        QTest::newRow("a directory") << "dossier.jpg" << ordinaire << QImage();
        QTest::newRow("a socket") << "prise.jpg" << ordinaire << QImage();
        QTest::newRow("a missing file") << "absent.jpg"
                                        << "fichier introuvable" << QImage();
        QTest::newRow("a PNG named .jpg: only the JPEG decoder reads a logo")
            << "png.jpg"
            << "ce n'est pas une image JPEG" << QImage();
        QTest::newRow("the empty path: the empty picture") << ""
                                                           << "" << QImage();
    }

    // Each load returns at once (a FIFO or a device would hang this test until CTest's timeout).
    void uneImageHostileNArreteRien() {
        QFETCH(QString, fichier);
        QFETCH(QString, raison);
        QFETCH(QImage, attendue);
        QVERIFY(QDir::setCurrent(m_hostiles.path()));
        const std::string chemin = cheminJeu(fichier);

        QVERIFY(remplirTube());
        const ImageChargee chargee = chargerImage(chemin, cellule);
        QVERIFY2(octetsDansLeTube() == m_jpegDuTube.size(),
                 "the FIFO was read: a special file reached the decoder");
        const QString pourquoi =
            chargee.erreur.isEmpty()
                ? QStringLiteral("used, not refused for \"%1\"").arg(raison)
                : QStringLiteral("refused for \"%1\", not for \"%2\"").arg(chargee.erreur, raison);
        QVERIFY2(chargee.erreur.contains(raison), qPrintable(pourquoi));
        QCOMPARE(chargee.erreur.isEmpty(), raison.isEmpty());
        QCOMPARE(chargee.image, attendue);

        // The game goes on as with a good logo: the same marks, status line and turn.
        Jeu bon, hostile;
        bon.kestrin.Form_load();
        hostile.kestrin.Form_load();
        bon.etat.logoj1 = cheminJeu(QStringLiteral("bon.jpg"));
        hostile.etat.logoj1 = chemin;
        bon.kestrin.endroit_Click(6);
        const QStringList lignes = lignesErreur([&] { hostile.kestrin.endroit_Click(6); });
        QCOMPARE(hostile.etat.grille(0, 2), Marque{1});
        QCOMPARE(marques(hostile.etat.grille), marques(bon.etat.grille));
        QCOMPARE(hostile.fenetre.texte()->text(), bon.fenetre.texte()->text());
        QCOMPARE(hostile.etat.joueur, bon.etat.joueur);
        QCOMPARE(hostile.fenetre.endroit(6)->montreSubstitut(), !raison.isEmpty());
        QCOMPARE(hostile.fenetre.endroit(6)->image(), attendue);
        // One line names the file and the reason, for a refused file only.
        const QStringList attendues =
            raison.isEmpty() ? QStringList{} : QStringList{ligneAttendue(chemin, chargee.erreur)};
        QCOMPARE(lignes, attendues);
    }

    // A name with a line break or a terminal escape still gives one plain line on stderr.
    void unNomHostileResteSurUneLigne() {
        QVERIFY(QDir::setCurrent(m_hostiles.path()));
        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.etat.logoj1 = cheminJeu(QStringLiteral("a\nb\x1b[31mc.jpg"));
        const QStringList lignes = lignesErreur([&] { jeu.kestrin.endroit_Click(6); });
        QCOMPARE(lignes, QStringList{"kestrin: logo illisible \"./Skins/a\\x0ab\\x1b[31mc.jpg\" : "
                                     "fichier introuvable"});
    }

    void seulLeCoinVisibleEstDecode_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<QSize>("boite");
        QTest::addColumn<QSize>("attendue");
        const QSize grande(3000, 2000);
        const QByteArray jpeg("JPEG");
        QTest::newRow("a 3000 x 2000 JPEG in a cell") << jpeg << grande << cellule << cellule;
        QTest::newRow("in cell 0") << jpeg << grande << cellule0 << cellule0;
        QTest::newRow("in a preview of the options dialog")
            << jpeg << grande << QSize(137, 137) << QSize(137, 137);
        QTest::newRow("narrower than the box: its own width")
            << jpeg << QSize(100, 2000) << cellule << QSize(100, 137);
        QTest::newRow("smaller than the box: whole, not padded")
            << jpeg << QSize(60, 40) << cellule << QSize(60, 40);
    }

    void seulLeCoinVisibleEstDecode() {
        QFETCH(QByteArray, format);
        QFETCH(QSize, taille);
        QFETCH(QSize, boite);
        QFETCH(QSize, attendue);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("photo.") + format.toLower());
        QVERIFY(ecrire(chemin, encoder(damier(taille), format.constData())));
        // The reference: the whole picture, decoded without any ceiling. The ceiling is the
        // whole process's, so it is put back at once for what follows.
        const int plafond = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(0);
        const QImage reference = QImageReader(chemin).read();
        QImageReader::setAllocationLimit(plafond);
        QCOMPARE(reference.size(), taille);

        const ImageChargee chargee = chargerImage(chemin.toStdString(), boite);
        QVERIFY2(chargee.erreur.isEmpty(), qPrintable(chargee.erreur));
        QCOMPARE(chargee.image.size(), attendue);
        QCOMPARE(chargee.image, reference.copy(QRect(QPoint(0, 0), attendue)));
    }

    void uneGrandePhotoCommeLogo() {
        QVERIFY(QDir::setCurrent(m_hostiles.path()));
        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.etat.logoj1 = cheminJeu(QStringLiteral("grande.jpg"));
        jeu.kestrin.endroit_Click(0);
        jeu.kestrin.endroit_Click(2);  // the computer answered in the centre
        QCOMPARE(jeu.fenetre.endroit(0)->image().size(), cellule0);
        QCOMPARE(jeu.fenetre.endroit(2)->image().size(), cellule);
    }

    void lesLogosParDefautSontIntegres_data() {
        QTest::addColumn<bool>("skins");  // a Skins folder whose default logos are not pictures
        QTest::newRow("started from a folder without Skins") << false;
        QTest::newRow("default logos that are not pictures") << true;
    }

    void lesLogosParDefautSontIntegres() {
        QFETCH(bool, skins);
        QTemporaryDir ailleurs;
        if (skins) {
            QVERIFY(QDir(ailleurs.path()).mkdir(QStringLiteral("Skins")));
            for (const std::string& defaut : {logoDefautj1, logoDefautj2})
                QVERIFY(ecrire(ailleurs.path() + '/' + cheminHote(defaut), "pas une image"));
        }
        QVERIFY(QDir::setCurrent(ailleurs.path()));
        const QImage croix = QImageReader(m_source + '/' + cheminHote(logoDefautj1)).read();
        const QImage rond = QImageReader(m_source + '/' + cheminHote(logoDefautj2)).read();
        QVERIFY(!croix.isNull() && !rond.isNull());

        for (const auto& [defaut, logo] :
             {std::pair{logoDefautj1, croix}, std::pair{logoDefautj2, rond}}) {
            const ImageChargee chargee = chargerImage(defaut, cellule0);
            QCOMPARE(chargee.image, logo);
            QVERIFY2(chargee.erreur.endsWith(QStringLiteral(" ; copie intégrée affichée")),
                     qPrintable(chargee.erreur));
        }

        // In the game the logos show, and each load says on standard error which copy it shows.
        Jeu jeu;
        const QStringList lignes = lignesErreur([&] {
            jeu.kestrin.Form_load();
            jeu.kestrin.endroit_Click(0);
        });
        QCOMPARE(jeu.fenetre.endroit(0)->image(), croix);
        QCOMPARE(jeu.fenetre.endroit(4)->image(), rond);
        QCOMPARE(jeu.etat.logoj1, logoDefautj1);
        QCOMPARE(lignes.size(), 2);
        QVERIFY2(lignes[0].startsWith(ligneAttendue(logoDefautj1, {})), qPrintable(lignes[0]));
        QVERIFY2(lignes[1].startsWith(ligneAttendue(logoDefautj2, {})), qPrintable(lignes[1]));
        for (const QString& ligne : lignes)
            QVERIFY(ligne.endsWith(QStringLiteral("copie intégrée affichée")));
    }

    // Phone photos of any size the file ceiling allows, and progressive ones up to what their
    // decoder can hold: each shows its corner, exactly as the picture has it.
    void lesGrandesPhotosMontrentLeurCoin_data() {
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<QString>("options");  // cjpeg's
        QTest::newRow("a 48 MP phone photo, baseline") << QSize(8000, 6000) << "";
        QTest::newRow("a 108 MP phone photo, baseline") << QSize(12000, 9000) << "";
        QTest::newRow("a 24 MP progressive") << QSize(6000, 4000) << "-progressive";
        QTest::newRow("a 48 MP progressive") << QSize(8000, 6000) << "-progressive";
        QTest::newRow("a 24 MP photo with one component a scan")
            << QSize(6000, 4000) << "-scans SCRIPT";
    }

    void lesGrandesPhotosMontrentLeurCoin() {
        QFETCH(QSize, taille);
        QFETCH(QString, options);
        QTemporaryDir dossier;
        options.replace(QStringLiteral("SCRIPT"), scriptParComposante(dossier));
        const QString grande = dossier.filePath(QStringLiteral("grande.jpg"));
        const QString petite = dossier.filePath(QStringLiteral("petite.jpg"));
        QVERIFY(photoJpeg(grande, taille, options));
        // The reference: the same picture's corner, made small and decoded whole.
        QVERIFY(photoJpeg(petite, {256, 256}, options));
        const QImage reference = QImageReader(petite).read().copy(QRect(QPoint(0, 0), cellule));

        const ImageChargee chargee = chargerImage(grande.toStdString(), cellule);
        QVERIFY2(chargee.erreur.isEmpty(), qPrintable(chargee.erreur));
        QCOMPARE(chargee.image.size(), cellule);
        QCOMPARE(chargee.image, reference);
    }

    // What a file would cost the game decides, not what it looks like: each is refused before
    // its decoder holds anything, with one line on standard error that says why, in French.
    void uneImageTropCouteuseEstRefusee_data() {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("raison");
        QTest::newRow("a 200 MP progressive") << "progressive200.jpg"
                                              << "image démesurée (16320 x 12240)";
        QTest::newRow("108 MP with one component a scan") << "balayages108.jpg"
                                                          << "image démesurée (12000 x 9000)";
        QTest::newRow("a 48 MP progressive whose empty scans repeat")
            << "repetee.jpg"
            << "image progressive trop longue à décoder";
        QTest::newRow("a progressive file of 40 MiB") << "lourde.jpg"
                                                      << "image progressive trop lourde (40 Mo)";
        QTest::newRow("a PNG whose text chunk declares 2 GB") << "bombe.jpg"
                                                              << "ce n'est pas une image JPEG";
        QTest::newRow("a path through a file") << "petite.jpg/logo.jpg"
                                               << "un élément du chemin n'est pas un dossier";
        QTest::newRow("a loop of symbolic links") << "boucle.jpg"
                                                  << "trop de liens symboliques";
    }

    void uneImageTropCouteuseEstRefusee() {
        QFETCH(QString, fichier);
        QFETCH(QString, raison);
        QTemporaryDir dossier;
        const auto dans = [&](const char* nom) { return dossier.filePath(QString::fromUtf8(nom)); };
        QVERIFY(photoJpeg(dans("p.jpg"), {64, 64}, QStringLiteral("-progressive")));
        QVERIFY(photoJpeg(dans("b.jpg"), {64, 64}, "-scans " + scriptParComposante(dossier)));
        const QByteArray progressive = lire(dans("p.jpg"));
        const QByteArray parBalayage = lire(dans("b.jpg"));
        QVERIFY(ecrire(dans("petite.jpg"), encoder(damier(cellule), "JPEG")));
        QVERIFY(ecrire(dans("progressive200.jpg"), avecTaille(progressive, {16320, 12240})));
        QVERIFY(ecrire(dans("balayages108.jpg"), avecTaille(parBalayage, {12000, 9000})));
        QVERIFY(ecrire(dans("repetee.jpg"),
                       balayagesRepetes(avecTaille(progressive, {8000, 6000}), 200)));
        // Sparse: the picture, then nothing written up to the size.
        QVERIFY(ecrire(dans("lourde.jpg"), progressive));
        QVERIFY(QFile::resize(dans("lourde.jpg"), 40 * 1024 * 1024));
        QVERIFY(ecrire(dans("bombe.jpg"), pngBombe()));
        QVERIFY(QFile::link(dans("boucle2.jpg"), dans("boucle.jpg")));
        QVERIFY(QFile::link(dans("boucle.jpg"), dans("boucle2.jpg")));

        const std::string chemin = dossier.filePath(fichier).toStdString();
        const ImageChargee chargee = chargerImage(chemin, cellule);
        QCOMPARE(chargee.erreur, raison);
        QVERIFY(chargee.image.isNull());

        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.etat.logoj1 = chemin;
        const QStringList lignes = lignesErreur([&] { jeu.kestrin.endroit_Click(6); });
        QVERIFY(jeu.fenetre.endroit(6)->montreSubstitut());
        QCOMPARE(lignes, QStringList{ligneAttendue(chemin, raison)});
    }

    // A logo the player may not read is refused for that reason.
    void unLogoInterditEstRefuse() {
        QTemporaryDir dossier;
        const QString logo = dossier.filePath(QStringLiteral("interdit.jpg"));
        QVERIFY(ecrire(logo, encoder(damier(cellule), "JPEG")));
        QVERIFY(QFile::setPermissions(logo, {}));
        ImageChargee chargee;
        {
            const CommeUnUtilisateur utilisateur(dossier.path());
            QVERIFY2(utilisateur.pret(), "root cannot act as an ordinary user here");
            chargee = chargerImage(logo.toStdString(), cellule);
        }
        QCOMPARE(chargee.erreur, QStringLiteral("accès refusé"));
        QVERIFY(chargee.image.isNull());
    }

    // A logo that grows once its length is checked: the bytes written since are never read,
    // whatever they are. Here the file checked is a JPEG cut short, and what comes after would
    // make it whole.
    void unLogoQuiGranditNEstLuQueJusquaSaLongueur() {
        QTemporaryDir dossier;
        const QString logo = dossier.filePath(QStringLiteral("logo.jpg"));
        const QByteArray jpeg = encoder(damier(cellule), "JPEG");
        QVERIFY(ecrire(logo, jpeg.left(jpeg.size() / 2)));
        fichierQuiGrandit = QFile::encodeName(logo);
        suite = jpeg.mid(jpeg.size() / 2);
        const ImageChargee chargee = chargerImage(logo.toStdString(), cellule);
        QVERIFY2(fichierQuiGrandit.isEmpty(), "the open logo's length was never checked");
        QCOMPARE(lire(logo), jpeg);
        QCOMPARE(chargee.erreur, QStringLiteral("image JPEG endommagée"));
        QVERIFY(chargee.image.isNull());
    }

    // A logo is decoded once for a box of its size; every mark still looks at its file, so that
    // one replaced or gone shows what the file holds now.
    void unLogoDejaMontreNEstPasRelu() {
        QTemporaryDir dossier;
        const QString logo = dossier.filePath(QStringLiteral("logo.jpg"));
        const auto uni = [](Qt::GlobalColor c) {
            QImage image(cellule, QImage::Format_RGB32);
            image.fill(c);
            return encoder(image, "JPEG");
        };
        QVERIFY(ecrire(logo, uni(Qt::green)));
        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.kestrin.deuxJoueurs_Click();
        jeu.etat.logoj1 = logo.toStdString();
        const auto couleur = [&](int i) { return jeu.fenetre.endroit(i)->image().pixel(5, 5); };

        jeu.kestrin.endroit_Click(1);  // player 1
        jeu.kestrin.endroit_Click(2);  // player 2, the default logo
        const quint64 lectures = nbLecturesLogos();
        jeu.kestrin.endroit_Click(3);
        jeu.kestrin.endroit_Click(5);
        QCOMPARE(nbLecturesLogos(), lectures);
        QCOMPARE(jeu.fenetre.endroit(3)->image(), jeu.fenetre.endroit(1)->image());
        QCOMPARE(jeu.fenetre.endroit(5)->image(), jeu.fenetre.endroit(2)->image());
        QVERIFY(qGreen(couleur(3)) > 200 && qRed(couleur(3)) < 50);

        // Replaced as an editor saves: a new file renamed over the old one.
        const QString nouveau = dossier.filePath(QStringLiteral("nouveau.jpg"));
        QVERIFY(ecrire(nouveau, uni(Qt::red)));
        QCOMPARE(::rename(QFile::encodeName(nouveau), QFile::encodeName(logo)), 0);
        jeu.kestrin.endroit_Click(7);
        QVERIFY(nbLecturesLogos() > lectures);
        QVERIFY(qRed(couleur(7)) > 200 && qGreen(couleur(7)) < 50);

        jeu.kestrin.endroit_Click(0);  // player 2
        QVERIFY(QFile::remove(logo));
        const QStringList lignes = lignesErreur([&] { jeu.kestrin.endroit_Click(8); });
        QVERIFY(jeu.fenetre.endroit(8)->montreSubstitut());
        QCOMPARE(lignes, QStringList{ligneAttendue(logo.toStdString(), "fichier introuvable")});
    }
};

QTEST_MAIN(ImagesTest)
#include "images_test.moc"
