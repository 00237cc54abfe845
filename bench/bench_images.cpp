// Timings of the logos: a default one, a large photo with and without decoding only the corner a
// cell shows, and the file list of a folder of 5,000 logos. Run from the repository (README).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "model/Etat.h"
#include "platform/BoiteImage.h"
#include "platform/ChargementImage.h"
#include "platform/FenetreKestrin.h"
#include "platform/ListeFichiers.h"
#include "platform/PlateformeQt.h"

using namespace kestrin;

namespace {

// The median of `fois` runs of `action`, in milliseconds, after one run to warm the caches.
double mediane(int fois, const std::function<void()>& action) {
    action();
    std::vector<double> durees;
    for (int i = 0; i < fois; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        action();
        durees.push_back(static_cast<double>(chrono.nsecsElapsed()) / 1e6);
    }
    std::nth_element(durees.begin(), durees.begin() + fois / 2, durees.end());
    return durees[static_cast<std::size_t>(fois / 2)];
}

// Something like a photo to the encoder: a gradient strewn with a few thousand shapes.
QImage photo(QSize taille) {
    QImage image(taille, QImage::Format_RGB32);
    QPainter peintre(&image);
    QLinearGradient degrade(0, 0, taille.width(), taille.height());
    degrade.setColorAt(0, QColor(0x30, 0x70, 0xC0));
    degrade.setColorAt(1, QColor(0xE0, 0xA0, 0x40));
    peintre.fillRect(image.rect(), degrade);
    QRandomGenerator hasard(42);
    for (int i = 0; i < 3000; ++i) {
        peintre.setBrush(QColor::fromRgb(hasard.generate()));
        peintre.drawEllipse(hasard.bounded(taille.width()), hasard.bounded(taille.height()),
                            20 + hasard.bounded(300), 20 + hasard.bounded(300));
    }
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The timings need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (!QFile::exists(cheminHote(logoDefautj1))) {
        std::fprintf(stderr, "bench_images : à lancer depuis le dépôt, où est Skins/\n");
        return 1;
    }

    FenetreKestrin fenetre;
    PlateformeQt plateforme(fenetre);
    BoiteImage* cellule = fenetre.endroit(1);
    // Loading and showing: the picture into the cell, and the cell painted.
    const auto montrer = [&](const std::string& chemin) {
        plateforme.image(endroit(1), chemin);
        cellule->grab();
    };

    QTemporaryDir dossier;
    const QString cheminPhoto = dossier.filePath(QStringLiteral("photo.jpg"));
    if (!photo({6000, 4000}).save(cheminPhoto, "JPEG")) return 1;
    const std::string grande = cheminPhoto.toStdString();

    const QString skins = dossier.filePath(QStringLiteral("Skins"));
    QDir().mkdir(skins);
    for (int i = 0; i < 5000; ++i) {
        QFile f(skins + QStringLiteral("/logo %1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly)) return 1;
    }

    const double defaut = mediane(200, [&] { montrer(logoDefautj1); });
    const double avecCoin = mediane(50, [&] { montrer(grande); });
    const double sansCoin = mediane(5, [&] {
        cellule->montrer(chargerImage(grande, {}).image);
        cellule->grab();
    });
    qsizetype nombre = 0;
    const double liste = mediane(20, [&] { nombre = fichiersJpg(skins).size(); });

    std::printf("logo par défaut 129 x 137, chargé et montré : %.3f ms\n", defaut);
    std::printf(
        "photo 6000 x 4000 JPEG (%.1f Mo), le coin de la case seul : %.3f ms, %.1f fois le logo\n",
        static_cast<double>(QFile(cheminPhoto).size()) / 1e6, avecCoin, avecCoin / defaut);
    std::printf("la même photo décodée entière : %.3f ms, %.1f fois le logo\n", sansCoin,
                sansCoin / defaut);
    std::printf("liste de %lld fichiers .jpg : %.3f ms\n", static_cast<long long>(nombre), liste);
    return 0;
}
