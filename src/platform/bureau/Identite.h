// How the desktop knows the game: by the desktop entry its windows belong to, which gives them
// their name and icon in the top bar, the window switcher, the overview and the taskbar.
#pragma once

class QWidget;

namespace kestrin {

// The desktop entry's name without ".desktop"; the app id on Wayland.
inline constexpr const char* idBureau = KESTRIN_ID;

// Call before the main window is first shown: window managers read these when it is mapped.
void presenterAuBureau(QWidget& fenetre);

}  // namespace kestrin
