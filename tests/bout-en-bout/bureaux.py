"""The installed game on the desktops players use, GNOME Shell and KDE Plasma's KWin, as X11 and
as Wayland clients: the desktop knows it by its entry, Alt+Tab reaches it, it is centred by its
frame, its boxes and dialog open over it, the keyboard plays through them, a second start brings
back the running game, and the desktop's log has nothing to say about it.

Usage: python3 bureaux.py SCENARIO CMAKE BUILD_DIR
SCENARIO: gnome_lanceur, gnome_x11, gnome_wayland, kwin_x11, kwin_wayland; gnome_x11_sombre and
gnome_wayland_sombre: the game follows GNOME's dark style and high contrast instead.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from gnome import SessionGnome
from harnais import attendre_que
from kwin import SessionKWin

ENTREE = "org.example.kestrin"
LARGEUR, HAUTEUR = 1280, 1024
# From the top-left cell, every cell once: a game against the computer ends on the way.
SERPENT = ["Right", "Right", "Down", "Left", "Left", "Down", "Right", "Right"]


class BureauKWin:
    """SessionKWin seen as SessionGnome is: the same window fields, keys, second start, log."""

    def __init__(self, mode, programme, dossier):
        self.s = SessionKWin(mode, programme, dossier)
        self.qt = version_qt(programme)

    def fenetres(self):
        def rectangle(g):
            return (g["x"], g["y"], g["width"], g["height"]) if g else None

        # KWin tells windows of one title apart with a suffix: "Kestrin <2>". Top-most first.
        fenetres = sorted(self.s.fenetres(), key=lambda f: f["stackingOrder"], reverse=True)
        return [dict(titre=re.sub(r" <\d+>\u200e?$", "", f["caption"]), cadre=rectangle(f["frameGeometry"]),
                     client=rectangle(f["clientGeometry"]), actif=f["active"],
                     dialogue=bool(f["transient"] or f["modal"] or f["dialog"]),
                     entree=f["desktopFileName"] or None, alt_tab=not f["skipSwitcher"],
                     maximise=False, hors_barre=f["skipTaskbar"],
                     protocole="x11" if f["x11"] else "wayland")
                for f in fenetres if f["caption"]]

    def touches(self, *noms):
        for nom in noms:
            self.s.touches(nom)
            time.sleep(0.5)

    def attendre(self, secondes):
        time.sleep(secondes)

    def couvrir(self):
        """Another program's window over the game, with the keyboard."""
        self.s._lancer_groupe(["xlogo"], self.s.env_jeu)
        if not attendre_que(lambda: any(f["titre"] == "xlogo" and f["actif"]
                                        for f in self.fenetres()), 15, 0.2):
            raise AssertionError(f"xlogo did not take the keyboard: {self.fenetres()}")

    def relancer(self, depuis_lanceur=False):
        """The program started again, from a terminal or, `depuis_lanceur`, from a launcher that
        got an activation token for it from KWin: it hands over to the running game and ends at
        once. The token, or None."""
        jeton = self.s.jeton(ENTREE) if depuis_lanceur else None
        second = self.s.lancer(**({"XDG_ACTIVATION_TOKEN": jeton} if jeton else {}))
        try:
            statut = second.wait(timeout=10)
        except subprocess.TimeoutExpired:
            statut = None
        if statut != 0:
            raise AssertionError(f"started again, the program did not end at once ({statut}): "
                                 f"{self.s.sortie_jeu(len(self.s.jeux) - 1)}")
        time.sleep(1)
        return jeton

    def journal(self):
        return self.s.journal()

    def fermer(self):
        self.s.fermer()


