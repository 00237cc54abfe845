// Where a window opens on the screen.
#pragma once

#include <algorithm>

#include "ui/Plateforme.h"

namespace kestrin {

struct Coin {
    double haut = 0;
    double gauche = 0;
};

// Centred on the screen, then moved no further than needed to keep the window's top-left corner,
// and with it the title bar and the menu bar, on the screen's free part: centring alone starts a
// window taller or wider than the screen above it or left of it, out of reach. All in one unit,
// the corner from the screen's top-left; the halves are not rounded.
inline Coin coinCentre(const Taille& ecran, const Zone& libre, const Taille& fenetre) {
    return {std::max((ecran.hauteur - fenetre.hauteur) / 2, libre.haut),
            std::max((ecran.largeur - fenetre.largeur) / 2, libre.gauche)};
}

}  // namespace kestrin
