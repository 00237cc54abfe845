// What a screen reader hears of the game: the notifications that moves, replies, openings and
// ends of game show, caught by a recording update handler. Qt sends accessibility events only
// while a screen-reader bus is there, so this test runs under Xvfb with a private bus.
#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "Attendre.h"
#include "JeuTire.h"
#include "SurLaBoite.h"
#include "platform/Annonce.h"
#include "platform/BoiteImage.h"

using namespace kestrin;

namespace {

// What a screen reader is told: each notification shown, with its sentence, marked "boite" when
// it is shown in a message box.
QStringList entendu;

void ecouter(QAccessibleEvent* evenement) {
    if (evenement->type() != QAccessible::ObjectShow) return;
    QAccessibleInterface* i = evenement->accessibleInterface();
    if (!i || i->role() != QAccessible::Notification) return;
    auto* w = qobject_cast<QWidget*>(evenement->object());
    entendu << (w && qobject_cast<QMessageBox*>(w->window()) ? QStringLiteral("boite ")
                                                             : QString()) +
                   i->text(QAccessible::Name);
}

// Listens for as long as it lives, in place of the platform's screen-reader bridge.
class Ecoute {
public:
    Ecoute() : m_avant(QAccessible::installUpdateHandler(ecouter)) { entendu.clear(); }
    ~Ecoute() { QAccessible::installUpdateHandler(m_avant); }

private:
    QAccessible::UpdateHandler m_avant;
};

// The game started and shown, its window active, its first sentence said.
void demarrer(Jeu& jeu) {
    jeu.demarrer();
    QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
    ATTENDRE_COMPARE(entendu.size(), 1);
}

}  // namespace

class AnnoncesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Qt turns its bridge on once it has reached the bus, a moment after start.
        QWidget temoin;
        temoin.show();
        QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    }

    // Moves, replies and openings, as the screen reader hears them: one sentence a move, said
    // once the turn is settled.
    void lesAnnonces_data() {
        QTest::addColumn<float>("tirage");  // the draw of the game after start-up
        QTest::addColumn<int>("joueurs");
        QTest::addColumn<QList<int>>("clics");
        QTest::addColumn<QStringList>("attendu");
        const QString commence1 = QStringLiteral("Joueur 1 commence.");
        QTest::newRow("one player: the human opens, the computer replies")
            << 0.25f << 1 << QList<int>{0, 5}
            << QStringList{commence1, commence1,
                           "Joueur 1 en haut à gauche. L'ordinateur joue au centre. "
                           "Au tour de Joueur 1.",
                           "Joueur 1 au milieu à droite. L'ordinateur joue en bas à gauche. "
                           "Au tour de Joueur 1."};
        QTest::newRow("one player: the computer opens in the centre")
            << 0.75f << 1 << QList<int>{0}
            << QStringList{commence1,
                           "L'ordinateur commence. L'ordinateur joue au centre. "
                           "Au tour de Joueur 1.",
                           "Joueur 1 en haut à gauche. L'ordinateur joue en bas à gauche. "
                           "Au tour de Joueur 1."};
        QTest::newRow("two players: player 2 opens, the turns alternate")
            << 0.75f << 2 << QList<int>{4, 8}
            << QStringList{commence1, "Joueur 2 commence.",
                           "Joueur 2 au centre. Au tour de Joueur 1.",
                           "Joueur 1 en bas à droite. Au tour de Joueur 2."};
    }

    void lesAnnonces() {
        QFETCH(float, tirage);
        QFETCH(int, joueurs);
        QFETCH(QList<int>, clics);
        QFETCH(QStringList, attendu);
        Ecoute ecoute;
        Jeu jeu;
        demarrer(jeu);
        jeu.plateforme.prochainTirage = tirage;
        joueurs == 2 ? jeu.kestrin.deuxJoueurs_Click() : jeu.kestrin.NouvellePartie_Click();
        ATTENDRE_COMPARE(entendu.size(), 2);
        for (int i : clics) {
            const qsizetype avant = entendu.size();
            QTest::mouseClick(jeu.fenetre.endroit(i), Qt::LeftButton);
            ATTENDRE_COMPARE(entendu.size(), avant + 1);
        }
        QCOMPARE(entendu, attendu);
        // Nothing of it is seen.
        QVERIFY(jeu.fenetre.annonce()->size().isEmpty());
    }

    // The move that ends a game is said over its box, which would cut short a sentence said
    // before it; the next game's opening once the board is active again.
    void laFinDePartieSEntend_data() {
        QTest::addColumn<int>("joueurs");
        QTest::addColumn<QList<int>>("clics");
        QTest::addColumn<QString>("fin");
        QTest::newRow("one player: the human wins")
            << 1 << QList<int>{0, 5, 2, 8} << QStringLiteral("Joueur 1 en bas à droite.");
        QTest::newRow("one player: the computer wins")
            << 1 << QList<int>{1, 2, 7}
            << QStringLiteral("Joueur 1 en bas au milieu. L'ordinateur joue au milieu à gauche.");
        QTest::newRow("two players: player 2 wins")
            << 2 << QList<int>{3, 0, 4, 1, 7, 2} << QStringLiteral("Joueur 2 en haut à droite.");
    }

    void laFinDePartieSEntend() {
        QFETCH(int, joueurs);
        QFETCH(QList<int>, clics);
        QFETCH(QString, fin);
        Ecoute ecoute;
        Jeu jeu;
        demarrer(jeu);
        if (joueurs == 2) jeu.kestrin.deuxJoueurs_Click();
        const int dernier = clics.takeLast();
        for (int i : clics) QTest::mouseClick(jeu.fenetre.endroit(i), Qt::LeftButton);
        ATTENDRE_VERIFY(!entendu.last().endsWith(QLatin1String("commence.")));
        QStringList pendant;
        surLaBoite([&] { QTest::mouseClick(jeu.fenetre.endroit(dernier), Qt::LeftButton); },
                   [&](QMessageBox* boite) {
                       ATTENDRE_COMPARE(entendu.last(), QStringLiteral("boite ") + fin);
                       pendant = entendu;
                       boite->buttons().first()->click();
                   });
        QVERIFY2(pendant.count(QStringLiteral("boite ") + fin) == 1, "said once, over the box");
        QVERIFY(!entendu.contains(fin));
        ATTENDRE_COMPARE(entendu.last(), QStringLiteral("Joueur 1 commence."));
        QCOMPARE(entendu.size(), pendant.size() + 1);
    }
};

QTEST_MAIN(AnnoncesTest)
#include "annonces_test.moc"
