#include "platform/ChargementImage.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace kestrin {

namespace {

// A logo is a small picture; anything larger is refused before it is read.
constexpr qint64 tailleMaximale = 32 * 1024 * 1024;
constexpr int memoireMaximaleMo = 64;

}  // namespace

QString cheminHote(const std::string& chemin) {
    return QString::fromStdString(chemin).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

ImageChargee chargerImage(const std::string& chemin) {
    if (chemin.empty()) return {};

    const QString hote = cheminHote(chemin);
    const QFileInfo info(hote);
    if (!info.exists()) return {{}, QStringLiteral("fichier introuvable")};
    if (!info.isFile()) return {{}, QStringLiteral("ce n'est pas un fichier ordinaire")};
    if (info.size() > tailleMaximale) return {{}, QStringLiteral("fichier trop gros")};

    QFile fichier(hote);
    if (!fichier.open(QIODevice::ReadOnly)) return {{}, fichier.errorString()};
    QByteArray octets = fichier.read(tailleMaximale + 1);
    if (octets.size() > tailleMaximale) return {{}, QStringLiteral("fichier trop gros")};

    QBuffer tampon(&octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon);
    lecteur.setDecideFormatFromContent(true);
    lecteur.setAllocationLimit(memoireMaximaleMo);
    QImage image = lecteur.read();
    if (image.isNull()) return {{}, lecteur.errorString()};
    return {std::move(image), {}};
}

}  // namespace kestrin
