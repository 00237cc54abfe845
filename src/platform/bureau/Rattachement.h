// Message boxes and dialogs that GNOME Shell opens over the window they belong to, on Wayland too.
#pragma once

class QWidget;

namespace kestrin {

// Call before `boite`, a window with a parent, is shown. Under Wayland Qt can neither place a
// window nor say that it is modal, and mutter puts a plain window with a parent beside it; told
// through its gtk_shell1 protocol that the window is a modal dialog, mutter centres it over its
// parent and attaches it there. Nothing is done on X11, offscreen, or on a compositor without
// gtk_shell1 (KWin).
void rattacherAuParent(QWidget& boite);

}  // namespace kestrin
