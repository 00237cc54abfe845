/* A window manager that tells a window's frame late, as mutter 48 and a loaded KWin do: asked for
 * the frame of a window not yet mapped, it answers 0 0 0 0 (with `--muet` it does not offer to
 * answer, as KWin); the real frame comes only once the window is mapped, and `--delai MS` later.
 * It draws nothing: the frame is the one it says, left 4, right 6, top 30, bottom 8, around the
 * window where the window asks to be. With `--au-coin` it maps each window at the screen's
 * top-left corner, frame included, wherever the window asked. With `--coin-du-cadre` it frames a
 * new window with the frame's corner where the window was, whatever the window's gravity, the
 * window inside it; later it reads the place a window asks for as ICCCM says: the corner of its
 * frame, unless the window's gravity is static.
 *
 * Usage: gestionnaire_tardif [--delai MS] [--muet] [--au-coin] [--coin-du-cadre]
 *        (DISPLAY names the X server)
 */
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

#define GAUCHE 4
#define DROITE 6
#define HAUT 30
#define BAS 8
#define FENETRES_MAX 64

static xcb_connection_t *c;
static xcb_window_t racine;

static xcb_atom_t atome(const char *nom)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(nom), nom), NULL);
    xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

static void poser(xcb_window_t f, xcb_atom_t nom, xcb_atom_t type, uint32_t n, const void *v)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, f, nom, type, 32, n, v);
}

/* Whether `f` asks to be placed by its own corner (StaticGravity in its WM_NORMAL_HINTS);
 * otherwise, NorthWestGravity by default, by its frame's. */
static int gravite_statique(xcb_window_t f)
{
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, f, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
        NULL);
    const uint32_t *v = r ? xcb_get_property_value(r) : NULL;
    const int statique = r && xcb_get_property_value_length(r) >= 18 * 4 &&
                         (v[0] & (1u << 9)) && v[17] == XCB_GRAVITY_STATIC;
    free(r);
    return statique;
}

static long long maintenant_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

