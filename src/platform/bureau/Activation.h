// Which window has the keyboard: the game's again once a box over it closes, and the running
// game's when the program is started again, as a desktop's launcher or a terminal may do, instead
// of a second game opening on top of it.
#pragma once

#include <QObject>

class QWidget;

namespace kestrin {

// Asks for the keyboard for `fenetre`, already shown, where asking is not refused: on X11. Some
// window managers (openbox) give a new window the focus only now and then.
void activer(QWidget& fenetre);

// Once a box or a dialog over `fenetre` has closed: the window is active again, and the keyboard
// focus is back on `focus` (when given), its focus frame as it was.
void rendreLaMain(QWidget& fenetre, QWidget* focus);

// Takes the game's name on the session bus. False when a game already holds it: that game is
// asked to come forward, and this one is to end. Without a session bus, every start plays.
bool premierJeu();

// The running game's answer to later starts, on the session bus: the freedesktop.org
// application interface, whose Activate brings `fenetre` forward.
class Accueil : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit Accueil(QWidget& fenetre);

public slots:
    void Activate(const QVariantMap& donnees);

private:
    QWidget& m_fenetre;
};

}  // namespace kestrin
