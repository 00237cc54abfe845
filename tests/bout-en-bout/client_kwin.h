/* What the small Wayland clients of the KWin tests share: the connection to KWin, whose globals
 * they read once. */
#pragma once

#include <stdio.h>
#include <wayland-client.h>

/* No global these clients use goes away while they run. */
static void global_retire(void* donnees, struct wl_registry* registre, uint32_t nom) {
    (void)donnees;
    (void)registre;
    (void)nom;
}

/* The display WAYLAND_DISPLAY names, each of its globals already passed to `global`; NULL when
 * there is none, said on standard error in the name of `programme`. */
static struct wl_display* connecter(const char* programme,
                                    void (*global)(void*, struct wl_registry*, uint32_t,
                                                   const char*, uint32_t)) {
    static struct wl_registry_listener ecouteur;
    ecouteur.global = global;
    ecouteur.global_remove = global_retire;
    struct wl_display* affichage = wl_display_connect(NULL);
    if (!affichage) {
        fprintf(stderr, "%s: no Wayland display\n", programme);
        return NULL;
    }
    wl_registry_add_listener(wl_display_get_registry(affichage), &ecouteur, NULL);
    wl_display_roundtrip(affichage);
    return affichage;
}
