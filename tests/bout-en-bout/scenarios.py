"""End-to-end scenarios of the real program: python3 scenarios.py PROGRAM SKINS SCENARIO."""

import os
import subprocess
import sys
import time

from harnais import (BLEU_FONCE, GESTIONNAIRES, HAUTEUR_CLIENT, LARGEUR_CLIENT, ROUGE, VIOLET,
                     Session, attendre_que, proche)

# WM_NORMAL_HINTS of a window of fixed size, menu bar included, as xprop shows them.
TAILLE_FIXE = ("program specified minimum size: 452 by 512",
               "program specified maximum size: 452 by 512")


def clic(s):
    """A real mouse click on a free cell shows the human's logo there, and the computer answers."""
    s.lancer()
    _, _, largeur, _ = s.geometrie(s.fenetre)
    if largeur != LARGEUR_CLIENT:
        s.echec(f"window width {largeur}, expected {LARGEUR_CLIENT}")
    ouvert = proche(s.couleur_case(4, 64, 26), ROUGE)  # the computer only ever opens in the centre
    s.cliquer_case(0)
    s.attendre(lambda: proche(s.couleur_case(0), BLEU_FONCE), "the blue cross in cell 0")
    rouges = [i for i in range(9) if proche(s.couleur_case(i, 64, 26), ROUGE)]
    if len(rouges) != (2 if ouvert else 1):
        s.echec(f"the computer's rings stand in cells {rouges}")


def fenetre(s):
    """The window's client area has its size, the window is centred, fixed, names its desktop
    entry, and carries the game's 128 x 128 icon. With no window manager that still offers it in
    Alt+Tab, it stays in the taskbar."""
    s.lancer()
    x, y, largeur, hauteur = s.geometrie(s.fenetre)
    if (largeur, hauteur - s.origine_client()[1] + y) != (452, 493):
        s.echec(f"client area {largeur} x {hauteur - s.origine_client()[1] + y}")
    if (abs(x - (1280 - largeur) / 2) > 1, abs(y - (1024 - hauteur) / 2) > 1) != (False, False):
        s.echec(f"window at {x}, {y}, size {largeur} x {hauteur}: not centred on 1280 x 1024")
    proprietes = s.proprietes(s.fenetre)
    for attendu in ('_GTK_APPLICATION_ID(UTF8_STRING) = "org.example.kestrin"',
                    '_KDE_NET_WM_DESKTOP_FILE(UTF8_STRING) = "org.example.kestrin"',
                    "_NET_WM_ICON(CARDINAL) = \tIcon (128 x 128):", *TAILLE_FIXE):
        if attendu not in proprietes:
            s.echec(f"'{attendu}' not among the window's properties:\n{proprietes}")
    if "_NET_WM_STATE_SKIP_TASKBAR" in proprietes:
        s.echec(f"the window keeps out of the taskbar:\n{proprietes}")


