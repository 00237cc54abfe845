// The whole game over Qt with a known draw: the human opens every game, unless a test sets
// another draw. And its options dialog, opened for a test to act on.
#pragma once

#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "platform/DialogueOptions.h"
#include "platform/JeuQt.h"

class PlateformeTiree : public kestrin::PlateformeQt {
public:
    using PlateformeQt::PlateformeQt;
    float tirage() override { return prochainTirage; }
    float prochainTirage = 0.25f;
};

using Jeu = kestrin::JeuQt<PlateformeTiree>;

// Runs `pendant` on the options dialog once it is open, then lets the command return.
inline void dansLeDialogue(Jeu& jeu, std::function<void(kestrin::DialogueOptions*)> pendant) {
    bool vu = false;
    QTimer::singleShot(0, [&vu, pendant] {
        auto* d = qobject_cast<kestrin::DialogueOptions*>(QApplication::activeModalWidget());
        QVERIFY(d);
        vu = true;
        // The close box, unless a button closed it.
        const auto fin = qScopeGuard([d] {
            if (d->isVisible()) d->close();
        });
        pendant(d);
    });
    jeu.kestrin.Options_Click();
    QVERIFY(vu);
}
