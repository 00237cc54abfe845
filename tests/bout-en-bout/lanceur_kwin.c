/* A desktop's launcher, as far as activation goes: a small window that takes the keyboard and, once
 * a key has been pressed and released in it, asks KWin for an activation token (xdg_activation_v1)
 * for the program it is to start, with that key's serial, as a launcher does for the program a
 * player picks. The program started with the token in XDG_ACTIVATION_TOKEN may then take the
 * keyboard.
 *
 * Usage: lanceur_kwin APP_ID   (WAYLAND_DISPLAY names KWin's socket)
 * Prints "clavier" once its window has the keyboard, then "jeton TOKEN"; runs until it is ended.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "client_kwin.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

/* The window is 240 by 120 pixels; at 4 bytes a pixel its buffer's rows are 960 bytes and the
   whole buffer 115200 bytes. */
#define LARGEUR 240
#define HAUTEUR 120

/* Bound by `global` while `connecter` does its roundtrip; `main` stops before using any of them if
   one is missing. */
static struct wl_compositor* compositeur;
static struct wl_shm* memoire;
static struct wl_seat* siege;
static struct xdg_wm_base* base;
static struct xdg_activation_v1* activation;
static struct wl_surface* surface;
static const char* application;
/* Set at the first key release, so each run asks for one token only; any later release is ignored. */
static int jeton_demande;

static uint32_t min(uint32_t a, uint32_t b) { return a < b ? a : b; }

/* Prints the token KWin made, on its own line, flushed at once so a test reading the pipe sees it;
   the token object is no longer needed after that. */
static void jeton_recu(void* donnees, struct xdg_activation_token_v1* jeton, const char* texte) {
    (void)donnees;
    printf("jeton %s\n", texte);
    fflush(stdout);
    xdg_activation_token_v1_destroy(jeton);
}

static const struct xdg_activation_token_v1_listener ecouteur_jeton = {jeton_recu};

/* The keymap arrives as a file descriptor the client owns; the launcher reads no keymap, so it
   closes it rather than keep it open. */
static void clavier_carte(void* d, struct wl_keyboard* k, uint32_t format, int32_t fd,
                          uint32_t taille) {
    (void)d;
    (void)k;
    (void)format;
    (void)taille;
    close(fd);
}

static void clavier_entree(void* d, struct wl_keyboard* k, uint32_t serie, struct wl_surface* s,
                           struct wl_array* touches) {
    (void)d;
    (void)k;
    (void)serie;
    (void)touches;
    /* Focus may go to a surface other than the launcher's; "clavier" is printed only for its own. */
    if (s == surface) {
        printf("clavier\n");
        fflush(stdout);
    }
}

/* Each event of a listener needs a function, even one that ignores it. */
static void clavier_sortie(void* d, struct wl_keyboard* k, uint32_t serie, struct wl_surface* s) {
    (void)d;
    (void)k;
    (void)serie;
    (void)s;
}

/* At the release, the last thing the player did: KWin 6 honours a token only while no input
 * came after the serial it was asked with. */
static void clavier_touche(void* d, struct wl_keyboard* k, uint32_t serie, uint32_t temps,
                           uint32_t touche, uint32_t etat) {
    (void)d;
    (void)k;
    (void)temps;
    (void)touche;
    /* Presses return early: a token asked at the press would have the release come after its
       serial. */
    if (etat != WL_KEYBOARD_KEY_STATE_RELEASED || jeton_demande) return;
    jeton_demande = 1;
    struct xdg_activation_token_v1* jeton = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(jeton, &ecouteur_jeton, NULL);
    /* The release's serial ties the token to this input on this seat; the surface and app id that
       follow say where it came from and what it is for. */
    xdg_activation_token_v1_set_serial(jeton, serie, siege);
    xdg_activation_token_v1_set_surface(jeton, surface);
    xdg_activation_token_v1_set_app_id(jeton, application);
    /* The request is sent only at commit; KWin answers with the token's text through `jeton_recu`. */
    xdg_activation_token_v1_commit(jeton);
}

static void clavier_modificateurs(void* d, struct wl_keyboard* k, uint32_t serie, uint32_t a,
                                  uint32_t b, uint32_t c, uint32_t groupe) {
    (void)d;
    (void)k;
    (void)serie;
    (void)a;
    (void)b;
    (void)c;
    (void)groupe;
}

static void clavier_repetition(void* d, struct wl_keyboard* k, int32_t vitesse, int32_t delai) {
    (void)d;
    (void)k;
    (void)vitesse;
    (void)delai;
}

/* The functions follow the order of wl_keyboard's events: keymap, enter, leave, key, modifiers,
   repeat info. */
static const struct wl_keyboard_listener ecouteur_clavier = {
    clavier_carte,  clavier_entree,        clavier_sortie,
    clavier_touche, clavier_modificateurs, clavier_repetition};

static void siege_capacites(void* d, struct wl_seat* s, uint32_t capacites) {
    (void)d;
    /* Static, so a seat that announces its keyboard again does not get a second keyboard object
       and a second listener. */
    static struct wl_keyboard* clavier;
    if ((capacites & WL_SEAT_CAPABILITY_KEYBOARD) && !clavier) {
        clavier = wl_seat_get_keyboard(s);
        wl_keyboard_add_listener(clavier, &ecouteur_clavier, NULL);
    }
}

