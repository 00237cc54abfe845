// Times a player's click and the computer's reply in process, offscreen, with the default logos:
// each game is new, built as main() builds it. Prints one line a click, in microseconds: the
// click with the reply, then the same until the window has painted them.
#include <QApplication>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/JeuQt.h"

namespace {

double microsecondes(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Offscreen always: a thousand windows must not flash on the desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int parties = argc > 1 ? std::atoi(argv[1]) : 0;
    if (parties <= 0) {
        std::fprintf(stderr, "usage : temps_clic PARTIES (un nombre de parties, au moins 1)\n");
        return 2;
    }
    if (!QFileInfo(QStringLiteral("Skins")).isDir()) {
        std::fprintf(stderr, "temps_clic : pas de dossier Skins ici ; lancez-le depuis le dépôt\n");
        return 2;
    }

    for (int n = 0; n < parties; ++n) {
        kestrin::JeuQt<> jeu;
        jeu.demarrer();
        QCoreApplication::processEvents();

        // The cells in turn; the computer has played the centre at most, so no game ends here.
        int i = n % 9;
        if (const kestrin::Case c = kestrin::caseDeIndex(i); jeu.etat.grille(c.x, c.y) != 0)
            i = (i + 1) % 9;
        const auto debut = std::chrono::steady_clock::now();
        jeu.kestrin.endroit_Click(static_cast<std::int16_t>(i));
        const auto reponse = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        const auto peint = std::chrono::steady_clock::now();
        std::printf("%.1f %.1f\n", microsecondes(reponse - debut), microsecondes(peint - debut));
    }
    return 0;
}
