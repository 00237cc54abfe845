// The computer's choice: win, else block the first threat in line order, else the best score.
#include "computer/choixCase.h"

#include <QtTest>
#include <array>
#include <set>
#include <utility>

#include "Plateaux.h"

using namespace kestrin;

namespace {

constexpr Marque humain = 1, ordinateur = 2;
using Marques = std::array<Marque, 9>;

// Every board on which the computer is to play, in a game whose first move is `aJouer`'s: both
// sides try every free cell, so that the boards do not hang on the choices under test.
void plateauxAJouer(const Marques& m, Marque aJouer, std::set<std::pair<Marques, Marque>>& vus,
                    std::set<Marques>& pourLOrdinateur) {
    const Grille g{m};
    if (ligneGagnante(g) || nbCasesJouees(g) == 9 || !vus.insert({m, aJouer}).second) return;
    if (aJouer == ordinateur) pourLOrdinateur.insert(m);
    for (std::size_t i = 0; i < 9; ++i)
        if (m[i] == 0) {
            Marques suivant = m;
            suivant[i] = aJouer;
            plateauxAJouer(suivant, aJouer == humain ? ordinateur : humain, vus, pourLOrdinateur);
        }
}

// True when the mark in cell i completes a line.
bool completeEn(Marques m, Marque marque, int i) {
    m[static_cast<std::size_t>(i)] = marque;
    return ligneGagnante(Grille{m});
}

bool peutCompleter(const Marques& m, Marque marque) {
    for (int i = 0; i < 9; ++i)
        if (m[static_cast<std::size_t>(i)] == 0 && completeEn(m, marque, i)) return true;
    return false;
}

}  // namespace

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

    // Whatever the scores, on every board a game against the computer can reach: the computer
    // plays a free cell while one is left, completes its own line when it can, and else blocks
    // the human's when it must.
    void lesReglesSurToutPlateau_data() {
        QTest::addColumn<int>("premier");  // who opens: 1 the human, 2 the computer
        QTest::addColumn<int>("nombre");   // of boards with no line and a cell free
        QTest::newRow("the human opens") << int(humain) << 2097;
        QTest::newRow("the computer opens") << int(ordinateur) << 2423;
    }

    void lesReglesSurToutPlateau() {
        QFETCH(int, premier);
        QFETCH(int, nombre);
        std::set<std::pair<Marques, Marque>> vus;
        std::set<Marques> plateaux;
        plateauxAJouer({}, static_cast<Marque>(premier), vus, plateaux);
        QCOMPARE(int(plateaux.size()), nombre);
        for (const Marques& m : plateaux) {
            QString cases;
            for (Marque marque : m) cases += marque == 0 ? QChar('.') : QChar('0' + marque);
            const std::optional<Case> c = choixCase(Grille{m});
            QVERIFY2(c, qPrintable(cases + ": the computer passed"));
            const int i = indexCase(*c);
            const auto faute = [&](const char* quoi) {
                return QStringLiteral("%1: cell %2 %3").arg(cases).arg(i).arg(quoi);
            };
            QVERIFY2(m[static_cast<std::size_t>(i)] == 0, qPrintable(faute("is taken")));
            if (peutCompleter(m, ordinateur))
                QVERIFY2(completeEn(m, ordinateur, i),
                         qPrintable(faute("leaves its own line unfinished")));
            else if (peutCompleter(m, humain))
                QVERIFY2(completeEn(m, humain, i),
                         qPrintable(faute("leaves the human's line open")));
        }
    }
};

QTEST_APPLESS_MAIN(ChoixCaseTest)
#include "choixCase_test.moc"
