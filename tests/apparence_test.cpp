// The windows under the desktop's colour schemes and font sizes, read back from their pixels:
// every text readable on its own background, every line and frame visible, no text cut.
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QtTest>

#include "Attendre.h"
#include "JeuTire.h"
#include "SurLaBoite.h"
#include "platform/BoiteImage.h"
#include "platform/DialogueOptions.h"
#include "platform/Unites.h"
#include "ui/Couleurs.h"

using namespace kestrin;

namespace {

std::uint32_t rgb(QRgb p) { return p & 0xFFFFFFu; }

// A pixel drawn in the text's colour, or near it.
bool estEncre(QRgb pixel, QRgb texte) { return contraste(rgb(pixel), rgb(texte)) < 1.6; }

// The pixel in `zone` that stands out most from `fond`, and how much.
double leMoinsPareil(const QImage& image, const QRect& zone, QRgb fond) {
    double pire = 1.0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            pire = std::max(pire, contraste(rgb(image.pixel(x, y)), rgb(fond)));
    return pire;
}

// The box around the pixels of `zone` drawn in the text's colour (or near it).
QRect encre(const QImage& image, const QRect& zone, QRgb texte) {
    QRect boite;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (estEncre(image.pixel(x, y), texte)) boite |= QRect(x, y, 1, 1);
    return boite;
}

// How many pixels are drawn in the text's colour.
int pixelsDEncre(const QImage& image, QRgb texte) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (estEncre(image.pixel(x, y), texte)) ++n;
    return n;
}

// The ink of a text drawn alone, where nothing can cut it.
QSize encreSeule(const QString& texte, const QFont& police) {
    const QFontMetrics fm(police);
    QImage image(fm.horizontalAdvance(texte) + 40, fm.height() + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter peintre(&image);
        peintre.setFont(police);
        peintre.setPen(Qt::black);
        peintre.drawText(20, 20 + fm.ascent(), texte);
    }
    return encre(image, image.rect(), qRgb(0, 0, 0)).size();
}

// The ink of a widget's text as its window shows it, where a neighbour drawn over it or the
// window's edge would cut it; only in its top `hauteur` rows if given.
QRect encreVue(QWidget* w, int hauteur = -1) {
    QWidget* fenetre = w->window();
    const QRect place(w->mapTo(fenetre, QPoint()),
                      QSize(w->width(), hauteur < 0 ? w->height() : hauteur));
    const QImage vue = fenetre->grab(place.intersected(fenetre->rect())).toImage();
    return encre(vue, vue.rect(), w->palette().color(w->foregroundRole()).rgb());
}

// A whole text shows all its ink in its window, but for a faint antialiased fringe.
void pasCoupe(QWidget* w, const QString& texte, const QString& ou) {
    const QRect vu = encreVue(w);
    const QSize entier = encreSeule(texte, w->font());
    QVERIFY2(vu.width() >= entier.width() - 1 && vu.height() >= entier.height() - 1,
             qPrintable(QStringLiteral("%1: \"%2\" shows %3x%4 of its %5x%6 pixels of ink")
                            .arg(ou, texte)
                            .arg(vu.width())
                            .arg(vu.height())
                            .arg(entier.width())
                            .arg(entier.height())));
}

QPalette schema(QRgb fond, QRgb texte) {
    QPalette p(QColor::fromRgb(fond), QColor::fromRgb(fond));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, QColor::fromRgb(texte));
    return p;
}

// The game shown, the keyboard on the centre cell: a cell shows its focus frame once the
// keyboard has moved there.
void montrerAuClavier(Jeu& jeu) {
    jeu.kestrin.Form_load();
    jeu.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&jeu.fenetre));
    jeu.fenetre.endroit(4)->setFocus(Qt::TabFocusReason);
}

