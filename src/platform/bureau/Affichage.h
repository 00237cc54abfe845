// The window system, chosen and tried before the application is created: Qt aborts the program
// when none of the ones it tries can start, with English advice to reinstall it.
#pragma once

namespace kestrin {

// Picks the window system Qt starts on, as Qt would, except on GNOME: there the game runs on X11
// when the session offers it, where GNOME places its windows and draws their title bars. True
// unless every X11 or Wayland display Qt would try is out of reach; then one line on standard
// error names the first one. Other platforms (offscreen, ...) are left to Qt.
bool choisirAffichage(int argc, char* argv[]);

}  // namespace kestrin