class Scenario:
    def __init__(self, bureau, nom):
        self.bureau = bureau
        self.nom = nom

    def echec(self, raison):
        raise AssertionError(f"{self.nom}: {raison}")

    def attendre(self, condition, quoi, delai=15.0):
        return (attendre_que(condition, delai, 0.2) or
                self.echec(f"timed out waiting for {quoi}: {self.bureau.fenetres()}"))

    def fenetre(self, titre, dialogue):
        return next((f for f in self.bureau.fenetres()
                     if f["titre"] == titre and f["dialogue"] == dialogue), None)

    def jeu(self):
        return self.attendre(lambda: self.fenetre("Kestrin", False), "the game's window")

    def au_dessus(self, titre, touches_pour_fermer):
        """The box or dialog `titre` is over the game, centred across on its frame and inside it
        from top to bottom, and attached to it where the desktop attaches modal dialogs; closed,
        the game has the keyboard again."""
        boite = self.attendre(lambda: self.fenetre(titre, True), f"'{titre}' over the game")
        jeu = self.fenetre("Kestrin", False)
        bx, by, bl, bh = boite["cadre"]
        jx, jy, jl, jh = jeu["cadre"]
        if abs((bx + bl / 2) - (jx + jl / 2)) > 2 or by < jy or by + bh > jy + jh:
            self.echec(f"'{titre}' at {boite['cadre']}, not over the game at {jeu['cadre']}")
        if boite.get("attache") is False:
            self.echec(f"'{titre}' is not attached to the game: not known as a modal dialog")
        if not boite["actif"]:
            self.echec(f"'{titre}' does not have the keyboard")
        refus = self.refus()
        self.bureau.touches(*touches_pour_fermer)
        self.attendre(lambda: not self.fenetre(titre, True), f"'{titre}' to close")
        self.attendre(lambda: self.jeu()["actif"], "the game to have the keyboard again")
        # The desktop gives the keyboard back by itself: asking for it would be refused.
        if self.refus() > refus:
            self.echec(f"closing '{titre}', the game asked for an activation KWin refused")

    def refus(self):
        return self.bureau.journal().count("Cannot grant a token")

    def verifier(self, protocole, centree, cadre_du_bureau, hors_barre, ramene=True,
                 lanceur=False, menus_de_qt=False):
        """`protocole`: the game is an "x11" or a "wayland" client; `centree`: the game places its
        own window; `cadre_du_bureau`: the desktop draws the title bar; `hors_barre`: the window
        keeps out of the taskbar; `ramene`: once another window covers the game, the second start
        brings it back (a Wayland compositor lets it with the launcher's token alone, which a start
        from a terminal has not); `lanceur`: then a launcher with the keyboard gets a token from
        KWin and starts the program again with it, which brings the covered game forward;
        `menus_de_qt`: Qt 6.4's Wayland menus ask KWin for an activation token whenever the
        keyboard moves in them or one closes, which KWin refuses and logs: those lines are Qt's,
        all the others count."""
        jeu = self.jeu()
        if self.refus():
            self.echec("at start-up the game asked for an activation KWin refused")
        if jeu["protocole"] != protocole:
            self.echec(f"the game runs as a {jeu['protocole']} client, not {protocole}")
        if (jeu["entree"], jeu["alt_tab"], jeu["hors_barre"]) != (ENTREE, True, hors_barre):
            self.echec(f"the desktop knows the game as {jeu['entree']}, Alt+Tab "
                       f"{'offers' if jeu['alt_tab'] else 'leaves out'} it, out of the taskbar: "
                       f"{jeu['hors_barre']}")
        def au_centre(f):
            x, y, largeur, hauteur = f["cadre"]
            return (abs(x + largeur / 2 - LARGEUR / 2) <= 2 and
                    abs(y + hauteur / 2 - HAUTEUR / 2) <= 2)

        # A desktop that frames the window after it shows sees it a moment where it was put
        # before its frame was known: the game centres it again once the frame comes.
        if centree and not attendre_que(lambda: au_centre(self.jeu()), 3, 0.1):
            self.echec(f"frame at {self.jeu()['cadre']}, not centred on {LARGEUR} x {HAUTEUR}")
        jeu = self.jeu()
        x, y, largeur, hauteur = jeu["cadre"]
        if cadre_du_bureau:
            # The desktop's title bar, above the window itself; the desktop's shortcut to
            # maximise changes nothing.
            if jeu["client"][3] >= hauteur:
                self.echec(f"no title bar from the desktop: frame {jeu['cadre']}, "
                           f"window {jeu['client']}")
            self.bureau.touches("super+Up" if isinstance(self.bureau, SessionGnome)
                                else "super+Page_Up")
            apres = self.jeu()
            if apres["maximise"] or apres["cadre"] != jeu["cadre"]:
                self.echec(f"maximised: {jeu['cadre']} became {apres['cadre']}")

        self.bureau.touches("F10", "Right", "Return")
        self.au_dessus("Options", ["alt+F4"])
        self.bureau.touches("F10", "Right", "Right", "Return")
        self.au_dessus("A propos de Kestrin", ["Return"])
        # "Quitter", the last item of "Fichier": its question answered "Non" with Escape.
        self.bureau.touches("F10", "Up", "Return")
        self.au_dessus("message", ["Escape"])

        # A game from the keyboard, through the box that ends it.
        for fleche in [None] + SERPENT:
            if fleche:
                self.bureau.touches(fleche)
            self.bureau.touches("space")
            if self.fenetre("Kestrin", True):
                break
        self.au_dessus("Kestrin", ["Return"])

        self.bureau.couvrir()
        if self.jeu()["actif"]:
            self.echec("another window over the game, and the game still has the keyboard")
        refus = self.refus()
        self.bureau.relancer()
        jeux = [f for f in self.bureau.fenetres() if f["titre"].startswith("Kestrin")]
        if len(jeux) != 1 or (ramene and not jeux[0]["actif"]):
            self.echec(f"started again, the desktop shows {jeux}")
        # Without a token the game does not ask: KWin would refuse.
        if self.refus() > refus:
            self.echec("started again, the game asked for an activation KWin refused")
        if lanceur:
            jeton = self.bureau.relancer(depuis_lanceur=True)
            fenetres = self.attendre(
                lambda: (f := self.bureau.fenetres()) and f[0]["titre"] == "Kestrin" and
                f[0]["actif"] and f, "the game to come forward with the launcher's token")
            if len([f for f in fenetres if f["titre"].startswith("Kestrin")]) != 1:
                self.echec(f"started again from a launcher, the desktop shows {fenetres}")
            print(f"{self.nom}: started again from a launcher with KWin's token {jeton!r}, the "
                  f"covered game came forward with the keyboard, over {fenetres[1:]}")

        avertis = [ligne for ligne in self.bureau.journal().splitlines()
                   if re.search(r"kestrin|buggy client|token", ligne, re.IGNORECASE)
                   and not (menus_de_qt and "Cannot grant a token" in ligne)]
        if avertis:
            self.echec("the desktop's log speaks of the game:\n" + "\n".join(avertis))


