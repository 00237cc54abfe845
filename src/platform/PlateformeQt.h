// The game's platform over Qt Widgets: the main window, message boxes, pictures, the draw.
#pragma once

#include "platform/Hasard.h"
#include "ui/Plateforme.h"

namespace kestrin {

class BoiteImage;
class FenetreKestrin;

class PlateformeQt : public Plateforme {
public:
    explicit PlateformeQt(FenetreKestrin& fenetre) : m_fenetre(fenetre) {}

    int message(const std::string& texte, const std::string& titre, int boutons) override;
    void image(Boite boite, const std::string& chemin) override;
    void texte(const std::string& texte) override;
    bool coche(Article article) override;
    void cocher(Article article, bool coche) override;
    void graine() override;
    float tirage() override;
    Taille tailleEcran() override;
    Taille tailleFenetre() override;
    void placerFenetre(double haut, double gauche) override;
    void finProgramme() override;

private:
    BoiteImage* boite(Boite boite) const;

    FenetreKestrin& m_fenetre;
    Hasard m_hasard;
};

}  // namespace kestrin
