/*
 * Builds what a screen reader says of a cell: its place on the board, then the owner of the mark
 * in it. A mark of 1 reads as Joueur 1. Any other mark reads as ordinateur in a one-player game
 * and as Joueur 2 otherwise.
 */
#include "ui/Description.h"

#include <array>

namespace kestrin {

namespace {

// Row by row from the top-left, so index 4 is the centre.
constexpr std::array<const char*, 9> places = {
    "en haut à gauche",   "en haut au milieu", "en haut à droite",
    "au milieu à gauche", "au centre",         "au milieu à droite",
    "en bas à gauche",    "en bas au milieu",  "en bas à droite",
};

}  // namespace

std::string placeCase(int i) { return places[static_cast<std::size_t>(i)]; }

std::string descriptionCase(const Etat& etat, int i) {
    const Case c = caseDeIndex(i);
    const Marque m = etat.grille(c.x, c.y);
    const char* qui = m == 0                ? "libre"
                      : m == 1              ? "Joueur 1"
                      : etat.nbJoueurs == 1 ? "ordinateur"
                                            : "Joueur 2";
    return "Case " + placeCase(i) + ", " + qui;
}

}  // namespace kestrin
