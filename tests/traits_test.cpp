// The thin lines of both windows, read from the rendered pixels at the screen's scale: CTest runs
// this at 1, 1.25, 1.5, 1.75 and 2, where a one-pixel line can fall between device pixels.
#include <QtTest>

#include "platform/DialogueOptions.h"
#include "platform/FenetreKestrin.h"
#include "platform/Unites.h"

using namespace kestrin;

namespace {

// A line of one logical pixel lies along the long side of `place` (logical pixels of the
// rendered widget); `place` may be a few pixels thick where the style draws the line inside
// its widget's edge. Returns the device pixels along the line, one logical pixel in from each
// end, across which no pixel of the place is darker than the background `fond` by 16 levels.
QList<int> trous(const QImage& rendu, const QRect& place, const QColor& fond) {
    const qreal s = rendu.devicePixelRatio();
    const bool horizontal = place.width() > place.height();
    const auto [debut, fin] = horizontal ? std::pair(place.left(), place.right())
                                         : std::pair(place.top(), place.bottom());
    const auto [travers0, travers1] = horizontal ? std::pair(place.top(), place.bottom())
                                                 : std::pair(place.left(), place.right());
    QList<int> manquants;
    for (int le = qCeil((debut + 1) * s); le < qFloor(fin * s); ++le) {
        bool vu = false;
        for (int tr = qFloor(travers0 * s); !vu && tr < qCeil((travers1 + 1) * s); ++tr) {
            const QRgb p = horizontal ? rendu.pixel(le, tr) : rendu.pixel(tr, le);
            vu = qGray(p) <= qGray(fond.rgb()) - 16;
        }
        if (!vu) manquants << le;
    }
    return manquants;
}

QString decrire(const QList<int>& manquants) {
    return QStringLiteral("%1 device pixels along the line show nothing, from %2")
        .arg(manquants.size())
        .arg(manquants.value(0));
}

qreal echelleDemandee() {
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
               : 1.0;
}

// The four edges of a rectangle, each `epaisseur` logical pixels thick.
QList<std::pair<QString, QRect>> bords(const QString& nom, const QRect& r, int epaisseur) {
    return {{nom + QStringLiteral(" top"), QRect(r.left(), r.top(), r.width(), epaisseur)},
            {nom + QStringLiteral(" bottom"),
             QRect(r.left(), r.bottom() - epaisseur + 1, r.width(), epaisseur)},
            {nom + QStringLiteral(" left"), QRect(r.left(), r.top(), epaisseur, r.height())},
            {nom + QStringLiteral(" right"),
             QRect(r.right() - epaisseur + 1, r.top(), epaisseur, r.height())}};
}

}  // namespace

class TraitsTest : public QObject {
    Q_OBJECT

private slots:
    // Places in the client area, from the layout tables.
    void laFenetre_data() {
        QTest::addColumn<QRect>("place");
        for (const Trait& t : traits) {
            const int x = pixels(t.x1), y = pixels(t.y1);
            QTest::newRow(t.nom) << QRect(x, y, std::max(1, pixels(t.x2) - x),
                                          std::max(1, pixels(t.y2) - y));
        }
        for (const auto& [nom, place] : bords(QStringLiteral("texte"), enPixels(texte), 1))
            QTest::newRow(qPrintable(nom)) << place;
    }

    void laFenetre() {
        QFETCH(QRect, place);
        FenetreKestrin fenetre;
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        // The whole window: the client area sits below the menu bar, at a place that is not a
        // whole number of device pixels at fractional scales.
        const QImage rendu = fenetre.grab().toImage();
        QCOMPARE(rendu.devicePixelRatio(), echelleDemandee());
        const QPoint client = fenetre.centralWidget()->mapTo(&fenetre, QPoint(0, 0));
        const QList<int> manquants =
            trous(rendu, place.translated(client), fenetre.palette().color(QPalette::Window));
        QVERIFY2(manquants.isEmpty(), qPrintable(decrire(manquants)));
    }

    // The frames of the two logos and of the two lists. The style draws a frame within the
    // outer two pixels of its widget, and a group box's top edge at its title's middle, so only
    // its other three edges are read.
    void leDialogue_data() {
        QTest::addColumn<QRect>("place");
        for (const Cadre& c : cadresOptions)
            for (const auto& [nom, place] :
                 bords(QString::fromLatin1(c.cadre.nom), enPixels(c.cadre), 2)) {
                if (nom.endsWith(QStringLiteral(" top"))) continue;
                // Below the title, which the style draws across the top edge.
                QTest::newRow(qPrintable(nom))
                    << (place.height() > 2 ? place.adjusted(0, place.height() / 4, 0, 0) : place);
            }
        for (const Rectangle& l : listesOptions)
            for (const auto& [nom, place] : bords(QString::fromLatin1(l.nom), enPixels(l), 2))
                QTest::newRow(qPrintable(nom)) << place;
    }

    void leDialogue() {
        QFETCH(QRect, place);
        DialogueOptions dialogue(nullptr);
        dialogue.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
        const QImage rendu = dialogue.grab().toImage();
        QCOMPARE(rendu.devicePixelRatio(), echelleDemandee());
        const QList<int> manquants =
            trous(rendu, place, dialogue.palette().color(QPalette::Window));
        QVERIFY2(manquants.isEmpty(), qPrintable(decrire(manquants)));
    }
};

QTEST_MAIN(TraitsTest)
#include "traits_test.moc"
