// Message boxes in Qt tests: a modal box blocks in exec(), so the test acts on it from a timer.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <functional>

// Runs `pendant` on the next modal box, then lets `action` (which opens it) return.
template <typename Action>
inline void surLaBoite(Action action, std::function<void(QMessageBox*)> pendant) {
    QTimer::singleShot(0, [pendant] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(boite);
        // A failed check must not leave the box open, or the test would wait forever.
        const auto fin = qScopeGuard([boite] {
            if (boite->isVisible()) boite->done(0);
        });
        pendant(boite);
    });
    action();
}
