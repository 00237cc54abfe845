// Timings of the logos: the default one, phone photos (baseline JPEG) and pictures from the web
// (progressive JPEG), each the first time it is shown in a cell (decoded) and the second time
// (from memory), with the peak memory of a game that shows it; then the file list of a folder of
// 5,000 logos. Run from the repository (docs/performance.md).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "PhotoJpeg.h"
#include "model/Etat.h"
#include "platform/BoiteImage.h"
#include "platform/ChargementImage.h"
#include "platform/FenetreKestrin.h"
#include "platform/ListeFichiers.h"
#include "platform/PlateformeQt.h"

using namespace kestrin;

namespace {

// The processor time of this thread, in milliseconds: on a machine shared with other work it
// tells what the game itself spends, where the clock also counts the others' turns.
double tempsDeCalcul() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The median of `fois` runs of `action`, in milliseconds of processor time; `avant` runs before
// each, untimed.
double mediane(
    int fois, const std::function<void()>& action, const std::function<void()>& avant = [] {}) {
    std::vector<double> durees;
    for (int i = 0; i < fois; ++i) {
        avant();
        const double debut = tempsDeCalcul();
        action();
        durees.push_back(tempsDeCalcul() - debut);
    }
    std::nth_element(durees.begin(), durees.begin() + fois / 2, durees.end());
    return durees[static_cast<std::size_t>(fois / 2)];
}

// In a process of its own, so that its peak memory is the logo's: the default logo shown first, as
// in every game, then `chemin` in a cell, the first time and the second time. The first time is
// timed again after each change of the file's modification time: a file the game has not seen.
int montrerUnLogo(int argc, char* argv[]) {
    QApplication application(argc, argv);
    FenetreKestrin fenetre;
    PlateformeQt plateforme(fenetre);
    BoiteImage* cellule = fenetre.endroit(1);
    const std::string chemin = argv[2];
    const auto montrer = [&](const std::string& logo) {
        plateforme.image(endroit(1), logo);
        cellule->grab();
    };
    montrer(logoDefautj1);
    if (!chargerImage(chemin, cellule->size()).erreur.isEmpty()) return 1;
    long seconde = 1'000'000'000;
    const double premiere = mediane(
        7, [&] { montrer(chemin); },
        [&] {
            const timespec temps[2] = {{0, UTIME_OMIT}, {++seconde, 0}};
            ::utimensat(AT_FDCWD, chemin.c_str(), temps, 0);
        });
    montrer(chemin);
    const double deuxieme = mediane(50, [&] { montrer(chemin); });
    std::printf("%.3f %.3f\n", premiere, deuxieme);
    return 0;
}

struct Mesure {
    double premiere = 0, deuxieme = 0;  // ms
    double pic = 0;                     // MiB, the process's peak resident memory
};

// Runs this program on one logo and reads its figures back.
bool mesurer(const QString& chemin, Mesure& mesure) {
    int tube[2];
    if (::pipe(tube) != 0) return false;
    const QByteArray logo = QFile::encodeName(chemin);
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::dup2(tube[1], STDOUT_FILENO);
        ::close(tube[0]);
        char programme[] = "bench_images";
        char option[] = "--logo";
        char* arguments[] = {programme, option, const_cast<char*>(logo.constData()), nullptr};
        ::execv("/proc/self/exe", arguments);
        ::_exit(127);
    }
    ::close(tube[1]);
    char ligne[128] = {};
    const ssize_t lus = ::read(tube[0], ligne, sizeof ligne - 1);
    ::close(tube[0]);
    int etat = 0;
    rusage usage{};
    ::wait4(enfant, &etat, 0, &usage);
    mesure.pic = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return lus > 0 && WIFEXITED(etat) && WEXITSTATUS(etat) == 0 &&
           std::sscanf(ligne, "%lf %lf", &mesure.premiere, &mesure.deuxieme) == 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The timings need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--logo") == 0) return montrerUnLogo(argc, argv);
    QApplication application(argc, argv);
    if (!QFile::exists(cheminHote(logoDefautj1))) {
        std::fprintf(stderr, "bench_images : à lancer depuis le dépôt, où est Skins/\n");
        return 1;
    }

    QTemporaryDir dossier;
    struct Logo {
        const char* nom;
        QSize taille;
        const char* options;
    };
    const Logo logos[] = {{"le logo par défaut, 129 x 137", {}, nullptr},
                          {"photo 8000 x 6000 (48 MP)", {8000, 6000}, ""},
                          {"photo 12000 x 9000 (108 MP)", {12000, 9000}, ""},
                          {"progressive 6000 x 4000 (24 MP)", {6000, 4000}, "-progressive"},
                          {"progressive 8000 x 6000 (48 MP)", {8000, 6000}, "-progressive"}};
    std::printf(
        "| logo | fichier | première fois | deuxième fois | pic de mémoire | "
        "au-dessus du logo par défaut |\n|---|---|---|---|---|---|\n");
    double base = 0;
    QString progressive24;
    for (const Logo& l : logos) {
        const QString chemin =
            dossier.filePath(QString::fromUtf8(l.nom).section(' ', 0, 1) + QStringLiteral(".jpg"));
        const bool fait = l.options ? photoJpeg(chemin, l.taille, QString::fromUtf8(l.options))
                                    : QFile::copy(cheminHote(logoDefautj1), chemin);
        Mesure m;
        if (!fait || !mesurer(chemin, m)) {
            std::fprintf(stderr, "bench_images : échec pour %s\n", l.nom);
            return 1;
        }
        if (!l.options) base = m.pic;
        if (l.taille == QSize(6000, 4000)) progressive24 = chemin;
        std::printf("| %s | %.2f Mo | %.3f ms | %.3f ms | %.0f Mio | %+.0f Mio |\n", l.nom,
                    static_cast<double>(QFile(chemin).size()) / 1e6, m.premiere, m.deuxieme, m.pic,
                    m.pic - base);
    }

    // Decoded whole, as the game did before it decoded only the corner a cell shows.
    const double entiere = mediane(3, [&] {
        QFile fichier(progressive24);
        if (fichier.open(QIODevice::ReadOnly)) (void)decoderLogo(fichier, {});
    });
    std::printf("\nla progressive 6000 x 4000 décodée entière : %.1f ms\n", entiere);

    const QString skins = dossier.filePath(QStringLiteral("Skins"));
    QDir().mkdir(skins);
    for (int i = 0; i < 5000; ++i) {
        QFile f(skins + QStringLiteral("/logo %1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly)) return 1;
    }
    qsizetype nombre = 0;
    const double liste = mediane(20, [&] { nombre = fichiersJpg(skins).size(); });
    std::printf("liste de %lld fichiers .jpg : %.3f ms\n", static_cast<long long>(nombre), liste);
    return 0;
}
