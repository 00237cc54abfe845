// The menu bar, whose commands without a menu ("Options", "A propos de Kestrin") the keyboard
// reaches and runs as well as the mouse.
#pragma once

#include <QMenuBar>
#include <QPointer>

namespace kestrin {

// From an open menu Qt's bar moves its highlight along the bar with the arrows, but once it rests
// on a command without a menu the bar hands the focus back to the board, where Return plays a
// cell. So while the keyboard lights such a command the bar takes the focus, runs the command on
// Return, Enter or Space, and on Escape gives the focus back to the widget that had it.
class BarreDeMenus : public QMenuBar {
public:
    explicit BarreDeMenus(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // Takes the focus if the keyboard rests on a command without a menu.
    void suivre();
    // Gives the focus back, the highlight kept: an open menu holds the keyboard.
    void rendre();
    // Puts the highlight out and gives the focus back.
    void quitter();
    // From an open menu that holds the keyboard focus itself (Wayland), an arrow towards a command
    // closes the menu and lights the command once the window has the keyboard back; true then.
    bool differer(int sens);
    void allumer();

    QPointer<QWidget> m_retour;
    QPointer<QAction> m_enAttente;  // the command to light once the window has the keyboard
};

}  // namespace kestrin
