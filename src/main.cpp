// Kestrin: noughts and crosses against the computer or a friend.
#include <QApplication>
#include <iostream>

#include "platform/JeuQt.h"
#include "platform/bureau/Activation.h"
#include "platform/bureau/Affichage.h"
#include "platform/bureau/Apparence.h"
#include "ui/LigneDeCommande.h"

int main(int argc, char* argv[]) {
    // When the command line settles the run on its own, its exit code is returned before any Qt
    // object exists.
    if (const auto fin = kestrin::lireLigneDeCommande(argc, argv, std::cout, std::cerr))
        return *fin;
    // Runs before the QApplication is built; a false result ends with status 1.
    if (!kestrin::choisirAffichage(argc, argv)) return 1;
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Kestrin"));
    // A false result ends the run normally, with status 0, before any game is created.
    if (!kestrin::premierJeu()) return 0;
    const kestrin::Apparence apparence;

    kestrin::JeuQt<> jeu;
    jeu.demarrer();
    kestrin::Accueil accueil(jeu.fenetre);
    return application.exec();
}
