// Keeping the main window out of the taskbar, where the windowing system allows it, and giving
// it the focus back, which some window managers then no longer do by themselves.
#pragma once

class QWidget;

namespace kestrin {

// Call before the window is first shown: window managers read the hint when it is mapped.
void horsDeLaBarreDesTaches(QWidget& fenetre);

// Asks the window manager to make `fenetre`, already shown, the active window.
void activer(QWidget& fenetre);

// Once a box or a dialog over `fenetre` has closed: the window is active again, and the keyboard
// focus is back on `focus` (when given), its focus frame as it was.
void rendreLaMain(QWidget& fenetre, QWidget* focus);

}  // namespace kestrin
