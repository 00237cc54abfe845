// The sentences on Qt before 6.8, which has no accessibility announcement: the widget is a
// notification named by its sentence and shown again for each one. Orca 43 speaks a notification
// each time it shows, while it drops a label's new text and a focused widget's new name.
#include <QAccessibleWidget>

#include "platform/Annonce.h"

namespace kestrin {

namespace {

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

void Annonce::preparerVoix() {
    // The factory must be there before this widget's interface is first asked for; Qt keeps
    // one copy of it however many times it is installed.
    QAccessible::installFactory(fabrique);
}

void Annonce::prononcer() {
    // Each sentence a showing of its own.
    hide();
    show();
}

// Orca 43 reads a box's text itself when the box opens.
QString Annonce::surUneBoite(const QString&, const QString& phrase) { return phrase; }

}  // namespace kestrin
