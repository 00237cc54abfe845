// What a screen reader says of a cell: where it is and who holds it.
#pragma once

#include <string>

#include "model/Etat.h"

namespace kestrin {

// "Case en haut à gauche, libre", "…, Joueur 1", "…, Joueur 2" or "…, ordinateur".
std::string descriptionCase(const Etat& etat, int i);  // 0 <= i <= 8

}  // namespace kestrin
