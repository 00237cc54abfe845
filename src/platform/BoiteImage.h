// A picture box: a background, and a picture drawn at its own size from the top-left corner.
#pragma once

#include <QImage>
#include <QWidget>

namespace kestrin {

class BoiteImage : public QWidget {
    Q_OBJECT

public:
    BoiteImage(const QColor& fond, QWidget* parent);

    void montrer(const QImage& image);  // a null image blanks the box
    void montrerSubstitut();            // for a logo that could not be read
    bool montreSubstitut() const { return m_substitut; }
    const QImage& image() const { return m_image; }

signals:
    void clic();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    bool m_substitut = false;
};

}  // namespace kestrin
