// The real window and platform with a known draw, so that the human opens every game.
#pragma once

#include "model/Etat.h"
#include "platform/FenetreKestrin.h"
#include "platform/PlateformeQt.h"
#include "ui/Kestrin.h"
#include "ui/frmOptions.h"

class PlateformeTiree : public kestrin::PlateformeQt {
public:
    using PlateformeQt::PlateformeQt;
    float tirage() override { return 0.25f; }
};

struct Jeu {
    kestrin::Etat etat;
    kestrin::FenetreKestrin fenetre;
    PlateformeTiree plateforme{fenetre};
    kestrin::Kestrin kestrin{etat, plateforme};
    kestrin::frmOptions options{etat, plateforme};
    Jeu() {
        fenetre.brancher(kestrin);
        plateforme.brancherOptions(options);
        plateforme.suivreEtat(etat);
    }
};
