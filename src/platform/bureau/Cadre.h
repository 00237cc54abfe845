// The frame a window manager puts around a window, title bar included, known before the window
// is shown: the window is centred by its outer size.
#pragma once

#include <QMargins>

class QWidget;

namespace kestrin {

// The frame `fenetre`, not yet shown, will get, in device-independent pixels: asked of the X11
// window manager that says it answers such a request; none otherwise (no window manager, or
// Wayland, where the game cannot place its window anyway).
QMargins cadrePrevu(QWidget& fenetre);

}  // namespace kestrin
