// The options dialog against the recording platform: openings, picks and closings in, the
// logos, the previews and the new game out.
#include <QtTest>

#include "FaussePlateforme.h"
#include "ui/Kestrin.h"
#include "ui/frmOptions.h"

using namespace kestrin;

namespace {

// The default logos, taken from the game's std::string constants.
const QString D1 = QString::fromStdString(logoDefautj1);
const QString D2 = QString::fromStdString(logoDefautj2);
// Logo paths as the dialog stores them: ".\Skins\" followed by the file name. V is "Croix
// Verte.jpg" and RC is the upper-case "ROND ROUGE.jpg".
const QString V = QStringLiteral(".\\Skins\\Croix Verte.jpg");
const QString RC = QStringLiteral(".\\Skins\\ROND ROUGE.jpg");

// The effect recorded when player j's preview shows logo; apercu(1, V) gives "image imagej1
// .\Skins\Croix Verte.jpg".
QString apercu(int j, const QString& logo) {
    return QStringLiteral("image imagej%1 %2").arg(j).arg(logo);
}
QStringList apercus(const QString& logo1, const QString& logo2) {
    return {apercu(1, logo1), apercu(2, logo2)};
}
// What opening records: the dialog shown, both previews with the current logos, then both lists
// pointed at .\Skins.
QStringList ouverture(const QString& logo1, const QString& logo2) {
    return QStringList{"montrer options"} + apercus(logo1, logo2) +
           QStringList{"dossier File1 .\\Skins", "dossier File2 .\\Skins"};
}
const QString fermer = QStringLiteral("fermer options");
const QString caseDeFermeture = QStringLiteral("case de fermeture");
const QString refus =
    QStringLiteral("message Les deux joueurs doivent avoir des logos différents|ERREUR |0");

// One game and its options dialog sharing one Etat and one recording platform. etat and plateforme
// are declared first because jeu and options take them when they are built.
struct Partie {
    Etat etat;
    FaussePlateforme plateforme;
    Kestrin jeu{etat, plateforme};
    frmOptions options{etat, plateforme};

    Partie() {
        // The platform reaches the dialog through this pointer. The five files include two names
        // that differ only in letter case.
        plateforme.options = &options;
        plateforme.fichiers = {"Carré Violet.jpg", "Croix BleuFoncé.jpg", "Croix Verte.jpg",
                               "Rond Rouge.jpg", "ROND ROUGE.jpg"};
    }

    // "1=name" picks an entry of the first list ("1=" clicks with none selected), "Défaut",
    // "OK" and "Annuler" press the buttons, "fermer" is the close box.
    void jouer(const QStringList& etapes) {
        // The steps run from pendantOptions while the dialog is open. A step left after closing
        // throws, because that step list is wrong.
        for (const QString& e : etapes) {
            if (!plateforme.optionsOuvertes)
                throw std::logic_error("a step after the dialog closed");
            if (e.startsWith(QLatin1Char('1')) || e.startsWith(QLatin1Char('2'))) {
                // l is 0 for "1=…" and 1 for "2=…".
                const int l = e.at(0).digitValue() - 1;
                // indexOf gives -1 when the name is not in the list; "1=" leaves an empty name, so
                // it selects nothing.
                plateforme.selection[l] = int(plateforme.fichiers.indexOf(e.mid(2)));
                l == 0 ? options.file1_ClicK() : options.file2_ClicK();
            } else if (e == QStringLiteral("Défaut")) {
                options.DefautOptions_Click();
            } else if (e == QStringLiteral("OK")) {
                options.Okoptions_Click();
            } else if (e == QStringLiteral("Annuler")) {
                options.Annuleroptions_Click();
            } else if (e == QStringLiteral("fermer")) {
                // The close box shuts the dialog without any button handler running.
                plateforme.effets << caseDeFermeture;
                plateforme.optionsOuvertes = false;
            }
        }
    }
};

}  // namespace

class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    void sequences_data() {
        QTest::addColumn<QString>("depart1");
        QTest::addColumn<QString>("depart2");
        QTest::addColumn<QStringList>("etapes");
        QTest::addColumn<QString>("logoj1");
        QTest::addColumn<QString>("logoj2");
        QTest::addColumn<QStringList>("effets");

