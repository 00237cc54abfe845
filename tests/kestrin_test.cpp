// The game flow against the recording platform: draws and clicks in, effects out, in order.
#include "ui/Kestrin.h"

#include <QtTest>

#include "FaussePlateforme.h"

using namespace kestrin;

namespace {

// Builds the effect that paints cell i with player 1's default logo: the cell's image name, one
// space, then the logo path. effacement() uses the same prefix with nothing after the space.
QString croix(int i) {
    return QStringLiteral("image endroit%1 ").arg(i) + QString::fromStdString(logoDefautj1);
}
// The same effect for player 2's default logo. In a one-player game this is the computer's mark.
QString rond(int i) {
    return QStringLiteral("image endroit%1 ").arg(i) + QString::fromStdString(logoDefautj2);
}
// Status-line effect. The expected texts keep the leading space that the game writes, as in "
// L'ordinateur joue".
QString texte(const char* t) { return QStringLiteral("texte|") + QString::fromUtf8(t); }
// Message-box effect laid out as text|title|number. For game-end messages the title is empty and
// the number is 0, unlike the About and quit boxes below.
QString message(const char* t) { return QStringLiteral("message %1||0").arg(QString::fromUtf8(t)); }
// Screen-reader announcement effect. One is expected after each change of the board or of whose
// turn it is.
QString annonce(const QString& t) { return QStringLiteral("annonce|") + t; }

// Where each cell stands, as the screen reader says it.
const QStringList places = {
    "en haut à gauche",   "en haut au milieu", "en haut à droite",
    "au milieu à gauche", "au centre",         "au milieu à droite",
    "en bas à gauche",    "en bas au milieu",  "en bas à droite",
};
// Announcement fragment for player 1 marking cell i. For example, humain(0) gives "Joueur 1 en
// haut à gauche.". Cells are numbered row by row, so the row is i / 3 and the column is i % 3.
QString humain(int i) { return QStringLiteral("Joueur 1 ") + places[i] + "."; }
QString ordinateur(int i) { return QStringLiteral("L'ordinateur joue ") + places[i] + "."; }

// Status shown after the human's mark in a one-player game. When the human wins it is the last
// status, because the announcement and message follow with no computer move.
const QString joue = texte(" L'ordinateur joue");
const QString auTour1 = texte(" Au tour de Joueur 1");
// Effects when a new game starts with player 1 (commence1) or player 2 in a two-player game
// (commence2).
const QStringList commence1 = {texte(" Joueur 1 commence"), annonce("Joueur 1 commence.")};
const QStringList commence2 = {texte(" Joueur 2 commence"), annonce("Joueur 2 commence.")};

// First two effects of Form_load. The placement gives the top and then the left, each times 15:
// 283.5 × 15 and 734 × 15. These are the same values as the first row of laPlaceDeLaFenetre.
QStringList demarrage() {
    return {QStringLiteral("placer 4252.5 11010"), QStringLiteral("graine")};
}
// Menu check marks for one-player mode, deuxJoueurs off and then unJoueur on. Form_load emits them
// after any opening move.
QStringList coches() {
    return {QStringLiteral("cocher deuxJoueurs 0"), QStringLiteral("cocher unJoueur 1")};
}
// Clears all nine cells in order 0 to 8 by giving each an image effect with an empty path. Every
// new game after the first begins with this.
QStringList effacement() {
    QStringList e;
    for (int i = 0; i < 9; ++i) e << QStringLiteral("image endroit%1 ").arg(i);
    return e;
}
// The human marks h, the computer answers in c and hands the turn back; the screen reader
// hears both moves and the turn in one go.
QStringList coup(int h, int c) {
    // The computer's move sits between two status changes, and the single announcement covers both
    // marks and the turn. For example, coup(0, 4) expects cell 0 crossed, then " L'ordinateur
    // joue", then cell 4 ringed, then " Au tour de Joueur 1".
    return {croix(h), joue, rond(c), auTour1,
            annonce(humain(h) + " " + ordinateur(c) + " Au tour de Joueur 1.")};
}
QStringList ouvertureOrdinateur() {
    // The computer opens in the centre, cell 4, with no " L'ordinateur joue" status before its
    // mark.
    return {texte(" L'ordinateur commence"), rond(4), auTour1,
            annonce("L'ordinateur commence. L'ordinateur joue au centre. Au tour de Joueur 1.")};
}

// Player 1 or 2 of a two-player game marks cell i; the status line names the other.
QStringList deux(int joueur, int i) {
    // Maps 1 to 2 and 2 to 1, the player who moves next.
    const int autre = 3 - joueur;
    return {joueur == 1 ? croix(i) : rond(i),
            texte(joueur == 1 ? " Au tour de Joueur 2" : " Au tour de Joueur 1"),
            annonce(QStringLiteral("Joueur %1 %2. Au tour de Joueur %3.")
                        .arg(joueur)
                        .arg(places[i])
                        .arg(autre))};
}

// Members are built in declaration order, so etat and plateforme exist before jeu receives
// references to them. If jeu were moved above them, it would be bound to objects that are not yet
// constructed.
struct Partie {
    Etat etat;
    FaussePlateforme plateforme;
    Kestrin jeu{etat, plateforme};
};

}  // namespace

class KestrinTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the scripted draws, consumed one per new game, the cells the human clicks,
    // and the whole expected effect log from start-up onward.
    void partie_data() {
        QTest::addColumn<QList<float>>("tirages");
        QTest::addColumn<QList<int>>("clics");
        QTest::addColumn<QStringList>("effets");

        // The draw rows below show that a draw under one half gives player 1 and one of one half
        // or more gives player 2. Here 0.25 lets the human start.
        QTest::newRow("start-up, draw 1")
            << QList<float>{0.25f} << QList<int>{} << demarrage() + commence1 + coches();
        // With 0.5, player 2 (the computer) starts, so its opening is logged before the check
        // marks are set.
        QTest::newRow("start-up, draw 2: the computer opens before the check marks")
            << QList<float>{0.5f} << QList<int>{} << demarrage() + ouvertureOrdinateur() + coches();
        // Draw 0.0 gives the human the start. The human takes 0, 5, 2 and 8, completing the column
        // 2-5-8 while the computer answers 4, 6 and 1. The winning mark gets no computer reply.
        // The second draw, 0.99, makes the computer open the next game.
        QTest::newRow("human win, then the computer opens the next game")
            << QList<float>{0.0f, 0.99f} << QList<int>{0, 5, 2, 8}
            << demarrage() + commence1 + coches() + coup(0, 4) + coup(5, 6) + coup(2, 1) +
                   QStringList{croix(8), joue, annonce(humain(8)), message("Joueur 1 a gagné")} +
                   effacement() + ouvertureOrdinateur();
        // The computer takes 6, 0 and 3, completing the column 0-3-6. Its winning move is not
        // followed by " Au tour de Joueur 1". Draw 0.2 then gives the next game to the human.
        QTest::newRow("computer win: its move leaves \" L'ordinateur joue\" standing")
            << QList<float>{0.1f, 0.2f} << QList<int>{1, 2, 7}
            << demarrage() + commence1 + coches() + coup(1, 6) + coup(2, 0) +
                   QStringList{croix(7), joue, rond(3), annonce(humain(7) + " " + ordinateur(3)),
                               message("L'ordinateur a gagné")} +
                   effacement() + commence1;
        // After four exchanges, the human's mark in 5 fills the ninth cell with no line. So the
        // message is a draw, and the computer makes no move.
        QTest::newRow("draw by the human's ninth mark")
            << QList<float>{0.4f, 0.3f} << QList<int>{4, 8, 6, 1, 5}
            << demarrage() + commence1 + coches() + coup(4, 0) + coup(8, 3) + coup(6, 7) +
                   coup(1, 2) +
                   QStringList{croix(5), joue, annonce(humain(5)), message("Egalité")} +
                   effacement() + commence1;
        // The computer opens at 4 and its answer in 8 fills the board without a line. Unlike a
        // computer win, the turn status is restored before the draw message.
        QTest::newRow("draw by the computer's move: \" Au tour de Joueur 1\" before \"Egalité\"")
            << QList<float>{0.7f, 0.3f} << QList<int>{0, 2, 7, 5}
            << demarrage() + ouvertureOrdinateur() + coches() + coup(0, 6) + coup(2, 1) +
                   coup(7, 3) + QStringList{croix(5),
                                            joue,
                                            rond(8),
                                            auTour1,
                                            annonce(humain(5) + " " + ordinateur(8)),
                                            message("Egalité")} +
                   effacement() + commence1;
        // The same game as the row above, but the human takes 8, so the computer's ninth mark in 5
        // completes the row 3-4-5. A full board with a line counts as a win.
        QTest::newRow("a ninth mark that completes a line is a win")
            << QList<float>{0.7f, 0.3f} << QList<int>{0, 2, 7, 8}
            << demarrage() + ouvertureOrdinateur() + coches() + coup(0, 6) + coup(2, 1) +
                   coup(7, 3) +
                   QStringList{croix(8), joue, rond(5), annonce(humain(8) + " " + ordinateur(5)),
                               message("L'ordinateur a gagné")} +
                   effacement() + commence1;
    }

    void partie() {
        QFETCH(QList<float>, tirages);
        QFETCH(QList<int>, clics);
        QFETCH(QStringList, effets);

        Partie p;
        // The platform pops draws from the front of this list.
        p.plateforme.tirages = tirages;
        p.jeu.Form_load();
        for (int i : clics) p.jeu.endroit_Click(static_cast<std::int16_t>(i));
        QCOMPARE(p.plateforme.effets, effets);
        // An empty list here shows that each game start took exactly one draw and the computer's
        // moves took none.
        QVERIFY2(p.plateforme.tirages.isEmpty(), "every scripted draw is used");
        // Between events it is always the human's turn in a one-player game.
        QCOMPARE(p.etat.joueur, std::int16_t{1});
    }

    // Start-up centres the window on the screen, then keeps its top-left corner, where the title
    // bar and the menu bar are, on the screen's free part. Sizes in pixels, 15 units each.
    void laPlaceDeLaFenetre_data() {
        // Each row is built to fit this rule: left = max((screen width − window width) / 2, free
        // left), and top likewise.
        QTest::addColumn<QSizeF>("ecran");
        QTest::addColumn<QRectF>("libre");
        QTest::addColumn<QSizeF>("fenetre");
        QTest::addColumn<QPointF>("place");  // left, top

        // (1920 − 452) / 2 = 734 and (1080 − 513) / 2 = 283.5.
        QTest::newRow("fits: centred, the halves unrounded")
            << QSizeF(1920, 1080) << QRectF(0, 0, 1920, 1080) << QSizeF(452, 513)
            << QPointF(734, 283.5);
        // (768 − 512) / 2 = 128 is already below the free top of 28, so it stays.
        QTest::newRow("fits under a top panel: centred as ever")
            << QSizeF(1024, 768) << QRectF(0, 28, 1024, 740) << QSizeF(452, 512)
            << QPointF(286, 128);
        QTest::newRow("exactly the screen's size")
            << QSizeF(452, 512) << QRectF(0, 0, 452, 512) << QSizeF(452, 512) << QPointF(0, 0);
        // The top would be (480 − 512) / 2 = −16, so it is raised to 0. The left is (640 − 452) /
        // 2 = 94.
        QTest::newRow("640 x 480: taller than the screen, the top on its edge")
            << QSizeF(640, 480) << QRectF(0, 0, 640, 480) << QSizeF(452, 512) << QPointF(94, 0);
        // (640 − 458) / 2 = 91. The top is negative and is raised to 0.
        QTest::newRow("640 x 480 with a window manager's title bar")
            << QSizeF(640, 480) << QRectF(0, 0, 640, 480) << QSizeF(458, 535) << QPointF(91, 0);
        // Screen about 426.7 × 341.3 px, so both centred coordinates are negative and are raised
        // to 0.
        QTest::newRow("scale 3 on 1280 x 1024: larger both ways")
            << QSizeF(1280 / 3.0, 1024 / 3.0) << QRectF(0, 0, 1280 / 3.0, 1024 / 3.0)
            << QSizeF(452, 512) << QPointF(0, 0);
        // (400 − 452) / 2 = −26 becomes 0. (1080 − 512) / 2 = 284.
        QTest::newRow("wider only: the left on the edge, centred top to bottom")
            << QSizeF(400, 1080) << QRectF(0, 0, 400, 1080) << QSizeF(452, 512) << QPointF(0, 284);
        // The top would be −16, so it is raised to the panel's lower edge at 30.
        QTest::newRow("taller than the screen, below a top panel")
            << QSizeF(1024, 480) << QRectF(0, 30, 1024, 450) << QSizeF(452, 512)
            << QPointF(286, 30);
        // The centred left would be 24, which is inside the 48-px dock. It is raised to 48, while
        // the top of 44 stays.
        QTest::newRow("fits, but centring reaches under a left dock: moved just past it")
            << QSizeF(500, 600) << QRectF(48, 0, 452, 600) << QSizeF(452, 512) << QPointF(48, 44);
        // The centred values of −50 and −56 are raised to the free area's corner, (64, 24).
        QTest::newRow("larger than the screen, docks on the left and the top")
            << QSizeF(800, 400) << QRectF(64, 24, 736, 376) << QSizeF(900, 512) << QPointF(64, 24);
    }

    void laPlaceDeLaFenetre() {
        QFETCH(QSizeF, ecran);
        QFETCH(QRectF, libre);
        QFETCH(QSizeF, fenetre);
        QFETCH(QPointF, place);

        Partie p;
        // The platform works in units of 15 per pixel, so every input is scaled up here and the
        // expected output likewise.
        p.plateforme.ecran = {ecran.width() * 15, ecran.height() * 15};
        p.plateforme.libre = {libre.x() * 15, libre.y() * 15, libre.width() * 15,
                              libre.height() * 15};
        p.plateforme.fenetre = {fenetre.width() * 15, fenetre.height() * 15};
        p.plateforme.tirages = {0.25f};
        p.jeu.Form_load();
        // The placement is the first effect of start-up, and its arguments are the top first, then
        // the left.
        QCOMPARE(p.plateforme.effets.first(),
                 QStringLiteral("placer %1 %2").arg(place.y() * 15).arg(place.x() * 15));
    }

    // The single draw of 0.1 starts the first game and 0.2 starts the one after the computer's
    // win. Because 0.2 gives player 1, the fresh board has no computer mark.
    void laNouvellePartieRepartDeZero() {
        Partie p;
        p.plateforme.tirages = {0.1f, 0.2f};
        p.jeu.Form_load();
        for (int i : {1, 2, 7})
            p.jeu.endroit_Click(static_cast<std::int16_t>(i));  // the computer wins
        QCOMPARE(nbCasesJouees(p.etat.grille), 0);
        QCOMPARE(p.etat.nbJoueurs, std::int16_t{1});
        QCOMPARE(p.etat.logoj1, logoDefautj1);
        QCOMPARE(p.etat.logoj2, logoDefautj2);
    }

    void uneCasePriseNeChangeRien() {
        Partie p;
        // 0.9 makes the computer open in the centre. The only draw is used there, since the
        // human's click on 0 and the computer's answer need none.
        p.plateforme.tirages = {0.9f};
        p.jeu.Form_load();  // the computer holds the centre
        p.jeu.endroit_Click(0);
        // The snapshot is taken after the computer's answer, so the two clicks below are compared
        // against a settled turn.
        const Etat avant = p.etat;
        const QStringList effetsAvant = p.plateforme.effets;
        // Cell 4 holds the computer's mark and cell 0 the human's. Neither click may log an
        // effect, change a cell or pass the turn.
        p.jeu.endroit_Click(4);
        p.jeu.endroit_Click(0);
        QCOMPARE(p.plateforme.effets, effetsAvant);
        QVERIFY(p.etat.grille.marques == avant.grille.marques);
        QCOMPARE(p.etat.joueur, avant.joueur);
    }

    void leTirageArrondiAuPairLePlusProche_data() {
        // The draw is in [0, 1). The expected player rounds 1 + r to the nearest integer, with
        // halves going to the even one, so 0.5 gives 1.5 and then 2.
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("joueur");
        QTest::newRow("0") << 0.0f << 1;
        QTest::newRow("just below a half") << std::nextafter(0.5f, 0.0f) << 1;
        QTest::newRow("a half goes to the even 2") << 0.5f << 2;
        QTest::newRow("the largest draw") << std::nextafter(1.0f, 0.0f) << 2;
    }

    void leTirageArrondiAuPairLePlusProche() {
        QFETCH(float, r);
        QFETCH(int, joueur);
        Partie p;
        p.etat.nbJoueurs = 2;  // so that the draw shows without a computer move
        p.plateforme.tirages = {r};
        // nouveau is called without Form_load, so this row's only draw is the one nouveau
        // consumes.
        p.jeu.nouveau();
        QCOMPARE(int{p.etat.joueur}, joueur);
    }

    // The player-count commands, run in turn after a start-up where player 1 opens.
    void nombreDeJoueurs_data() {
        // Space-separated tokens, each 1 or 2, naming the player count to select.
        QTest::addColumn<QString>("commandes");
        QTest::newRow("1 Joueur with one player") << "1";
        QTest::newRow("2 Joueurs with one player") << "2";
        QTest::newRow("2 Joueurs twice") << "2 2";
        QTest::newRow("there and back") << "2 1";
        QTest::newRow("a long sequence") << "1 2 1 1 2 2 1";
    }

    void nombreDeJoueurs() {
        QFETCH(QString, commandes);
        Partie p;
        p.plateforme.tirages = {0.25f};
        p.jeu.Form_load();
        for (const QString& c : commandes.split(QLatin1Char(' '))) {
            // A click on cell 0 is ignored after an unchanged command because the cell is still
            // taken. After a change, the cleared board lets the click mark it again.
            const std::int16_t voulu = static_cast<std::int16_t>(c.toInt());
            const bool change = voulu != p.etat.nbJoueurs;
            // The first clear drops the previous command's effects and the second drops the
            // click's, so only the command's own output is compared.
            p.plateforme.effets.clear();
            p.jeu.endroit_Click(0);  // a game in progress, so that a new game shows
            p.plateforme.effets.clear();
            const Grille avant = p.etat.grille;
            const std::int16_t joueurAvant = p.etat.joueur;
            // A draw is supplied only when the count changes, because only then does a new game
            // start and consume one. 0.25 makes player 1 open.
            if (change) p.plateforme.tirages = {0.25f};
            voulu == 2 ? p.jeu.deuxJoueurs_Click() : p.jeu.unJoueur_Click();
            if (change) {
                // The new game is logged before the check marks. Each mark is written as 1 or 0
                // depending on the selected count.
                const QStringList attendus =
                    effacement() + commence1 +
                    QStringList{QStringLiteral("cocher deuxJoueurs %1").arg(voulu == 2),
                                QStringLiteral("cocher unJoueur %1").arg(voulu == 1)};
                QCOMPARE(p.plateforme.effets, attendus);
                QCOMPARE(nbCasesJouees(p.etat.grille), 0);
            } else {
                QCOMPARE(p.plateforme.effets, QStringList{});
                QVERIFY(p.etat.grille.marques == avant.marques);
                QCOMPARE(p.etat.joueur, joueurAvant);
            }
            QCOMPARE(p.etat.nbJoueurs, voulu);
            // Exactly one item is marked, and it names the number of players.
            QCOMPARE(p.plateforme.coches[0], p.etat.nbJoueurs == 2);
            QCOMPARE(p.plateforme.coches[1], p.etat.nbJoueurs == 1);
        }
    }

    void unJoueurQuandLOrdinateurOuvre() {
        Partie p;
        // The draws go to Form_load, the switch to two players and the switch back. Only the last,
        // 0.75, hands the opening to the computer.
        p.plateforme.tirages = {0.25f, 0.25f, 0.75f};
        p.jeu.Form_load();
        p.jeu.deuxJoueurs_Click();
        p.plateforme.effets.clear();
        p.jeu.unJoueur_Click();
        // The computer's opening stands, and the status says so, before the marks change.
        QCOMPARE(p.plateforme.effets, effacement() + ouvertureOrdinateur() + coches());
        QCOMPARE(p.etat.joueur, std::int16_t{1});
    }

    void partieADeux_data() {
        QTest::addColumn<QList<float>>("tirages");
        QTest::addColumn<QList<int>>("clics");
        QTest::addColumn<QStringList>("effets");
        // Draw 0.9 lets player 2 open. Player 2 completes the top row with 0, 1 and 2, and the
        // status still moves to player 1 before the win message. The next draw, 0.1, gives player
        // 1 the following game.
        QTest::newRow("player 2 opens and wins")
            << QList<float>{0.9f, 0.1f} << QList<int>{0, 3, 1, 4, 2}
            << commence2 + deux(2, 0) + deux(1, 3) + deux(2, 1) + deux(1, 4) +
                   QStringList{rond(2), auTour1, annonce("Joueur 2 en haut à droite."),
                               message("Joueur 2 a gagné")} +
                   effacement() + commence1;
        // Player 1 holds 1, 2, 3, 5 and 8, so the ninth mark completes 2-5-8. The following game
        // goes to player 2 with draw 0.6.
        QTest::newRow("player 1's ninth mark completes a line: a win, not a draw")
            << QList<float>{0.2f, 0.6f} << QList<int>{1, 0, 2, 4, 3, 6, 5, 7, 8}
            << commence1 + deux(1, 1) + deux(2, 0) + deux(1, 2) + deux(2, 4) + deux(1, 3) +
                   deux(2, 6) + deux(1, 5) + deux(2, 7) +
                   QStringList{croix(8), texte(" Au tour de Joueur 2"), annonce(humain(8)),
                               message("Joueur 1 a gagné")} +
                   effacement() + commence2;
    }

    void partieADeux() {
        QFETCH(QList<float>, tirages);
        QFETCH(QList<int>, clics);
        QFETCH(QStringList, effets);
        Partie p;
        // Form_load takes this draw. The extra 0.25 put in front of the row's draws is consumed by
        // the switch to two players, which starts a new game.
        p.plateforme.tirages = {0.25f};
        p.jeu.Form_load();
        p.plateforme.tirages = QList<float>{0.25f} + tirages;
        p.jeu.deuxJoueurs_Click();
        // Effects of start-up and of the switch are dropped, so the expected log begins with
        // nouveau's cleared board.
        p.plateforme.effets.clear();
        p.jeu.nouveau();
        for (int i : clics) p.jeu.endroit_Click(static_cast<std::int16_t>(i));
        QCOMPARE(p.plateforme.effets, effacement() + effets);
    }

    void nouvellePartieEnCours() {
        Partie p;
        // 0.25 lets the human start, and the human plays 8, which the computer answers. 0.75 then
        // gives the new game's opening to the computer, which leaves only the centre marked.
        p.plateforme.tirages = {0.25f, 0.75f};
        p.jeu.Form_load();
        p.jeu.endroit_Click(8);
        p.plateforme.effets.clear();
        p.jeu.NouvellePartie_Click();
        QCOMPARE(p.plateforme.effets, effacement() + ouvertureOrdinateur());
        QCOMPARE(nbCasesJouees(p.etat.grille), 1);
        QCOMPARE(p.etat.nbJoueurs, std::int16_t{1});
    }

    // About and a "no" to the quit question leave the game exactly as it was.
    void commandesSansEffetSurLaPartie_data() {
        // reponse is the button the platform returns to the next question box, queued through
        // reponses.
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("quitter");
        QTest::addColumn<QStringList>("effets");
        // The About box carries its own title and the number 0. The quit question carries the
        // number 292.
        QTest::newRow("About") << reponseOk << false
                               << QStringList{QStringLiteral("message %1|A propos de Kestrin|0")
                                                  .arg(QString::fromStdString(texteAPropos()))};
        QTest::newRow("Quitter, no")
            << reponseNon << true
            << QStringList{"message Voulez-vous vraiment quitter|message|292"};
        // A yes adds only the end effect. The checks below still see the game as it was.
        QTest::newRow("Quitter, yes ends the program")
            << reponseOui << true
            << QStringList{"message Voulez-vous vraiment quitter|message|292", "fin"};
    }

    void commandesSansEffetSurLaPartie() {
        QFETCH(int, reponse);
        QFETCH(bool, quitter);
        QFETCH(QStringList, effets);
        Partie p;
        // 0.75 makes the computer open, and the click gives it an answer, so the snapshot holds
        // several marks to compare.
        p.plateforme.tirages = {0.75f};
        p.jeu.Form_load();
        p.jeu.endroit_Click(0);
        const Etat avant = p.etat;
        p.plateforme.effets.clear();
        p.plateforme.reponses = {reponse};
        quitter ? p.jeu.Quitter_Click() : p.jeu.AProposdeKestrin_Click();
        QCOMPARE(p.plateforme.effets, effets);
        QVERIFY(p.etat.grille.marques == avant.grille.marques);
        QCOMPARE(p.etat.joueur, avant.joueur);
        QCOMPARE(p.etat.nbJoueurs, avant.nbJoueurs);
    }

    // Whole, to the space before the colon that French puts there.
    void leTexteAPropos() {
        // KESTRIN_VERSION is pasted by adjacent string-literal concatenation, so the macro must
        // expand to a string literal.
        QCOMPARE(QString::fromStdString(texteAPropos()),
                 QStringLiteral("Kestrin " KESTRIN_VERSION "\n\nLe morpion : un joueur contre "
                                "l'ordinateur, ou deux joueurs à la même souris."));
    }
};

// Runs the test slots without constructing a QApplication. The moc include below is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(KestrinTest)
#include "kestrin_test.moc"
