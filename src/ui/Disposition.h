// The main window's layout, as data: places and sizes in 1/1440 inch, 15 to a pixel.
#pragma once

#include <array>

namespace kestrin {

struct Rectangle {
    const char* nom;
    int gauche, haut, largeur, hauteur;
};

// A grid line from (x1, y1) to (x2, y2), one pixel wide.
struct Trait {
    const char* nom;
    int x1, y1, x2, y2;
};

inline constexpr int largeurKestrin = 6780;  // client area, below the menu bar
inline constexpr int hauteurKestrin = 7395;

// Cell 0 is 11 units wider than the others, as it has always been.
inline constexpr std::array<Rectangle, 9> endroits = {{
    {"endroit0", 240, 240, 1946, 2055},
    {"endroit1", 2400, 240, 1935, 2055},
    {"endroit2", 4560, 240, 1935, 2055},
    {"endroit3", 240, 2520, 1935, 2055},
    {"endroit4", 2400, 2520, 1935, 2055},
    {"endroit5", 4560, 2520, 1935, 2055},
    {"endroit6", 240, 4800, 1935, 2055},
    {"endroit7", 2400, 4800, 1935, 2055},
    {"endroit8", 4560, 4800, 1935, 2055},
}};

inline constexpr Rectangle texte = {"texte", 120, 7080, 6495, 255};

inline constexpr std::array<Trait, 4> traits = {{
    {"Line1", 2280, 120, 2280, 6960},
    {"Line2", 4440, 120, 4440, 6960},
    {"Line3", 120, 2400, 6600, 2400},
    {"Line4", 120, 4680, 6600, 4680},
}};

// A menu command: its name, caption and shortcut key; the player counts carry a check mark,
// which is on when the menu is created.
struct Commande {
    const char* nom;
    const char* texte;
    const char* raccourci;
    bool cochable;
};

inline constexpr Commande menuFichier = {"Fichier", "Fichier", "", false};
inline constexpr std::array<Commande, 4> commandesFichier = {{
    {"NouvellePartie", "Nouvelle Partie", "F2", false},
    {"deuxJoueurs", "2 Joueurs", "F3", true},
    {"unJoueur", "1 Joueur", "F4", true},
    {"Quitter", "Quitter", "", false},
}};
// Commands on the menu bar itself, after "Fichier".
inline constexpr std::array<Commande, 2> commandesBarre = {{
    {"Options", "Options", "", false},
    {"AProposdeKestrin", "A propos de Kestrin", "", false},
}};

// The options dialog, frmOptions. The previews' places are within their frames.
inline constexpr int largeurOptions = 6015;  // client area
inline constexpr int hauteurOptions = 6315;
struct Cadre {
    Rectangle cadre;
    const char* titre;
    Rectangle apercu;
};
inline constexpr std::array<Cadre, 2> cadresOptions = {{
    {{"Cadrej1", 360, 240, 2535, 2655}, "Logo Joueur 1", {"imagej1", 240, 360, 2055, 2055}},
    {{"Cadrej2", 3120, 240, 2535, 2655},
     "Logo Joueur 2 ou Ordinateur",
     {"imagej2", 240, 360, 2055, 2055}},
}};
inline constexpr std::array<Rectangle, 2> listesOptions = {{
    {"File1", 360, 3000, 2535, 2430},
    {"File2", 3120, 3000, 2535, 2430},
}};
struct Bouton {
    Rectangle place;
    const char* texte;
};
inline constexpr std::array<Bouton, 3> boutonsOptions = {{
    {{"Okoptions", 480, 5640, 1455, 495}, "OK"},
    {{"Annuleroptions", 2280, 5640, 1455, 495}, "Annuler"},
    {{"DefautOptions", 3960, 5640, 1455, 495}, "Défaut"},
}};

}  // namespace kestrin
