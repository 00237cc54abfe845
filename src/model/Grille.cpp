// The line test and the count, in the game's own order of lines and cells.
#include "model/Grille.h"

namespace kestrin {

namespace {

// The first cell must be marked, then the second and the third must equal it, tested in that order.
bool ligneComplete(const Grille& g, Case a, Case b, Case c) {
    return g(a.x, a.y) != 0 && g(b.x, b.y) == g(a.x, a.y) && g(c.x, c.y) == g(a.x, a.y);
}

}  // namespace

bool ligneGagnante(const Grille& grille) {
    // Both diagonals are tested in each of the three passes, as the game always has.
    for (int i = 0; i < 3; ++i) {
        if (ligneComplete(grille, {i, 0}, {i, 1}, {i, 2})) return true;
        if (ligneComplete(grille, {0, i}, {1, i}, {2, i})) return true;
        if (ligneComplete(grille, {0, 0}, {1, 1}, {2, 2})) return true;
        if (ligneComplete(grille, {0, 2}, {1, 1}, {2, 0})) return true;
    }
    return false;
}

int nbCasesJouees(const Grille& grille) {
    int n = 0;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (grille(x, y) != 0) ++n;
    return n;
}

}  // namespace kestrin
