/*
 * Before the application exists, decides which window system Qt will start on and checks that it
 * can be reached. plateformesEssayees builds the ordered list Qt would try, from the -platform
 * option, QT_QPA_PLATFORM, or the kind of session. choisirAffichage may switch a GNOME Wayland
 * session to X11. Otherwise it probes each candidate in turn: X11 by opening and closing an xcb
 * connection, Wayland by connecting to the compositor's Unix socket. The first one that opens, or
 * any platform name it does not probe, ends the search with true.
 */
#include "platform/bureau/Affichage.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ui/LigneDeCommande.h"

namespace kestrin {

namespace {

// An unset variable reads as an empty view, so callers can compare or test emptiness without
// checking for null.
std::string_view variable(const char* nom) {
    const char* valeur = std::getenv(nom);
    return valeur ? valeur : "";
}

// The platforms Qt tries, in its order: the one asked for by name ("xcb", "wayland;xcb",
// "xcb:nograb"...), else Wayland in a Wayland session, then X11.
std::vector<std::string> plateformesEssayees(int argc, char* argv[]) {
    const char* demandee = valeurOptionQt(argc, argv, "platform");
    // The -platform option wins over the environment variable, as in Qt.
    std::string_view liste = demandee ? demandee : variable("QT_QPA_PLATFORM");
    if (liste.empty()) {
        const bool wayland =
            std::getenv("WAYLAND_DISPLAY") || variable("XDG_SESSION_TYPE") == "wayland";
        return wayland ? std::vector<std::string>{"wayland", "xcb"}
                       : std::vector<std::string>{"xcb"};
    }
    std::vector<std::string> noms;
    while (!liste.empty()) {
        // Splits on ';' and drops anything after ':' in each entry: "wayland;xcb:nograb" gives
        // "wayland", then "xcb". On the last entry find returns npos, so the whole rest is taken.
        const std::string_view element = liste.substr(0, liste.find(';'));
        noms.emplace_back(element.substr(0, element.find(':')));
        // The min keeps the last entry, which has no trailing ';', from removing one character
        // past the end.
        liste.remove_prefix(std::min(liste.size(), element.size() + 1));
    }
    return noms;
}

bool surGnome() {
    std::string_view bureaux = variable("XDG_CURRENT_DESKTOP");
    while (!bureaux.empty()) {
        const std::string_view bureau = bureaux.substr(0, bureaux.find(':'));
        // Entries must equal "GNOME" ignoring case: "ubuntu:GNOME" matches, "GNOME-Classic" does
        // not.
        if (bureau.size() == 5 && strncasecmp(bureau.data(), "GNOME", 5) == 0) return true;
        bureaux.remove_prefix(std::min(bureaux.size(), bureau.size() + 1));
    }
    return false;
}

struct Essai {
    bool ouvert = false;
    std::string erreur;  // the line on standard error when it is not
};

Essai essayerX11(int argc, char* argv[]) {
    const char* source = "-display";
    // `source` names where the display name came from, for the error line.
    const char* nom = valeurOptionQt(argc, argv, "display");
    if (!nom) {
        source = "DISPLAY";
        nom = std::getenv("DISPLAY");
    }
    if (!nom || !*nom)
        return {false, "impossible d'ouvrir un affichage : DISPLAY n'est pas défini"};
    // The connection is made only as a probe. xcb_connect hands back a connection object even on
    // failure, which is why it is disconnected in both cases.
    xcb_connection_t* connexion = xcb_connect(nom, nullptr);
    const bool ouvert = xcb_connection_has_error(connexion) == 0;
    xcb_disconnect(connexion);
    return {ouvert,
            "impossible d'ouvrir l'affichage \"" + std::string(nom) + "\" (" + source + ")"};
}

// A Wayland compositor listens on a socket: WAYLAND_DISPLAY, absolute or in XDG_RUNTIME_DIR.
Essai essayerWayland() {
    std::string nom(variable("WAYLAND_DISPLAY"));
    // Unset WAYLAND_DISPLAY falls back to the usual default socket name.
    if (nom.empty()) nom = "wayland-0";
    const std::string erreur =
        "impossible d'ouvrir l'affichage Wayland \"" + nom + "\" (WAYLAND_DISPLAY)";
    std::string chemin = nom;
    if (nom.front() != '/') {
        const std::string_view dossier = variable("XDG_RUNTIME_DIR");
        if (dossier.empty()) return {false, erreur + " : XDG_RUNTIME_DIR n'est pas défini"};
        chemin = std::string(dossier) + "/" + nom;
    }
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // The path and its terminating null must fit in sun_path, or there is no socket address to
    // try.
    if (chemin.size() >= sizeof adresse.sun_path) return {false, erreur};
    std::memcpy(adresse.sun_path, chemin.c_str(), chemin.size() + 1);
    const int prise = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool ouvert = prise >= 0 && connect(prise, reinterpret_cast<const sockaddr*>(&adresse),
                                              sizeof adresse) == 0;
    if (prise >= 0) close(prise);
    return {ouvert, erreur};
}

}  // namespace

bool choisirAffichage(int argc, char* argv[]) {
    const std::vector<std::string> plateformes = plateformesEssayees(argc, argv);
    // True only when nothing names a platform, so a Wayland asked for explicitly is never
    // overridden.
    const bool choixDeQt =
        !valeurOptionQt(argc, argv, "platform") && variable("QT_QPA_PLATFORM").empty();
    // Qt 6.4 on GNOME's Wayland can neither place a window nor get GNOME's own title bar; through
    // Xwayland it gets both. Asked for by name, Wayland stays.
    if (choixDeQt && plateformes.front() == "wayland" && surGnome() &&
        essayerX11(argc, argv).ouvert) {
        // Set before the application is created, so Qt reads it; 1 overwrites.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        return true;
    }
    std::string premiereErreur;
    for (const std::string& nom : plateformes) {
        Essai essai;
        if (nom == "xcb")
            essai = essayerX11(argc, argv);
        else if (nom == "wayland" || nom == "wayland-egl")
            essai = essayerWayland();
        else
            return true;
        if (essai.ouvert) return true;
        // Only the first failure is kept, so the message names the display Qt would have tried
        // first.
        if (premiereErreur.empty()) premiereErreur = essai.erreur;
    }
    std::fprintf(stderr, "kestrin: %s\n", premiereErreur.c_str());
    return false;
}

}  // namespace kestrin
