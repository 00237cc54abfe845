// The main window offscreen: its layout, its clicks, its message boxes and its pictures.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "model/Etat.h"
#include "platform/BoiteImage.h"
#include "platform/FenetreKestrin.h"
#include "platform/Hasard.h"
#include "platform/JeuQt.h"
#include "platform/PlateformeQt.h"
#include "ui/Kestrin.h"

using namespace kestrin;

namespace {

// The real platform with a known draw, so that the human opens.
class PlateformeTiree : public PlateformeQt {
public:
    using PlateformeQt::PlateformeQt;
    float tirage() override { return 0.25f; }
};

using Jeu = JeuQt<PlateformeTiree>;

// Runs `pendant` on the next modal box, then lets `action` (which opens it) return.
template <typename Action>
void surLaBoite(Action action, std::function<void(QMessageBox*)> pendant) {
    QTimer::singleShot(0, [pendant] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(boite);
        pendant(boite);
    });
    action();
}

QStringList textesDesBoutons(QMessageBox* boite) {
    QStringList textes;
    for (QAbstractButton* b : boite->buttons()) textes << b->text();
    textes.sort();
    return textes;
}

// Each menu entry as "name=caption/shortcut/check mark", in menu order.
QStringList decrire(const QList<QAction*>& actions) {
    QStringList lignes;
    for (QAction* a : actions)
        lignes << QStringLiteral("%1=%2/%3/%4")
                      .arg(a->objectName(), a->text(), a->shortcut().toString())
                      .arg(a->isChecked());
    return lignes;
}

}  // namespace

