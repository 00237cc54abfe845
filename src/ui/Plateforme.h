// What the game needs of a windowing toolkit, a picture decoder and a random source.
#pragma once

#include <string>

namespace kestrin {

// A picture box: the cells endroit(0) .. endroit(8), then the two previews of the options dialog.
enum class Boite : int { imagej1 = 9, imagej2 = 10 };
constexpr Boite endroit(int i) { return static_cast<Boite>(i); }  // 0 <= i <= 8

// The two menu items that carry a check mark.
enum class Article { deuxJoueurs, unJoueur };

// The options dialog's two file lists.
enum class Liste { File1, File2 };

// Message box button codes and answers, as the game has always written them.
inline constexpr int boutonOk = 0;
inline constexpr int questionOuiNon = 292;  // yes and no, question icon, "no" the default
inline constexpr int reponseOk = 1;
inline constexpr int reponseOui = 6;
inline constexpr int reponseNon = 7;

// A size in 1/1440 inch, the unit of the screen and of the windows' places.
struct Taille {
    double largeur = 0;
    double hauteur = 0;
};

// A place and a size in 1/1440 inch.
struct Zone {
    double gauche = 0;
    double haut = 0;
    double largeur = 0;
    double hauteur = 0;
};

class Plateforme {
public:
    virtual ~Plateforme() = default;

    // A modal box; an empty title shows the program's title. Returns the button pressed.
    virtual int message(const std::string& texte, const std::string& titre, int boutons) = 0;

    // Loads the picture of a path ("\"-separated, relative to the current directory) and shows
    // it in a box; the empty path blanks the box.
    virtual void image(Boite boite, const std::string& chemin) = 0;

    virtual void texte(const std::string& texte) = 0;  // the status line

    // A sentence for the screen reader alone: what was played and where, whose turn it is.
    // Nothing on the screen changes.
    virtual void annoncer(const std::string& phrase) = 0;

    virtual bool coche(Article article) = 0;
    virtual void cocher(Article article, bool coche) = 0;

    virtual void graine() = 0;   // seeds the draw from the clock
    virtual float tirage() = 0;  // 0 <= r < 1

    virtual Taille tailleEcran() = 0;
    // The part of the screen that windows may take (without panels and docks), placed from the
    // screen's top-left corner.
    virtual Zone zoneDisponible() = 0;
    virtual Taille tailleFenetre() = 0;  // the main window's outer size
    // Places the main window's outer top-left corner, title bar included, from the screen's.
    virtual void placerFenetre(double haut, double gauche) = 0;

    virtual void finProgramme() = 0;

    // Shows the options dialog modally, created afresh and loaded; returns once it has closed.
    virtual void montrerOptions() = 0;
    virtual void fermerOptions() = 0;

    // A file list shows the "*.jpg" files of its folder; one entry at most is selected.
    virtual void fixerDossier(Liste liste, const std::string& dossier) = 0;
    virtual std::string dossier(Liste liste) = 0;  // as it was set
    virtual int nbEntrees(Liste liste) = 0;
    virtual bool entreeSelectionnee(Liste liste, int k) = 0;  // 0 <= k < nbEntrees
    virtual std::string texteEntree(Liste liste, int k) = 0;  // a file name, without folder
};

}  // namespace kestrin
