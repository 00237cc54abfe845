// The computer's choice of a cell: win, else block, else the best-scored free cell.
#pragma once

#include <optional>

#include "model/Grille.h"

namespace kestrin {

// The same board always gives the same cell; no cell only when the board is full.
std::optional<Case> choixCase(const Grille& grille);

}  // namespace kestrin
