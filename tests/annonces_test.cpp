// What a screen reader hears of the game: the sentences that moves, replies, openings and ends of
// game send, caught on the accessibility bus as the screen reader gets them. Qt sends
// accessibility events only while a screen-reader bus is there, so this test runs under Xvfb with
// a private bus.
#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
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

// What the screen reader is to be told of `phrase`, said over a box that shows `boite` or not.
// Qt 6.8 sends an announcement, which Orca 48 speaks as it comes and which carries the box's text:
// Orca 48 cuts short its own reading of a box. Before 6.8, a notification shown again, named by
// its sentence: Orca 43 speaks it each time, and reads a box's text itself.
QString attendu(const QString& phrase, const QString& boite = {}) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return boite.isEmpty() ? phrase : QStringLiteral("boite ") + boite + ". " + phrase;
#else
    return (boite.isEmpty() ? QString() : QStringLiteral("boite ")) + "notification " + phrase;
#endif
}

QStringList attendus(const QStringList& phrases) {
    QStringList liste;
    for (const QString& p : phrases) liste << attendu(p);
    return liste;
}

}  // namespace

// A screen reader's ear on the accessibility bus: it asks the registry for the events Orca takes
// (which Qt then sends) and keeps, in order, each announcement's text and the name of each
// notification shown, marked "boite" when it comes from a message box, and an announcement marked
// "hors fenêtre" when an ordinary widget sends it: Orca 48 drops such an announcement when another
// event came just before it.
class Oreille : public QObject {
    Q_OBJECT

public:
    QStringList entendu;
    bool aEntenduUnWidget = false;

    bool brancher() {
        const QDBusMessage adresse =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        if (adresse.type() != QDBusMessage::ReplyMessage) return false;
        QDBusConnection bus = QDBusConnection::connectToBus(adresse.arguments().value(0).toString(),
                                                            QStringLiteral("oreille"));
        const QString objet = QStringLiteral("org.a11y.atspi.Event.Object");
        if (!bus.connect({}, {}, objet, "Announcement", this, SLOT(annonce(QDBusMessage))) ||
            !bus.connect({}, {}, objet, "StateChanged", this, SLOT(etat(QDBusMessage))))
            return false;
        for (const char* evenement : {"Object:Announcement", "Object:StateChanged:Showing"}) {
            const QDBusMessage reponse =
                bus.call(QDBusMessage::createMethodCall("org.a11y.atspi.Registry",
                                                        "/org/a11y/atspi/registry",
                                                        "org.a11y.atspi.Registry", "RegisterEvent")
                         << QString::fromLatin1(evenement) << QStringList() << QString());
            if (reponse.type() != QDBusMessage::ReplyMessage) return false;
        }
        return true;
    }

private slots:
    void annonce(const QDBusMessage& m) {
        QWidget* w = widget(m);
        entendu << marque(m) + (w && w->isWindow() ? QString() : QStringLiteral("hors fenêtre ")) +
                       m.arguments().value(3).value<QDBusVariant>().variant().toString();
    }

    void etat(const QDBusMessage& m) {
        if (m.arguments().value(0).toString() != QLatin1String("showing") ||
            m.arguments().value(1).toInt() != 1)
            return;
        aEntenduUnWidget = true;
        QAccessibleInterface* i = source(m);
        if (i && i->role() == QAccessible::Notification)
            entendu << marque(m) + "notification " + i->text(QAccessible::Name);
    }

private:
    // The object behind the event, in this very process: Qt names an object on the bus by its
    // accessibility id, the last part of the path.
    static QAccessibleInterface* source(const QDBusMessage& m) {
        return QAccessible::accessibleInterface(m.path().section('/', -1).toUInt());
    }

    static QWidget* widget(const QDBusMessage& m) {
        QAccessibleInterface* i = source(m);
        return i ? qobject_cast<QWidget*>(i->object()) : nullptr;
    }

    static QString marque(const QDBusMessage& m) {
        QWidget* w = widget(m);
        return w && qobject_cast<QMessageBox*>(w->window()) ? QStringLiteral("boite ") : QString();
    }
};

class AnnoncesTest : public QObject {
    Q_OBJECT

    Oreille m_oreille;
    QStringList& entendu = m_oreille.entendu;

    // The game started and shown, its window active, its first sentence said.
    void demarrer(Jeu& jeu) {
        entendu.clear();
        jeu.demarrer();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
        ATTENDRE_COMPARE(entendu.size(), 1);
    }

private slots:
    void initTestCase() {
        // Qt turns its bridge on once it has reached the bus, a moment after start.
        QWidget temoin;
        temoin.show();
        QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
        QVERIFY(m_oreille.brancher());
        // Qt learns from the registry that someone listens, a moment later: a widget shown
        // again is heard once it has.
        QVERIFY(QTest::qWaitFor(
            [&] {
                temoin.hide();
                temoin.show();
                return m_oreille.aEntenduUnWidget;
            },
            10000));
    }

