// The sentences on Qt 6.8 and later: an accessibility announcement, whose text the screen reader
// speaks as it comes. Orca 48 keeps the name it first read of an object, so a notification shown
// again would repeat its first sentence.
#include <QAccessible>

#include "platform/Annonce.h"

namespace kestrin {

void Annonce::preparerVoix() {}

void Annonce::prononcer() {
    // Sent by the window, a frame or an alert, whose events Orca always takes: the same kind of
    // event from an ordinary widget is dropped when another came less than 0.1 s before.
    QAccessibleAnnouncementEvent annonce(window(), m_phrase);
    QAccessible::updateAccessibility(&annonce);
}

// Orca 48 starts reading a box's text as the box opens, and cuts it short for the focus landing
// on the box's button, or for the echo of the key that ended the game.
QString Annonce::surUneBoite(const QString& texte, const QString& phrase) {
    return texte + QStringLiteral(". ") + phrase;
}

}  // namespace kestrin