static void siege_nom(void* d, struct wl_seat* s, const char* nom) {
    (void)d;
    (void)s;
    (void)nom;
}

static const struct wl_seat_listener ecouteur_siege = {siege_capacites, siege_nom};

static void base_ping(void* d, struct xdg_wm_base* b, uint32_t serie) {
    (void)d;
    /* A compositor that gets no pong may treat the window as not responding. */
    xdg_wm_base_pong(b, serie);
}

static const struct xdg_wm_base_listener ecouteur_base = {base_ping};

/* The window's one picture, grey, drawn once it is configured. */
static struct wl_buffer* tampon(void) {
    const int pas = LARGEUR * 4, taille = pas * HAUTEUR;
    int fd = memfd_create("lanceur_kwin", MFD_CLOEXEC);
    /* On failure it returns NULL, and its caller ends the program. */
    if (fd < 0 || ftruncate(fd, taille) < 0) return NULL;
    uint32_t* pixels = mmap(NULL, taille, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) return NULL;
    /* ARGB8888 with alpha 0xff: opaque, the three colour channels equal. */
    for (int i = 0; i < LARGEUR * HAUTEUR; i++) pixels[i] = 0xff808080;
    /* The pixels live in the memory file, not in this mapping, so the pool sees them after
       unmapping. */
    munmap(pixels, taille);
    struct wl_shm_pool* reserve = wl_shm_create_pool(memoire, fd, taille);
    struct wl_buffer* b =
        wl_shm_pool_create_buffer(reserve, 0, LARGEUR, HAUTEUR, pas, WL_SHM_FORMAT_ARGB8888);
    /* The buffer keeps the shared memory once made, so the pool and the descriptor can go at once. */
    wl_shm_pool_destroy(reserve);
    close(fd);
    return b;
}

static void surface_configuree(void* d, struct xdg_surface* s, uint32_t serie) {
    (void)d;
    /* xdg-shell wants each configure acknowledged before the commit that answers it. */
    xdg_surface_ack_configure(s, serie);
    /* Made and attached at the first configure only; later configures only acknowledge and commit. */
    static struct wl_buffer* image;
    if (!image) {
        image = tampon();
        if (!image) {
            fprintf(stderr, "lanceur_kwin: no shared memory for the window\n");
            exit(1);
        }
        wl_surface_attach(surface, image, 0, 0);
        wl_surface_damage(surface, 0, 0, LARGEUR, HAUTEUR);
    }
    wl_surface_commit(surface);
}

static const struct xdg_surface_listener ecouteur_surface = {surface_configuree};

static void global(void* d, struct wl_registry* r, uint32_t nom, const char* interface,
                   uint32_t version) {
    (void)d;
    /* Versions are capped at those this client's listeners were written for; only the first seat
       offered is bound. */
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        compositeur = wl_registry_bind(r, nom, &wl_compositor_interface, min(version, 4));
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        memoire = wl_registry_bind(r, nom, &wl_shm_interface, 1);
    else if (strcmp(interface, wl_seat_interface.name) == 0 && !siege)
        siege = wl_registry_bind(r, nom, &wl_seat_interface, min(version, 5));
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        base = wl_registry_bind(r, nom, &xdg_wm_base_interface, 1);
    else if (strcmp(interface, xdg_activation_v1_interface.name) == 0)
        activation = wl_registry_bind(r, nom, &xdg_activation_v1_interface, 1);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: lanceur_kwin APP_ID\n");
        return 2;
    }
    application = argv[1];
    struct wl_display* affichage = connecter("lanceur_kwin", global);
    if (!affichage) return 1;
    if (!compositeur || !memoire || !siege || !base || !activation) {
        fprintf(stderr,
                "lanceur_kwin: the compositor lacks a protocol a launcher needs "
                "(wl_compositor, wl_shm, wl_seat, xdg_wm_base, xdg_activation_v1)\n");
        return 1;
    }
    xdg_wm_base_add_listener(base, &ecouteur_base, NULL);
    wl_seat_add_listener(siege, &ecouteur_siege, NULL);
    surface = wl_compositor_create_surface(compositeur);
    struct xdg_surface* xdg = xdg_wm_base_get_xdg_surface(base, surface);
    xdg_surface_add_listener(xdg, &ecouteur_surface, NULL);
    struct xdg_toplevel* fenetre = xdg_surface_get_toplevel(xdg);
    xdg_toplevel_set_title(fenetre, "Lanceur");
    xdg_toplevel_set_app_id(fenetre, "lanceur-kwin");
    /* This first commit carries no buffer, as xdg-shell requires; KWin answers with the configure
       that draws the window. */
    wl_surface_commit(surface);
    /* Events are dispatched until the connection fails; there is no normal way out, the launcher
       runs until it is ended. */
    while (wl_display_dispatch(affichage) != -1) {
    }
    fprintf(stderr, "lanceur_kwin: lost the compositor\n");
    return 1;
}
