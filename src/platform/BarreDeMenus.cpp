#include "platform/BarreDeMenus.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace kestrin {

BarreDeMenus::BarreDeMenus(QWidget* parent) : QMenuBar(parent) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* fenetre) {
        if (fenetre && fenetre == window()->windowHandle()) allumer();
    });
}

void BarreDeMenus::keyPressEvent(QKeyEvent* e) {
    QAction* allumee = activeAction();
    // The bar holds the focus: taken here, or kept by Qt once a menu is closed with Escape.
    const bool commande = allumee && !allumee->menu() && window()->focusWidget() == this;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (!commande) break;
            // Out of the bar first: a dialog the command opens gives the focus back to the board.
            quitter();
            allumee->trigger();
            return;
        case Qt::Key_Escape:
            if (!commande) break;
            quitter();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (differer(e->key() == Qt::Key_Right ? 1 : -1)) return;
            // Also the arrows an open menu passes on to its bar. A menu the arrow opens takes the
            // keyboard, and the focus goes back then (focusOutEvent).
            QMenuBar::keyPressEvent(e);
            suivre();
            return;
        default:
            break;
    }
    QMenuBar::keyPressEvent(e);
}

void BarreDeMenus::focusOutEvent(QFocusEvent* e) {
    if (m_retour) {
        // A menu opened from the bar, F10 included, holds the keyboard itself; a click elsewhere
        // or another window leaves the bar.
        if (e->reason() == Qt::PopupFocusReason)
            rendre();
        else
            quitter();
    }
    QMenuBar::focusOutEvent(e);
}

void BarreDeMenus::suivre() {
    QAction* allumee = activeAction();
    if (!allumee || allumee->menu() || m_retour || window()->focusWidget() == this) return;
    m_retour = window()->focusWidget();
    setFocus(Qt::MenuBarFocusReason);
    // Qt named the command, then the board's cell the focus went back to: a screen reader says
    // the command again, last.
    QAccessibleEvent nommer(this, QAccessible::Focus);
    nommer.setChild(static_cast<int>(actions().indexOf(allumee)));
    QAccessible::updateAccessibility(&nommer);
}

void BarreDeMenus::rendre() {
    QPointer<QWidget> retour = m_retour;
    m_retour = nullptr;
    if (retour && window()->focusWidget() == this) retour->setFocus(Qt::MenuBarFocusReason);
}

void BarreDeMenus::quitter() {
    // Qt's own Escape on the bar puts the highlight out and leaves the menus closed for the mouse.
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QMenuBar::keyPressEvent(&echap);
    rendre();
}

bool BarreDeMenus::differer(int sens) {
    // Lighting a command from there, Qt would ask the compositor to activate the window first,
    // which KWin refuses, and logs.
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu || QGuiApplication::focusWindow() == window()->windowHandle()) return false;
    const QList<QAction*> titres = actions();
    const qsizetype n = titres.size();
    QAction* suivante = titres.value((titres.indexOf(activeAction()) + sens + n) % n);
    if (!suivante || suivante->menu()) return false;
    m_enAttente = suivante;
    menu->close();
    if (QGuiApplication::focusWindow() == window()->windowHandle()) allumer();
    return true;
}

void BarreDeMenus::allumer() {
    QAction* commande = m_enAttente;
    m_enAttente = nullptr;
    if (!commande) return;
    setActiveAction(commande);
    suivre();
}

}  // namespace kestrin
