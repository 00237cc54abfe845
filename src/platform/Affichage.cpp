#include "platform/Affichage.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ui/LigneDeCommande.h"

namespace kestrin {

namespace {

// Whether Qt will start on X11 alone: it is asked for by name, or it is Qt's default and no
// Wayland session makes Qt try Wayland first.
bool surX11(int argc, char* argv[]) {
    const char* demandee = valeurOptionQt(argc, argv, "platform");
    if (!demandee) demandee = std::getenv("QT_QPA_PLATFORM");
    if (demandee && *demandee) {
        // "xcb", or "xcb:options"; a list such as "wayland;xcb" falls back by itself.
        const std::string_view nom =
            std::string_view(demandee).substr(0, std::string_view(demandee).find_first_of(":;"));
        return nom == "xcb";
    }
    const char* session = std::getenv("XDG_SESSION_TYPE");
    return !std::getenv("WAYLAND_DISPLAY") && !(session && std::string_view(session) == "wayland");
}

}  // namespace

bool affichageOuvrable(int argc, char* argv[]) {
    if (!surX11(argc, argv)) return true;
    const char* source = "-display";
    const char* nom = valeurOptionQt(argc, argv, "display");
    if (!nom) {
        source = "DISPLAY";
        nom = std::getenv("DISPLAY");
    }
    if (!nom || !*nom) {
        std::fprintf(stderr,
                     "kestrin: impossible d'ouvrir un affichage : DISPLAY n'est pas défini\n");
        return false;
    }
    xcb_connection_t* connexion = xcb_connect(nom, nullptr);
    const bool ouvert = xcb_connection_has_error(connexion) == 0;
    xcb_disconnect(connexion);
    if (!ouvert)
        std::fprintf(stderr, "kestrin: impossible d'ouvrir l'affichage \"%s\" (%s)\n", nom, source);
    return ouvert;
}

}  // namespace kestrin
