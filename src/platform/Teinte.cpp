#include "platform/Teinte.h"

namespace kestrin {

void teindre(QWidget& widget, CouleurSysteme couleur, const QPalette& schema) {
    const Schema s{schema.color(QPalette::Window).rgb() & 0xFFFFFFu,
                   schema.color(QPalette::WindowText).rgb() & 0xFFFFFFu};
    // Only the background is the widget's own: its text and frame keep following the scheme.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(couleurSysteme(couleur, s)));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

}  // namespace kestrin
