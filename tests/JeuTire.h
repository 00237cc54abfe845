// The whole game over Qt with a known draw: the human opens every game, unless a test sets
// another draw.
#pragma once

#include "platform/JeuQt.h"

class PlateformeTiree : public kestrin::PlateformeQt {
public:
    using PlateformeQt::PlateformeQt;
    float tirage() override { return prochainTirage; }
    float prochainTirage = 0.25f;
};

using Jeu = kestrin::JeuQt<PlateformeTiree>;
