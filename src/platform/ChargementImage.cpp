#include "platform/ChargementImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStringList>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "model/Etat.h"

namespace kestrin {

namespace {

// A logo is a small picture; a file larger than this is refused before it is read. A 200 MP
// phone photo fits.
constexpr qint64 tailleMaximale = 64 * 1024 * 1024;
// What the picture decoded whole may take (a box of no size): a 6000 x 4000 photo still fits.
constexpr int memoireMaximaleMo = 128;

// A JPEG whose first scan holds every component is decoded row by row from the top: showing its
// corner holds a few rows only, whatever its size. Any other (progressive, or one component per
// scan) is held whole by the decoder, as coefficients, before the first row comes out; what it
// costs then is measured here (libjpeg-turbo 2.1, the table in docs/performance.md):
// - 2 bytes a coefficient, 64 to an 8 x 8 block: a 48 MP photo in 4:2:0 holds 144 MB;
constexpr qint64 coefficientsMaximaux = 256 * 1024 * 1024;
// - each scan walks every block of its components, even an empty scan: about 4 ns a block;
constexpr qint64 blocsParcourusMaximaux = 64 * 1024 * 1024;
// - and its data is decoded at about 54 MB/s, so a second's pause stays out of reach.
constexpr qint64 octetsProgressifsMaximaux = 32 * 1024 * 1024;

std::atomic<quint64> lecturesLogos{0};

// A regular file read through its descriptor, never past the length it had when it was checked:
// a file that grows meanwhile cannot feed the decoder more.
class FichierBorne : public QIODevice {
public:
    FichierBorne(int descripteur, const struct stat& etat)
        : m_descripteur(descripteur), m_longueur(etat.st_size), m_etat(etat) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~FichierBorne() override { ::close(m_descripteur); }
    qint64 size() const override { return m_longueur; }
    const struct stat& etat() const { return m_etat; }  // as checked once open
    bool enEchec() const { return m_echec; }

protected:
    qint64 readData(char* donnees, qint64 max) override {
        const qint64 voulus = std::min(max, m_longueur - pos());
        if (voulus <= 0) return 0;
        ++lecturesLogos;
        ssize_t lus;
        do {
            lus = ::pread(m_descripteur, donnees, static_cast<std::size_t>(voulus), pos());
        } while (lus < 0 && errno == EINTR);
        if (lus < 0) m_echec = true;
        return lus;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    int m_descripteur;
    qint64 m_longueur;
    struct stat m_etat;
    bool m_echec = false;
};

// What the C library's error codes mean to a player.
QString raison(int erreur) {
    switch (erreur) {
        case ENOENT:
            return QStringLiteral("fichier introuvable");
        case EACCES:
        case EPERM:
            return QStringLiteral("accès refusé");
        case ENOTDIR:
            return QStringLiteral("un élément du chemin n'est pas un dossier");
        case ELOOP:
            return QStringLiteral("trop de liens symboliques");
        case ENAMETOOLONG:
            return QStringLiteral("nom de fichier trop long");
        case EIO:
            return QStringLiteral("erreur de lecture");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("trop de fichiers ouverts");
        case ENOMEM:
            return QStringLiteral("mémoire insuffisante");
        case EOVERFLOW:
        case EFBIG:
            return QStringLiteral("fichier trop gros");
        default:
            const char* nom = ::strerrorname_np(erreur);
            return QStringLiteral("erreur du système (%1)")
                .arg(nom ? QString::fromLatin1(nom) : QString::number(erreur));
    }
}

// Why a file of this kind and size cannot be a logo; empty when it can.
QString refus(const struct stat& etat) {
    if (!S_ISREG(etat.st_mode)) return QStringLiteral("ce n'est pas un fichier ordinaire");
    if (etat.st_size == 0) return QStringLiteral("fichier vide");
    if (etat.st_size > tailleMaximale) return QStringLiteral("fichier trop gros");
    return {};
}

// Opens a regular file only. The path is checked first, so that no device is ever opened (some
// act on opening), then the open descriptor, so that nothing can be swapped in between;
// O_NONBLOCK keeps a FIFO swapped in from blocking the game.
std::unique_ptr<FichierBorne> ouvrir(const QString& hote, QString& erreur) {
    const QByteArray nom = QFile::encodeName(hote);
    if (nom.contains('\0')) {
        erreur = QStringLiteral("nom de fichier invalide");
        return {};
    }
    struct stat etat {};
    if (::stat(nom.constData(), &etat) != 0) {
        erreur = raison(errno);
        return {};
    }
    if (erreur = refus(etat); !erreur.isEmpty()) return {};
    const int descripteur = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descripteur < 0) {
        erreur = raison(errno);
        return {};
    }
    if (::fstat(descripteur, &etat) != 0) {
        erreur = raison(errno);
    } else if (erreur = refus(etat); erreur.isEmpty()) {
        return std::make_unique<FichierBorne>(descripteur, etat);
    }
    ::close(descripteur);
    return {};
}

// The bytes of a source, read ahead in large blocks, for walking a JPEG file's markers.
class Octets {
public:
    explicit Octets(QIODevice& source) : m_source(source) {}

