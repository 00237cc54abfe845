// The whole game over Qt, wired as it runs: the state, the main window, the platform, the flow.
#pragma once

#include <QApplication>
#include <QIcon>

#include "model/Etat.h"
#include "platform/FenetreKestrin.h"
#include "platform/PlateformeQt.h"
#include "platform/bureau/Identite.h"
#include "ui/Kestrin.h"
#include "ui/frmOptions.h"

namespace kestrin {

// The tests put a platform of their own in, derived from PlateformeQt.
template <typename PlateformeChoisie = PlateformeQt>
struct JeuQt {
    Etat etat;
    FenetreKestrin fenetre;
    PlateformeChoisie plateforme{fenetre};
    Kestrin kestrin{etat, plateforme};
    frmOptions options{etat, plateforme};

    JeuQt() {
        // Every window without an icon of its own takes this one: the main window, the options
        // dialog and the message boxes.
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/kestrin.png")));
        // Wayland's app id: the desktop shows the entry's name and icon for the game's windows.
        QGuiApplication::setDesktopFileName(QString::fromLatin1(idBureau));
        fenetre.brancher(kestrin);
        plateforme.brancherOptions(options);
        plateforme.suivreEtat(etat);
    }

    // Start-up places the window and may play the computer's opening before it is shown.
    void demarrer() {
        kestrin.Form_load();
        fenetre.montrer();
        plateforme.centrerSurLeCadre();
    }
};

}  // namespace kestrin
