// From the layout's 1/1440 inch to device-independent pixels, 15 units to a pixel.
#pragma once

#include <QRect>
#include <QtGlobal>

#include "ui/Disposition.h"
#include "ui/Plateforme.h"

namespace kestrin {

inline int pixels(double unites) { return qRound(unites / 15.0); }

inline QRect enPixels(const Rectangle& r) {
    return {pixels(r.gauche), pixels(r.haut), pixels(r.largeur), pixels(r.hauteur)};
}

// Back from device-independent pixels to 1/1440 inch.
inline Taille unites(const QSize& s) { return {s.width() * 15.0, s.height() * 15.0}; }
inline Zone unites(const QRect& r) {
    return {r.x() * 15.0, r.y() * 15.0, r.width() * 15.0, r.height() * 15.0};
}

}  // namespace kestrin
