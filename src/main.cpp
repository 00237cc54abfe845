// Kestrin: noughts and crosses against the computer or a friend.
#include <QApplication>

#include "platform/JeuQt.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Kestrin"));

    kestrin::JeuQt<> jeu;
    jeu.demarrer();
    return application.exec();
}
