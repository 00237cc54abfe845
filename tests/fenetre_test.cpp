// The main window offscreen: its layout, its clicks, its message boxes and its pictures.
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "Attendre.h"
#include "JeuTire.h"
#include "SurLaBoite.h"
#include "platform/BoiteImage.h"
#include "platform/DialogueOptions.h"
#include "platform/Hasard.h"
#include "ui/frmOptions.h"

using namespace kestrin;

namespace {

// Asks Qt's accessibility layer for the widget's interface and returns its Name text, the words a
// screen reader would announce for that widget.
QString nomAccessible(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

// A Skins folder of plain-coloured logos in a throwaway current directory.
class DossierDeLogos {
public:
    // Saves the current directory before anything else, so the destructor can restore it. It fills
    // a Skins folder inside the temporary directory and only then makes that directory current.
    // From then on, the game's paths such as ".\\Skins\\b.jpg" and the "Skins/" paths read by
    // logo() below both resolve inside it. mkpath creates Skins and also a subfolder named d.jpg;
    // leDialogueOptions expects only A.JPG, b.jpg and c.jpg in the list, so a folder with a
    // logo-like name must stay out of it.
    DossierDeLogos() : m_avant(QDir::currentPath()) {
        QDir(m_dossier.path()).mkpath(QStringLiteral("Skins/d.jpg"));
        // Each logo has its own colour, so a test can tell which one a preview or a cell shows:
        // b.jpg green, A.JPG blue in capitals, and c.jpg red.
        logo(QStringLiteral("b.jpg"), Qt::green);
        logo(QStringLiteral("A.JPG"), Qt::blue);
        logo(QStringLiteral("c.jpg"), Qt::red);
        // JPEG data under a .txt name: the logo lists must not offer it, as the expected names in
        // leDialogueOptions show.
        logo(QStringLiteral("notes.txt"), Qt::black);
        QDir::setCurrent(m_dossier.path());
    }
    // The body runs before the members are destroyed, so the old directory is current again before
    // the QTemporaryDir removes its folder.
    ~DossierDeLogos() { QDir::setCurrent(m_avant); }

private:
    // Writes a 40 x 30 picture of one colour as JPEG, whatever the file's extension. JPEG coding
    // can shift colours slightly, so the tests check colour channels against thresholds such as >
    // 200, not exact values. unPetitLogoGardeSaTaille relies on the 40 x 30 size.
    void logo(const QString& nom, Qt::GlobalColor c) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(c);
        image.save(m_dossier.filePath(QStringLiteral("Skins/") + nom), "JPG");
    }
    // Created with the object and removed with it; declared first, so it exists before the
    // constructor body writes into it.
    QTemporaryDir m_dossier;
    // The directory that was current before construction; the destructor makes it current again.
    QString m_avant;
};

// In a list of keys: a click on "Fichier" on the menu bar.
constexpr int clicSurFichier = 0;

// Returns the named descendant's geometry, which is relative to its own parent: imagej1 is placed
// inside its group box, not inside the dialog. A missing control gives an empty QRect, so the
// caller's QCOMPARE fails instead of dereferencing null.
QRect placeDans(QWidget* racine, const char* nom) {
    auto* w = racine->findChild<QWidget*>(QString::fromLatin1(nom));
    return w ? w->geometry() : QRect();
}

// A mouse click on an entry of a logo list, as a player picks.
void cliquer(ListeLogos* liste, const char* nom) {
    // Exact, case-sensitive match on the entry's text; exactly one entry must match.
    const QList<QListWidgetItem*> entrees =
        liste->findItems(QString::fromUtf8(nom), Qt::MatchExactly);
    // On a mismatch QCOMPARE records the failure and returns from this helper only; the calling
    // test goes on.
    QCOMPARE(entrees.size(), 1);
    // Items are painted in the viewport, so the click goes there, at the centre of the entry's
    // rectangle in viewport coordinates.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(entrees.first()).center());
}

// Reads the file relative to the current directory, so a DossierDeLogos must be alive. The result
// is compared against preview pictures decoded from the same file.
QImage logo(const char* nom) { return QImageReader(QStringLiteral("Skins/") + nom).read(); }

// Both players' logo paths, converted from std::string, as one two-entry list so a single QCOMPARE
// checks both.
QStringList logos(const Etat& etat) {
    return {QString::fromStdString(etat.logoj1), QString::fromStdString(etat.logoj2)};
}

QStringList textesDesBoutons(QMessageBox* boite) {
    QStringList textes;
    for (QAbstractButton* b : boite->buttons()) textes << b->text();
    // Sorted so the comparison does not depend on the order in which the style lays out the box's
    // buttons.
    textes.sort();
    return textes;
}

// Each menu entry as "name=caption/shortcut/check mark", in menu order.
QStringList decrire(const QList<QAction*>& actions) {
    // Built in the order of `actions`, so a moved or renamed entry changes the list and the
    // comparison shows where.
    QStringList lignes;
    // The three strings go in one multi-argument arg call, which substitutes them in a single
    // pass, so a '%' in a caption is never read as a placeholder. The check mark follows as 0 or
    // 1. The title action of "Fichier" has no object name, which gives "=Fichier//0".
    for (QAction* a : actions)
        lignes << QStringLiteral("%1=%2/%3/%4")
                      .arg(a->objectName(), a->text(), a->shortcut().toString())
                      .arg(a->isChecked());
    return lignes;
}

}  // namespace

// Each slot builds its own FenetreKestrin or Jeu on the stack, so no state passes from one test to
// the next. Each _data slot feeds rows to the slot of the same name, which reads them with QFETCH.
class FenetreTest : public QObject {
    Q_OBJECT

private slots:
    // Places are relative to the central widget. Cells step 144 pixels across (16, 160, 304) and
    // 152 down (16, 168, 320). The grid lines sit in the gaps: Line1 at x 152, between the first
    // column's right edge at 145 and the second's left edge at 160. Line3 at y 160 lies between
    // 153 and 168.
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

    // A bare FenetreKestrin, with no Form_load, already has its final layout; the central widget
    // is always 452 x 493.
    void placesEtTailles() {
        QFETCH(QString, nom);
        QFETCH(QRect, place);
        FenetreKestrin fenetre;
        auto* controle = fenetre.centralWidget()->findChild<QWidget*>(nom);
        QVERIFY(controle);
        QCOMPARE(controle->geometry(), place);
        QCOMPARE(fenetre.centralWidget()->size(), QSize(452, 493));
    }

    // The cell grey 0xB4 and the status label's 0xF0 grey are checked as exact palette colours.
    // The title and the object name are both "Kestrin".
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

