#include "platform/BoiteImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrin {

BoiteImage::BoiteImage(const QColor& fond, QWidget* parent) : QWidget(parent) {
    QPalette palette;
    palette.setColor(QPalette::Window, fond);
    setPalette(palette);
    setAutoFillBackground(true);
}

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
}

void BoiteImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clic();
}

}  // namespace kestrin
