// The whole game over Qt with a known draw, so that the human opens every game.
#pragma once

#include "platform/JeuQt.h"

class PlateformeTiree : public kestrin::PlateformeQt {
public:
    using PlateformeQt::PlateformeQt;
    float tirage() override { return 0.25f; }
};

using Jeu = kestrin::JeuQt<PlateformeTiree>;