    // Form_load starts the game and sets the opening text, so it must run before any move.
    void unClicSurUneCaseJoue() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Joueur 1 commence"));
        // A real mouse click on the cell widget goes through the same event path a player uses.
        QTest::mouseClick(jeu.fenetre.endroit(2), Qt::LeftButton);
        // grille takes the column, then the row: cell i is grille(i % 3, i / 3), so cell 2 is (2,
        // 0).
        QCOMPARE(jeu.etat.grille(2, 0), Marque{1});
        // The cell's picture is exactly the cell's size, 129 x 137.
        QCOMPARE(jeu.fenetre.endroit(2)->image().size(), QSize(129, 137));
        // The computer answered in the centre and gave the turn back.
        QCOMPARE(jeu.etat.grille(1, 1), Marque{2});
        // The check runs right after the click returns: in one-player mode the computer's reply is
        // already on the board. The centre is its answer to corner 2.
        QVERIFY(!jeu.fenetre.endroit(4)->image().isNull());
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Au tour de Joueur 1"));
        // A right click is not a move.
        QTest::mouseClick(jeu.fenetre.endroit(0), Qt::RightButton);
        // Cell 0 still holds 0, so a right click left no mark.
        QCOMPARE(jeu.etat.grille(0, 0), Marque{0});
    }

    // Given an empty title, the box is titled "Kestrin": the window's name stands in for it.
    void laBoiteDeFinDePartie() {
        Jeu jeu;
        surLaBoite([&] { jeu.plateforme.message("Egalité", "", boutonOk); },
                   [](QMessageBox* boite) {
                       QCOMPARE(boite->windowTitle(), QStringLiteral("Kestrin"));
                       QCOMPARE(boite->text(), QStringLiteral("Egalité"));
                       QCOMPARE(textesDesBoutons(boite), QStringList{"OK"});
                       QCOMPARE(boite->icon(), QMessageBox::NoIcon);
                       // The click closes the box, so that message can return and surLaBoite can
                       // finish.
                       boite->buttons().first()->click();
                   });
    }

    // A logo path that names no file must not block the move or the turn that follows.
    void unLogoIllisibleLaisseLaMarque() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        // The game stores logo paths in this backslash form, relative to the current directory.
        jeu.etat.logoj1 = ".\\Skins\\Absent.jpg";
        jeu.kestrin.endroit_Click(6);
        QCOMPARE(jeu.etat.grille(0, 2), Marque{1});
        // Cell 6 holds the mark but shows a substitute picture, because no logo could be read.
        QVERIFY(jeu.fenetre.endroit(6)->montreSubstitut());
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Au tour de Joueur 1"));
        // An empty path clears the cell: no substitute and no picture.
        jeu.plateforme.image(endroit(6), "");
        QVERIFY(!jeu.fenetre.endroit(6)->montreSubstitut());
        QVERIFY(jeu.fenetre.endroit(6)->image().isNull());
    }

    // Form_load is what leaves only "1 Joueur" checked; a FenetreKestrin built without it has both
    // entries checked, as the end of this test shows.
    void laBarreDeMenus() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        // The bar holds three entries in this order: Fichier, Options and A propos de Kestrin.
        // Only the last two run commands directly.
        QCOMPARE(decrire(jeu.fenetre.menuBar()->actions()),
                 (QStringList{"=Fichier//0", "Options=Options//0",
                              "AProposdeKestrin=A propos de Kestrin//0"}));
        QMenu* fichier = jeu.fenetre.menuBar()->actions().first()->menu();
        QVERIFY(fichier);
        QCOMPARE(fichier->objectName(), QStringLiteral("Fichier"));
        // After start-up only "1 Joueur" is marked, though both are created marked.
        QCOMPARE(decrire(fichier->actions()),
                 (QStringList{"NouvellePartie=Nouvelle Partie/F2/0", "deuxJoueurs=2 Joueurs/F3/0",
                              "unJoueur=1 Joueur/F4/1", "Quitter=Quitter//0"}));
        // Built without Form_load, so its checked marks are still the ones it was created with.
        FenetreKestrin neuve;
        QVERIFY(neuve.action("deuxJoueurs")->isChecked() && neuve.action("unJoueur")->isChecked());
    }

    // The window must be shown and active before the F keys reach the shortcuts.
    void lesTouchesDeFonction() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));

        // F3 switches to two players and moves the check mark from "1 Joueur" to "2 Joueurs".
        QTest::keyClick(&jeu.fenetre, Qt::Key_F3);
        QCOMPARE(jeu.etat.nbJoueurs, std::int16_t{2});
        QVERIFY(jeu.fenetre.action("deuxJoueurs")->isChecked());
        QVERIFY(!jeu.fenetre.action("unJoueur")->isChecked());

        // One mark is placed first, so the zero count after F2 proves that the board was cleared.
        jeu.kestrin.endroit_Click(4);
        QTest::keyClick(&jeu.fenetre, Qt::Key_F2);
        QCOMPARE(nbCasesJouees(jeu.etat.grille), 0);
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Joueur 1 commence"));

        // F4 goes back to one player and moves the mark back.
        QTest::keyClick(&jeu.fenetre, Qt::Key_F4);
        QCOMPARE(jeu.etat.nbJoueurs, std::int16_t{1});
        QVERIFY(!jeu.fenetre.action("deuxJoueurs")->isChecked());
        QVERIFY(jeu.fenetre.action("unJoueur")->isChecked());

        // The menu item for the active count leaves its mark alone, though Qt flips it on a click.
        jeu.fenetre.action("unJoueur")->trigger();
        // On a checkable action, trigger() flips its checked state; the game sets it again, so "1
        // Joueur" stays checked.
        QVERIFY(jeu.fenetre.action("unJoueur")->isChecked());
    }

    // The picture the install ships, bureau/kestrin.png, built into the program.
    void lIconeDesFenetres() {
        // Converted to premultiplied ARGB, and each icon is rendered at the same size and format,
        // so == compares pixels only. The path is relative, so the test must run from a directory
        // that holds bureau/kestrin.png.
        const QImage livree = QImage(QStringLiteral("bureau/kestrin.png"))
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!livree.isNull());
        auto memeImage = [&](const QIcon& icone) {
            // The pixmap is asked for at device pixel ratio 1.0, so its pixels match the file's
            // pixels one to one.
            return icone.pixmap(livree.size(), 1.0).toImage().convertToFormat(livree.format()) ==
                   livree;
        };
        Jeu jeu;
        jeu.kestrin.Form_load();
        QVERIFY(memeImage(jeu.fenetre.windowIcon()));
        bool boiteVue = false, dialogueVu = false;
        // The message box must carry the same icon as the main window.
        surLaBoite([&] { jeu.plateforme.message("Egalité", "", boutonOk); },
                   [&](QMessageBox* boite) {
                       boiteVue = memeImage(boite->windowIcon());
                       boite->buttons().first()->click();
                   });
        // Queued before Options_Click opens the modal dialog. The timer fires inside that dialog's
        // event loop, where the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<DialogueOptions*>(QApplication::activeModalWidget());
            QVERIFY(d);
            dialogueVu = memeImage(d->windowIcon());
            // Closing the dialog lets Options_Click return, so the two flags can be checked.
            d->close();
        });
        jeu.kestrin.Options_Click();
        QVERIFY(boiteVue);
        QVERIFY(dialogueVu);
    }

    // Both windows open centred on the screen when they fit, and otherwise keep their top-left
    // corner, where the title bar and the menu bar are, on the screen's free part. The offscreen
    // screen, 800 x 800 pixels, holds them at scale 1 and neither at 2 (400 x 400).
    void lesFenetresRestentSurLEcran() {
        // Checks a window's outer frame against the screen. Its top-left corner must lie on the
        // available area, below any panel. The window must be centred when it fits, and pinned to
        // the available left or top edge when it does not.
        auto verifier = [](QWidget* w) {
            const QRect ecran = w->screen()->geometry(), libre = w->screen()->availableGeometry();
            const QRect place = w->frameGeometry();
            QVERIFY2(place.top() >= libre.top() && place.left() >= libre.left(),
                     qPrintable(QStringLiteral("%1 at %2, %3 on a screen of %4 x %5")
                                    .arg(w->objectName())
                                    .arg(place.left())
                                    .arg(place.top())
                                    .arg(ecran.width())
                                    .arg(ecran.height())));
            // Its size is known before it shows, its frame's only after: centred to within that.
            const QSize cadre = place.size() - w->size();
            // At scale 2 the screen is 400 pixels wide and the 452-pixel-wide window does not fit,
            // so the else branch expects its left edge at the available area's left edge.
            if (place.width() <= ecran.width())
                QVERIFY(qAbs(place.center().x() - ecran.center().x()) <= cadre.width() + 1);
            else
                QCOMPARE(place.left(), libre.left());
            if (place.height() <= ecran.height())
                QVERIFY(qAbs(place.center().y() - ecran.center().y()) <= cadre.height() + 1);
            else
                QCOMPARE(place.top(), libre.top());
        };
        Jeu jeu;
        jeu.kestrin.Form_load();
        verifier(&jeu.fenetre);
        bool vu = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<DialogueOptions*>(QApplication::activeModalWidget());
            QVERIFY(d);
            // The guard closes the dialog on every way out of the lambda, including the early
            // return of a failing QVERIFY, so Options_Click always returns.
            const auto fin = qScopeGuard([d] { d->close(); });
            verifier(d);
            // True only if the lambda ran and nothing had failed, so the QVERIFY after
            // Options_Click also catches a timer that never fired.
            vu = !QTest::currentTestFailed();
        });
        jeu.kestrin.Options_Click();
        QVERIFY(vu);
    }

    void laFenetreEstFixe() {
        FenetreKestrin fenetre;
        // Equal minimum and maximum sizes leave the window no way to resize.
        QCOMPARE(fenetre.minimumSize(), fenetre.maximumSize());
        // A fixed-size window should offer no maximise button either.
        QVERIFY(!(fenetre.windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void montrerSansX11() {
        // Offscreen, Qt offers an X11 interface with no connection behind it.
        FenetreKestrin fenetre;
        // montrer, not show(), is the game's own way of opening the window; it must expose the
        // window even with no X11 connection.
        fenetre.montrer();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    }

    void laQuestionPourQuitter_data() {
        QTest::addColumn<bool>("echap");  // Escape pressed, else the default button clicked
        // Both rows must leave the game running, and "Non" is the default button.
        QTest::newRow("the default button, \"Non\"") << false;
        QTest::newRow("Escape answers \"Non\"") << true;
    }

    void laQuestionPourQuitter() {
        QFETCH(bool, echap);
        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jeu.fenetre));
        // Quitter_Click asks before leaving. Its box is titled "message", unlike the game's other
        // boxes, which carry "Kestrin".
        surLaBoite([&] { jeu.kestrin.Quitter_Click(); },
                   [echap](QMessageBox* boite) {
                       QCOMPARE(boite->windowTitle(), QStringLiteral("message"));
                       QCOMPARE(boite->text(), QStringLiteral("Voulez-vous vraiment quitter"));
                       QCOMPARE(textesDesBoutons(boite), (QStringList{"Non", "Oui"}));
                       QCOMPARE(boite->icon(), QMessageBox::Question);
                       QCOMPARE(boite->defaultButton()->text(), QStringLiteral("Non"));
                       if (echap)
                           QTest::keyClick(boite, Qt::Key_Escape);
                       else
                           boite->defaultButton()->click();
                   });
        // Answering "Non" leaves the window open and the game untouched, with its opening text.
        QVERIFY2(jeu.fenetre.isVisible(), "the quit question answered \"Non\" ended the game");
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Joueur 1 commence"));
    }

    // Return or Enter presses the button that has the focus, the default one or not: in the quit
    // question and in the options dialog, which has no default button.
    void entreeAppuieLeBoutonDuFocus_data() {
        QTest::addColumn<bool>("options");  // the options dialog, else the quit question
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<int>("touche");
        QTest::addColumn<Qt::KeyboardModifiers>("modificateurs");
        // Keypad Enter arrives with KeypadModifier, as a keyboard sends it; Return has no
        // modifier.
        const Qt::KeyboardModifiers aucun{}, pave{Qt::KeypadModifier};
        QTest::newRow("quit question, Return on Oui")
            << false << "Oui" << int(Qt::Key_Return) << aucun;
        QTest::newRow("quit question, keypad Enter on Oui")
            << false << "Oui" << int(Qt::Key_Enter) << pave;
        QTest::newRow("quit question, Return on Non")
            << false << "Non" << int(Qt::Key_Return) << aucun;
        // The options dialog has no default button, so Return must press whichever button has the
        // focus.
        QTest::newRow("options, Return on Défaut")
            << true << "Défaut" << int(Qt::Key_Return) << aucun;
        QTest::newRow("options, keypad Enter on Annuler")
            << true << "Annuler" << int(Qt::Key_Enter) << pave;
        QTest::newRow("options, keypad Enter on OK") << true << "OK" << int(Qt::Key_Enter) << pave;
    }

    void entreeAppuieLeBoutonDuFocus() {
        QFETCH(bool, options);
        QFETCH(QString, bouton);
        QFETCH(int, touche);
        QFETCH(Qt::KeyboardModifiers, modificateurs);
        Jeu jeu;
        // demarrer, unlike Form_load alone, is followed by a wait for the window to become active
        // before keys are sent.
        jeu.demarrer();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
        QStringList appuyes;
        // Receives the open box or dialog. It records every button's clicks, puts the focus on the
        // named button as the keyboard would, and sends the key to the focused widget.
        const auto appuyer = [&](QWidget* fenetre) {
            // The key must reach the dialog, so the test first requires it to be the active
            // window.
            ATTENDRE_COMPARE(QApplication::activeWindow(), fenetre);
            QPushButton* cible = nullptr;
            for (QPushButton* b : fenetre->findChildren<QPushButton*>()) {
                // Every button is connected, not only the target: the final comparison then proves
                // that exactly one button, the focused one, was pressed, and not also a default
                // one.
                connect(b, &QPushButton::clicked, [&appuyes, b] { appuyes << b->text(); });
                if (b->text() == bouton) cible = b;
            }
            QVERIFY(cible);
            cible->setFocus(Qt::TabFocusReason);
            // The key goes to whatever widget holds the focus, as the window system would send it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche), modificateurs);
        };
        if (options) {
            dansLeDialogue(jeu, appuyer);
        } else {
            int reponse = -1;
            surLaBoite(
                [&] {
                    // With questionOuiNon, message returns reponseOui or reponseNon, whichever
                    // button closed the box.
                    reponse = jeu.plateforme.message("Voulez-vous vraiment quitter", "message",
                                                     questionOuiNon);
                },
                appuyer);
            QCOMPARE(reponse, bouton == QStringLiteral("Oui") ? reponseOui : reponseNon);
        }
        // Exactly one press, and on the focused button.
        QCOMPARE(appuyes, QStringList{bouton});
    }

    void leDialogueOptions() {
        // Built before the Jeu and so destroyed after it: the Skins folder stays current for the
        // whole game.
        DossierDeLogos dossier;
        Jeu jeu;
        jeu.kestrin.Form_load();
        // A mark is placed first, so the empty board after the dialog closes proves a new game
        // followed.
        jeu.kestrin.endroit_Click(0);
        bool vu = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<DialogueOptions*>(QApplication::activeModalWidget());
            QVERIFY(d);
            vu = true;
            // The dialog is closed only if still visible, since a check may already have closed
            // it.
            const auto fin = qScopeGuard([d] {
                if (d->isVisible()) d->close();
            });
            QCOMPARE(d->objectName(), QStringLiteral("frmOptions"));
            QCOMPARE(d->windowTitle(), QStringLiteral("Options"));
            // The dialog size and control places are fixed and exact. imagej1 and imagej2 are
            // placed inside their own group boxes, which is why both sit at (16, 24).
            QCOMPARE(d->size(), QSize(401, 421));
            QCOMPARE(placeDans(d, "Cadrej1"), QRect(24, 16, 169, 177));
            QCOMPARE(placeDans(d, "Cadrej2"), QRect(208, 16, 169, 177));
            QCOMPARE(placeDans(d, "imagej1"), QRect(16, 24, 137, 137));
            QCOMPARE(placeDans(d, "imagej2"), QRect(16, 24, 137, 137));
            QCOMPARE(placeDans(d, "File1"), QRect(24, 200, 169, 162));
            QCOMPARE(placeDans(d, "File2"), QRect(208, 200, 169, 162));
            QCOMPARE(placeDans(d, "Okoptions"), QRect(32, 376, 97, 33));
            QCOMPARE(placeDans(d, "Annuleroptions"), QRect(152, 376, 97, 33));
            QCOMPARE(placeDans(d, "DefautOptions"), QRect(264, 376, 97, 33));
            QStringList legendes;
            for (const char* cadre : {"Cadrej1", "Cadrej2"})
                legendes << QStringLiteral("%1=%2").arg(
                    cadre, d->findChild<QGroupBox*>(QString::fromLatin1(cadre))->title());
            for (const char* bouton : {"Okoptions", "Annuleroptions", "DefautOptions"})
                legendes << QStringLiteral("%1=%2").arg(bouton, d->bouton(bouton)->text());
            const QStringList legendesDuJeu = {
                "Cadrej1=Logo Joueur 1", "Cadrej2=Logo Joueur 2 ou Ordinateur", "Okoptions=OK",
                "Annuleroptions=Annuler", "DefautOptions=Défaut"};
            QCOMPARE(legendes, legendesDuJeu);
            // The screen reader tells the lists apart by their frames' titles.
            QCOMPARE(nomAccessible(d->liste(1)), QStringLiteral("Logo Joueur 1"));
            QCOMPARE(nomAccessible(d->liste(2)), QStringLiteral("Logo Joueur 2 ou Ordinateur"));
            // No button is default or auto-default, so Return in the list does not close the
            // dialog, as checked below.
            for (QPushButton* b : d->findChildren<QPushButton*>())
                QVERIFY(!b->isDefault() && !b->autoDefault());
            QCOMPARE(d->apercu(1)->palette().color(QPalette::Window), QColor(0xC8, 0xC8, 0xC8));

            // The "*.jpg" files whatever their case, sorted without regard to case; none selected.
            ListeLogos* liste = d->liste(1);
            QStringList noms;
            for (int i = 0; i < liste->count(); ++i) noms << liste->item(i)->text();
            // Only A.JPG, b.jpg and c.jpg are listed: A.JPG before b.jpg shows the sort ignores
            // case. notes.txt and the d.jpg folder are left out.
            QCOMPARE(noms, (QStringList{"A.JPG", "b.jpg", "c.jpg"}));
            // Neither list starts with a selection, even though each player already has a logo.
            QVERIFY(liste->selectedItems().isEmpty() && d->liste(2)->selectedItems().isEmpty());

            // A click shows the pick in the preview at once; an arrow key moves it like a click.
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                              liste->visualItemRect(liste->item(1)).center());
            QCOMPARE(jeu.etat.logoj1, std::string(".\\Skins\\b.jpg"));
            QVERIFY(qGreen(d->apercu(1)->image().pixel(5, 5)) > 200);
            // Down from b.jpg makes c.jpg current, and the pick follows the current entry just as
            // a click does.
            QTest::keyClick(liste, Qt::Key_Down);
            QCOMPARE(jeu.etat.logoj1, std::string(".\\Skins\\c.jpg"));
            QVERIFY(qRed(d->apercu(1)->image().pixel(5, 5)) > 200);

            // Neither Escape nor Enter closes the dialog.
            QTest::keyClick(d, Qt::Key_Escape);
            QTest::keyClick(liste, Qt::Key_Return);
            QVERIFY(d->isVisible());
        });  // and then the close box
        // The timer's guard closes the dialog through close(), as a click on the close box would.
        jeu.kestrin.Options_Click();
        QVERIFY(vu);
        QVERIFY(!QApplication::activeModalWidget());
        // Once closed, the dialog is gone from the window's children.
        QVERIFY(!jeu.fenetre.findChild<DialogueOptions*>());
        // The close box kept the pick, and a new game followed.
        QCOMPARE(jeu.etat.logoj1, std::string(".\\Skins\\c.jpg"));
        // Closing the dialog also cleared the board placed earlier and showed the opening text.
        QCOMPARE(nbCasesJouees(jeu.etat.grille), 0);
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Joueur 1 commence"));
    }

    // A click that hits no entry once a logo is picked: the player's logo must not become the
    // empty path, or their marks would be invisible.
    void unClicSurAucuneEntreeGardeLeChoix() {
        DossierDeLogos dossier;
        Jeu jeu;
        jeu.kestrin.Form_load();
        const std::string vert = ".\\Skins\\b.jpg";
        // Green b.jpg is picked, then four actions that hit no entry, or that try to deselect one,
        // must leave the choice intact.
        dansLeDialogue(jeu, [&](DialogueOptions* d) {
            QVERIFY(QTest::qWaitForWindowActive(d));
            // Opened, with the focus in a list: no entry looks picked, none is current.
            ListeLogos* liste = d->liste(1);
            // On opening, the focus goes to the first list.
            QCOMPARE(QApplication::focusWidget(), liste);
            for (ListeLogos* l : {liste, d->liste(2)}) {
                QVERIFY(l->selectedItems().isEmpty());
                QVERIFY(!l->currentIndex().isValid());
            }

            const QPoint entree = liste->visualItemRect(liste->item(1)).center();
            // Same x as the entry, 4 pixels above the viewport's bottom: below the three entries,
            // where itemAt finds nothing.
            const QPoint vide(entree.x(), liste->viewport()->height() - 4);
            QVERIFY(!liste->itemAt(vide));
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, entree);
            QCOMPARE(jeu.etat.logoj1, vert);
            // Checks the stored path, the single selected entry and the green preview together
            // after each action.
            const auto choixIntact = [&] {
                QCOMPARE(jeu.etat.logoj1, vert);
                QCOMPARE(liste->selectedItems(), QList<QListWidgetItem*>{liste->item(1)});
                QVERIFY(!d->apercu(1)->image().isNull());
                QVERIFY(qGreen(d->apercu(1)->image().pixel(5, 5)) > 200);
            };
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, vide);
            choixIntact();
            // A Control-click on the selected entry would clear the selection in a plain list; the
            // choice must survive it.
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::ControlModifier, entree);
            choixIntact();
            // Control+Space toggles the current entry's selection in Qt lists; the choice must
            // survive that too.
            QTest::keyClick(liste, Qt::Key_Space, Qt::ControlModifier);
            choixIntact();
            // In the other list, a click on its blank part before any pick raises nothing.
            QTest::mouseClick(d->liste(2)->viewport(), Qt::LeftButton, {}, vide);
            QCOMPARE(jeu.etat.logoj2, logoDefautj2);
            QVERIFY(!d->apercu(2)->image().isNull());

            // OK closes the dialog, so dansLeDialogue returns.
            d->bouton("Okoptions")->click();
        });
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(jeu.etat.logoj1, vert);
        // The next mark uses the kept logo, and cell 0 shows green.
        jeu.kestrin.endroit_Click(0);
        QVERIFY(!jeu.fenetre.endroit(0)->image().isNull());
        QVERIFY(qGreen(jeu.fenetre.endroit(0)->image().pixel(5, 5)) > 200);
    }

    void annulerRemetLesLogosDeLOuverture() {
        DossierDeLogos dossier;
        Jeu jeu;
        jeu.kestrin.Form_load();
        // Non-default logos are set before opening; "Annuler" must restore exactly these paths.
        jeu.etat.logoj1 = ".\\Skins\\c.jpg";
        jeu.etat.logoj2 = ".\\Skins\\A.JPG";
        bool ferme = false;
        dansLeDialogue(jeu, [&](DialogueOptions* d) {
            cliquer(d->liste(1), "b.jpg");
            cliquer(d->liste(2), "c.jpg");
            // Picks take effect in the game's state at once, before the dialog closes.
            QCOMPARE(logos(jeu.etat), (QStringList{".\\Skins\\b.jpg", ".\\Skins\\c.jpg"}));
            QTest::mouseClick(d->bouton("Annuleroptions"), Qt::LeftButton);
            // Read right after the click, while the dialog object is still there to check its
            // previews.
            ferme = !d->isVisible();
            // The previews show the logos of the opening again before the dialog goes.
            QVERIFY2(
                d->apercu(1)->image() == logo("c.jpg") && d->apercu(2)->image() == logo("A.JPG"),
                "after \"Annuler\" the previews do not show the logos of the opening");
        });
        QVERIFY2(ferme, "\"Annuler\" did not close the dialog");
        QCOMPARE(logos(jeu.etat), (QStringList{".\\Skins\\c.jpg", ".\\Skins\\A.JPG"}));
    }

    // "Défaut" leaves the list's selection as it was: a click on it is still a pick.
    void unClicSurLEntreeDejaChoisie() {
        DossierDeLogos dossier;
        Jeu jeu;
        jeu.kestrin.Form_load();
        dansLeDialogue(jeu, [&](DialogueOptions* d) {
            cliquer(d->liste(1), "b.jpg");
            QTest::mouseClick(d->bouton("DefautOptions"), Qt::LeftButton);
            // "Défaut" sets the default logo without clearing the list's selection.
            QCOMPARE(logos(jeu.etat).first(), QString::fromStdString(logoDefautj1));
            QVERIFY(d->liste(1)->item(1)->isSelected());
            // Clicking the entry that is already selected changes no selection, yet the logo and
            // the preview must follow the click.
            cliquer(d->liste(1), "b.jpg");
            QCOMPARE(QString::fromStdString(jeu.etat.logoj1), QStringLiteral(".\\Skins\\b.jpg"));
            QVERIFY2(d->apercu(1)->image() == logo("b.jpg"),
                     "the entry clicked again is not shown in the preview");
        });
        QCOMPARE(QString::fromStdString(jeu.etat.logoj1), QStringLiteral(".\\Skins\\b.jpg"));
    }

    void lesNomsAccessibles() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        // Each cell's name gives its place and its content: "libre", "Joueur 1", "Joueur 2" or
        // "ordinateur".
        QCOMPARE(nomAccessible(jeu.fenetre.endroit(0)),
                 QStringLiteral("Case en haut à gauche, libre"));
        QCOMPARE(nomAccessible(jeu.fenetre.endroit(4)), QStringLiteral("Case au centre, libre"));
        jeu.kestrin.endroit_Click(0);
        QCOMPARE(nomAccessible(jeu.fenetre.endroit(0)),
                 QStringLiteral("Case en haut à gauche, Joueur 1"));
        QCOMPARE(nomAccessible(jeu.fenetre.endroit(4)),
                 QStringLiteral("Case au centre, ordinateur"));
        QCOMPARE(nomAccessible(jeu.fenetre.endroit(8)),
                 QStringLiteral("Case en bas à droite, libre"));
        // The status label's accessible name is its visible text.
        QCOMPARE(nomAccessible(jeu.fenetre.texte()), QStringLiteral(" Au tour de Joueur 1"));

        // Switching to two players clears the board, so cell 0 is free again.
        jeu.kestrin.deuxJoueurs_Click();
        QCOMPARE(nomAccessible(jeu.fenetre.endroit(0)),
                 QStringLiteral("Case en haut à gauche, libre"));
        // With two players the turns alternate, so cell 1 gets Joueur 1 and cell 5 gets Joueur 2.
        jeu.kestrin.endroit_Click(1);
        jeu.kestrin.endroit_Click(5);
        QCOMPARE(nomAccessible(jeu.fenetre.endroit(1)),
                 QStringLiteral("Case en haut au milieu, Joueur 1"));
        QCOMPARE(nomAccessible(jeu.fenetre.endroit(5)),
                 QStringLiteral("Case au milieu à droite, Joueur 2"));
    }

    void unePartieAuClavier() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
        // Starting from the label proves that Tab reaches cell 0 from outside the board.
        jeu.fenetre.texte()->setFocus();  // wherever the focus was, Tab brings it to the cells
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), jeu.fenetre.endroit(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), jeu.fenetre.endroit(1));
        // Cell 1 is on the top row, so Up stays there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // the edge of the board
        QCOMPARE(QApplication::focusWidget(), jeu.fenetre.endroit(1));

        auto touches = [](std::initializer_list<Qt::Key> liste) {
            for (Qt::Key k : liste) QTest::keyClick(QApplication::focusWidget(), k);
        };
        // The computer's reply to cell 1 is cell 6, the first of three equal scores.
        touches({Qt::Key_Space});  // the human in 1, the computer in 6
        QCOMPARE(jeu.etat.grille(1, 0), Marque{1});
        QCOMPARE(jeu.etat.grille(0, 2), Marque{2});
        // The human now holds 1 and 2, so the computer blocks row 0 at cell 0.
        touches({Qt::Key_Right, Qt::Key_Return});  // the human in 2, the computer in 0
        QCOMPARE(jeu.etat.grille(2, 0), Marque{1});
        QCOMPARE(jeu.etat.grille(0, 0), Marque{2});
        // From cell 2, Down twice reaches 8, then Left reaches 7.
        touches({Qt::Key_Down, Qt::Key_Down, Qt::Key_Left});
        QCOMPARE(QApplication::focusWidget(), jeu.fenetre.endroit(7));
        QString annonce;
        // The computer, holding 0 and 6, completes column 0 at cell 3. The box is clicked so the
        // game can go on.
        surLaBoite([&] { touches({Qt::Key_Space}); },  // the human in 7, the computer wins in 3
                   [&](QMessageBox* boite) {
                       annonce = boite->text();
                       boite->buttons().first()->click();
                   });
        QCOMPARE(annonce, QStringLiteral("L'ordinateur a gagné"));
        // The keyboard plays on from the cell it was on.
        ATTENDRE_COMPARE(QApplication::activeWindow(), &jeu.fenetre);
        // The board resets to a new game while the focus stays on cell 7.
        QCOMPARE(QApplication::focusWidget(), jeu.fenetre.endroit(7));
        QCOMPARE(nbCasesJouees(jeu.etat.grille), 0);
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Joueur 1 commence"));
    }

    void uneToucheJoueLaCase_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<Qt::KeyboardModifiers>("modificateurs");
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers{};
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers{};
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers{Qt::KeypadModifier};
    }

    void uneToucheJoueLaCase() {
        QFETCH(int, touche);
        QFETCH(Qt::KeyboardModifiers, modificateurs);
        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
        // TabFocusReason gives focus as if by the keyboard.
        jeu.fenetre.endroit(5)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(jeu.fenetre.endroit(5), Qt::Key(touche), modificateurs);
        // Cell 5 is grille(2, 1).
        QVERIFY2(jeu.etat.grille(2, 1) == 1,
                 qPrintable(QStringLiteral("%1 on the focused cell did not play it")
                                .arg(QString::fromUtf8(QTest::currentDataTag()))));
        // The computer has already replied, so the turn is the human's again.
        QCOMPARE(jeu.fenetre.texte()->text(), QStringLiteral(" Au tour de Joueur 1"));
    }

    // The focus frame shows once the keyboard has moved the focus, not when the window opens:
    // an arrow, Tab and Shift+Tab alike.
    void leCadreDeFocus_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<Qt::KeyboardModifiers>("modificateurs");
        QTest::addColumn<int>("arrivee");
        QTest::newRow("Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers{} << 1;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers{} << 3;
        // As X11 sends it.
        QTest::newRow("Shift+Tab")
            << int(Qt::Key_Backtab) << Qt::KeyboardModifiers{Qt::ShiftModifier} << 1;
    }

    void leCadreDeFocus() {
        QFETCH(int, touche);
        QFETCH(Qt::KeyboardModifiers, modificateurs);
        QFETCH(int, arrivee);
        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
        // Looks down the column 3 pixels from the left edge at scale 1 (scaled with the grab's
        // width) for any pixel darker than grey 60, taken as the focus frame's line.
        auto cadreVisible = [&](int i) {
            const QImage vue = jeu.fenetre.endroit(i)->grab().toImage();
            for (int y = 0; y < vue.height(); ++y)
                if (qGray(vue.pixel(3 * vue.width() / 129, y)) < 60) return true;
            return false;
        };
        // ActiveWindowFocusReason is the reason a window gives when it opens, and it must not show
        // the frame.
        jeu.fenetre.endroit(2)->setFocus(Qt::ActiveWindowFocusReason);
        QVERIFY(!cadreVisible(2));
        // Left from cell 2 reaches 1. Tab reaches 3, since the tab order follows the cell index.
        // Backtab goes back to 1.
        QTest::keyClick(jeu.fenetre.endroit(2), Qt::Key(touche), modificateurs);
        QVERIFY(jeu.fenetre.endroit(arrivee)->hasFocus());
        QVERIFY(cadreVisible(arrivee));
        // The frame leaves the cell that lost the focus.
        QVERIFY(!cadreVisible(2));
    }

    // From every cell each arrow moves the focus one cell, and at the board's edge it stays.
    void lesFlechesDeChaqueCase_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<QList<int>>("arrivees");  // from cell 0, 1, ... 8
        // Each list maps a start cell to where the focus must arrive. Edge cells map to
        // themselves, such as 0 and 3 for Left, so no arrow wraps around.
        QTest::newRow("Left") << int(Qt::Key_Left) << QList<int>{0, 0, 1, 3, 3, 4, 6, 6, 7};
        QTest::newRow("Right") << int(Qt::Key_Right) << QList<int>{1, 2, 2, 4, 5, 5, 7, 8, 8};
        QTest::newRow("Up") << int(Qt::Key_Up) << QList<int>{0, 1, 2, 0, 1, 2, 3, 4, 5};
        QTest::newRow("Down") << int(Qt::Key_Down) << QList<int>{3, 4, 5, 6, 7, 8, 6, 7, 8};
    }

    void lesFlechesDeChaqueCase() {
        QFETCH(int, touche);
        QFETCH(QList<int>, arrivees);
        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
        for (int i = 0; i < 9; ++i) {
            // Each start cell gets the focus by TabFocusReason, as if by the keyboard.
            jeu.fenetre.endroit(i)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
            QVERIFY2(QApplication::focusWidget() == jeu.fenetre.endroit(arrivees[i]),
                     qPrintable(QStringLiteral("from cell %1 the focus went to %2, not endroit%3")
                                    .arg(i)
                                    .arg(QApplication::focusWidget()->objectName())
                                    .arg(arrivees[i])));
        }
        // Arrows only move the focus; no cell was played.
        QCOMPARE(nbCasesJouees(jeu.etat.grille), 0);
    }

    // As with any button, a press on a cell plays only when released on that cell.
    void unClicLacheAilleurs_data() {
        QTest::addColumn<QPoint>("lacher");  // in cell 4, pressed at its centre
        QTest::addColumn<bool>("joue");
        // Points are in cell 4's coordinates, which is 129 x 137; (120, 130) is still inside it.
        QTest::newRow("released on the cell") << QPoint(120, 130) << true;
        // 169 lies past cell 5's left edge, which is 144 pixels to the right in cell 4's
        // coordinates.
        QTest::newRow("released on the next cell") << QPoint(129 + 40, 68) << false;
        // 136 is x 296 in the central widget, exactly where Line2 sits.
        QTest::newRow("released on the grid line") << QPoint(129 + 7, 68) << false;
        QTest::newRow("released below the board") << QPoint(64, 137 + 200) << false;
    }

    void unClicLacheAilleurs() {
        QFETCH(QPoint, lacher);
        QFETCH(bool, joue);
        Jeu jeu;
        jeu.kestrin.Form_load();
        // Two players, so no computer reply; the text tells whether cell 4 was played.
        jeu.kestrin.deuxJoueurs_Click();
        jeu.fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jeu.fenetre));
        // Pressed at about the cell's centre; only the release point varies.
        QTest::mousePress(jeu.fenetre.endroit(4), Qt::LeftButton, {}, QPoint(64, 68));
        QTest::mouseRelease(jeu.fenetre.endroit(4), Qt::LeftButton, {}, lacher);
        QCOMPARE(nbCasesJouees(jeu.etat.grille), joue ? 1 : 0);
        QCOMPARE(jeu.etat.grille(1, 1), joue ? Marque{1} : Marque{0});
        QCOMPARE(jeu.fenetre.texte()->text(), joue ? QStringLiteral(" Au tour de Joueur 2")
                                                   : QStringLiteral(" Joueur 1 commence"));
    }

    // Run again with QT_SCALE_FACTOR=2: places stay in device-independent pixels, and a logo
    // keeps one picture pixel to one of them, so it fills its cell as at scale 1.
    void unLogoGardeSaTailleDansSaCase() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        // The computer's reply fills cell 4, the cell checked below.
        jeu.kestrin.endroit_Click(0);
        jeu.fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jeu.fenetre));
        // The scale is read from QT_SCALE_FACTOR, or 1 when that variable is unset.
        const qreal echelle = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                  ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                  : 1.0;
        QCOMPARE(jeu.fenetre.devicePixelRatio(), echelle);
        const QImage vue = jeu.fenetre.endroit(4)->grab().toImage();
        // A grab is in device pixels, so its size is the cell's 129 x 137 times the scale.
        QCOMPARE(vue.size(), QSize(129, 137) * echelle);
        // The logo's white ground reaches the cell's far corner: no grey of the cell shows.
        QVERIFY(qGray(vue.pixel(vue.width() - 2, vue.height() - 2)) > 230);
        QCOMPARE(jeu.fenetre.centralWidget()->size(), QSize(452, 493));
    }

    // A logo smaller than its cell is drawn at its own size from the cell's top-left corner, the
    // cell's grey all around, at any screen scale.
    void unPetitLogoGardeSaTaille() {
        DossierDeLogos dossier;
        Jeu jeu;
        jeu.kestrin.Form_load();
        // b.jpg is 40 x 30, much smaller than the 129 x 137 cell.
        jeu.etat.logoj1 = ".\\Skins\\b.jpg";  // 40 x 30, green
        jeu.kestrin.endroit_Click(8);
        jeu.fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jeu.fenetre));
        const QImage vue = jeu.fenetre.endroit(8)->grab().toImage();
        // Points are in logical pixels and are multiplied by the grab's pixel ratio to read device
        // pixels.
        const auto couleur = [&](QPoint p) { return vue.pixel(p * vue.devicePixelRatio()); };
        const auto ou = [](QPoint p) { return QStringLiteral("at %1, %2").arg(p.x()).arg(p.y()); };
        // Points 2 pixels inside each corner of the 40 x 30 logo, away from the JPEG's edges.
        for (QPoint logo : {QPoint(2, 2), QPoint(37, 2), QPoint(2, 27), QPoint(37, 27)})
            QVERIFY2(qGreen(couleur(logo)) > 200 && qRed(couleur(logo)) < 80, qPrintable(ou(logo)));
        // Just right of the logo, just below it, the centre and the far corner all show the exact
        // cell grey 0xB4.
        for (QPoint fond : {QPoint(43, 2), QPoint(2, 33), QPoint(64, 68), QPoint(126, 134)})
            QVERIFY2(couleur(fond) == qRgb(0xB4, 0xB4, 0xB4), qPrintable(ou(fond)));
    }

    // F10 and Alt+F open "Fichier", whose captions and names stay as they are.
    void leMenuAuClavier_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        // Both keys must open the same "Fichier" menu.
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier);
        QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier);
    }

    void leMenuAuClavier() {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        Jeu jeu;
        jeu.demarrer();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
        QMenu* fichier = jeu.fenetre.menuBar()->actions().first()->menu();
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(touche),
                        static_cast<Qt::KeyboardModifiers>(modificateurs));
        // The menu is open once it becomes the active popup.
        ATTENDRE_COMPARE(QApplication::activePopupWidget(), fichier);
        QCOMPARE(fichier->title(), QStringLiteral("Fichier"));
        QCOMPARE(QAccessible::queryAccessibleInterface(jeu.fenetre.menuBar())
                     ->child(0)
                     ->text(QAccessible::Name),
                 QStringLiteral("Fichier"));
        // Escape closes the menu, and no popup remains.
        QTest::keyClick(fichier, Qt::Key_Escape);
        ATTENDRE_VERIFY(!QApplication::activePopupWidget());
    }

    // From "Fichier" opened with F10, or with a click, the arrows reach the commands on the bar
    // itself: Return, Enter or Space runs the one lit, and Escape gives the focus back to the cell
    // it left; no key plays a cell.
    void lesCommandesDeLaBarreAuClavier_data() {
        QTest::addColumn<QList<int>>("touches");
        QTest::addColumn<QString>("ouverte");
        QTest::newRow("F10 Right Return: Options")
            << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Return} << QStringLiteral("Options");
        QTest::newRow("F10 Right Right Return: A propos")
            << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}
            << QStringLiteral("A propos de Kestrin");
        QTest::newRow("F10 Right Enter: Options")
            << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Enter} << QStringLiteral("Options");
        // Left from Fichier, the first entry, wraps around to the last one, A propos.
        QTest::newRow("F10 Left Space: A propos")
            << QList<int>{Qt::Key_F10, Qt::Key_Left, Qt::Key_Space}
            << QStringLiteral("A propos de Kestrin");
        QTest::newRow("F10 Right Right Left Return: Options")
            << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return}
            << QStringLiteral("Options");
        QTest::newRow("F10 Right Escape")
            << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Escape} << QString();
        QTest::newRow("F10 Right Right Escape")
            << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Escape} << QString();
        // Escape in a menu leaves its title lit on the bar, and a second one leaves the bar.
        QTest::newRow("F10 Right Left Escape Escape: through Fichier")
            << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Left, Qt::Key_Escape, Qt::Key_Escape}
            << QString();
        // After Escape, Fichier's title stays lit on the bar, so Right moves on to Options.
        QTest::newRow("F10 Escape Right Return: from the lit title")
            << QList<int>{Qt::Key_F10, Qt::Key_Escape, Qt::Key_Right, Qt::Key_Return}
            << QStringLiteral("Options");
        QTest::newRow("click, Right Return: Options")
            << QList<int>{clicSurFichier, Qt::Key_Right, Qt::Key_Return}
            << QStringLiteral("Options");
        QTest::newRow("click, Left Escape")
            << QList<int>{clicSurFichier, Qt::Key_Left, Qt::Key_Escape} << QString();
    }

    void lesCommandesDeLaBarreAuClavier() {
        QFETCH(QList<int>, touches);
        QFETCH(QString, ouverte);
        Jeu jeu;
        jeu.demarrer();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
        // The focus moves to cell 1 first, so the check at the end proves it returns to the cell
        // it left and not to cell 0.
        QTest::keyClick(jeu.fenetre.endroit(0), Qt::Key_Right);
        QMenuBar* barre = jeu.fenetre.menuBar();
        // Keys go to the open menu, else to the focused widget, as the window system sends them.
        auto taper = [barre](int touche) {
            // 0 marks the mouse click; no key in these lists has that value.
            if (touche == clicSurFichier) {
                QTest::mouseClick(barre, Qt::LeftButton, {},
                                  barre->actionGeometry(barre->actions().first()).center());
                return;
            }
            QWidget* cible = QApplication::activePopupWidget();
            QTest::keyClick(cible ? cible : QApplication::focusWidget(),
                            static_cast<Qt::Key>(touche));
        };
        QString vue;
        // If a command opened a modal window, this records its title and closes it. vue stays
        // empty when nothing modal is open as the timer fires.
        QTimer::singleShot(0, &jeu.fenetre, [&vue] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                vue = w->windowTitle();
                w->close();
            }
        });
        for (int touche : touches) {
            taper(touche);
            // Between two keys, an open menu is "Fichier" and the bar lights it.
            if (QWidget* menu = QApplication::activePopupWidget())
                QCOMPARE(barre->activeAction()->menu(), menu);
        }
        QCOMPARE(vue, ouverte);
        QVERIFY(!QApplication::activePopupWidget());
        // At the end nothing is lit on the bar.
        QCOMPARE(barre->activeAction(), nullptr);
        ATTENDRE_COMPARE(QApplication::activeWindow(), &jeu.fenetre);
        QCOMPARE(QApplication::focusWidget(), jeu.fenetre.endroit(1));
        // Every cell is still 0, read as grille(i % 3, i / 3): no key played a cell.
        for (int i = 0; i < 9; ++i) QCOMPARE(jeu.etat.grille(i % 3, i / 3), Marque{0});
        // The board answers the keyboard again.
        QTest::keyClick(jeu.fenetre.endroit(1), Qt::Key_Space);
        QCOMPARE(jeu.etat.grille(1, 0), Marque{1});
    }

    // At start-up the focus is on the top-left cell; Space there, before any Tab, shows the
    // focus frame on the cell it plays, and the next Tab goes on from there.
    void laPremiereTouche() {
        Jeu jeu;
        jeu.demarrer();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
        // Start-up puts the focus on cell 0.
        QCOMPARE(QApplication::focusWidget(), jeu.fenetre.endroit(0));
        auto cadreVisible = [&](int i) {
            const QImage vue = jeu.fenetre.endroit(i)->grab().toImage();
            for (int y = 0; y < vue.height(); ++y)
                if (qGray(vue.pixel(3 * vue.width() / 129, y)) < 60) return true;
            return false;
        };
        // No frame yet, since no key has been pressed.
        QVERIFY(!cadreVisible(0));
        // Space both plays cell 0 and shows the frame there.
        QTest::keyClick(jeu.fenetre.endroit(0), Qt::Key_Space);
        QCOMPARE(jeu.etat.grille(0, 0), Marque{1});
        QVERIFY(cadreVisible(0));
        QTest::keyClick(jeu.fenetre.endroit(0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), jeu.fenetre.endroit(1));
    }

    // After the About box and the quit question answered "Non", the main window is active and
    // the focus is on the cell it was on.
    void leFocusRevientApresUneBoite_data() {
        QTest::addColumn<bool>("quitter");
        QTest::newRow("A propos de Kestrin") << false;
        QTest::newRow("Quitter, Non") << true;
    }

    void leFocusRevientApresUneBoite() {
        QFETCH(bool, quitter);
        Jeu jeu;
        jeu.demarrer();
        QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
        // Moves the focus to cell 1, so the return check cannot pass by chance on cell 0.
        QTest::keyClick(jeu.fenetre.endroit(0), Qt::Key_Right);
        surLaBoite(
            [&] { quitter ? jeu.kestrin.Quitter_Click() : jeu.kestrin.AProposdeKestrin_Click(); },
            [](QMessageBox* boite) { boite->defaultButton()->click(); });
        ATTENDRE_COMPARE(QApplication::activeWindow(), &jeu.fenetre);
        QCOMPARE(QApplication::focusWidget(), jeu.fenetre.endroit(1));
    }

    void leTirageResteSousUn() {
        // The three fixed points pin the map: 0 gives 0, the top value stays below 1, and
        // 0x80000000 (2^31) gives exactly one half.
        QCOMPARE(Hasard::versFlottant(0), 0.0f);
        QVERIFY(Hasard::versFlottant(0xFFFFFFFFu) < 1.0f);
        QCOMPARE(Hasard::versFlottant(0x80000000u), 0.5f);
        Hasard hasard;
        // Seeded first, before any draw.
        hasard.graine();
        int deux = 0;
        for (int i = 0; i < 10000; ++i) {
            const float r = hasard.tirage();
            QVERIFY(r >= 0.0f && r < 1.0f);
            // Counts the draws in the upper half; 10000 draws must split between 4000 and 6000
            // either way.
            deux += r >= 0.5f;
        }
        QVERIFY(deux > 4000 && deux < 6000);  // each player opens about half the games
    }

    // Start-up seeds the draw from the clock: two runs draw different openers.
    void chaqueLancementTireAneuf() {
        QList<float> tirages[2];
        // Two separate games, each seeded by Form_load, draw 32 values each, and the two sequences
        // must differ.
        for (QList<float>& t : tirages) {
            JeuQt<> jeu;
            jeu.kestrin.Form_load();
            for (int i = 0; i < 32; ++i) t << jeu.plateforme.tirage();
        }
        QVERIFY2(tirages[0] != tirages[1],
                 "two runs drew the same sequence: the draw is not seeded");
    }
};

// QTEST_MAIN builds the QApplication that the widgets, timers, focus and accessibility checks here
// need.
QTEST_MAIN(FenetreTest)
#include "fenetre_test.moc"