    int octet() {
        if (m_pos == m_tampon.size() && !remplir()) return -1;
        return static_cast<unsigned char>(m_tampon[m_pos++]);
    }
    int mot() {
        const int fort = octet();
        const int faible = octet();
        return fort < 0 || faible < 0 ? -1 : fort << 8 | faible;
    }
    bool sauter(qint64 n) {
        while (n > 0) {
            if (m_pos == m_tampon.size() && !remplir()) return false;
            const qint64 pris = std::min(n, m_tampon.size() - m_pos);
            m_pos += pris;
            n -= pris;
        }
        return true;
    }
    // The code of the next marker, past any other byte (as the decoder skips them); -1 at the end.
    // In a scan's data, 0xFF is followed by 0 for a data byte, and restarts are part of the scan.
    int marqueur(bool dansUnBalayage) {
        for (;;) {
            if (m_pos == m_tampon.size() && !remplir()) return -1;
            const char* debut = m_tampon.constData() + m_pos;
            const auto* ff = static_cast<const char*>(
                std::memchr(debut, 0xFF, static_cast<std::size_t>(m_tampon.size() - m_pos)));
            if (!ff) {
                m_pos = m_tampon.size();
                continue;
            }
            m_pos += ff - debut + 1;
            int code;
            do code = octet();
            while (code == 0xFF);
            if (code < 0) return -1;
            if (code == 0 || (dansUnBalayage && code >= 0xD0 && code <= 0xD7)) continue;
            return code;
        }
    }

private:
    bool remplir() {
        m_tampon = m_source.read(64 * 1024);
        m_pos = 0;
        return !m_tampon.isEmpty();
    }