// What the scheme tints, as the player sees it: the game's board and status line with the
// keyboard on the centre cell, then the options' two previews.
void vues(const QPalette& palette, QList<QImage>& images) {
    QApplication::setPalette(palette);
    Jeu jeu;
    montrerAuClavier(jeu);
    images << jeu.fenetre.centralWidget()->grab().toImage();
    dansLeDialogue(jeu, [&images](DialogueOptions* d) {
        for (int joueur : {1, 2}) images << d->apercu(joueur)->grab().toImage();
    });
}

}  // namespace

class ApparenceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_police = QApplication::font(); }
    void cleanup() {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(QApplication::style()->standardPalette());
        QApplication::setFont(m_police);
    }

    void chaqueSchemaSeLit_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("Qt's light default") << QApplication::style()->standardPalette();
        QTest::newRow("Breeze Dark") << schema(0x202326, 0xFCFCFC);
        QTest::newRow("Adwaita dark") << schema(0x353535, 0xEEEEEC);
        QTest::newRow("qt6ct's darker") << schema(0x2F2F2F, 0xD2D2D2);
        QTest::newRow("high contrast") << schema(0xFFFFFF, 0x000000);
        QTest::newRow("inverted high contrast") << schema(0x000000, 0xFFFFFF);
    }
    void chaqueSchemaSeLit() {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        Jeu jeu;
        montrerAuClavier(jeu);
        if (QTest::currentTestFailed()) return;
        QWidget* client = jeu.fenetre.centralWidget();
        const QImage vue = client->grab().toImage();

        const QRgb fenetre = vue.pixel(2, 2);
        QLabel* texte = jeu.fenetre.texte();
        const QRect statut = texte->geometry();
        const QRgb fondStatut = vue.pixel(statut.right() - 3, statut.center().y());
        const QRgb cadreStatut = vue.pixel(statut.left(), statut.center().y());
        const QRgb trait = vue.pixel(100, client->findChild<QWidget*>("Line3")->y());
        const QRect case4 = jeu.fenetre.endroit(4)->geometry();
        const QRgb fondCase = vue.pixel(case4.center());

        const double texteSurStatut = leMoinsPareil(vue, statut.adjusted(2, 2, -2, -2), fondStatut);
        const double focus = leMoinsPareil(
            vue, QRect(case4.left() + 2, case4.top() + 2, case4.width() - 4, 2), fondCase);
        const QString mesures =
            QStringLiteral("status text %1, status frame %2, grid line %3, focus frame %4")
                .arg(texteSurStatut, 0, 'f', 2)
                .arg(contraste(rgb(cadreStatut), rgb(fenetre)), 0, 'f', 2)
                .arg(contraste(rgb(trait), rgb(fenetre)), 0, 'f', 2)
                .arg(focus, 0, 'f', 2);
        qInfo("%s", qPrintable(mesures));
        QVERIFY2(texteSurStatut >= contrasteTexte, qPrintable(mesures));
        QVERIFY2(contraste(rgb(cadreStatut), rgb(fenetre)) >= contrasteTrait, qPrintable(mesures));
        QVERIFY2(contraste(rgb(trait), rgb(fenetre)) >= contrasteTrait, qPrintable(mesures));
        QVERIFY2(focus >= contrasteTrait, qPrintable(mesures));

        // The dialog's frame titles and buttons, and the previews' own tone.
        dansLeDialogue(jeu, [](DialogueOptions* d) {
            const QImage dialogue = d->grab().toImage();
            const QRgb fond = dialogue.pixel(2, 2);
            for (auto* cadre : d->findChildren<QGroupBox*>()) {
                const QRect titre = cadre->geometry().adjusted(0, 0, 0, -cadre->height() + 14);
                const double lisible = leMoinsPareil(dialogue, titre, fond);
                QVERIFY2(lisible >= contrasteTexte, qPrintable(QString::number(lisible)));
            }
            // Below and right of the logo, the preview's own background.
            const QImage apercu = d->apercu(1)->grab().toImage();
            const QRgb marge = apercu.pixel(apercu.width() - 2, apercu.height() - 2);
            QVERIFY2(contraste(rgb(marge), rgb(fond)) > 1.1,
                     qPrintable(QString::number(marge, 16)));
        });
    }

    // The game takes its tones from the window's colours alone: a scheme whose entry fields
    // have a background and a text of their own shows the board, the status line, a cell's focus
    // frame and the previews pixel for pixel as the same scheme with fields like its windows.
    void lesChampsNeTeintentRien_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QColor>("fondDesChamps");
        QTest::addColumn<QColor>("texteDesChamps");
        QTest::newRow("Breeze Dark, its darker fields")
            << schema(0x202326, 0xFCFCFC) << QColor::fromRgb(0x141618u)
            << QColor::fromRgb(0xFCFCFCu);
        QTest::newRow("a dark window, its fields white")
            << schema(0x2A2E32, 0xFCFCFC) << QColor::fromRgb(0xFFFFFFu)
            << QColor::fromRgb(0x000000u);
        QTest::newRow("a light window, its fields dark")
            << schema(0xEFF0F1, 0x232629) << QColor::fromRgb(0x232629u)
            << QColor::fromRgb(0xEFF0F1u);
    }
    void lesChampsNeTeintentRien() {
        QFETCH(QPalette, palette);
        QFETCH(QColor, fondDesChamps);
        QFETCH(QColor, texteDesChamps);
        QList<QImage> pareils, autres;
        vues(palette, pareils);
        palette.setColor(QPalette::Base, fondDesChamps);
        palette.setColor(QPalette::Text, texteDesChamps);
        vues(palette, autres);
        QCOMPARE(autres.size(), pareils.size());
        const char* noms[] = {"the board and the status line", "preview 1", "preview 2"};
        for (qsizetype i = 0; i < pareils.size(); ++i) QVERIFY2(autres[i] == pareils[i], noms[i]);
    }

    void leJeuSuitUnChangementDeSchemaEnCoursDePartie() {
        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.kestrin.endroit_Click(0);
        const Etat avant = jeu.etat;
        const QString texte = jeu.fenetre.texte()->text();
        QWidget* client = jeu.fenetre.centralWidget();
        const QRect statut = jeu.fenetre.texte()->geometry();
        auto fondStatut = [&] {
            return client->grab().toImage().pixel(statut.right() - 3, statut.center().y());
        };
        auto fondCase = [&] {
            return client->grab().toImage().pixel(jeu.fenetre.endroit(8)->geometry().center());
        };
        QCOMPARE(rgb(fondStatut()), couleurMenu);

        // As a desktop switches its scheme: the new palette, then the events it sends.
        auto changer = [](const QPalette& palette) {
            QApplication::setPalette(palette);
            QCoreApplication::processEvents();
        };
        changer(schema(0x202326, 0xFCFCFC));
        QVERIFY2(contraste(rgb(fondStatut()), 0xFCFCFC) >= contrasteTexte,
                 qPrintable(QString::number(fondStatut(), 16)));
        QVERIFY(contraste(rgb(fondCase()), 0xFCFCFC) >= contrasteTrait);
        // The game goes on as it was.
        QVERIFY(jeu.etat.grille.marques == avant.grille.marques);
        QCOMPARE(jeu.etat.joueur, avant.joueur);
        QCOMPARE(jeu.fenetre.texte()->text(), texte);
        QVERIFY(!jeu.fenetre.endroit(0)->image().isNull());

        // And back to the light scheme, exactly as before.
        changer(QApplication::style()->standardPalette());
        QCOMPARE(rgb(fondStatut()), couleurMenu);
        QCOMPARE(rgb(fondCase()), couleurBordActif);
    }

    void aucunTexteCoupe_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<double>("taille");
        for (const QString& style : QStyleFactory::keys())
            for (double taille : {1.0, 1.25, 1.5, 2.0})
                QTest::addRow("%s, text x%.2f", qPrintable(style), taille) << style << taille;
    }
    void aucunTexteCoupe() {
        QFETCH(QString, style);
        QFETCH(double, taille);
        QApplication::setStyle(style);
        QFont police = m_police;
        police.setPointSizeF(police.pointSizeF() * taille);
        QApplication::setFont(police);

        Jeu jeu;
        jeu.kestrin.Form_load();
        jeu.fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&jeu.fenetre));
        pasCoupe(jeu.fenetre.texte(), jeu.fenetre.texte()->text(), QStringLiteral("status line"));
        for (QAction* a : jeu.fenetre.menuBar()->actions())
            QVERIFY2(jeu.fenetre.menuBar()->actionGeometry(a).height() >=
                         QFontMetrics(jeu.fenetre.menuBar()->font()).height(),
                     qPrintable(a->text()));
        if (taille == 1.0 && style == QStringLiteral("Fusion")) {
            // The default keeps the window's size exactly.
            QCOMPARE(jeu.fenetre.centralWidget()->size(), QSize(452, 493));
            QCOMPARE(jeu.fenetre.texte()->geometry(), QRect(8, 472, 433, 17));
        }

        // A message box's text: Qt may wrap it over two lines, but none of its ink is lost.
        surLaBoite(
            [&jeu] { jeu.kestrin.Quitter_Click(); },
            [](QMessageBox* boite) {
                auto* texte = boite->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                QVERIFY(texte);
                QLabel seul(boite->text());
                seul.setFont(texte->font());
                seul.resize(2 * seul.sizeHint());
                const QRgb encre = texte->palette().color(texte->foregroundRole()).rgb();
                const int vue = pixelsDEncre(
                    boite->grab(QRect(texte->mapTo(boite, QPoint()), texte->size())).toImage(),
                    encre);
                const int entiere = pixelsDEncre(seul.grab().toImage(), encre);
                QVERIFY2(vue >= 0.95 * entiere,
                         qPrintable(QStringLiteral("%1 of %2").arg(vue).arg(entiere)));
            });

        dansLeDialogue(jeu, [style, taille](DialogueOptions* d) {
            for (auto* cadre : d->findChildren<QGroupBox*>())
                pasCoupe(cadre, cadre->title(), cadre->objectName());
            for (auto* bouton : d->findChildren<QPushButton*>())
                pasCoupe(bouton, bouton->text(), bouton->objectName());
            // Every column of a frame's title, above its preview, shows as in a frame with room
            // to spare: drawn on the same background, the two have the same fringe.
            for (auto* cadre : d->findChildren<QGroupBox*>()) {
                QGroupBox large(cadre->title());
                large.resize(2 * cadre->width(), cadre->height());
                const int titre = cadre->findChild<BoiteImage*>()->y();
                QCOMPARE(encreVue(cadre, titre).width(), encreVue(&large, titre).width());
            }
            // The previews sit below their titles.
            for (auto* cadre : d->findChildren<QGroupBox*>()) {
                const QImage vue = cadre->grab().toImage();
                const QRect titre = encre(vue, QRect(0, 0, vue.width(), 30),
                                          cadre->palette().color(QPalette::WindowText).rgb());
                QVERIFY(titre.bottom() < cadre->findChild<BoiteImage*>()->y());
            }
            // A button that grows moves those after it: the gaps between them stay as drawn.
            for (std::size_t k = 1; k < boutonsOptions.size(); ++k) {
                const QRect avant = d->bouton(boutonsOptions[k - 1].place.nom)->geometry();
                const QRect apres = d->bouton(boutonsOptions[k].place.nom)->geometry();
                QCOMPARE(apres.left() - avant.right(),
                         enPixels(boutonsOptions[k].place).left() -
                             enPixels(boutonsOptions[k - 1].place).right());
            }
            if (taille == 1.0 && style == QStringLiteral("Fusion"))
                QCOMPARE(d->size(), QSize(401, 421));
        });
    }

private:
    QFont m_police;
};

QTEST_MAIN(ApparenceTest)
#include "apparence_test.moc"
