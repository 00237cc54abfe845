// The command line: two options of the game's own, and those that QApplication reads itself.
#include "ui/LigneDeCommande.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ui/Lisible.h"

namespace kestrin {

namespace {

using namespace std::literals;

// The options of QGuiApplication, of its X11 plugin and of QApplication, as Qt 6 reads them: a
// name alone, or followed by its value in the next argument, or with "=value" for three of them.
constexpr std::array optionsQtSeules{"reverse"sv, "testability"sv, "nograb"sv, "dograb"sv,
                                     "widgetcount"sv};
constexpr std::array optionsQtAvecValeur{"platform"sv,
                                         "platformpluginpath"sv,
                                         "platformtheme"sv,
                                         "plugin"sv,
                                         "qwindowgeometry"sv,
                                         "geometry"sv,
                                         "qwindowicon"sv,
                                         "icon"sv,
                                         "qwindowtitle"sv,
                                         "title"sv,
                                         "session"sv,
                                         "display"sv,
                                         "name"sv,
                                         "visual"sv,
                                         "style"sv,
                                         "stylesheet"sv};
constexpr std::array optionsQtEgal{"style="sv, "stylesheet="sv, "qmljsdebugger="sv};

template <std::size_t n>
bool parmi(const std::array<std::string_view, n>& noms, std::string_view nom) {
    return std::find(noms.begin(), noms.end(), nom) != noms.end();
}

// An option's name without its dashes: Qt takes "--platform" for "-platform". Empty for an
// argument that is no option.
std::string_view nomOption(std::string_view argument) {
    if (argument.starts_with("--")) argument.remove_prefix(1);
    if (!argument.starts_with("-")) return {};
    return argument.substr(1);
}

constexpr std::string_view aide =
    "Usage : kestrin [OPTION]\n"
    "Le morpion, contre l'ordinateur ou à deux.\n"
    "\n"
    "  --help     affiche cette aide et quitte\n"
    "  --version  affiche la version et quitte\n"
    "\n"
    "Le jeu cherche les logos des joueurs dans le dossier Skins du dossier courant.\n"
    "Les options de Qt (-platform, -display, -style...) sont transmises à Qt.\n";

}  // namespace

std::optional<int> lireLigneDeCommande(int argc, const char* const argv[], std::ostream& sortie,
                                       std::ostream& erreurs) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            sortie << aide;
            return 0;
        }
        if (argument == "--version") {
            sortie << "Kestrin " KESTRIN_VERSION "\n";
            return 0;
        }
        if (const std::string_view nom = nomOption(argument); !nom.empty()) {
            if (parmi(optionsQtSeules, nom)) continue;
            if (parmi(optionsQtAvecValeur, nom)) {
                ++i;  // its value, whatever it says, is Qt's too
                continue;
            }
            if (std::any_of(optionsQtEgal.begin(), optionsQtEgal.end(),
                            [nom](std::string_view o) { return nom.starts_with(o); }))
                continue;
        }
        erreurs << "kestrin: argument inconnu « " << lisible(argument)
                << " » ; « kestrin --help » donne la liste des options.\n";
        return 2;
    }
    return std::nullopt;
}

const char* valeurOptionQt(int argc, const char* const argv[], std::string_view nom) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view option = nomOption(argv[i]);
        if (!parmi(optionsQtAvecValeur, option)) continue;
        if (option == nom) return argv[i + 1];
        ++i;  // a value is never an option, whatever it says
    }
    return nullptr;
}

}  // namespace kestrin
