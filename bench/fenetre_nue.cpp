// The floor the game's start-up is measured against: a bare Qt main window of the game's size,
// with the game's menu bar, and nothing else.
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

#include "platform/Unites.h"
#include "ui/Disposition.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("Fenêtre nue"));
    auto* client = new QWidget(&fenetre);
    client->setFixedSize(kestrin::pixels(kestrin::largeurKestrin),
                         kestrin::pixels(kestrin::hauteurKestrin));
    fenetre.setCentralWidget(client);

    QMenu* fichier = fenetre.menuBar()->addMenu(QString::fromUtf8(kestrin::menuFichier.texte));
    for (const kestrin::Commande& c : kestrin::commandesFichier) {
        QAction* action = fichier->addAction(QString::fromUtf8(c.texte));
        action->setShortcut(QKeySequence(QString::fromLatin1(c.raccourci)));
        action->setCheckable(c.cochable);
        action->setChecked(c.cochable);
    }
    for (const kestrin::Commande& c : kestrin::commandesBarre)
        fenetre.menuBar()->addAction(QString::fromUtf8(c.texte));

    fenetre.layout()->setSizeConstraint(QLayout::SetFixedSize);
    fenetre.show();
    return application.exec();
}