    QIODevice& m_source;
    QByteArray m_tampon;
    qsizetype m_pos = 0;
};

// What a JPEG file costs its decoder, read from its markers before the decoder sees it.
struct Examen {
    QSize taille;
    QString erreur;
};

struct Composante {
    int id = 0;
    qint64 blocs = 0;  // as the decoder holds them, padded to whole units of its sampling
};

Examen examiner(QIODevice& source) {
    const QString endommagee = QStringLiteral("image JPEG endommagée");
    Octets octets(source);
    if (octets.octet() != 0xFF || octets.octet() != 0xD8)
        return {{}, QStringLiteral("ce n'est pas une image JPEG")};
    QSize taille;
    bool progressive = false;
    std::vector<Composante> composantes;
    qint64 coefficients = 0;  // what the decoder holds when it cannot stream the rows
    qint64 blocsParcourus = 0;
    bool dansUnBalayage = false;
    for (;;) {
        const int code = octets.marqueur(dansUnBalayage);
        dansUnBalayage = false;
        if (code < 0 || code == 0xD9) break;  // the end: the decoder says what is missing
        if (code == 0xD8 || code == 0x01 || (code >= 0xD0 && code <= 0xD7)) continue;
        const int longueur = octets.mot();
        if (longueur < 2) return {{}, endommagee};
        qint64 reste = longueur - 2;
        const bool trame =
            code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (trame && taille.isEmpty()) {
            // Precision, height, width, then each component: id, sampling, table.
            octets.octet();
            const int hauteur = octets.mot();
            const int largeur = octets.mot();
            const int nombre = octets.octet();
            if (hauteur <= 0 || largeur <= 0 || nombre <= 0 || reste < 6 + 3 * nombre)
                return {{}, endommagee};
            reste -= 6 + 3 * nombre;
            std::vector<std::array<int, 3>> echantillons;
            int hMax = 1, vMax = 1;
            for (int c = 0; c < nombre; ++c) {
                const int id = octets.octet();
                const int hv = octets.octet();
                octets.octet();
                const int h = hv >> 4, v = hv & 15;
                if (h < 1 || h > 4 || v < 1 || v > 4) return {{}, endommagee};
                hMax = std::max(hMax, h);
                vMax = std::max(vMax, v);
                echantillons.push_back({id, h, v});
            }
            const auto unites = [](qint64 cote, int f, int fMax, int arrondi) {
                const qint64 blocs = ((cote * f + fMax - 1) / fMax + 7) / 8;
                return (blocs + arrondi - 1) / arrondi * arrondi;
            };
            for (const auto& [id, h, v] : echantillons) {
                const qint64 blocs = unites(largeur, h, hMax, h) * unites(hauteur, v, vMax, v);
                composantes.push_back({id, blocs});
                coefficients += blocs * 64 * 2;
            }
            taille = QSize(largeur, hauteur);
            // Sequential frames (baseline, extended, and their arithmetic kin) can be streamed.
            progressive = code != 0xC0 && code != 0xC1 && code != 0xC9;
        } else if (code == 0xDA) {
            if (taille.isEmpty() || reste < 1) return {{}, endommagee};
            const int nombre = octets.octet();
            if (reste < 1 + 2 * nombre) return {{}, endommagee};
            reste -= 1 + 2 * nombre;
            qint64 blocs = 0;
            for (int c = 0; c < nombre; ++c) {
                const int id = octets.octet();
                octets.octet();
                for (const Composante& composante : composantes)
                    if (composante.id == id) blocs += composante.blocs;
            }
            // Every component in the first scan of a sequential frame: rows come out as they
            // are read, and the rest of the file is never needed for the corner.
            if (!progressive && blocsParcourus == 0 &&
                nombre == static_cast<int>(composantes.size()))
                return {taille, {}};
            if (blocsParcourus == 0 && coefficients > coefficientsMaximaux)
                return {{},
                        QStringLiteral("image démesurée (%1 x %2)")
                            .arg(taille.width())
                            .arg(taille.height())};
            if (source.size() > octetsProgressifsMaximaux)
                return {{},
                        QStringLiteral("image progressive trop lourde (%1 Mo)")
                            .arg(source.size() / (1024 * 1024))};
            progressive = true;
            blocsParcourus += blocs;
            if (blocsParcourus > blocsParcourusMaximaux)
                return {{}, QStringLiteral("image progressive trop longue à décoder")};
            dansUnBalayage = true;
        }
        if (!octets.sauter(reste)) break;
    }
    if (taille.isEmpty()) return {{}, endommagee};
    return {taille, {}};
}

// Decoders tell of a damaged file through Qt's warnings. While a thread decodes, they are kept
// here instead of printed: the player reads one line per logo, and the file is refused.
thread_local QStringList* avertissements = nullptr;
QtMessageHandler gestionnaireHabituel = nullptr;

void recueillir(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
    if (avertissements && (type == QtWarningMsg || type == QtCriticalMsg))
        avertissements->append(texte);
    else
        gestionnaireHabituel(type, contexte, texte);
}

class Recueil {
public:
    Recueil() {
        // Installed once and for good, passing every other message on: swapping handlers at each
        // picture would race with other threads' messages. The usual handler is taken first, so
        // that ours never runs without it.
        [[maybe_unused]] static const bool installe = [] {
            gestionnaireHabituel = qInstallMessageHandler(nullptr);
            qInstallMessageHandler(recueillir);
            return true;
        }();
        avertissements = &m_textes;
    }
    ~Recueil() { avertissements = nullptr; }
    Recueil(const Recueil&) = delete;
    Recueil& operator=(const Recueil&) = delete;
    const QStringList& textes() const { return m_textes; }

private:
    QStringList m_textes;
};

// The decoded corners of the logos in use, and of the previews: for each size of box, the two
// files shown last (the two players' logos), and so three sizes at most (the cells, cell 0 one
// pixel wider, the previews).
struct Identite {
    dev_t appareil;
    ino_t inode;
    off_t taille;
    timespec modification;
    timespec changement;  // also moves when a copy keeps the old modification time (cp -p)
    QSize boite;

