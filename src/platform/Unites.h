// From the layout's 1/1440 inch to device-independent pixels, 15 units to a pixel.
#pragma once

#include <QColor>
#include <QRect>
#include <QtGlobal>

#include "ui/Disposition.h"

namespace kestrin {

inline int pixels(double unites) { return qRound(unites / 15.0); }

inline QRect enPixels(const Rectangle& r) {
    return {pixels(r.gauche), pixels(r.haut), pixels(r.largeur), pixels(r.hauteur)};
}

inline QColor couleur(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

}  // namespace kestrin
