/* Keys and clicks sent through KWin's fake input, to whichever window KWin gives them, X11 or
 * Wayland alike.
 *
 * Usage: entree_kwin EVENT...   (WAYLAND_DISPLAY names KWin's socket)
 *   +CODE, -CODE   press, release a key (Linux evdev code)
 *   @X,Y           move the pointer to X, Y on the screen
 *   clic           press and release the left button
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "client_kwin.h"
#include "fake-input-client-protocol.h"

#define BOUTON_GAUCHE 0x110

static struct org_kde_kwin_fake_input* entree;

static void global(void* donnees, struct wl_registry* registre, uint32_t nom, const char* interface,
                   uint32_t version) {
    (void)donnees;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        entree = wl_registry_bind(registre, nom, &org_kde_kwin_fake_input_interface, 4);
}

/* A pause between events, so that the client reads each one before the next changes state. */
static void pause_courte(void) {
    struct timespec duree = {0, 30 * 1000 * 1000};
    nanosleep(&duree, NULL);
}

int main(int argc, char** argv) {
    struct wl_display* affichage = connecter("entree_kwin", global);
    if (!affichage) return 1;
    if (!entree) {
        fprintf(stderr, "entree_kwin: the compositor offers no org_kde_kwin_fake_input v4\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(entree, "kestrin-tests", "end-to-end tests");
    for (int i = 1; i < argc; i++) {
        const char* e = argv[i];
        int x, y;
        if (e[0] == '+' || e[0] == '-') {
            org_kde_kwin_fake_input_keyboard_key(entree, (uint32_t)atoi(e + 1), e[0] == '+');
        } else if (sscanf(e, "@%d,%d", &x, &y) == 2) {
            org_kde_kwin_fake_input_pointer_motion_absolute(entree, wl_fixed_from_int(x),
                                                            wl_fixed_from_int(y));
        } else if (strcmp(e, "clic") == 0) {
            org_kde_kwin_fake_input_button(entree, BOUTON_GAUCHE, 1);
            wl_display_roundtrip(affichage);
            pause_courte();
            org_kde_kwin_fake_input_button(entree, BOUTON_GAUCHE, 0);
        } else {
            fprintf(stderr, "entree_kwin: unknown event '%s'\n", e);
            return 2;
        }
        if (wl_display_roundtrip(affichage) < 0) {
            fprintf(stderr, "entree_kwin: lost the compositor\n");
            return 1;
        }
        pause_courte();
    }
    wl_display_disconnect(affichage);
    return 0;
}
