// The game's state, shared by the flow, the computer, the menu commands and the options dialog.
#pragma once

#include <cstdint>
#include <string>

#include "model/Grille.h"

namespace kestrin {

// The logos' folder, and the default logos in it, as paths relative to the current directory
// written with "\".
inline const std::string dossierSkins = ".\\Skins";
inline const std::string logoDefautj1 = dossierSkins + "\\Croix BleuFonc\u00e9.jpg";
inline const std::string logoDefautj2 = dossierSkins + "\\Rond Rouge.jpg";

// One instance lives for the whole run; everyone reads and writes the fields directly.
struct Etat {
    std::int16_t nbJoueurs = 0;  // human players, 1 or 2 after start-up
    Grille grille;
    std::int16_t joueur = 0;  // whose turn it is, and during a move who makes it
    std::string logoj1;       // picture of player 1's cells
    std::string logoj2;       // picture of player 2's or the computer's cells
    std::string sauvej1;      // the options dialog's copies, put back by "Annuler"
    std::string sauvej2;
};

}  // namespace kestrin
