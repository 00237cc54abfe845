// The game's system colours in the desktop schemes players use, and the contrast they keep.
#include "ui/Couleurs.h"

#include <QtTest>

using namespace kestrin;

namespace {
constexpr CouleurSysteme toutes[] = {CouleurSysteme::bordActif, CouleurSysteme::menu,
                                     CouleurSysteme::barreDefilement};
}

class CouleursTest : public QObject {
    Q_OBJECT

private slots:
    void leContrasteMesureCommeLesLecteurs_data() {
        QTest::addColumn<uint>("a");
        QTest::addColumn<uint>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << 0x000000u << 0xFFFFFFu << 21.0;
        QTest::newRow("the same grey") << 0xF0F0F0u << 0xF0F0F0u << 1.0;
        QTest::newRow("either order") << 0xFFFFFFu << 0x000000u << 21.0;
        QTest::newRow("mid grey on white") << 0x777777u << 0xFFFFFFu << 4.48;
        QTest::newRow("pure red on white") << 0xFF0000u << 0xFFFFFFu << 4.0;
        QTest::newRow("pure blue on black") << 0x0000FFu << 0x000000u << 2.44;
    }
    void leContrasteMesureCommeLesLecteurs() {
        QFETCH(uint, a);
        QFETCH(uint, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(contraste(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(contraste(a, b))));
    }

    // In a light scheme the game keeps the greys it was drawn with; in any other its texts and
    // frames stand out on what it draws.
    void lesTeintesSuiventLeSchema_data() {
        QTest::addColumn<uint>("fond");
        QTest::addColumn<uint>("texte");
        QTest::addColumn<bool>("classique");
        QTest::newRow("Qt's light default") << 0xEFEFEFu << 0x000000u << true;
        QTest::newRow("Breeze") << 0xEFF0F1u << 0x232629u << true;
        QTest::newRow("high contrast") << 0xFFFFFFu << 0x000000u << true;
        QTest::newRow("light, its grey text too pale on 0xF0F0F0")
            << 0xFFFFFFu << 0x767676u << false;
        QTest::newRow("Breeze Dark") << 0x202326u << 0xFCFCFCu << false;
        QTest::newRow("Adwaita dark") << 0x353535u << 0xEEEEECu << false;
        QTest::newRow("inverted high contrast") << 0x000000u << 0xFFFFFFu << false;
        QTest::newRow("dark with a grey text") << 0x2F2F2Fu << 0xB0B0B0u << false;
    }
    void lesTeintesSuiventLeSchema() {
        QFETCH(uint, fond);
        QFETCH(uint, texte);
        QFETCH(bool, classique);
        const Schema schema{fond, texte};
        const std::uint32_t cases = couleurSysteme(CouleurSysteme::bordActif, schema);
        const std::uint32_t menu = couleurSysteme(CouleurSysteme::menu, schema);
        const std::uint32_t apercus = couleurSysteme(CouleurSysteme::barreDefilement, schema);
        if (classique) {
            QCOMPARE(cases, couleurBordActif);
            QCOMPARE(menu, couleurMenu);
            QCOMPARE(apercus, couleurBarreDefilement);
        }
        // The status text on the menu colour, the focus frame on a cell.
        QVERIFY2(contraste(texte, menu) >= contrasteTexte, qPrintable(QString::number(menu, 16)));
        QVERIFY2(contraste(texte, cases) >= contrasteTrait, qPrintable(QString::number(cases, 16)));
        // The scheme's own tones: never the classic light greys on a dark window, and the
        // cells and the previews still stand apart from the window as they do in the light one.
        const bool sombre = contraste(fond, 0x000000) < contraste(fond, 0xFFFFFF);
        for (CouleurSysteme c : toutes) {
            const std::uint32_t teinte = couleurSysteme(c, schema);
            if (sombre)
                QVERIFY2(contraste(teinte, 0x000000) < contraste(teinte, 0xFFFFFF),
                         qPrintable(QString::number(teinte, 16)));
        }
        QVERIFY(contraste(cases, fond) > contraste(apercus, fond));
        QVERIFY(contraste(apercus, fond) > 1.1);
    }
};

QTEST_APPLESS_MAIN(CouleursTest)
#include "couleurs_test.moc"