def barre_de_titre(s):
    """The title bar as the window manager offers it: minimise and close, no maximise, no sizing,
    and the window asks for just that in its Motif hints."""
    s.lancer()
    actions = s.attendre(lambda: "=" in (a := s.sortie("xprop", "-id", s.fenetre,
                                                      "_NET_WM_ALLOWED_ACTIONS")) and a,
                         "the window manager to list the window's actions")
    proprietes = s.proprietes(s.fenetre)
    offertes = set(actions.split("=", 1)[1].replace(",", " ").split())
    attendues = {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_MINIMIZE"}
    interdites = {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                  "_NET_WM_ACTION_RESIZE"}
    if not attendues <= offertes or offertes & interdites:
        s.echec(f"{s.nom_gestionnaire} offers {sorted(offertes)}: missing "
                f"{sorted(attendues - offertes)}, unwanted {sorted(offertes & interdites)}")
    # _MOTIF_WM_HINTS: flags, functions (8 minimise, 16 maximise), decorations (32, 64 the same).
    motif = [int(v, 16) for v in proprietes.split("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = ")[1]
             .splitlines()[0].split(", ")]
    if not (motif[1] & 8 and motif[2] & 32) or motif[1] & 16 or motif[2] & 64:
        s.echec(f"the window asks for the Motif functions {motif[1]:#x}, decorations {motif[2]:#x}")
    for attendu in TAILLE_FIXE:
        if attendu not in proprietes:
            s.echec(f"'{attendu}' not among the window's properties:\n{proprietes}")
    if "_NET_WM_STATE_SKIP_TASKBAR" in proprietes:
        s.echec(f"the window keeps out of the taskbar:\n{proprietes}")


def atteignable(s):
    """On a screen too small for the window, its top-left corner stays on the screen's free area
    (out from under a panel), title bar (when a window manager draws one) and menu bar included;
    across, it stays centred if it fits."""
    s.lancer()
    if s.gestionnaire:  # the window manager frames the window, and may move it, after it shows
        s.attendre(lambda: any(s.bords(s.fenetre)), "the window's frame")
    place = s.attendre(lambda: (p := s.place(s.fenetre)) == s.place(s.fenetre) and p,
                       "the window to settle")
    x, y, largeur, hauteur = place  # the window itself, inside any frame
    gauche, _, haut, _ = s.bords(s.fenetre)
    echelle = float(s.env.get("QT_SCALE_FACTOR", "1"))
    bas_menus = y + hauteur - round(HAUTEUR_CLIENT * echelle)  # where the client area begins
    lx, ly, lw, lh = s.zone_libre()
    if x - gauche < lx or y - haut < ly or bas_menus > ly + lh:
        s.echec(f"window at {x}, {y} in a frame of {gauche} left and {haut} top, its menu bar "
                f"down to {bas_menus}: not all on the free area {lx}, {ly}, {lw} x {lh} of the "
                f"{s.largeur} x {s.hauteur} screen")
    centre = max(0, (s.largeur - largeur) / 2)
    if largeur <= s.largeur and abs(x - gauche - centre) > echelle:
        s.echec(f"window at x = {x} in a frame of {gauche} left: not centred across, {centre}")


def centre_sur_le_cadre(s):
    """The window's frame, title bar included, ends centred on the screen within 2 pixels, however
    late the window manager tells it."""
    s.lancer()

    def ecart():
        x, y, largeur, hauteur = s.place(s.fenetre)
        gauche, droite, haut, bas = s.bords(s.fenetre)
        return ((x - gauche + (gauche + largeur + droite) / 2 - s.largeur / 2,
                 y - haut + (haut + hauteur + bas) / 2 - s.hauteur / 2),
                (gauche, droite, haut, bas))

    if not attendre_que(lambda: any(ecart()[1]) and max(map(abs, ecart()[0])) <= 2, 10):
        (dx, dy), bords = ecart()
        s.echec(f"the frame's centre is {dx}, {dy} from the screen's, in a frame of {bords} "
                f"(left, right, top, bottom) around the window at {s.place(s.fenetre)}")


def place_du_gestionnaire(s):
    """A window that the window manager puts at the screen's top-left corner itself, wherever the
    game asked, stays there once the frame is known."""
    s.lancer()
    s.attendre(lambda: any(s.bords(s.fenetre)), "the window's frame")
    time.sleep(1)  # the game would move it at once, as it does when it centres it
    x, y, _, _ = s.place(s.fenetre)
    gauche, _, haut, _ = s.bords(s.fenetre)
    if (x - gauche, y - haut) != (0, 0):
        s.echec(f"the frame's corner is at {x - gauche}, {y - haut}, not where the window "
                "manager put it, at 0, 0")


def sans_affichage(s):
    """Without a display, or with one that cannot be reached, X11 or Wayland, the game ends with
    status 1 and one French line on standard error naming the display tried; nothing aborts."""
    sans = dict(s.env)
    del sans["DISPLAY"]
    s.xvfb.terminate()  # a display that was there and is gone
    s.xvfb.wait()
    injoignable = s.env["DISPLAY"]
    # A Wayland session whose compositor is gone: Qt would try Wayland, then X11.
    wayland = dict(sans, WAYLAND_DISPLAY="wayland-parti", XDG_RUNTIME_DIR=s.dossier)
    del wayland["QT_QPA_PLATFORM"]
    ligne_wayland = ("kestrin: impossible d'ouvrir l'affichage Wayland \"wayland-parti\" "
                     "(WAYLAND_DISPLAY)")
    for env, attendu in (
            (sans, "kestrin: impossible d'ouvrir un affichage : DISPLAY n'est pas défini"),
            (s.env, f"kestrin: impossible d'ouvrir l'affichage \"{injoignable}\" (DISPLAY)"),
            (wayland, ligne_wayland),
            (dict(wayland, DISPLAY="unix:/kestrin/pas/de/serveur:0"), ligne_wayland),
            (dict(wayland, QT_QPA_PLATFORM="wayland"), ligne_wayland)):
        fin = subprocess.run([s.programme], cwd=s.dossier, env=env, capture_output=True, text=True,
                             timeout=20)
        if (fin.returncode, fin.stderr) != (1, attendu + "\n"):
            s.echec(f"DISPLAY={env.get('DISPLAY')}, WAYLAND_DISPLAY={env.get('WAYLAND_DISPLAY')}: "
                    f"status {fin.returncode}, stderr {fin.stderr!r}")


def quitter(s):
    """"Quitter" answered "Non" changes nothing; answered "Oui" it ends the game with status 0."""
    s.lancer()
    s.menu_fichier("Up", "Return")  # "Quitter" is the last item
    s.repondre("message", "Return")  # "Non" is the default button
    if s.jeu.poll() is not None:
        s.echec("the game ended on 'Non'")
    s.menu_fichier("Up", "Return")
    s.repondre("message", "shift+Tab", "space")  # from "Non" back to "Oui"
    statut = s.jeu.wait(timeout=10)
    if statut != 0:
        s.echec(f"exit status {statut} after 'Oui'")


def jouer_jusqu_a_la_fin(s, cases=None):
    """Clicks free cells (the given ones, or the first free) until a message box opens."""
    for coup in range(9):
        avant = sum(1 for m in s.marques() if m)
        i = cases[coup] if cases else s.marques().index("")
        s.cliquer_case(i)
        attendus = avant + (1 if cases else 2)  # two players, or the human and the computer's reply

        def etat():
            if s.boites():
                return "boite"
            return "suite" if sum(1 for m in s.marques() if m) == attendus else None

        if s.attendre(etat, f"the move in cell {i}") == "boite":
            return s.boites()[0]
    s.echec("no message box after a whole game")


def partie_un_joueur(s):
    """A whole game against the computer ends in a message box, and the next game starts."""
    s.lancer()
    boite = jouer_jusqu_a_la_fin(s)
    s.repondre("Kestrin", "Return")
    if boite in s.fenetres("Kestrin"):
        s.echec("the message box is still open")
    # The next game: a cleared board, or only the computer's opening in the centre.
    s.attendre(lambda: s.marques() in ([""] * 9, [""] * 4 + ["O"] + [""] * 4), "a new game")


def deux_joueurs(s):
    """F3 starts a two-player game: the marks alternate, the computer plays no more."""
    s.lancer()
    s.touche("F3")
    s.attendre(lambda: s.marques() == [""] * 9, "a cleared board")
    boite = jouer_jusqu_a_la_fin(s, [0, 3, 1, 4, 2])
    s.xdotool("windowmove", boite, 0, 0)  # the box opens over the board
    marques = s.attendre(lambda: "?" not in (m := s.marques()) and m, "the board uncovered")
    premier, second = marques[0], marques[3]
    if {premier, second} != {"X", "O"} or marques[:3] != [premier] * 3 or marques[4] != second:
        s.echec(f"the marks do not alternate between the two players: {marques}")
    s.repondre("Kestrin", "Return")
    s.attendre(lambda: s.marques() == [""] * 9, "a new two-player game")


def touches_de_fonction(s):
    """F2 starts a new game, F3 two players (no computer reply), F4 one player again."""
    s.lancer()
    libre = next(i for i, m in enumerate(s.marques()) if not m and i != 4)
    s.cliquer_case(libre)
    s.attendre(lambda: sum(1 for m in s.marques() if m) >= 2, "the move and the computer's reply")
    vides = ([""] * 9, [""] * 4 + ["O"] + [""] * 4)  # the computer may open in the centre
    s.touche("F2")
    s.attendre(lambda: s.marques() in vides, "a new game after F2")
    s.touche("F3")
    s.attendre(lambda: s.marques() == [""] * 9, "a two-player game after F3")
    s.cliquer_case(0)
    s.attendre(lambda: s.marques()[0] in ("X", "O"), "the first mark")
    if sum(1 for m in s.marques() if m) != 1:
        s.echec(f"the computer answered in a two-player game: {s.marques()}")
    s.touche("F4")
    s.attendre(lambda: s.marques() in vides, "a one-player game after F4")
    libre = next(i for i, m in enumerate(s.marques()) if not m and i != 4)
    avant = sum(1 for m in s.marques() if m)
    s.cliquer_case(libre)
    s.attendre(lambda: sum(1 for m in s.marques() if m) == avant + 2, "the computer's reply after F4")


def options(s):
    """A logo picked in "Options" and confirmed with "OK" marks the next moves."""
    s.lancer()
    s.cliquer(s.fenetre, 90, 8)  # "Options", on the menu bar itself
    dialogue = s.attendre_fenetre("Options")
    s.cliquer(dialogue, 24 + 40, 200 + 9)  # the first entry of File1: "Carré Violet.jpg"
    # The preview shows the square at once.
    s.attendre(lambda: proche(s.capture(dialogue).pixel(24 + 16 + 30, 16 + 24 + 68), VIOLET),
               "the violet square in the preview")
    s.cliquer(dialogue, 32 + 48, 376 + 16)  # "OK"
    s.attendre(lambda: not s.fenetres("Options"), "the dialog to close")
    libre = s.marques().index("")
    s.cliquer_case(libre)
    s.attendre(lambda: proche(s.couleur_case(libre, 30, 68), VIOLET), "the violet square in the cell")


# The keyboard alone, under a real window manager: no windowfocus, no click. Keys go to whichever
# window the window manager gave the focus, as they do for a player.

def fleches(depuis, vers):
    """The arrow keys that move the focus from cell `depuis` to cell `vers`."""
    dx, dy = vers % 3 - depuis % 3, vers // 3 - depuis // 3
    return (["Right"] * dx + ["Left"] * -dx + ["Down"] * dy + ["Up"] * -dy)


def demarrer_au_clavier(s):
    """Starts the game and waits until the window manager has given its window the focus."""
    s.lancer()
    s.attendre(lambda: s.focus_clavier() == s.fenetre, "the window manager to focus the game")


def premier_coup_au_clavier(s):
    """Starts the game and plays Space at once: the focus starts on the top-left cell."""
    demarrer_au_clavier(s)
    s.clavier("space")
    s.attendre(lambda: s.marques()[0] == "X", "the cross in cell 0")


def jouer_a_cote(s, focus):
    """From the focused cell, one arrow to a free neighbour and Space: a cross must stand there.
    This is what fails when no window has the keyboard focus."""
    # The window manager gives the focus back a moment after the box has gone, as a player sees.
    s.attendre(lambda: s.focus_clavier() == s.fenetre,
               "the keyboard focus back on the game with no click")
    marques = s.marques()
    voisins = [(t, c) for t, c, ok in (("Right", focus + 1, focus % 3 < 2),
                                        ("Left", focus - 1, focus % 3 > 0),
                                        ("Down", focus + 3, focus < 6),
                                        ("Up", focus - 3, focus > 2))
               if ok and not marques[c]]
    touche, cible = voisins[0]
    s.clavier(touche, "space")
    s.attendre(lambda: s.marques()[cible] == "X",
               f"a cross in cell {cible} after {touche} and Space (focus on window "
               f"{s.focus_clavier() or 'none'}, the game's is {s.fenetre})")
    return cible


def fin_de_partie_au_clavier(s):
    """A whole game with the arrows and Space; its end box is closed with Return, and the next
    game is played from the keyboard again."""
    demarrer_au_clavier(s)
    focus = 0
    for _ in range(9):
        marques = s.marques()
        avant = sum(1 for m in marques if m)
        libre = marques.index("")
        s.clavier(*fleches(focus, libre), "space")
        focus = libre

        def etat():
            if s.boites():
                return "boite"
            return "suite" if sum(1 for m in s.marques() if m) == avant + 2 else None

        if s.attendre(etat, f"the move in cell {libre}") == "boite":
            break
    else:
        s.echec("no end-of-game box after a whole game")
    boite = s.boites()[0]
    s.attendre(lambda: s.focus_clavier() == boite, "the end-of-game box to have the focus")
    s.clavier("Return")
    s.attendre(lambda: not s.boites(), "the end-of-game box to close")
    s.attendre(lambda: sum(1 for m in s.marques() if m) <= 1, "a new game")
    jouer_a_cote(s, focus)


def a_propos_au_clavier(s):
    """"A propos de Kestrin", on the menu bar itself, reached with F10 and the arrows; its box closed
    with Return: the board answers the keyboard again."""
    premier_coup_au_clavier(s)
    s.clavier("F10", "Right", "Right", "Return")  # past "Options"
    boite = s.attendre_fenetre("A propos de Kestrin")
    s.attendre(lambda: s.focus_clavier() == boite, "the About box to have the focus")
    s.clavier("Return")
    s.attendre(lambda: not s.fenetres("A propos de Kestrin"), "the About box to close")
    jouer_a_cote(s, 0)


def quitter_non_au_clavier(s):
    """Alt+F, "Quitter", "Non" with Return: the game goes on from the keyboard."""
    premier_coup_au_clavier(s)
    s.clavier("alt+f", "Up", "Return")  # "Quitter" is the last item
    boite = s.attendre_fenetre("message")
    s.attendre(lambda: s.focus_clavier() == boite, "the quit question to have the focus")
    s.clavier("Return")  # "Non" is the default button
    s.attendre(lambda: not s.fenetres("message"), "the quit question to close")
    if s.jeu.poll() is not None:
        s.echec("the game ended on 'Non'")
    jouer_a_cote(s, 0)


def options_au_clavier(s):
    """"Options", on the menu bar itself, reached with F10 and Right; Tab to "OK" and Space close
    the dialog; the new game answers the keyboard."""
    premier_coup_au_clavier(s)
    s.clavier("F10", "Right", "Return")
    dialogue = s.attendre_fenetre("Options")
    s.attendre(lambda: s.focus_clavier() == dialogue, "the Options dialog to have the focus")
    s.clavier("Tab", "Tab", "space")  # from File1 through File2 to "OK"
    s.attendre(lambda: not s.fenetres("Options"), "the Options dialog to close")
    s.attendre(lambda: sum(1 for m in s.marques() if m) <= 1, "a new game")
    jouer_a_cote(s, 0)


SCENARIOS = {f.__name__: f for f in [clic, fenetre, partie_un_joueur, deux_joueurs,
                                     touches_de_fonction, options, quitter, sans_affichage]}
# The same scenario on other screens: a small one, and a scale of 3 on 1280 x 1024, each with
# and without a window manager, whose title bar counts; and the small one with a panel's place
# kept free at its top.
ECRANS = {
    "petit_ecran": dict(largeur=640, hauteur=480),
    "petit_ecran_openbox": dict(largeur=640, hauteur=480, gestionnaire="openbox"),
    "petit_ecran_panneau_openbox": dict(largeur=640, hauteur=480, gestionnaire="openbox",
                                        panneau=40),
    "echelle_3": dict(echelle=3),
    "echelle_3_openbox": dict(echelle=3, gestionnaire="openbox"),
}
SCENARIOS.update({nom: atteignable for nom in ECRANS})
# Under a window manager only: the title bar it draws, and the keyboard alone.
SCENARIOS_GESTIONNAIRE = {f.__name__: f for f in [barre_de_titre, fin_de_partie_au_clavier,
                                                   a_propos_au_clavier, quitter_non_au_clavier,
                                                   options_au_clavier, centre_sur_le_cadre,
                                                   place_du_gestionnaire]}

if __name__ == "__main__":
    # python3 scenarios.py PROGRAM SKINS SCENARIO [WINDOW_MANAGER | COMMAND ARGS...]
    programme, skins, nom = sys.argv[1:4]
    # A window manager by its name, or the command line of one (a test's own).
    gestionnaire = sys.argv[4] if len(sys.argv) == 5 else sys.argv[4:] or None
    scenario = SCENARIOS.get(nom) or SCENARIOS_GESTIONNAIRE[nom]
    if nom in SCENARIOS_GESTIONNAIRE and not gestionnaire:
        sys.exit(f"{nom} runs under a window manager: name one of {', '.join(GESTIONNAIRES)}, "
                 "or give its command")
    reglages = dict(ECRANS.get(nom, {}))
    if gestionnaire:
        reglages["gestionnaire"] = gestionnaire
    etiquette = gestionnaire if isinstance(gestionnaire, str) else "-".join(
        os.path.basename(a).lstrip("-") for a in gestionnaire or [])
    session = Session(programme, skins, f"{nom}-{etiquette}" if gestionnaire else nom,
                      **reglages)
    try:
        scenario(session)
        print(f"{session.nom}: ok")
    finally:
        session.fermer()
