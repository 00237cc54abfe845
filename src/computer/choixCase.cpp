// The computer plays by fixed rules, in the order the game has always used them.
#include "computer/choixCase.h"

#include <array>
#include <cstdint>

namespace kestrin {

namespace {

constexpr Marque ordinateur = 2;
constexpr Marque humain = 1;

// Two cells that must hold the mark, and the free cell that is then played.
struct Motif {
    Case pleine1, pleine2, jouee;
};

constexpr std::array<Motif, 6> motifsDe(int i) {
    return {{
        {{i, 0}, {i, 1}, {i, 2}},  // column i
        {{i, 1}, {i, 2}, {i, 0}},
        {{i, 0}, {i, 2}, {i, 1}},
        {{0, i}, {1, i}, {2, i}},  // row i
        {{1, i}, {2, i}, {0, i}},
        {{0, i}, {2, i}, {1, i}},
    }};
}

constexpr std::array<Motif, 6> motifsDiagonales = {{
    {{0, 0}, {1, 1}, {2, 2}},  // main diagonal
    {{0, 0}, {2, 2}, {1, 1}},
    {{2, 2}, {1, 1}, {0, 0}},
    {{0, 2}, {1, 1}, {2, 0}},  // anti-diagonal
    {{0, 2}, {2, 0}, {1, 1}},
    {{2, 0}, {1, 1}, {0, 2}},
}};

// All six patterns of column and row i for i = 0, 1, 2, then the diagonals once.
constexpr std::array<Motif, 24> motifs = [] {
    std::array<Motif, 24> tous{};
    std::size_t n = 0;
    for (int i = 0; i < 3; ++i)
        for (const Motif& m : motifsDe(i)) tous[n++] = m;
    for (const Motif& m : motifsDiagonales) tous[n++] = m;
    return tous;
}();

// The eight lines in line order, each with its cells in order.
using Ligne = std::array<Case, 3>;
constexpr std::array<Ligne, 8> lignes = {{
    {{{0, 0}, {0, 1}, {0, 2}}},
    {{{0, 0}, {1, 0}, {2, 0}}},
    {{{1, 0}, {1, 1}, {1, 2}}},
    {{{0, 1}, {1, 1}, {2, 1}}},
    {{{2, 0}, {2, 1}, {2, 2}}},
    {{{0, 2}, {1, 2}, {2, 2}}},
    {{{0, 0}, {1, 1}, {2, 2}}},
    {{{0, 2}, {1, 1}, {2, 0}}},
}};

Marque en(const Grille& g, Case c) { return g(c.x, c.y); }

std::optional<Case> completer(const Grille& g, Marque m) {
    for (const Motif& motif : motifs)
        if (en(g, motif.pleine1) == m && en(g, motif.pleine2) == m && en(g, motif.jouee) == 0)
            return motif.jouee;
    return std::nullopt;
}

// One of the two cells holds the computer's mark and the other is free, in either order.
bool unPionUnVide(const Grille& g, Case a, Case b) {
    return (en(g, a) == ordinateur && en(g, b) == 0) || (en(g, a) == 0 && en(g, b) == ordinateur);
}

// Scores indexed by cell index; they stay between -30 and 8.
using Poids = std::array<std::int16_t, 9>;

void ajouter(Poids& poids, Case c, int delta) {
    auto& p = poids[static_cast<std::size_t>(indexCase(c))];
    p = static_cast<std::int16_t>(p + delta);
}

Poids calculerPoids(const Grille& g) {
    Poids poids{};
    for (int i = 0; i < 9; ++i)
        ajouter(poids, caseDeIndex(i), en(g, caseDeIndex(i)) != 0 ? -30 : 0);

    for (const Ligne& l : lignes)
        if (en(g, l[0]) == 0 && en(g, l[1]) == 0 && en(g, l[2]) == 0)
            for (Case c : l) ajouter(poids, c, 1);

    // The bonus, then its correction, each visiting every line's cells from the third to the first.
    for (int delta : {3, -1})
        for (const Ligne& l : lignes)
            for (std::size_t cible : {2u, 1u, 0u})
                if (unPionUnVide(g, l[(cible + 1) % 3], l[(cible + 2) % 3]))
                    ajouter(poids, l[cible], delta);
    return poids;
}

}  // namespace

std::optional<Case> choixCase(const Grille& grille) {
    if (auto gain = completer(grille, ordinateur)) return gain;
    if (auto parade = completer(grille, humain)) return parade;

    const Poids poids = calculerPoids(grille);
    for (int v = 30; v >= 0; --v)
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                if (poids[static_cast<std::size_t>(indexCase({x, y}))] == v) return Case{x, y};
    return std::nullopt;
}

}  // namespace kestrin
