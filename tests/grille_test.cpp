// The line test and the count of marked cells.
#include "model/Grille.h"

#include <QtTest>

#include "Plateaux.h"

using namespace kestrin;

// Each row of the table is a nine-character board, read through plateauDeCases, and checked by
// both ligneGagnante and nbCasesJouees.
class GrilleTest : public QObject {
    Q_OBJECT

private slots:
    // A '.' is a free cell and a digit is a mark. Cell i sits at x = i % 3, y = i / 3, so
    // "1..1..1.." fills cells 0, 3 and 6, which is column 0.
    void ligneEtCompte_data() {
        QTest::addColumn<QString>("cases");
        QTest::addColumn<bool>("ligne");
        QTest::addColumn<int>("compte");

        QTest::newRow("never cleared") << "........." << false << 0;
        QTest::newRow("column 0") << "1..1..1.." << true << 3;
        QTest::newRow("column 1 of 2s") << ".2..2..2." << true << 3;
        QTest::newRow("column 2") << "..1..1..1" << true << 3;
        QTest::newRow("row 0 of 2s") << "222......" << true << 3;
        QTest::newRow("row 1") << "...111..." << true << 3;
        QTest::newRow("row 2") << "......111" << true << 3;
        QTest::newRow("main diagonal") << "1...1...1" << true << 3;
        QTest::newRow("other diagonal 6 4 2") << "..2.2.2.." << true << 3;
        // A line needs one mark three times. Mixed marks still count as played cells.
        QTest::newRow("1 1 2 is no line") << "112......" << false << 3;
        QTest::newRow("a free cell breaks it") << "11......." << false << 2;
        // Cells 2, 4 and 6 all hold 1, so this is the diagonal line.
        QTest::newRow("full, last mark makes a line") << "121212112" << true << 9;
        QTest::newRow("full, no line: a draw") << "121121212" << false << 9;
    }

    void ligneEtCompte() {
        QFETCH(QString, cases);
        QFETCH(bool, ligne);
        QFETCH(int, compte);
        const Grille g = plateauDeCases(cases);
        QCOMPARE(ligneGagnante(g), ligne);
        QCOMPARE(nbCasesJouees(g), compte);
    }

    void indexEtCase() {
        for (int i = 0; i < 9; ++i) {
            const Case c = caseDeIndex(i);
            QCOMPARE(c.x, i % 3);
            QCOMPARE(c.y, i / 3);
            QCOMPARE(indexCase(c), i);
        }
        Grille g;
        // (2, 1) is x = 2, y = 1, so index 1 * 3 + 2 = 5.
        g(2, 1) = 1;
        QCOMPARE(g.marques[5], Marque{1});
    }
};

// No application object is built, since these tests only use the model.
QTEST_APPLESS_MAIN(GrilleTest)
#include "grille_test.moc"
