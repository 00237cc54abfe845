// The game's message boxes, from the button code the game passes.
#pragma once

#include <QString>

class QWidget;

namespace kestrin {

// Code 0: OK alone, no icon. Code 292: "Oui" and "Non", the question icon, "Non" the default.
// An empty title shows "Kestrin". Returns 1 for OK, 6 for yes, 7 for no. A non-empty `annonce`
// is said to the screen reader once the box is active (Annonce::surUneBoite).
int boiteMessage(QWidget* parent, const QString& texte, const QString& titre, int code,
                 const QString& annonce = {});

}  // namespace kestrin