# GNOME's dark style asked before the game starts, then what the player switches while it runs,
# and how the game's window then looks.
APPARENCE = [
    (None, "sombre"),
    ("org.gnome.desktop.a11y.interface high-contrast true", "blanc sur noir"),
    ("org.gnome.desktop.interface color-scheme 'default'", "noir sur blanc"),
    ("org.gnome.desktop.a11y.interface high-contrast false", "clair"),
]


def allure(rgb):
    """How the game's window looks from one pixel of its background."""
    if rgb in ((0, 0, 0), (255, 255, 255)):
        return "blanc sur noir" if rgb == (0, 0, 0) else "noir sur blanc"
    if max(rgb) < 100:
        return "sombre"
    return "clair" if min(rgb) > 200 else f"neither dark nor light: {rgb}"


def suivre_l_apparence(scenario, session):
    """The game's window background, left of the cells, read from GNOME's screen at each step."""
    def fond():
        x, y, _, hauteur = Scenario(session, scenario).jeu()["cadre"]
        return session.couleur(x + 10, y + hauteur // 2)

    for reglage, attendue in APPARENCE:
        if reglage:
            session.regler(*reglage.split())
        if not attendre_que(lambda: allure(fond()) == attendue, 15, 0.2):
            raise AssertionError(f"{scenario}: after {reglage or 'the start'}, the game's window "
                                 f"is {allure(fond())} ({fond()}), not {attendue}")
        print(f"{scenario}: after {reglage or 'the start, dark style asked'}: {attendue} {fond()}")


def version_qt(programme):
    """The version of the Qt the program runs with, (major, minor, patch): the file its Qt Core
    library link leads to is named after it (libQt6Core.so.6.8.2)."""
    for ligne in subprocess.run(["ldd", programme], capture_output=True, text=True,
                                check=True).stdout.splitlines():
        if "libQt6Core.so" in ligne and "=>" in ligne:
            nom = os.path.basename(os.path.realpath(ligne.split("=>")[1].split()[0]))
            return tuple(int(n) for n in nom.split(".so.")[1].split(".")[:3])
    raise RuntimeError(f"{programme} does not load Qt Core")


def installer(cmake, build, prefixe):
    subprocess.run([cmake, "--install", build, "--prefix", prefixe], check=True,
                   stdout=subprocess.DEVNULL)
    return (os.path.join(prefixe, "bin", "kestrin"), os.path.join(prefixe, "share", "kestrin"),
            os.path.join(prefixe, "share", "applications", ENTREE + ".desktop"))


def principal(scenario, cmake, build):
    bureau_, mode, *apparence = scenario.split("_")
    prefixe = tempfile.mkdtemp(prefix="kestrin-bureaux-")
    session = None
    try:
        programme, dossier, entree = installer(cmake, build, prefixe)
        if apparence:
            session = SessionGnome(mode, programme, dossier, entree, reglages={
                "org.gnome.desktop.interface color-scheme": "'prefer-dark'"})
            suivre_l_apparence(scenario, session)
        else:
            if bureau_ == "gnome":
                session = SessionGnome(mode, programme, dossier, entree)
            else:
                session = BureauKWin(mode, programme, dossier)
            # GNOME cannot place a Wayland window and does not draw its title bar; KWin does both.
            wayland_gnome = scenario == "gnome_wayland"
            # GNOME's launcher gets the game on X11 when it can: there GNOME places and frames it.
            Scenario(session, scenario).verifier(
                protocole="wayland" if mode == "wayland" else "x11", centree=not wayland_gnome,
                cadre_du_bureau=not wayland_gnome, hors_barre=scenario == "kwin_x11",
                ramene=scenario != "kwin_wayland", lanceur=scenario == "kwin_wayland",
                menus_de_qt=scenario == "kwin_wayland" and session.qt < (6, 8))
    finally:
        if session:
            session.fermer()
        shutil.rmtree(prefixe, ignore_errors=True)
    print(f"{scenario}: ok")


if __name__ == "__main__":
    principal(*sys.argv[1:])
