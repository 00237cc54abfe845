// What a screen reader says of a cell: where it is and who holds it.
#pragma once

#include <string>

#include "model/Etat.h"

namespace kestrin {

// Where cell i stands: "en haut à gauche", "au centre", "en bas à droite"...
std::string placeCase(int i);  // 0 <= i <= 8

// "Case en haut à gauche, libre", "…, Joueur 1", "…, Joueur 2" or "…, ordinateur".
std::string descriptionCase(const Etat& etat, int i);  // 0 <= i <= 8

}  // namespace kestrin
