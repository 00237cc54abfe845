// A pick changes a player's logo at once; "Annuler" puts back the logos of the opening.
#include "ui/frmOptions.h"

namespace kestrin {

void frmOptions::Form_load() {
    montrerLogos();
    m_plateforme.fixerDossier(Liste::File1, dossierSkins);
    m_plateforme.fixerDossier(Liste::File2, dossierSkins);
    m_etat.sauvej1 = m_etat.logoj1;
    m_etat.sauvej2 = m_etat.logoj2;
}

// The folder the list reports, "\" and the selected entry; empty when none is selected.
std::string frmOptions::cheminChoisi(Liste liste) {
    std::string chemin;
    for (int k = 0; k < m_plateforme.nbEntrees(liste); ++k)
        if (m_plateforme.entreeSelectionnee(liste, k))
            chemin = m_plateforme.dossier(liste) + "\\" + m_plateforme.texteEntree(liste, k);
    return chemin;
}

void frmOptions::file1_ClicK() {
    m_etat.logoj1 = cheminChoisi(Liste::File1);
    m_plateforme.image(Boite::imagej1, m_etat.logoj1);
}

void frmOptions::file2_ClicK() {
    m_etat.logoj2 = cheminChoisi(Liste::File2);
    m_plateforme.image(Boite::imagej2, m_etat.logoj2);
}

void frmOptions::Okoptions_Click() {
    if (m_etat.logoj1 == m_etat.logoj2) {
        m_plateforme.message("Les deux joueurs doivent avoir des logos différents", "ERREUR ",
                             boutonOk);
        return;
    }
    m_plateforme.fermerOptions();
}

void frmOptions::Annuleroptions_Click() {
    m_etat.logoj1 = m_etat.sauvej1;
    m_etat.logoj2 = m_etat.sauvej2;
    montrerLogos();
    m_plateforme.fermerOptions();
}

void frmOptions::DefautOptions_Click() {
    m_etat.logoj1 = logoDefautj1;
    m_etat.logoj2 = logoDefautj2;
    montrerLogos();
}

void frmOptions::montrerLogos() {
    m_plateforme.image(Boite::imagej1, m_etat.logoj1);
    m_plateforme.image(Boite::imagej2, m_etat.logoj2);
}

}  // namespace kestrin
