// The sentences said to a screen reader: a widget that nobody sees, whose every showing is
// spoken.
#pragma once

#include <QString>
#include <QWidget>

namespace kestrin {

class Annonce : public QWidget {
    Q_OBJECT

public:
    explicit Annonce(QWidget* parent);

    // Hidden and shown again, so that the screen reader says the new sentence.
    void dire(const QString& phrase);
    const QString& phrase() const { return m_phrase; }

private:
    QString m_phrase;
};

}  // namespace kestrin
