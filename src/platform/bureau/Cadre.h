// The frame a window manager puts around a window, title bar included: the window is centred by
// its outer size.
#pragma once

#include <QMargins>

class QWidget;

namespace kestrin {

// The frame `fenetre`, not yet shown, will get, in device-independent pixels: asked of the X11
// window manager that says it answers such a request; none otherwise (no window manager, one
// that does not answer, or Wayland, where the game cannot place its window anyway).
QMargins cadrePrevu(QWidget& fenetre);

// The frame `fenetre`, just shown, gets from the X11 window manager that manages it; none
// without one.
QMargins cadrePose(QWidget& fenetre);

}  // namespace kestrin
