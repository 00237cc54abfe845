#include "platform/ChargementImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "model/Etat.h"

namespace kestrin {

namespace {

// A logo is a small picture; a file larger than this is refused before it is read.
constexpr qint64 tailleMaximale = 64 * 1024 * 1024;
// What decoding one picture may allocate: a 6000 x 4000 photo still fits, whole.
constexpr int memoireMaximaleMo = 128;

// A regular file read through its descriptor, never past the length it had when it was checked:
// a file that grows meanwhile cannot feed the decoder more.
class FichierBorne : public QIODevice {
public:
    FichierBorne(int descripteur, qint64 longueur)
        : m_descripteur(descripteur), m_longueur(longueur) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~FichierBorne() override { ::close(m_descripteur); }
    qint64 size() const override { return m_longueur; }

protected:
    qint64 readData(char* donnees, qint64 max) override {
        const qint64 voulus = std::min(max, m_longueur - pos());
        if (voulus <= 0) return 0;
        ssize_t lus;
        do {
            lus = ::pread(m_descripteur, donnees, static_cast<std::size_t>(voulus), pos());
        } while (lus < 0 && errno == EINTR);
        return lus;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    int m_descripteur;
    qint64 m_longueur;
};

QString raison(int erreur) {
    if (erreur == ENOENT) return QStringLiteral("fichier introuvable");
    if (erreur == EACCES) return QStringLiteral("accès refusé");
    return QString::fromLocal8Bit(std::strerror(erreur));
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
std::unique_ptr<QIODevice> ouvrir(const QString& hote, QString& erreur) {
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
        return std::make_unique<FichierBorne>(descripteur, etat.st_size);
    }
    ::close(descripteur);
    return {};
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

ImageChargee decoder(QIODevice& source, QSize boite) {
    const Recueil recueil;
    QImageReader lecteur(&source);
    lecteur.setDecideFormatFromContent(true);
    lecteur.setAllocationLimit(memoireMaximaleMo);
    // Some decoders hold the whole picture's data even to decode a corner (progressive JPEG):
    // what a picture declares must fit the ceiling, whatever part of it is shown.
    const QSize taille = lecteur.size();
    if (taille.isValid() &&
        qint64{taille.width()} * taille.height() * 4 > qint64{memoireMaximaleMo} * 1024 * 1024)
        return {
            {},
            QStringLiteral("image démesurée (%1 x %2)").arg(taille.width()).arg(taille.height())};

    const QRect coin(QPoint(0, 0), boite);
    if (!boite.isEmpty() && taille.isValid() && lecteur.supportsOption(QImageIOHandler::ClipRect))
        lecteur.setClipRect(coin.intersected(QRect(QPoint(0, 0), taille)));
    QImage image = lecteur.read();
    if (!recueil.textes().isEmpty()) return {{}, recueil.textes().first()};
    if (lecteur.error() == QImageReader::UnsupportedFormatError)
        return {{}, QStringLiteral("ce n'est pas une image")};
    if (image.isNull()) return {{}, lecteur.errorString()};
    // Decoders without a clip give the whole picture; the box shows its top-left part only.
    if (!boite.isEmpty() && !coin.contains(image.rect()))
        image = image.copy(coin.intersected(image.rect()));
    return {std::move(image), {}};
}

}  // namespace

QString cheminHote(const std::string& chemin) {
    return QString::fromStdString(chemin).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

ImageChargee chargerImage(const std::string& chemin, QSize boite) {
    if (chemin.empty()) return {};

    const QString hote = cheminHote(chemin);
    ImageChargee chargee;
    if (const auto fichier = ouvrir(hote, chargee.erreur)) chargee = decoder(*fichier, boite);
    if (chargee.erreur.isEmpty() || (chemin != logoDefautj1 && chemin != logoDefautj2))
        return chargee;

    // The default logos are built into the program, so that the game plays from any folder.
    QFile copie(QStringLiteral(":/") + QDir::cleanPath(hote));
    if (!copie.open(QIODevice::ReadOnly)) return chargee;
    const ImageChargee integree = decoder(copie, boite);
    if (integree.image.isNull()) return chargee;
    return {integree.image, chargee.erreur + QStringLiteral(" ; copie intégrée affichée")};
}

}  // namespace kestrin