        QTest::newRow("OK at once")
            << D1 << D2 << QStringList{"OK"} << D1 << D2 << ouverture(D1, D2) + QStringList{fermer};
        // The expected previews show that Croix BleuFoncé.jpg is D1, so player 2 briefly shows
        // player 1's logo; Annuler puts both opening logos back.
        QTest::newRow("Annuler after picks")
            << D1 << D2 << QStringList{"1=Croix Verte.jpg", "2=Croix BleuFoncé.jpg", "Annuler"}
            << D1 << D2
            << ouverture(D1, D2) + QStringList{apercu(1, V), apercu(2, D1)} + apercus(D1, D2) +
                   QStringList{fermer};
        QTest::newRow("Annuler after Défaut brings back the opening's logos")
            << V << D2 << QStringList{"Défaut", "Annuler"} << V << D2
            << ouverture(V, D2) + apercus(D1, D2) + apercus(V, D2) + QStringList{fermer};
        // The first pick gives player 1 D2, player 2's own logo, so OK is refused and the dialog
        // stays open for the next pick.
        QTest::newRow("identical logos refused, then a different pick")
            << D1 << D2 << QStringList{"1=Rond Rouge.jpg", "OK", "1=Croix Verte.jpg", "OK"} << V
            << D2 << ouverture(D1, D2) + QStringList{apercu(1, D2), refus, apercu(1, V), fermer};
        // The close box skips the check that OK makes, so both players keep the same logo.
        QTest::newRow("identical logos, then the close box: accepted")
            << D1 << D2 << QStringList{"2=Croix BleuFoncé.jpg", "fermer"} << D1 << D1
            << ouverture(D1, D2) + QStringList{apercu(2, D1), caseDeFermeture};
        QTest::newRow("paths differing in letter case are different logos")
            << D1 << D2 << QStringList{"2=ROND ROUGE.jpg", "1=Rond Rouge.jpg", "OK"} << D2 << RC
            << ouverture(D1, D2) + QStringList{apercu(2, RC), apercu(1, D2), fermer};
        // Picking nothing gives player 1 an empty path and an empty preview.
        QTest::newRow("a click with nothing selected gives the empty path")
            << D1 << D2 << QStringList{"1=", "fermer"} << "" << D2
            << ouverture(D1, D2) + QStringList{apercu(1, ""), caseDeFermeture};
    }

    void sequences() {
        QFETCH(QString, depart1);
        QFETCH(QString, depart2);
        QFETCH(QStringList, etapes);
        QFETCH(QString, logoj1);
        QFETCH(QString, logoj2);
        QFETCH(QStringList, effets);

        Partie p;
        p.plateforme.tirages = {0.25f, 0.25f};
        p.jeu.Form_load();
        // A move is played before the dialog, so the check on the grid shows that closing starts a
        // new, empty game.
        p.jeu.endroit_Click(8);
        p.etat.logoj1 = depart1.toStdString();
        p.etat.logoj2 = depart2.toStdString();
        // Earlier effects are dropped, so only the dialog's effects and the new game's effects are
        // compared.
        p.plateforme.effets.clear();
        // Options_Click calls pendantOptions while the dialog is up. The lambda captures p and
        // etapes by reference, and both outlive the call.
        p.plateforme.pendantOptions = [&] { p.jouer(etapes); };

        p.jeu.Options_Click();

        QCOMPARE(QString::fromStdString(p.etat.logoj1), logoj1);
        QCOMPARE(QString::fromStdString(p.etat.logoj2), logoj2);
        // sauvej1 and sauvej2 keep the logos from the opening, whatever the steps did.
        QCOMPARE(QString::fromStdString(p.etat.sauvej1), depart1);
        QCOMPARE(QString::fromStdString(p.etat.sauvej2), depart2);
        // Every closing is followed by a new game, whose marks take the dialog's logos.
        QStringList nouvellePartie;
        // The new game clears each of the nine squares.
        for (int i = 0; i < 9; ++i) nouvellePartie << QStringLiteral("image endroit%1 ").arg(i);
        nouvellePartie << QStringLiteral("texte| Joueur 1 commence")
                       << QStringLiteral("annonce|Joueur 1 commence.");
        QCOMPARE(p.plateforme.effets, effets + nouvellePartie);
        QCOMPARE(nbCasesJouees(p.etat.grille), 0);

        p.plateforme.effets.clear();
        p.jeu.endroit_Click(0);
        // After the first move on square 0, the first effect draws player 1's logo there and the
        // third draws player 2's reply on square 4.
        QCOMPARE(p.plateforme.effets.at(0), QStringLiteral("image endroit0 ") + logoj1);
        QCOMPARE(p.plateforme.effets.at(2), QStringLiteral("image endroit4 ") + logoj2);
    }
};

QTEST_APPLESS_MAIN(OptionsTest)
#include "options_test.moc"
