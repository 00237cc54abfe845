// The main window's game flow: start-up, new games, the players' moves and the computer's.
#pragma once

#include <cstdint>
#include <string>

#include "model/Etat.h"
#include "ui/Plateforme.h"

namespace kestrin {

// The About box's text: the program's name, version and what it is.
std::string texteAPropos();

class Kestrin {
public:
    Kestrin(Etat& etat, Plateforme& plateforme) : m_etat(etat), m_plateforme(plateforme) {}

    void Form_load();
    void nouveau();
    void endroit_Click(std::int16_t Index);  // 0 <= Index <= 8
    void gagne();
    void pcjoue();

    // The menu commands.
    void NouvellePartie_Click();
    void deuxJoueurs_Click();
    void unJoueur_Click();
    void Quitter_Click();
    void Options_Click();
    void AProposdeKestrin_Click();

private:
    void ouverture();
    void inverserCoches();

    Etat& m_etat;
    Plateforme& m_plateforme;
};

}  // namespace kestrin
