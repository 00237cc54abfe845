// One game a session: started again while a game runs, as a desktop's launcher or a terminal may
// do, the program brings the running game forward instead of opening a second one on top.
#pragma once

#include <QObject>

class QWidget;

namespace kestrin {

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