class FenetreTest : public QObject {
    Q_OBJECT

private slots:
    void placesEtTailles_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QRect>("place");
        QTest::newRow("endroit0, 11 units wider") << "endroit0" << QRect(16, 16, 130, 137);
        QTest::newRow("endroit1") << "endroit1" << QRect(160, 16, 129, 137);
        QTest::newRow("endroit2") << "endroit2" << QRect(304, 16, 129, 137);
        QTest::newRow("endroit3") << "endroit3" << QRect(16, 168, 129, 137);
        QTest::newRow("endroit4") << "endroit4" << QRect(160, 168, 129, 137);
        QTest::newRow("endroit5") << "endroit5" << QRect(304, 168, 129, 137);
        QTest::newRow("endroit6") << "endroit6" << QRect(16, 320, 129, 137);
        QTest::newRow("endroit7") << "endroit7" << QRect(160, 320, 129, 137);
        QTest::newRow("endroit8") << "endroit8" << QRect(304, 320, 129, 137);
        QTest::newRow("texte") << "texte" << QRect(8, 472, 433, 17);
        QTest::newRow("Line1") << "Line1" << QRect(152, 8, 1, 456);
        QTest::newRow("Line2") << "Line2" << QRect(296, 8, 1, 456);
        QTest::newRow("Line3") << "Line3" << QRect(8, 160, 432, 1);
        QTest::newRow("Line4") << "Line4" << QRect(8, 312, 432, 1);
    }

    void placesEtTailles() {
        QFETCH(QString, nom);
        QFETCH(QRect, place);
        FenetreKestrin fenetre;
        auto* controle = fenetre.centralWidget()->findChild<QWidget*>(nom);
        QVERIFY(controle);
        QCOMPARE(controle->geometry(), place);
        QCOMPARE(fenetre.centralWidget()->size(), QSize(452, 493));
    }

    void couleursEtCadres() {
        FenetreKestrin fenetre;
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("Kestrin"));
        QCOMPARE(fenetre.objectName(), QStringLiteral("Kestrin"));
        QCOMPARE(fenetre.endroit(3)->palette().color(QPalette::Window), QColor(0xB4, 0xB4, 0xB4));
        QLabel* texte = fenetre.texte();
        QCOMPARE(texte->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
        QCOMPARE(texte->frameShape(), QFrame::Box);
        QCOMPARE(texte->lineWidth(), 1);
        QVERIFY(texte->alignment() & Qt::AlignLeft);
        QCOMPARE(fenetre.findChild<QFrame*>(QStringLiteral("Line1"))->frameShadow(), QFrame::Plain);
    }

    void unClicSurUneCaseJoue() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Joueur 1 commence"));
        QTest::mouseClick(jeu.fenetre.endroit(2), Qt::LeftButton);
        QCOMPARE(jeu.etat.grille(2, 0), Marque{1});
        QCOMPARE(jeu.fenetre.endroit(2)->image().size(), QSize(129, 137));
        // The computer answered in the centre and gave the turn back.
        QCOMPARE(jeu.etat.grille(1, 1), Marque{2});
        QVERIFY(!jeu.fenetre.endroit(4)->image().isNull());
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Au tour de Joueur 1"));
        // A right click is not a move.
        QTest::mouseClick(jeu.fenetre.endroit(0), Qt::RightButton);
        QCOMPARE(jeu.etat.grille(0, 0), Marque{0});
    }

    void laBoiteDeFinDePartie() {
        Jeu jeu;
        surLaBoite([&] { jeu.plateforme.message("Egalité", "", boutonOk); },
                   [](QMessageBox* boite) {
                       QCOMPARE(boite->windowTitle(), QStringLiteral("Kestrin"));
                       QCOMPARE(boite->text(), QStringLiteral("Egalité"));
                       QCOMPARE(textesDesBoutons(boite), QStringList{"OK"});
                       QCOMPARE(boite->icon(), QMessageBox::NoIcon);
                       boite->buttons().first()->click();
                   });
    }

    void unLogoIllisibleLaisseLaMarque() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.etat.logoj1 = ".\\Skins\\Absent.jpg";
        jeu.kestrin.endroit_Click(6);
        QCOMPARE(jeu.etat.grille(0, 2), Marque{1});
        QVERIFY(jeu.fenetre.endroit(6)->montreSubstitut());
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Au tour de Joueur 1"));
        jeu.plateforme.image(endroit(6), "");
        QVERIFY(!jeu.fenetre.endroit(6)->montreSubstitut());
        QVERIFY(jeu.fenetre.endroit(6)->image().isNull());
    }

    void laBarreDeMenus() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        QCOMPARE(decrire(jeu.fenetre.menuBar()->actions()), (QStringList{"=Fichier//0", "Options=Options//0",
                                     "AProposdeKestrin=A propos de Kestrin//0"}));
        QMenu* fichier = jeu.fenetre.menuBar()->actions().first()->menu();
        QVERIFY(fichier);
        QCOMPARE(fichier->objectName(), QStringLiteral("Fichier"));
        // After start-up only "1 Joueur" is marked, though both are created marked.
        QCOMPARE(decrire(fichier->actions()), (QStringList{"NouvellePartie=Nouvelle Partie/F2/0", "deuxJoueurs=2 Joueurs/F3/0",
                                        "unJoueur=1 Joueur/F4/1", "Quitter=Quitter//0"}));
        FenetreKestrin neuve;
        QVERIFY(neuve.action("deuxJoueurs")->isChecked() && neuve.action("unJoueur")->isChecked());
    }

    void lesTouchesDeFonction() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));

        QTest::keyClick(&jeu.fenetre, Qt::Key_F3);
        QCOMPARE(jeu.etat.nbJoueurs, std::int16_t{2});
        QVERIFY(jeu.fenetre.action("deuxJoueurs")->isChecked());
        QVERIFY(!jeu.fenetre.action("unJoueur")->isChecked());

        jeu.kestrin.endroit_Click(4);
        QTest::keyClick(&jeu.fenetre, Qt::Key_F2);
        QCOMPARE(nbCasesJouees(jeu.etat.grille), 0);
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Joueur 1 commence"));

        QTest::keyClick(&jeu.fenetre, Qt::Key_F4);
        QCOMPARE(jeu.etat.nbJoueurs, std::int16_t{1});
        QVERIFY(!jeu.fenetre.action("deuxJoueurs")->isChecked());
        QVERIFY(jeu.fenetre.action("unJoueur")->isChecked());

        // The menu item for the active count leaves its mark alone, though Qt flips it on a click.
        jeu.fenetre.action("unJoueur")->trigger();
        QVERIFY(jeu.fenetre.action("unJoueur")->isChecked());
    }

    void laFenetreEstFixe() {
        FenetreKestrin fenetre;
        QCOMPARE(fenetre.minimumSize(), fenetre.maximumSize());
        QVERIFY(!(fenetre.windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void montrerSansX11() {
        // Offscreen, Qt offers an X11 interface with no connection behind it.
        FenetreKestrin fenetre;
        fenetre.montrer();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    }

    void laQuestionPourQuitter() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        surLaBoite([&] { jeu.kestrin.Quitter_Click(); },
                   [](QMessageBox* boite) {
                       QCOMPARE(boite->windowTitle(), QStringLiteral("message"));
                       QCOMPARE(boite->text(), QStringLiteral("Voulez-vous vraiment quitter"));
                       QCOMPARE(textesDesBoutons(boite), (QStringList{"Non", "Oui"}));
                       QCOMPARE(boite->icon(), QMessageBox::Question);
                       QCOMPARE(boite->defaultButton()->text(), QStringLiteral("Non"));
                       boite->defaultButton()->click();
                   });
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Joueur 1 commence"));
    }

    void leTirageResteSousUn() {
        QCOMPARE(Hasard::versFlottant(0), 0.0f);
        QVERIFY(Hasard::versFlottant(0xFFFFFFFFu) < 1.0f);
        QCOMPARE(Hasard::versFlottant(0x80000000u), 0.5f);
        Hasard hasard;
        hasard.graine();
        int deux = 0;
        for (int i = 0; i < 10000; ++i) {
            const float r = hasard.tirage();
            QVERIFY(r >= 0.0f && r < 1.0f);
            deux += r >= 0.5f;
        }
        QVERIFY(deux > 4000 && deux < 6000);  // each player opens about half the games
    }
};

QTEST_MAIN(FenetreTest)
#include "fenetre_test.moc"
