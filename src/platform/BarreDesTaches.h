// Keeping the main window out of the taskbar, where the windowing system allows it.
#pragma once

class QWidget;

namespace kestrin {

// Call before the window is first shown: window managers read the hint when it is mapped.
void horsDeLaBarreDesTaches(QWidget& fenetre);

}  // namespace kestrin
