/*
 * Paints a picture at one pixel per device-independent pixel from the top-left corner, or a
 * struck-through substitute frame, and turns left-button releases and Space, Enter and arrow keys
 * into clic and fleche signals. montrer and montrerSubstitut set the shared state and repaint.
 * paintEvent draws whichever applies, then a dotted focus frame, but only while the box has the
 * focus and m_focusVisible is set. Mouse presses and mouse focus clear that flag; keyboard play
 * and keyboard focus set it.
 */
#include "platform/BoiteImage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kestrin {

BoiteImage::BoiteImage(QWidget* parent) : QWidget(parent) {}

void BoiteImage::montrer(const QImage& image) {
    m_image = image;
    m_substitut = false;
    update();
}

void BoiteImage::montrerSubstitut() {
    m_image = {};
    m_substitut = true;
    update();
}

// TabFocus alone: Tab reaches the box, but a click does not give it the focus.
void BoiteImage::rendreJouableAuClavier() { setFocusPolicy(Qt::TabFocus); }

void BoiteImage::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    if (!m_image.isNull()) {
        // One picture pixel to one device-independent pixel, whatever the screen's scale.
        QImage image = m_image;
        image.setDevicePixelRatio(1.0);
        peintre.drawImage(QPoint(0, 0), image);
    } else if (m_substitut) {
        // A struck-through frame: plainly not a logo, yet the cell plainly taken.
        const QRect cadre = rect().adjusted(8, 8, -9, -9);
        peintre.setRenderHint(QPainter::Antialiasing);
        peintre.setPen(QPen(QColor(0x40, 0x40, 0x40), 3));
        peintre.setBrush(QColor(0xFF, 0xFF, 0xE0));
        peintre.drawRect(cadre);
        peintre.drawLine(cadre.topLeft(), cadre.bottomRight());
        peintre.drawLine(cadre.topRight(), cadre.bottomLeft());
    }
    if (hasFocus() && m_focusVisible) {
        peintre.setRenderHint(QPainter::Antialiasing, false);
        peintre.setBrush(Qt::NoBrush);
        peintre.setPen(QPen(palette().color(QPalette::WindowText), 2, Qt::DotLine));
        peintre.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void BoiteImage::mousePressEvent(QMouseEvent* event) {
    m_focusVisible = false;
    update();
    QWidget::mousePressEvent(event);
}

void BoiteImage::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button release inside the box plays it, so a press dragged out before release
    // emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clic();
}

void BoiteImage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The key shows which cell it plays, even before any Tab.
            m_focusVisible = true;
            update();
            emit clic();
            return;
        // Each arrow emits a single step of -1 or +1 on one axis; moving to another cell is left
        // to whoever receives fleche.
        case Qt::Key_Left:
            emit fleche(-1, 0);
            return;
        case Qt::Key_Right:
            emit fleche(1, 0);
            return;
        case Qt::Key_Up:
            emit fleche(0, -1);
            return;
        case Qt::Key_Down:
            emit fleche(0, 1);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void BoiteImage::focusInEvent(QFocusEvent* event) {
    // The window's own activation keeps whatever the user last saw; Tab and the arrows show it.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        m_focusVisible = event->reason() != Qt::MouseFocusReason;
    update();
}

// A repaint drops the focus frame, which is drawn only while hasFocus() holds; m_focusVisible is
// kept for the next focus by window activation.
void BoiteImage::focusOutEvent(QFocusEvent*) { update(); }

}  // namespace kestrin
