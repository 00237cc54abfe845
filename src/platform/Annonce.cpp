#include "platform/Annonce.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>

namespace kestrin {

namespace {

// A notification, named by its sentence. Orca speaks a notification each time it shows, while
// it drops a label's new text and a focused widget's new name or description.
class AnnonceAccessible : public QAccessibleWidget {
public:
    explicit AnnonceAccessible(Annonce* annonce)
        : QAccessibleWidget(annonce, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<const Annonce*>(widget())->phrase()
                                      : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* fabrique(const QString&, QObject* objet) {
    auto* annonce = qobject_cast<Annonce*>(objet);
    return annonce ? new AnnonceAccessible(annonce) : nullptr;
}

}  // namespace

Annonce::Annonce(QWidget* parent) : QWidget(parent) {
    // The factory must be there before this widget's interface is first asked for; Qt keeps
    // one copy of it however many times it is installed.
    QAccessible::installFactory(fabrique);
    setObjectName(QStringLiteral("annonce"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No size: it draws nothing and covers nothing.
    setGeometry(0, 0, 0, 0);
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

bool Annonce::event(QEvent* e) {
    // After the activation, once the focus has landed, so that the sentence follows the name of
    // the focused cell instead of being cut by it.
    if (e->type() == QEvent::WindowActivate && m_enAttente)
        QTimer::singleShot(0, this, &Annonce::direSiActive);
    return QWidget::event(e);
}

void Annonce::direSiActive() {
    if (!m_enAttente || !isActiveWindow()) return;
    m_enAttente = false;
    hide();
    show();
}

}  // namespace kestrin
