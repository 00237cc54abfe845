// The X display, tried before the application is created: Qt aborts the program when its
// platform cannot start, with English advice to reinstall it.
#pragma once

namespace kestrin {

// True unless Qt is to run on X11 and its display cannot be opened; then one line on standard
// error names the display tried. Other platforms (offscreen, Wayland) are left to Qt.
bool affichageOuvrable(int argc, char* argv[]);

}  // namespace kestrin
