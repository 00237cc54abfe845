// A picture box: a background, and a picture drawn at its own size from the top-left corner.
#pragma once

#include <QImage>
#include <QWidget>

namespace kestrin {

class BoiteImage : public QWidget {
    Q_OBJECT

public:
    explicit BoiteImage(QWidget* parent);

    void montrer(const QImage& image);  // a null image blanks the box
    void montrerSubstitut();            // for a logo that could not be read
    bool montreSubstitut() const { return m_substitut; }
    const QImage& image() const { return m_image; }

    // Cells are played from the keyboard too: Tab and the arrows move, Space and Enter play.
    void rendreJouableAuClavier();

signals:
    void clic();
    void fleche(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QImage m_image;
    bool m_substitut = false;
    bool m_focusVisible = false;  // only once the keyboard has moved the focus here
};

}  // namespace kestrin
