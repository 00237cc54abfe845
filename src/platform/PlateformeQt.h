// The game's platform over Qt Widgets: the main window, message boxes, pictures, the draw.
#pragma once

#include <QMargins>

#include "platform/Hasard.h"
#include "ui/Plateforme.h"

namespace kestrin {

class BoiteImage;
class DialogueOptions;
class FenetreKestrin;
class frmOptions;
struct Etat;

class PlateformeQt : public Plateforme {
public:
    explicit PlateformeQt(FenetreKestrin& fenetre) : m_fenetre(fenetre) {}

    // The handlers that each showing of the options dialog calls.
    void brancherOptions(frmOptions& options) { m_options = &options; }

    // The game state whose cells the screen reader describes as they change.
    void suivreEtat(const Etat& etat) { m_etat = &etat; }

    int message(const std::string& texte, const std::string& titre, int boutons) override;
    void image(Boite boite, const std::string& chemin) override;
    void texte(const std::string& texte) override;
    void annoncer(const std::string& phrase) override;
    bool coche(Article article) override;
    void cocher(Article article, bool coche) override;
    void graine() override;
    float tirage() override;
    Taille tailleEcran() override;
    Zone zoneDisponible() override;
    Taille tailleFenetre() override;
    void placerFenetre(double haut, double gauche) override;
    // Once the main window shows: a window manager that did not tell its frame before (KWin,
    // mutter 48) frames it now, and it is centred again by its outer size, as start-up centres
    // it, as soon as the frame is known.
    void centrerSurLeCadre();
    void finProgramme() override;
    void montrerOptions() override;
    void fermerOptions() override;
    void fixerDossier(Liste liste, const std::string& dossier) override;
    std::string dossier(Liste liste) override;
    int nbEntrees(Liste liste) override;
    bool entreeSelectionnee(Liste liste, int k) override;
    std::string texteEntree(Liste liste, int k) override;

private:
    BoiteImage* boite(Boite boite) const;
    class ListeLogos* liste(Liste liste) const;

    FenetreKestrin& m_fenetre;
    frmOptions* m_options = nullptr;
    const Etat* m_etat = nullptr;
    DialogueOptions* m_dialogue = nullptr;  // while the options dialog is open
    Hasard m_hasard;
    QMargins m_cadre;  // the frame the window manager said it will put around the main window
};

}  // namespace kestrin
