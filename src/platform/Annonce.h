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

    // Said once the current event is over and the window is active: a box that opens, or a
    // window that is activated, makes the screen reader cut short what it is saying.
    void dire(const QString& phrase);

    // The sentence not said yet, if any, which then never is: another window will say it.
    QString reprendre();

    const QString& phrase() const { return m_phrase; }

protected:
    bool event(QEvent* event) override;

private:
    void direSiActive();

    QString m_phrase;
    bool m_enAttente = false;
};

}  // namespace kestrin
