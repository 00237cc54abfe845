// Kestrin: noughts and crosses against the computer or a friend.
#include <QApplication>

#include "model/Etat.h"
#include "platform/FenetreKestrin.h"
#include "platform/PlateformeQt.h"
#include "ui/Kestrin.h"
#include "ui/frmOptions.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Kestrin"));

    kestrin::Etat etat;
    kestrin::FenetreKestrin fenetre;
    kestrin::PlateformeQt plateforme(fenetre);
    kestrin::Kestrin jeu(etat, plateforme);
    kestrin::frmOptions options(etat, plateforme);
    fenetre.brancher(jeu);
    plateforme.brancherOptions(options);
    plateforme.suivreEtat(etat);

    jeu.Form_load();
    fenetre.montrer();
    return application.exec();
}
