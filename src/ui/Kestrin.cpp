// The life of the games in one run; every nested call (gagne, nouveau, pcjoue) ends its caller.
#include "ui/Kestrin.h"

#include <cmath>

#include "computer/choixCase.h"
#include "ui/Description.h"
#include "ui/Placement.h"

namespace kestrin {

void Kestrin::Form_load() {
    const Taille ecran = m_plateforme.tailleEcran();
    const Zone libre = m_plateforme.zoneDisponible();
    const Taille fenetre = m_plateforme.tailleFenetre();
    const Coin coin = coinCentre(ecran, libre, fenetre);
    m_plateforme.placerFenetre(coin.haut, coin.gauche);
    m_etat.nbJoueurs = 1;
    m_plateforme.graine();
    m_etat.logoj1 = logoDefautj1;
    m_etat.logoj2 = logoDefautj2;
    ouverture();
    m_plateforme.cocher(Article::deuxJoueurs, false);
    m_plateforme.cocher(Article::unJoueur, true);
}

void Kestrin::ouverture() {
    // r + 1 rounded half to even: 1 below r = 0.5, 2 from it on. The sum is exact in double.
    const double r = m_plateforme.tirage();
    m_etat.joueur = static_cast<std::int16_t>(std::nearbyint(r + 1.0));
    if (m_etat.joueur == 1) {
        m_plateforme.texte(" Joueur 1 commence");
        dire("Joueur 1 commence.");
        annoncer();
    } else if (m_etat.nbJoueurs == 2) {
        m_plateforme.texte(" Joueur 2 commence");
        dire("Joueur 2 commence.");
        annoncer();
    } else {
        m_plateforme.texte(" L'ordinateur commence");
        dire("L'ordinateur commence.");
        pcjoue();
    }
}

void Kestrin::dire(const std::string& phrase) {
    if (!m_annonce.empty()) m_annonce += ' ';
    m_annonce += phrase;
}

void Kestrin::annoncer() {
    m_plateforme.annoncer(m_annonce);
    m_annonce.clear();
}

void Kestrin::nouveau() {
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) m_etat.grille(x, y) = 0;
    for (int i = 0; i < 9; ++i) m_plateforme.image(endroit(i), "");
    ouverture();
}

void Kestrin::endroit_Click(std::int16_t Index) {
    const Case c = caseDeIndex(Index);
    if (m_etat.grille(c.x, c.y) != 0) return;

    m_etat.grille(c.x, c.y) = m_etat.joueur;
    m_plateforme.image(endroit(Index), m_etat.joueur == 1 ? m_etat.logoj1 : m_etat.logoj2);
    dire((m_etat.joueur == 1 ? "Joueur 1 " : "Joueur 2 ") + placeCase(Index) + ".");

    if (m_etat.joueur == 2)
        m_plateforme.texte(" Au tour de Joueur 1");
    else if (m_etat.nbJoueurs == 2)
        m_plateforme.texte(" Au tour de Joueur 2");
    else
        m_plateforme.texte(" L'ordinateur joue");

    if (ligneGagnante(m_etat.grille)) return gagne();
    if (nbCasesJouees(m_etat.grille) == 9) {
        annoncer();
        m_plateforme.message("Egalité", "", boutonOk);
        return nouveau();
    }
    m_etat.joueur = m_etat.joueur == 1 ? 2 : 1;
    if (m_etat.joueur == 2 && m_etat.nbJoueurs == 1) return pcjoue();
    dire(m_etat.joueur == 1 ? "Au tour de Joueur 1." : "Au tour de Joueur 2.");
    annoncer();
}

// The move that ended the game is said before the box that names the winner.
void Kestrin::gagne() {
    annoncer();
    if (m_etat.joueur == 1)
        m_plateforme.message("Joueur 1 a gagné", "", boutonOk);
    else if (m_etat.nbJoueurs == 1)
        m_plateforme.message("L'ordinateur a gagné", "", boutonOk);
    else
        m_plateforme.message("Joueur 2 a gagné", "", boutonOk);
    nouveau();
}

void Kestrin::pcjoue() {
    if (const auto c = choixCase(m_etat.grille)) {
        m_etat.grille(c->x, c->y) = 2;
        m_plateforme.image(endroit(indexCase(*c)), m_etat.logoj2);
        dire("L'ordinateur joue " + placeCase(indexCase(*c)) + ".");
    }

    if (ligneGagnante(m_etat.grille)) return gagne();
    m_etat.joueur = 1;
    m_plateforme.texte(" Au tour de Joueur 1");
    // A full board is said as the move alone: the box that follows says the rest.
    if (nbCasesJouees(m_etat.grille) == 9) {
        annoncer();
        m_plateforme.message("Egalité", "", boutonOk);
        return nouveau();
    }
    dire("Au tour de Joueur 1.");
    annoncer();
}

void Kestrin::NouvellePartie_Click() { nouveau(); }

void Kestrin::deuxJoueurs_Click() {
    if (m_etat.nbJoueurs != 1) return;
    m_etat.nbJoueurs = 2;
    nouveau();
    inverserCoches();
}

void Kestrin::unJoueur_Click() {
    if (m_etat.nbJoueurs != 2) return;
    m_etat.nbJoueurs = 1;
    nouveau();
    inverserCoches();
}

// Inverted, not set: start-up made them match nbJoueurs, and every change of it inverts both.
void Kestrin::inverserCoches() {
    m_plateforme.cocher(Article::deuxJoueurs, !m_plateforme.coche(Article::deuxJoueurs));
    m_plateforme.cocher(Article::unJoueur, !m_plateforme.coche(Article::unJoueur));
}

void Kestrin::Quitter_Click() {
    if (m_plateforme.message("Voulez-vous vraiment quitter", "message", questionOuiNon) ==
        reponseOui)
        m_plateforme.finProgramme();
}

// Whichever way the dialog closed, a new game takes the logos it left.
void Kestrin::Options_Click() {
    m_plateforme.montrerOptions();
    nouveau();
}

std::string texteAPropos() {
    return std::string("Kestrin ") + KESTRIN_VERSION +
           "\n\nLe morpion : un joueur contre l'ordinateur, ou deux joueurs à la même souris.";
}

void Kestrin::AProposdeKestrin_Click() {
    m_plateforme.message(texteAPropos(), "A propos de Kestrin", boutonOk);
}

}  // namespace kestrin