    // Moves, replies and openings, as the screen reader hears them: one sentence a move, said
    // once the turn is settled.
    void lesAnnonces_data() {
        QTest::addColumn<float>("tirage");  // the draw of the game after start-up
        QTest::addColumn<int>("joueurs");
        QTest::addColumn<QList<int>>("clics");
        QTest::addColumn<QStringList>("phrases");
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
        QFETCH(QStringList, phrases);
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
        QCOMPARE(entendu, attendus(phrases));
        // Nothing of it is seen.
        QVERIFY(jeu.fenetre.annonce()->size().isEmpty());
    }

    // The move that ends a game is said over its box, which would cut short a sentence said
    // before it; the next game's opening once the board is active again.
    void laFinDePartieSEntend_data() {
        QTest::addColumn<int>("joueurs");
        QTest::addColumn<QList<int>>("clics");
        QTest::addColumn<QString>("resultat");
        QTest::addColumn<QString>("fin");
        QTest::newRow("one player: the human wins")
            << 1 << QList<int>{0, 5, 2, 8} << QStringLiteral("Joueur 1 a gagné")
            << QStringLiteral("Joueur 1 en bas à droite.");
        QTest::newRow("one player: the computer wins")
            << 1 << QList<int>{1, 2, 7} << QStringLiteral("L'ordinateur a gagné")
            << QStringLiteral("Joueur 1 en bas au milieu. L'ordinateur joue au milieu à gauche.");
        QTest::newRow("one player: a draw")
            << 1 << QList<int>{4, 8, 6, 1, 5} << QStringLiteral("Egalité")
            << QStringLiteral("Joueur 1 au milieu à droite.");
        QTest::newRow("two players: player 2 wins")
            << 2 << QList<int>{3, 0, 4, 1, 7, 2} << QStringLiteral("Joueur 2 a gagné")
            << QStringLiteral("Joueur 2 en haut à droite.");
    }

    void laFinDePartieSEntend() {
        QFETCH(int, joueurs);
        QFETCH(QList<int>, clics);
        QFETCH(QString, resultat);
        QFETCH(QString, fin);
        Jeu jeu;
        demarrer(jeu);
        if (joueurs == 2) jeu.kestrin.deuxJoueurs_Click();
        const int dernier = clics.takeLast();
        for (int i : clics) QTest::mouseClick(jeu.fenetre.endroit(i), Qt::LeftButton);
        ATTENDRE_VERIFY(!entendu.last().endsWith(QLatin1String("commence.")));
        const QString dessus = attendu(fin, resultat);
        QStringList pendant;
        surLaBoite([&] { QTest::mouseClick(jeu.fenetre.endroit(dernier), Qt::LeftButton); },
                   [&](QMessageBox* boite) {
                       QCOMPARE(boite->text(), resultat);
                       ATTENDRE_COMPARE(entendu.last(), dessus);
                       pendant = entendu;
                       boite->buttons().first()->click();
                   });
        QVERIFY2(pendant.count(dessus) == 1, "said once, over the box");
        QVERIFY(!entendu.contains(attendu(fin)));
        ATTENDRE_COMPARE(entendu.last(), attendu(QStringLiteral("Joueur 1 commence.")));
        QCOMPARE(entendu.size(), pendant.size() + 1);
    }

    // A box that no move ended says nothing over its text, not even the sentence said last.
    void uneBoiteSansCoupNeDitRien_data() {
        QTest::addColumn<bool>("quitter");
        QTest::newRow("about") << false;
        QTest::newRow("quit question, answered no") << true;
    }

    void uneBoiteSansCoupNeDitRien() {
        QFETCH(bool, quitter);
        Jeu jeu;
        demarrer(jeu);
        QTest::mouseClick(jeu.fenetre.endroit(0), Qt::LeftButton);
        ATTENDRE_COMPARE(entendu.size(), 2);
        const QString temoin = QStringLiteral("Témoin.");
        surLaBoite(
            [&] { quitter ? jeu.kestrin.Quitter_Click() : jeu.kestrin.AProposdeKestrin_Click(); },
            [&](QMessageBox* boite) {
                QVERIFY(QTest::qWaitForWindowActive(boite));
                // Said last over the box: anything the box said comes before it.
                (new Annonce(boite))->dire(Annonce::surUneBoite(boite->text(), temoin));
                ATTENDRE_VERIFY(entendu.last().endsWith(temoin));
                QCOMPARE(entendu.mid(2), QStringList{attendu(temoin, boite->text())});
                boite->done(0);
            });
    }

    // A sentence said while another window is active waits for the game's window to be active
    // again: said at once, the screen reader would cut it short for the activation.
    void unePhraseAttendLaFenetreActive() {
        Jeu jeu;
        demarrer(jeu);
        QWidget autre;
        autre.show();
        autre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&autre));
        jeu.kestrin.NouvellePartie_Click();
        // Said by the active window after the game's sentence: once it is heard, the game's has
        // been held back.
        const QString temoin = QStringLiteral("Témoin.");
        (new Annonce(&autre))->dire(temoin);
        ATTENDRE_COMPARE(entendu.size(), 2);
        QCOMPARE(entendu.last(), attendu(temoin));
        jeu.fenetre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
        ATTENDRE_COMPARE(entendu.size(), 3);
        QCOMPARE(entendu.last(), attendu(QStringLiteral("Joueur 1 commence.")));
    }
};

QTEST_MAIN(AnnoncesTest)
#include "annonces_test.moc"
