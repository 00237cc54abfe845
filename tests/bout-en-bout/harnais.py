"""The real kestrin program in its own Xvfb, driven with xdotool and read from the screen."""

import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

LARGEUR_CLIENT, HAUTEUR_CLIENT = 452, 493
# Cell places in the client area, in pixels (index x + 3 * y).
CASES = [(16 + 144 * (i % 3), 16 + 152 * (i // 3)) for i in range(9)]
BLEU_FONCE = (11, 31, 102)  # the cross of "Croix BleuFoncé.jpg"
ROUGE = (208, 22, 27)  # the ring of "Rond Rouge.jpg"
VIOLET = (106, 27, 154)  # the square of "Carré Violet.jpg"
FOND_CASE = (180, 180, 180)


def proche(a, b, tolerance=45):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class Capture:
    """A screenshot of the whole screen, read from xwd's output."""

    def __init__(self, donnees):
        champs = struct.unpack(">25I", donnees[:100])
        taille_entete, self.largeur, self.hauteur = champs[0], champs[4], champs[5]
        ordre, bpp, self.par_ligne = champs[7], champs[11], champs[12]
        self.masques = champs[14:17]
        if bpp not in (24, 32):
            raise RuntimeError(f"unexpected xwd pixel size {bpp}")
        self.octets = bpp // 8
        self.boutisme = "little" if ordre == 0 else "big"
        self.pixels = donnees[taille_entete + champs[19] * 12:]

    def pixel(self, x, y):
        debut = y * self.par_ligne + self.octets * x
        v = int.from_bytes(self.pixels[debut:debut + self.octets], self.boutisme)
        rgb = []
        for masque in self.masques:
            decalage = (masque & -masque).bit_length() - 1
            rgb.append((v & masque) >> decalage)
        return tuple(rgb)

    def png(self, chemin, zone=None):
        x0, y0, largeur, hauteur = zone or (0, 0, self.largeur, self.hauteur)
        lignes = b"".join(
            b"\0" + bytes(c for x in range(x0, x0 + largeur) for c in self.pixel(x, y))
            for y in range(y0, y0 + hauteur))

        def bloc(genre, contenu):
            return (struct.pack(">I", len(contenu)) + genre + contenu +
                    struct.pack(">I", zlib.crc32(genre + contenu) & 0xFFFFFFFF))

        with open(chemin, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(bloc(b"IHDR", struct.pack(">IIBBBBB", largeur, hauteur, 8, 2, 0, 0, 0)))
            f.write(bloc(b"IDAT", zlib.compress(lignes, 6)))
            f.write(bloc(b"IEND", b""))


def attendre_que(condition, delai, pause=0.05):
    """The first answer of `condition` that is true, asked again until `delai` seconds have
    passed; the last false one after that."""
    fin = time.monotonic() + delai
    while True:
        resultat = condition()
        if resultat or time.monotonic() > fin:
            return resultat
        time.sleep(pause)


def arreter_groupe(p, chef_d_abord=False, delai=3):
    """Ends process `p` and its process group: SIGTERM, then SIGKILL `delai` s later. With
    `chef_d_abord`, `p` alone has SIGTERM first, so that it can end its own children in order."""
    if chef_d_abord and p.poll() is None:
        p.terminate()
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(p.pid, sig)
        except ProcessLookupError:
            pass
        try:
            p.wait(timeout=delai)
        except subprocess.TimeoutExpired:
            continue
        # The group may outlive its leader (Xwayland after its compositor).
        if attendre_que(lambda: not _groupe_vivant(p.pid), delai):
            return


def _groupe_vivant(groupe):
    try:
        os.killpg(groupe, 0)
        return True
    except ProcessLookupError:
        return False


def affichages_x_de(pid):
    """The X11 displays whose lock in /tmp holds `pid`: a compositor takes its Xwayland's display
    in its own name, whether Xwayland runs yet or not."""
    numeros = []
    for numero in re.findall(r"^\.X(\d+)-lock$", "\n".join(os.listdir("/tmp")), re.MULTILINE):
        try:
            with open(f"/tmp/.X{numero}-lock") as f:
                if int(f.read().strip() or 0) == pid:
                    numeros.append(numero)
        except (OSError, ValueError):
            continue
    return numeros


def effacer_affichages_x_de(pid):
    """Removes the locks and sockets of the displays `pid` holds, should the compositor have
    been killed before it could."""
    for numero in affichages_x_de(pid):
        for chemin in (f"/tmp/.X{numero}-lock", f"/tmp/.X11-unix/X{numero}"):
            try:
                os.remove(chemin)
            except FileNotFoundError:
                pass


def dossier_x11_ouvert():
    """Xwayland's sockets go in /tmp/.X11-unix, whoever made it first; the compositors that start
    an Xwayland refuse it unless everyone may write there, as on any desktop."""
    os.makedirs("/tmp/.X11-unix", exist_ok=True)
    if os.geteuid() == 0 and os.stat("/tmp/.X11-unix").st_mode & 0o7777 != 0o1777:
        os.chmod("/tmp/.X11-unix", 0o1777)


# The window managers a session can run under, as players have them.
GESTIONNAIRES = {
    "openbox": ["openbox", "--sm-disable"],
    "metacity": ["metacity", "--sm-disable", "--no-composite"],
}


class Session:
    """An Xvfb of its own, and the game started in a throwaway folder holding a copy of Skins,
    or in `dossier` as it stands (an installed game's own folder), which is then left alone.
    With `gestionnaire` (a name among GESTIONNAIRES, or a window manager's command line as a list)
    a window manager runs in that Xvfb first; with `panneau` too, openbox keeps that height free
    across the top of the screen, as for a panel."""

    def __init__(self, programme, skins, nom, largeur=1280, hauteur=1024, dossier=None,
                 echelle=None, gestionnaire=None, panneau=0):
        self.nom = nom
        self.dossier_jetable = dossier is None
        self.dossier = dossier or tempfile.mkdtemp(prefix="kestrin-e2e-")
        if self.dossier_jetable:
            shutil.copytree(skins, os.path.join(self.dossier, "Skins"))
        self.programme = programme
        self.largeur, self.hauteur = largeur, hauteur
        self.captures = []
        lecture, ecriture = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(ecriture), "-noreset", "-nolisten", "tcp",
             "-screen", "0", f"{largeur}x{hauteur}x24"],
            pass_fds=(ecriture,), stderr=subprocess.DEVNULL)
        os.close(ecriture)
        with os.fdopen(lecture) as f:
            numero = f.readline().strip()
        if not numero:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + numero, QT_QPA_PLATFORM="xcb",
                        DBUS_SESSION_BUS_ADDRESS="disabled:", LANG="C.UTF-8")
        self.env.pop("WAYLAND_DISPLAY", None)
        if echelle:
            self.env["QT_SCALE_FACTOR"] = str(echelle)
        self.jeu = None
        self.gestionnaire = None
        self.configuration = None
        self.nom_gestionnaire = gestionnaire
        if gestionnaire:
            commande = GESTIONNAIRES[gestionnaire] if isinstance(gestionnaire, str) else gestionnaire
            if panneau:
                commande = commande + ["--config-file", self.marge_haute(panneau)]
            self.gestionnaire = subprocess.Popen(
                commande, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # They name themselves on the root window early in their start-up, and publish their
            # list of managed windows at its end: a window mapped before may never be managed.
            def pret():
                racine = self.sortie("xprop", "-root")
                return all(p in racine for p in ("_NET_SUPPORTING_WM_CHECK",
                                                 "_NET_CLIENT_LIST_STACKING"))

            try:
                self.attendre(pret, f"{gestionnaire} to start")
            except BaseException:
                self.fermer()
                raise

    def marge_haute(self, hauteur):
        """An openbox configuration that keeps `hauteur` pixels free at the top of the screen,
        out of the free area it publishes (_NET_WORKAREA), as a desktop's panel is."""
        descripteur, self.configuration = tempfile.mkstemp(prefix="kestrin-openbox-", suffix=".xml")
        with os.fdopen(descripteur, "w") as f:
            f.write('<openbox_config xmlns="http://openbox.org/3.4/rc"><margins>'
                    f"<top>{hauteur}</top><bottom>0</bottom><left>0</left><right>0</right>"
                    "</margins></openbox_config>\n")
        return self.configuration

    def zone_libre(self):
        """The screen's free area as the window manager publishes it (_NET_WORKAREA): x, y, width,
        height; the whole screen without a window manager."""
        zone = self.sortie("xprop", "-root", "_NET_WORKAREA")
        if "=" not in zone:
            return 0, 0, self.largeur, self.hauteur
        return tuple(int(v) for v in zone.split("=")[1].split(",")[:4])

    def lancer(self):
        self.jeu = subprocess.Popen([self.programme], cwd=self.dossier, env=self.env,
                                    stderr=subprocess.PIPE, text=True)
        self.fenetre = self.attendre_fenetre("Kestrin")
        return self.fenetre

    def sortie(self, *commande):
        """What an X client run on this session's display prints."""
        return subprocess.run(list(map(str, commande)), env=self.env, capture_output=True,
                              text=True, timeout=20).stdout

    def xdotool(self, *args):
        return self.sortie("xdotool", *args)

    def fenetres(self, titre):
        return self.xdotool("search", "--onlyvisible", "--name", f"^{titre}$").split()

    def attendre(self, condition, quoi, delai=10.0):
        return attendre_que(condition, delai) or self.echec(f"timed out waiting for {quoi}")

    def attendre_fenetre(self, titre, delai=10.0):
        return self.attendre(lambda: (self.fenetres(titre) or [None])[-1], f"a window '{titre}'", delai)

    def geometrie(self, fenetre):
        valeurs = dict(ligne.split("=") for ligne in self.xdotool(
            "getwindowgeometry", "--shell", fenetre).split())
        return tuple(int(valeurs[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def proprietes(self, fenetre):
        return self.sortie("xprop", "-id", fenetre)

    def place(self, fenetre):
        """The window's place on the screen and its size, inside any frame. Unlike xdotool's,
        xwininfo's place stays right once a window manager has framed the window."""
        valeurs = dict(ligne.strip().split(": ", 1)
                       for ligne in self.sortie("xwininfo", "-id", fenetre).splitlines()
                       if ": " in ligne)
        return tuple(int(valeurs[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                               "Width", "Height"))

    def bords(self, fenetre):
        """The window manager's frame around a window: left, right, top, bottom; 0 without one."""
        cadre = self.sortie("xprop", "-id", fenetre, "_NET_FRAME_EXTENTS")
        if "=" not in cadre:
            return 0, 0, 0, 0
        return tuple(int(v) for v in cadre.split("=")[1].split(","))

    def menu_fichier(self, *touches):
        """Opens "Fichier" with the mouse, then picks an item with the keyboard."""
        x, y, _, _ = self.geometrie(self.fenetre)
        self.xdotool("mousemove", x + 20, y + 8, "click", "1")
        self.attendre(lambda: self.xdotool("search", "--onlyvisible", "--class", "kestrin").split()
                      != [self.fenetre], "the Fichier menu")
        self.xdotool("key", *touches)

    def repondre(self, titre, *touches):
        """Waits for a box titled `titre`, gives it the focus and presses keys in it."""
        boite = self.attendre_fenetre(titre)
        self.xdotool("windowfocus", "--sync", boite)
        self.xdotool("key", *touches)
        self.attendre(lambda: boite not in self.fenetres(titre), f"the box '{titre}' to close")

    def origine_client(self):
        """The client area sits below the menu bar, at the bottom of the window."""
        x, y, _, h = self.geometrie(self.fenetre)
        return x, y + h - HAUTEUR_CLIENT

    def capture(self, fenetre=None):
        """The screen, or one window as it shows on the screen."""
        cible = ["-id", str(fenetre)] if fenetre else ["-root"]
        donnees = subprocess.run(["xwd", *cible, "-silent"], env=self.env, capture_output=True,
                                 timeout=20, check=True).stdout
        image = Capture(donnees)
        self.captures.append(image)
        return image

    def couleur_case(self, i, dx=64, dy=68):
        # Read from the window itself: Xvfb's root picture leaves secondary windows black.
        _, _, _, h = self.geometrie(self.fenetre)
        cx, cy = CASES[i]
        return self.capture(self.fenetre).pixel(cx + dx, h - HAUTEUR_CLIENT + cy + dy)

    def marques(self):
        """What each cell shows: "X" the dark-blue cross, "O" the red ring, "" free, "?" else."""
        _, _, _, h = self.geometrie(self.fenetre)
        image = self.capture(self.fenetre)
        haut = h - HAUTEUR_CLIENT
        resultat = []
        for cx, cy in CASES:
            centre, anneau = image.pixel(cx + 64, haut + cy + 68), image.pixel(cx + 64, haut + cy + 26)
            resultat.append("X" if proche(centre, BLEU_FONCE) else "O" if proche(anneau, ROUGE)
                            else "" if proche(centre, FOND_CASE, 12) else "?")
        return resultat

    def boites(self):
        """The message boxes open over the game: windows titled "Kestrin" besides the main one."""
        return [f for f in self.fenetres("Kestrin") if f != self.fenetre]

    def touche(self, *touches):
        self.xdotool("windowfocus", "--sync", self.fenetre)
        self.xdotool("key", *touches)

    def clavier(self, *touches):
        """Keys to whichever window has the keyboard focus, as a player types them."""
        self.xdotool("key", "--delay", "60", *touches)

    def focus_clavier(self):
        """The window that has the keyboard focus, as its id, or "" when none has it."""
        return self.xdotool("getwindowfocus").strip()

    def cliquer(self, fenetre, x, y):
        fx, fy, _, _ = self.geometrie(fenetre)
        self.xdotool("mousemove", fx + x, fy + y, "click", "1")

    def cliquer_case(self, i):
        ox, oy = self.origine_client()
        cx, cy = CASES[i]
        # No --sync: it waits for a motion, and hangs when the pointer is already there.
        self.xdotool("mousemove", ox + cx + 40, oy + cy + 20, "click", "1")

    def echec(self, raison):
        dossier = os.environ.get("KESTRIN_CAPTURES", tempfile.gettempdir())
        os.makedirs(dossier, exist_ok=True)
        images = [(f"{self.nom}-{n}", image) for n, image in enumerate(self.captures[-2:])]
        # The root picture leaves secondary windows black: each window is saved on its own too.
        try:
            images.append((f"{self.nom}-ecran", self.capture()))
            for f in self.xdotool("search", "--onlyvisible", "--class", "kestrin").split():
                images.append((f"{self.nom}-fenetre-{f}", self.capture(f)))
        except Exception:  # a screenshot that fails must not hide the failure itself
            pass
        for nom, image in images:
            chemin = os.path.join(dossier, nom + ".png")
            image.png(chemin)
            print(f"screenshot: {chemin}", file=sys.stderr)
        # A game that has ended says why on its standard error (a sanitizer's report, say).
        if self.jeu and self.jeu.poll() is not None and self.jeu.stderr:
            print(f"the game's standard error:\n{self.jeu.stderr.read()}", file=sys.stderr)
        raise AssertionError(raison)

    def fermer(self):
        if self.jeu and self.jeu.poll() is None:
            self.jeu.kill()
            self.jeu.wait()
        if self.gestionnaire:
            self.gestionnaire.terminate()
            self.gestionnaire.wait()
        if self.configuration:
            os.remove(self.configuration)
        self.xvfb.terminate()
        self.xvfb.wait()
        if self.dossier_jetable:
            shutil.rmtree(self.dossier, ignore_errors=True)
