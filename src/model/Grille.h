// The 3 x 3 board, the cell index mapping and the two tests made after every move.
#pragma once

#include <array>
#include <cstdint>

namespace kestrin {

// A cell's mark: 0 free, 1 player 1 (the human against the computer), 2 player 2 or the computer.
using Marque = std::int16_t;

// A cell named by its column x and row y, both 0..2 from the top left.
struct Case {
    int x = 0;
    int y = 0;
    friend bool operator==(const Case&, const Case&) = default;
};

// Cell index i = x + 3 * y, which is also the index of the cell's picture box endroit(i).
constexpr int indexCase(Case c) { return c.x + 3 * c.y; }
constexpr Case caseDeIndex(int i) { return {i % 3, i / 3}; }  // 0 <= i <= 8

struct Grille {
    // Every cell starts free; a board never cleared behaves exactly as a cleared one.
    std::array<Marque, 9> marques{};

    Marque& operator()(int x, int y) { return marques[static_cast<std::size_t>(x + 3 * y)]; }
    Marque operator()(int x, int y) const { return marques[static_cast<std::size_t>(x + 3 * y)]; }
};

// True when one of the eight lines holds three equal marks other than 0.
bool ligneGagnante(const Grille& grille);

// The number of marked cells, 0 to 9; 9 is a full board.
int nbCasesJouees(const Grille& grille);

}  // namespace kestrin