    bool operator==(const Identite& autre) const {
        const auto meme = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return appareil == autre.appareil && inode == autre.inode && taille == autre.taille &&
               meme(modification, autre.modification) && meme(changement, autre.changement) &&
               boite == autre.boite;
    }
};

class Memoire {
public:
    bool trouver(const Identite& identite, ImageChargee& chargee) {
        const std::lock_guard verrou(m_verrou);
        const auto trouvee = std::find_if(m_entrees.begin(), m_entrees.end(),
                                          [&](const auto& e) { return e.first == identite; });
        if (trouvee == m_entrees.end()) return false;
        chargee = trouvee->second;
        std::rotate(m_entrees.begin(), trouvee, trouvee + 1);
        return true;
    }

    void garder(const Identite& identite, const ImageChargee& chargee) {
        const std::lock_guard verrou(m_verrou);
        m_entrees.insert(m_entrees.begin(), {identite, chargee});
        std::vector<std::pair<Identite, ImageChargee>> gardees;
        for (auto& entree : m_entrees) {
            const auto memeBoite =
                std::count_if(gardees.begin(), gardees.end(),
                              [&](const auto& e) { return e.first.boite == entree.first.boite; });
            if (memeBoite < 2 && gardees.size() < 6) gardees.push_back(std::move(entree));
        }
        m_entrees = std::move(gardees);
    }

private:
    std::mutex m_verrou;
    std::vector<std::pair<Identite, ImageChargee>> m_entrees;  // the last shown first
};

Memoire& memoire() {
    static Memoire m;
    return m;
}

}  // namespace

QString cheminHote(const std::string& chemin) {
    return QString::fromStdString(chemin).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

ImageChargee decoderLogo(QIODevice& source, QSize boite) {
    const Examen examen = examiner(source);
    if (!examen.erreur.isEmpty()) return {{}, examen.erreur};
    if (!source.seek(0)) return {{}, QStringLiteral("erreur de lecture")};

    // Only the JPEG decoder sees the file: the logos are JPEG files, and no other decoder gets
    // to allocate what a hostile file of its own format declares.
    const Recueil recueil;
    QImageReader lecteur(&source, "jpeg");
    lecteur.setAutoDetectImageFormat(false);
    lecteur.setAllocationLimit(memoireMaximaleMo);
    if (!boite.isEmpty())
        lecteur.setClipRect(QRect(QPoint(0, 0), boite).intersected(QRect({0, 0}, examen.taille)));
    QImage image = lecteur.read();
    if (!recueil.textes().isEmpty() || lecteur.error() == QImageReader::InvalidDataError)
        return {{}, QStringLiteral("image JPEG endommagée")};
    if (lecteur.error() == QImageReader::DeviceError)
        return {{}, QStringLiteral("erreur de lecture")};
    if (image.isNull()) return {{}, QStringLiteral("image JPEG illisible")};
    return {std::move(image), {}};
}

quint64 nbLecturesLogos() { return lecturesLogos; }

ImageChargee chargerImage(const std::string& chemin, QSize boite) {
    if (chemin.empty()) return {};

    const QString hote = cheminHote(chemin);
    ImageChargee chargee;
    if (const auto fichier = ouvrir(hote, chargee.erreur)) {
        const struct stat& etat = fichier->etat();
        const Identite identite{etat.st_dev,  etat.st_ino,  etat.st_size,
                                etat.st_mtim, etat.st_ctim, boite};
        if (!memoire().trouver(identite, chargee)) {
            chargee = decoderLogo(*fichier, boite);
            if (fichier->enEchec())
                chargee = {{}, QStringLiteral("erreur de lecture")};
            else
                memoire().garder(identite, chargee);
        }
    }
    if (chargee.erreur.isEmpty() || (chemin != logoDefautj1 && chemin != logoDefautj2))
        return chargee;

    // The default logos are built into the program, so that the game plays from any folder.
    QFile copie(QStringLiteral(":/") + QDir::cleanPath(hote));
    if (!copie.open(QIODevice::ReadOnly)) return chargee;
    const ImageChargee integree = decoderLogo(copie, boite);
    if (integree.image.isNull()) return chargee;
    return {integree.image, chargee.erreur + QStringLiteral(" ; copie intégrée affichée")};
}

}  // namespace kestrin
