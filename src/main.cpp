// Kestrin: noughts and crosses against the computer or a friend.
#include <QApplication>

#include "platform/Affichage.h"
#include "platform/JeuQt.h"

int main(int argc, char* argv[]) {
    if (!kestrin::affichageOuvrable(argc, argv)) return 1;
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Kestrin"));

    kestrin::JeuQt<> jeu;
    jeu.demarrer();
    return application.exec();
}
