// Message boxes and dialogs that GNOME Shell opens over the window they belong to, on Wayland too.
#pragma once

#include <QtGlobal>

class QWidget;

namespace kestrin {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Qt 6.8 tells mutter itself that a box is a modal dialog (xdg_dialog_v1) and gives its size
// limits with the frame it draws: mutter centres the box over its parent and attaches it there.
inline void rattacherAuParent(QWidget&) {}
#else
// Call before `boite`, a window with a parent, is shown. Under Wayland Qt 6.4 can neither place a
// window nor say that it is modal, and mutter puts a plain window with a parent beside it; told
// through its gtk_shell1 protocol that the window is a modal dialog, mutter centres it over its
// parent and attaches it there. Nothing is done on X11, offscreen, or on a compositor without
// gtk_shell1 (KWin).
void rattacherAuParent(QWidget& boite);
#endif

}  // namespace kestrin
