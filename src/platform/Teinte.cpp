#include "platform/Teinte.h"

namespace kestrin {

Schema schemaDe(const QPalette& palette) {
    return {palette.color(QPalette::Window).rgb() & 0xFFFFFFu,
            palette.color(QPalette::WindowText).rgb() & 0xFFFFFFu};
}

void teindre(QWidget& widget, CouleurSysteme couleur, const QPalette& schema) {
    // Only the background is the widget's own: its text and frame keep following the scheme.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(couleurSysteme(couleur, schemaDe(schema))));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

}  // namespace kestrin
