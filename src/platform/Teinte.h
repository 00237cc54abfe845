// The game's system colours taken from the desktop's scheme, as Qt's palette gives it.
#pragma once

#include <QPalette>
#include <QWidget>

#include "ui/Couleurs.h"

namespace kestrin {

// The scheme of a palette: its window's colour and its text's.
Schema schemaDe(const QPalette& palette);

// Fills the widget's background with a system colour of `schema`, the palette of the window it
// sits in. Called again whenever that palette changes, it follows the desktop's scheme live.
void teindre(QWidget& widget, CouleurSysteme couleur, const QPalette& schema);

}  // namespace kestrin
