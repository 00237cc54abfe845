// Large JPEG photos for the tests and the benchmark, made by cjpeg (libjpeg-turbo-progs) from a
// picture streamed to it row by row, so that even 108 MP never sit in the caller's memory.
#pragma once

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>

// Coloured 16-pixel squares, as the tests' damier, with a fine grain as a camera's sensor gives:
// every part tells where it comes from, and the file weighs what a photo weighs.
// `options` are cjpeg's ("-progressive", "-scans FILE").
inline bool photoJpeg(const QString& chemin, QSize taille, const QString& options = {}) {
    const QByteArray commande =
        QFile::encodeName(QStringLiteral("cjpeg -quality 90 %1 > '%2'").arg(options, chemin));
    FILE* cjpeg = ::popen(commande.constData(), "w");
    if (!cjpeg) return false;
    std::fprintf(cjpeg, "P6\n%d %d\n255\n", taille.width(), taille.height());
    QByteArray carres(taille.width() * 3, '\0');
    QByteArray rangee(carres.size(), '\0');
    for (int y = 0; y < taille.height(); ++y) {
        if (y % 16 == 0)
            for (int x = 0; x < taille.width(); ++x) {
                const QColor c = QColor::fromHsv((x / 16 * 37 + y / 16 * 11) % 360, 200, 220);
                carres[3 * x] = char(c.red());
                carres[3 * x + 1] = char(c.green());
                carres[3 * x + 2] = char(c.blue());
            }
        // The grain of a pixel depends on its place only: a smaller picture has the same corner.
        for (qsizetype i = 0; i < rangee.size(); ++i) {
            std::uint32_t grain = std::uint32_t(i) * 2654435761u ^ std::uint32_t(y) * 2246822519u;
            grain ^= grain >> 15;
            grain *= 2654435761u;
            rangee[i] = char(std::clamp(int(uchar(carres[i])) + int(grain >> 28) - 8, 0, 255));
        }
        std::fwrite(rangee.constData(), 1, std::size_t(rangee.size()), cjpeg);
    }
    return ::pclose(cjpeg) == 0 && QFileInfo(chemin).size() > 0;
}