int main(int argc, char **argv)
{
    long long delai = 0;
    int muet = 0, au_coin = 0, coin_du_cadre = 0;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--delai") == 0 && i + 1 < argc)
            delai = atoll(argv[++i]);
        else if (strcmp(argv[i], "--muet") == 0)
            muet = 1;
        else if (strcmp(argv[i], "--au-coin") == 0)
            au_coin = 1;
        else if (strcmp(argv[i], "--coin-du-cadre") == 0)
            coin_du_cadre = 1;
        else {
            fprintf(stderr,
                    "usage: gestionnaire_tardif [--delai MS] [--muet] [--au-coin] [--coin-du-cadre]\n");
            return 2;
        }
    }
    c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "gestionnaire_tardif: no X server\n");
        return 1;
    }
    racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t masque =
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t *erreur = xcb_request_check(
        c, xcb_change_window_attributes_checked(c, racine, XCB_CW_EVENT_MASK, &masque));
    if (erreur) {
        free(erreur);
        fprintf(stderr, "gestionnaire_tardif: another window manager runs\n");
        return 1;
    }

    const xcb_atom_t extents = atome("_NET_FRAME_EXTENTS");
    const xcb_atom_t demande = atome("_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t pile = atome("_NET_CLIENT_LIST_STACKING");
    const xcb_atom_t verif = atome("_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t geres[] = {extents, pile, verif, demande};
    const uint32_t rien[4] = {0, 0, 0, 0}, cadre[4] = {GAUCHE, DROITE, HAUT, BAS};

    /* Named on a window of its own, as window managers are, so that programs know one runs. */
    xcb_window_t nom = xcb_generate_id(c);
    xcb_create_window(c, 0, nom, racine, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, NULL);
    poser(nom, verif, XCB_ATOM_WINDOW, 1, &nom);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, nom, atome("_NET_WM_NAME"),
                        atome("UTF8_STRING"), 8, 19, "gestionnaire_tardif");
    poser(racine, verif, XCB_ATOM_WINDOW, 1, &nom);
    poser(racine, atome("_NET_SUPPORTED"), XCB_ATOM_ATOM, muet ? 3 : 4, geres);

    /* The managed windows, and when each one's frame is due (0: told already). */
    xcb_window_t fenetres[FENETRES_MAX];
    long long echeances[FENETRES_MAX];
    uint32_t n = 0;
    poser(racine, pile, XCB_ATOM_WINDOW, 0, fenetres);
    xcb_flush(c);

    for (;;) {
        long long proche = -1;
        for (uint32_t i = 0; i < n; i++) {
            if (echeances[i] && echeances[i] <= maintenant_ms()) {
                poser(fenetres[i], extents, XCB_ATOM_CARDINAL, 4, cadre);
                echeances[i] = 0;
            }
            if (echeances[i] && (proche < 0 || echeances[i] < proche)) proche = echeances[i];
        }
        xcb_flush(c);
        xcb_generic_event_t *e = xcb_poll_for_event(c);
        if (!e) {
            if (xcb_connection_has_error(c)) return 0;
            struct pollfd attente = {xcb_get_file_descriptor(c), POLLIN, 0};
            const long long reste = proche - maintenant_ms();
            poll(&attente, 1, proche < 0 ? -1 : reste < 0 ? 0 : (int)reste);
            continue;
        }
        switch (e->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            xcb_window_t f = ((xcb_map_request_event_t *)e)->window;
            if (au_coin) {
                const uint32_t coin[2] = {GAUCHE, HAUT};
                xcb_configure_window(c, f, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, coin);
            } else if (coin_du_cadre) {
                /* Framed where the window was: the window moves inside its frame. */
                xcb_get_geometry_reply_t *g =
                    xcb_get_geometry_reply(c, xcb_get_geometry(c, f), NULL);
                if (g) {
                    const uint32_t dedans[2] = {(uint32_t)(g->x + GAUCHE), (uint32_t)(g->y + HAUT)};
                    xcb_configure_window(c, f, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, dedans);
                    free(g);
                }
            }
            xcb_map_window(c, f);
            if (n < FENETRES_MAX) {
                fenetres[n] = f;
                echeances[n++] = maintenant_ms() + delai;
                poser(racine, pile, XCB_ATOM_WINDOW, n, fenetres);
            }
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            /* Granted as asked, in the order of the request's value list. */
            const xcb_configure_request_event_t *r = (xcb_configure_request_event_t *)e;
            /* A framed window asking by its frame's corner is put inside the frame there. */
            int gere = 0;
            for (uint32_t i = 0; i < n; i++)
                if (fenetres[i] == r->window) gere = 1;
            const int decale = coin_du_cadre && gere && !gravite_statique(r->window);
            const uint32_t champs[] = {(uint32_t)(r->x + (decale ? GAUCHE : 0)),
                                       (uint32_t)(r->y + (decale ? HAUT : 0)), r->width, r->height,
                                       r->border_width, r->sibling, r->stack_mode};
            uint32_t valeurs[7], k = 0;
            for (int bit = 0; bit < 7; bit++)
                if (r->value_mask & (1u << bit)) valeurs[k++] = champs[bit];
            xcb_configure_window(c, r->window, r->value_mask, valeurs);
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const xcb_client_message_event_t *m = (xcb_client_message_event_t *)e;
            if (m->type != demande || muet) break;
            /* A window not yet framed has none yet. */
            const uint32_t *dit = rien;
            for (uint32_t i = 0; i < n; i++)
                if (fenetres[i] == m->window && !echeances[i]) dit = cadre;
            poser(m->window, extents, XCB_ATOM_CARDINAL, 4, dit);
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            xcb_window_t f = ((xcb_destroy_notify_event_t *)e)->window;
            for (uint32_t i = 0; i < n; i++)
                if (fenetres[i] == f) {
                    fenetres[i] = fenetres[--n];
                    echeances[i] = echeances[n];
                    poser(racine, pile, XCB_ATOM_WINDOW, n, fenetres);
                    break;
                }
            break;
        }
        }
        free(e);
    }
}
