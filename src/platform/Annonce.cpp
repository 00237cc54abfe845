#include "platform/Annonce.h"

#include <QEvent>
#include <QTimer>

namespace kestrin {

Annonce::Annonce(QWidget* parent) : QWidget(parent) {
    preparerVoix();
    setObjectName(QStringLiteral("annonce"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No size: it draws nothing and covers nothing. Hidden until a sentence shows it, so that
    // the window showing says nothing; being hidden, it learns of the window's activation from
    // the window itself.
    setGeometry(0, 0, 0, 0);
    hide();
    window()->installEventFilter(this);
}

void Annonce::dire(const QString& phrase) {
    m_phrase = phrase;
    m_enAttente = true;
    QTimer::singleShot(0, this, &Annonce::direSiActive);
}

QString Annonce::reprendre() {
    if (!m_enAttente) return {};
    m_enAttente = false;
    return m_phrase;
}

bool Annonce::eventFilter(QObject* objet, QEvent* e) {
    // After the activation, once the focus has landed, so that the sentence follows the name of
    // the focused cell instead of being cut by it.
    if (e->type() == QEvent::WindowActivate && m_enAttente)
        QTimer::singleShot(0, this, &Annonce::direSiActive);
    return QWidget::eventFilter(objet, e);
}

void Annonce::direSiActive() {
    if (!m_enAttente || !isActiveWindow()) return;
    m_enAttente = false;
    prononcer();
}

}  // namespace kestrin
