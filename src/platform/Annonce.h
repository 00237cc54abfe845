// The sentences said to a screen reader, through a widget that nobody sees.
#pragma once

#include <QString>
#include <QWidget>

namespace kestrin {

class Annonce : public QWidget {
    Q_OBJECT

public:
    // `parent` already sits in the window whose sentences these are.
    explicit Annonce(QWidget* parent);

    // Said once the current event is over and the window is active: a box that opens, or a
    // window that is activated, makes the screen reader cut short what it is saying.
    void dire(const QString& phrase);

    // The sentence not said yet, if any, which then never is: another window will say it.
    QString reprendre();

    const QString& phrase() const { return m_phrase; }

    // What is said over a message box that shows `texte`: `phrase`, after the box's text where
    // the screen reader would cut that text short.
    static QString surUneBoite(const QString& texte, const QString& phrase);

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void direSiActive();

    // How a sentence reaches the screen reader depends on the Qt version: each way has a file
    // of its own (AnnonceQt64.cpp, AnnonceQt68.cpp), and CMake builds the one that fits.
    void preparerVoix();
    void prononcer();

    QString m_phrase;
    bool m_enAttente = false;
};

}  // namespace kestrin
