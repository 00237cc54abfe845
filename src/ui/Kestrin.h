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
    void dire(const std::string& phrase);
    void annoncer();

    Etat& m_etat;
    Plateforme& m_plateforme;
    // The sentences of the move under way, said together once the turn is settled or just
    // before the end-of-game box.
    std::string m_annonce;
};

}  // namespace kestrin
