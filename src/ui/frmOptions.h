// The options dialog's handlers: each player picks a logo from the Skins folder.
#pragma once

#include <string>

#include "model/Etat.h"
#include "ui/Plateforme.h"

namespace kestrin {

class frmOptions {
public:
    frmOptions(Etat& etat, Plateforme& plateforme) : m_etat(etat), m_plateforme(plateforme) {}

    void Form_load();
    void file1_ClicK();
    void file2_ClicK();
    void Okoptions_Click();
    void Annuleroptions_Click();
    void DefautOptions_Click();

private:
    std::string cheminChoisi(Liste liste);
    void montrerLogos();

    Etat& m_etat;
    Plateforme& m_plateforme;
};

}  // namespace kestrin
