// The frame a window manager puts around a window, title bar included: the window is centred by
// its outer size.
#pragma once

#include <QMargins>
#include <functional>

class QWidget;

namespace kestrin {

// The frame `fenetre`, not yet shown, will get, in device-independent pixels: asked of the X11
// window manager that says it answers such a request; none otherwise (no window manager, one
// that does not answer, or Wayland, where the game cannot place its window anyway).
QMargins cadrePrevu(QWidget& fenetre);

// Calls `pose` once, with the frame the X11 window manager puts around `fenetre`, just shown, as
// soon as it tells it: some tell it only once the window is mapped, or late on a loaded machine.
// A frame of nothing does not count, and after a few seconds the game stops listening; nothing
// on Wayland or without a window manager.
void suivreCadre(QWidget& fenetre, std::function<void(const QMargins&)> pose);

}  // namespace kestrin
