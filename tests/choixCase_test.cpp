// The computer's choice: win, else block the first threat in line order, else the best score.
#include "computer/choixCase.h"

#include <QtTest>

#include "Plateaux.h"

using namespace kestrin;

class ChoixCaseTest : public QObject {
    Q_OBJECT

private slots:
    void choix_data() {
        QTest::addColumn<QString>("coups");
        QTest::addColumn<int>("attendu");  // the cell index, -1 for no cell

        QTest::newRow("empty board: the centre") << "" << 4;
        QTest::newRow("reply to corner 0") << "H0" << 4;
        QTest::newRow("reply to corner 2") << "H2" << 4;
        QTest::newRow("reply to corner 6") << "H6" << 4;
        QTest::newRow("reply to corner 8") << "H8" << 4;
        QTest::newRow("reply to the centre") << "H4" << 0;
        QTest::newRow("reply to 1: 4, 6, 8 tie, 6 first in scan order") << "H1" << 6;
        QTest::newRow("reply to 3") << "H3" << 4;
        QTest::newRow("reply to 5") << "H5" << 0;
        QTest::newRow("reply to 7") << "H7" << 0;
        QTest::newRow("six cells tie at 3: cell 0") << "H3 C4 H5" << 0;
        QTest::newRow("no threat yet after H0 C4 H5") << "H0 C4 H5" << 6;
        QTest::newRow("win before block") << "H0 C4 H2 C1 H3" << 7;
        QTest::newRow("two completions: line order") << "H3 C4 H5 C0 H8 C2 H7" << 1;
        QTest::newRow("double threat: first in line order") << "H0 C4 H5 C6 H2" << 1;
        // Column 2 comes before row 2: for one index the column's patterns are tried first.
        QTest::newRow("column 2 and row 2 threatened: the column is blocked")
            << "H2 C4 H6 C0 H8" << 5;
        // Each line holding the computer's centre and two free cells adds 2: cells 3, 6, 1 and 2
        // reach 3, corner 0 (its diagonal blocked) only 2, and 3 comes first in scan order.
        QTest::newRow("the computer opened in the centre, reply to corner 8") << "C4 H8" << 3;
        QTest::newRow("ninth mark completes row 1") << "C4 H0 C6 H2 C1 H7 C3 H8" << 5;
        QTest::newRow("ninth mark, no line") << "C4 H0 C6 H2 C1 H7 C3 H5" << 8;
        QTest::newRow("full board: no cell") << "C4 H0 C6 H2 C1 H7 C3 H5 C8" << -1;
    }

    void choix() {
        QFETCH(QString, coups);
        QFETCH(int, attendu);
        const std::optional<Case> c = choixCase(plateauDeCoups(coups));
        QCOMPARE(c ? indexCase(*c) : -1, attendu);
    }
};

QTEST_APPLESS_MAIN(ChoixCaseTest)
#include "choixCase_test.moc"
