"""The real kestrin program under a headless KWin (Plasma's compositor), as an X11 client of KWin's
Xwayland or as a native Wayland client, and what KWin does with its windows.

    with SessionKWin("wayland", "build/kestrin") as s:
        s.attendre_fenetre("Kestrin")
        s.touches("F10", "Right", "Return")
        print(s.fenetres(), s.journal())

Manual use: python3 kwin.py x11|wayland PROGRAM, then commands on standard input (see AIDE).
"""

import json
import os
import re
import select
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time

from harnais import (Capture, affichages_x_de, arreter_groupe, attendre_que, dossier_x11_ouvert,
                     effacer_affichages_x_de)

ICI = os.path.dirname(os.path.abspath(__file__))
SKINS = os.path.join(ICI, "..", "..", "Skins")
LARGEUR, HAUTEUR = 1280, 1024
# The small Wayland clients of this folder, and the protocols each speaks.
PROTOCOLES = {
    "entree_kwin": ["/usr/share/plasma-wayland-protocols/fake-input.xml"],
    "lanceur_kwin": ["/usr/share/wayland-protocols/stable/xdg-shell/xdg-shell.xml",
                     "/usr/share/wayland-protocols/staging/xdg-activation/xdg-activation-v1.xml"],
}

# Linux evdev codes (linux/input-event-codes.h) of the keys a test types.
CODES = {
    "Escape": 1, "BackSpace": 14, "Tab": 15, "Return": 28, "space": 57, "Delete": 111,
    "Up": 103, "Left": 105, "Right": 106, "Down": 108, "Home": 102, "End": 107,
    "Page_Up": 104, "Page_Down": 109, "F11": 87, "F12": 88, "Menu": 127,
    "ctrl": 29, "shift": 42, "alt": 56, "super": 125,
}
CODES.update({f"F{n}": 58 + n for n in range(1, 11)})
CODES.update({str(n): 1 + n for n in range(1, 10)}, **{"0": 11})
for rangee, premier in (("qwertyuiop", 16), ("asdfghjkl", 30), ("zxcvbnm", 44)):
    CODES.update({lettre: premier + i for i, lettre in enumerate(rangee)})

# Read by the KWin script below: what a test may ask of a window. Those a KWin does not have come
# out as null: windowId (X11 windows) is KWin 5's alone, clientGeometry KWin 6's.
PROPRIETES = [
    "caption", "resourceClass", "resourceName", "desktopFileName", "windowRole", "pid",
    "windowId", "frameGeometry", "bufferGeometry", "clientGeometry", "minSize", "maxSize",
    "skipTaskbar", "skipSwitcher", "skipPager", "minimizable", "maximizable", "resizeable",
    "closeable", "moveable", "active", "transient", "modal", "dialog", "normalWindow", "noBorder",
    "clientSideDecorated", "keepAbove", "fullScreen", "minimized", "stackingOrder", "layer",
]
SCRIPT = """
var proprietes = %s;
var fenetres = workspace.%s();
for (var i = 0; i < fenetres.length; i++) {
    var f = fenetres[i], ligne = {};
    for (var j = 0; j < proprietes.length; j++) {
        var v = f[proprietes[j]];
        ligne[proprietes[j]] = v === undefined ? null : v;
    }
    ligne.internalId = String(f.internalId);
    ligne.transientFor = f.transientFor ? String(f.transientFor.internalId) : null;
    print("%s " + JSON.stringify(ligne));
}
print("%s fin");
"""

AIDE = """windows             the windows KWin manages, one JSON line each
key K...            keys through KWin's fake input (Return, F10, alt+Tab...)
wait S              sleep S seconds
log                 KWin's log since the start
launch              start the program once more
shot FILE.png       a screenshot of the whole screen
quit                stop everything"""


def _message_dbus(serie, destination, chemin, interface, membre, signature="", corps=b"",
                  descripteurs=0):
    """A D-Bus method call, little-endian: its header fields, then its body."""
    def chaine(code, type_, valeur):
        v = valeur.encode()
        longueur = struct.pack("<B" if type_ == "g" else "<I", len(v))
        return struct.pack("<B", code) + b"\1" + type_.encode() + b"\0" + longueur + v + b"\0"

    champs = [chaine(1, "o", chemin), chaine(3, "s", membre), chaine(6, "s", destination)]
    if interface:
        champs.append(chaine(2, "s", interface))
    if signature:
        champs.append(chaine(8, "g", signature))
    if descripteurs:
        champs.append(struct.pack("<B", 9) + b"\1u\0" + struct.pack("<I", descripteurs))
    tableau = b""
    for champ in champs:  # each field is a struct, aligned on 8 from the array's start
        tableau += b"\0" * (-len(tableau) % 8) + champ
    entete = struct.pack("<cBBBIII", b"l", 1, 0, 1, len(corps), serie, len(tableau)) + tableau
    return entete + b"\0" * (-len(entete) % 8) + corps


def _lire_message_dbus(bus):
    """The next message on the bus: its type (2 a reply, 3 an error, 4 a signal), its bytes."""
    def lire(n):
        donnees = b""
        while len(donnees) < n:
            bloc = bus.recv(n - len(donnees))
            if not bloc:
                raise RuntimeError("the session bus hung up")
            donnees += bloc
        return donnees

    entete = lire(16)
    _, genre, _, _, corps, _, champs = struct.unpack("<cBBBIII", entete)
    return genre, entete + lire(champs + (-champs % 8) + corps)


def _geometrie(r):
    return r and {k: r[k] for k in ("x", "y", "width", "height")}


class CaptureKWin(Capture):
    """KWin's screenshot: QImage's ARGB32, so blue, green, red, alpha in memory."""

    def __init__(self, donnees):
        self.pixels = donnees
        self.largeur, self.hauteur = LARGEUR, len(donnees) // (LARGEUR * 4)

    def pixel(self, x, y):
        debut = (y * self.largeur + x) * 4
        b, g, r = self.pixels[debut:debut + 3]
        return r, g, b


class SessionKWin:
    """A private D-Bus session bus and a KWin of its own (virtual 1280 x 1024 screen, Xwayland),
    then the program started in mode "x11" (on KWin's Xwayland) or "wayland", in `dossier`, or in a
    throwaway folder holding a copy of Skins. Everything it starts runs in process groups of its
    own, which fermer() ends; so does leaving a `with` block."""

    def __init__(self, mode, programme, dossier=None, env_extra=None, lancer=True):
        if mode not in ("x11", "wayland"):
            raise ValueError(f"mode {mode!r}: x11 or wayland")
        self.mode = mode
        self.programme = os.path.abspath(programme)
        self.processus = []
        self.jeux = []
        self.scripts = 0
        self.affichage_x = None
        self.temp = tempfile.mkdtemp(prefix="kestrin-kwin-")
        try:
            self._demarrer(dossier, env_extra or {})
            if lancer:
                self.lancer()
        except BaseException:
            self.fermer()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.fermer()

    def _chemin(self, *parties):
        return os.path.join(self.temp, *parties)

    def _demarrer(self, dossier, env_extra):
        if dossier is None:
            dossier = self._chemin("jeu")
            shutil.copytree(SKINS, os.path.join(dossier, "Skins"))
        self.dossier = dossier
        dossier_x11_ouvert()
        execution = self._chemin("execution")
        os.mkdir(execution, 0o700)
        maison = self._chemin("maison")
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "DBUS_", "QT_", "KDE", "WAYLAND_", "DISPLAY"))}
        env.update(HOME=maison, XDG_RUNTIME_DIR=execution, LANG="C.UTF-8",
                   XDG_CONFIG_HOME=os.path.join(maison, ".config"),
                   XDG_DATA_HOME=os.path.join(maison, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(maison, ".cache"),
                   XDG_STATE_HOME=os.path.join(maison, ".local", "state"),
                   XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_TYPE="wayland",
                   XDG_SESSION_DESKTOP="KDE", KDE_FULL_SESSION="true")
        for d in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            os.makedirs(env[d])
        # The bus, at a socket of our own so that nothing is left behind once the folder goes.
        lecture, ecriture = os.pipe()
        self._lancer_groupe(
            ["dbus-daemon", "--session", "--nofork", f"--print-address={ecriture}",
             f"--address=unix:path={self._chemin('bus')}"],
            env, pass_fds=(ecriture,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(ecriture)
        with os.fdopen(lecture) as f:
            adresse = f.readline().strip()
        if not adresse:
            raise RuntimeError("dbus-daemon did not start")
        env["DBUS_SESSION_BUS_ADDRESS"] = adresse
        # /usr/bin/kwin_wayland carries a file capability that a container may not grant:
        # a copy runs without it.
        kwin = self._chemin("kwin_wayland")
        shutil.copyfile(shutil.which("kwin_wayland") or "/usr/bin/kwin_wayland", kwin)
        os.chmod(kwin, 0o755)
        self.socket = "wayland-kwin"
        env_kwin = dict(env, KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1",
                        KWIN_WAYLAND_NO_PERMISSION_CHECKS="1")
        self.log = open(self._chemin("kwin.log"), "wb")
        self.kwin = self._lancer_groupe(
            [kwin, "--virtual", "--xwayland", "--socket", self.socket, "--width", str(LARGEUR),
             "--height", str(HAUTEUR), "--no-lockscreen", "--no-kactivities"],
            env_kwin, stdout=self.log, stderr=subprocess.STDOUT)
        self.env = env
        self.attendre(self._wayland_pret, "KWin's Wayland socket", 60)
        self.attendre(lambda: "true" in self.sortie(
            "dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.kde.KWin"),
            "KWin on the bus", 30)
        self.version = self._version()
        self.affichage_x = self.attendre(self._affichage_x11, "KWin's X11 display", 30)
        env["WAYLAND_DISPLAY"] = self.socket
        env["DISPLAY"] = self.affichage_x
        # KWin manages X11 windows once its window manager names itself on the root window. KWin 6
        # starts Xwayland only when the first X11 client connects: this one.
        self.attendre(lambda: "window id" in self.sortie("xprop", "-root",
                                                          "_NET_SUPPORTING_WM_CHECK"),
                      "KWin's X11 window manager", 60)
        self.env_jeu = dict(env, QT_QPA_PLATFORM="xcb" if self.mode == "x11" else "wayland",
                            **env_extra)

    def _lancer_groupe(self, commande, env, **options):
        p = subprocess.Popen(commande, env=env, start_new_session=True,
                             stdin=subprocess.DEVNULL, **options)
        self.processus.append(p)
        return p

    def _wayland_pret(self):
        if self.kwin.poll() is not None:
            raise RuntimeError(f"KWin ended with status {self.kwin.returncode}:\n{self.journal()}")
        return os.path.exists(self._chemin("execution", self.socket))

    def _version(self):
        """KWin's version, (major, minor, patch), as its support information gives it."""
        texte = self._kwin("/KWin", "org.kde.KWin.supportInformation")
        version = re.search(r"KWin version: (\d+)\.(\d+)\.(\d+)", texte)
        if not version:
            raise RuntimeError(f"no version in KWin's support information:\n{texte[:2000]}")
        return tuple(map(int, version.groups()))

    def _affichage_x11(self):
        """The X11 display KWin has taken for its Xwayland, ":N"."""
        numeros = affichages_x_de(self.kwin.pid)
        return ":" + numeros[0] if numeros else None

    def lancer(self, *arguments, **variables):
        """Starts the program (once more), with these environment variables besides the session's,
        its standard error kept for sortie_jeu()."""
        n = len(self.jeux)
        erreurs = open(self._chemin(f"jeu-{n}.err"), "wb")
        jeu = self._lancer_groupe([self.programme, *arguments], dict(self.env_jeu, **variables),
                                  cwd=self.dossier, stdout=erreurs, stderr=subprocess.STDOUT)
        erreurs.close()
        self.jeux.append(jeu)
        return jeu

    def sortie_jeu(self, n=0):
        """What the n-th program started wrote on its standard output and error."""
        with open(self._chemin(f"jeu-{n}.err"), errors="replace") as f:
            return f.read()

    def sortie(self, *commande):
        """What a client run in this session (X11 and Wayland displays, bus) prints."""
        return subprocess.run(list(map(str, commande)), env=self.env, capture_output=True,
                              text=True, timeout=30).stdout

    def attendre(self, condition, quoi, delai=10.0):
        resultat = attendre_que(condition, delai, 0.1)
        if not resultat:
            raise AssertionError(f"timed out waiting for {quoi}\nKWin's log:\n"
                                 f"{self.journal()[-4000:]}")
        return resultat

    def _kwin(self, chemin, methode, *arguments):
        return self.sortie("dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin",
                           chemin, methode, *arguments)

    def fenetres(self):
        """The windows KWin manages, as dicts of KWin's own properties (see PROPRIETES), with
        transientFor as the internalId of the parent, clientGeometry: the X11 window inside its
        frame, or the Wayland surface, and x11: whether the window is an X11 client's."""
        self.scripts += 1
        marque = f"kestrin-fenetres-{self.scripts}"
        chemin = self._chemin(f"{marque}.js")
        with open(chemin, "w") as f:
            liste = "windowList" if self.version >= (6,) else "clientList"
            f.write(SCRIPT % (json.dumps(PROPRIETES), liste, marque, marque))
        self._kwin("/Scripting", "org.kde.kwin.Scripting.loadScript", f"string:{chemin}",
                   f"string:{marque}")
        # start() runs the scripts loaded and not yet running: this one, as each is unloaded.
        self._kwin("/Scripting", "org.kde.kwin.Scripting.start")
        try:
            # Wrapped, since no window at all is an answer too.
            lignes, = self.attendre(lambda: (l := self._lignes_script(marque)) is not None and (l,),
                                    "KWin's script")
        finally:
            self._kwin("/Scripting", "org.kde.kwin.Scripting.unloadScript", f"string:{marque}")
        fenetres = [json.loads(ligne) for ligne in lignes]
        pids_x11 = {}
        for f in fenetres:
            for cle in ("frameGeometry", "bufferGeometry", "clientGeometry"):
                f[cle] = _geometrie(f[cle])
            if self.version >= (6,):
                # KWin 6 tells nothing of a window's protocol: an X11 window's program has X11
                # windows, and KWin knows the pid of every Wayland client from its socket.
                if f["pid"] not in pids_x11:
                    pids_x11[f["pid"]] = not f["pid"] or bool(
                        self.sortie("xdotool", "search", "--pid", f["pid"]).split())
                f["x11"] = pids_x11[f["pid"]]
            else:
                f["x11"] = bool(f["windowId"])
                f["clientGeometry"] = (self._place_x11(f["windowId"]) if f["x11"]
                                       else f["bufferGeometry"])
        return fenetres

    def _lignes_script(self, marque):
        lignes = [ligne[4 + len(marque) + 1:] for ligne in self._lire_journal().splitlines()
                  if ligne.startswith(f"js: {marque} ")]
        return lignes[:-1] if lignes and lignes[-1] == "fin" else None

    def _place_x11(self, fenetre):
        valeurs = dict(ligne.strip().split(": ", 1)
                       for ligne in self.sortie("xwininfo", "-id", fenetre).splitlines()
                       if ": " in ligne)
        try:
            return dict(zip(("x", "y", "width", "height"), (int(valeurs[k]) for k in (
                "Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))))
        except KeyError:  # the window went in between
            return None

    def attendre_fenetre(self, titre, delai=10.0):
        """The window titled `titre`, once KWin manages it."""
        return self.attendre(
            lambda: next((f for f in self.fenetres() if f["caption"] == titre), None),
            f"a window '{titre}'", delai)

    def touches(self, *noms):
        """Keys as a player types them, to whichever window KWin gives the keyboard: "Return",
        "F10", "alt+Tab", "ctrl+shift+q"..."""
        evenements = []
        for nom in noms:
            codes = [CODES[partie] for partie in nom.split("+")]
            evenements += [f"+{c}" for c in codes] + [f"-{c}" for c in reversed(codes)]
        self._entree(*evenements)

    def cliquer(self, x, y):
        """A left click at x, y on the screen."""
        self._entree(f"@{x},{y}", "clic")

    def _entree(self, *evenements):
        resultat = subprocess.run([self._client("entree_kwin"), *evenements], env=self.env,
                                  capture_output=True, text=True, timeout=30)
        if resultat.returncode != 0:
            raise RuntimeError(f"entree_kwin: {resultat.stderr}")

    def _client(self, nom):
        """The client `nom`.c of this folder, built on first use."""
        programme = self._chemin(nom)
        if os.path.exists(programme):
            return programme
        sources = [os.path.join(ICI, nom + ".c")]
        for protocole in PROTOCOLES[nom]:
            base = os.path.splitext(os.path.basename(protocole))[0]
            subprocess.run(["wayland-scanner", "client-header", protocole,
                            self._chemin(base + "-client-protocol.h")], check=True)
            sources.append(self._chemin(base + "-protocol.c"))
            subprocess.run(["wayland-scanner", "private-code", protocole, sources[-1]],
                           check=True)
        drapeaux = subprocess.run(["pkg-config", "--cflags", "--libs", "wayland-client"],
                                  capture_output=True, text=True, check=True).stdout.split()
        subprocess.run(["cc", "-std=c11", "-D_GNU_SOURCE", "-I", self.temp, "-I", ICI, "-o",
                        programme, *sources, *drapeaux], check=True)
        return programme

    def jeton(self, application):
        """An activation token for `application`, as a desktop's launcher gets one from KWin: its
        window takes the keyboard, a key is typed in it, and it asks with that key. The launcher
        stays open, its window over the others, until fermer()."""
        lanceur = self._lancer_groupe([self._client("lanceur_kwin"), application], self.env,
                                      stdout=subprocess.PIPE, text=True)
        lignes = []

        def lire(attendue, delai=15):
            # It writes each line whole, at once.
            if select.select([lanceur.stdout], [], [], delai)[0]:
                lignes.append(lanceur.stdout.readline().strip())
            if not lignes or not lignes[-1].startswith(attendue):
                raise AssertionError(f"the launcher said {lignes}, not '{attendue}', within "
                                     f"{delai} s\nKWin's log:\n{self.journal()[-4000:]}")
            return lignes[-1][len(attendue):].strip()

        with lanceur.stdout:
            lire("clavier")
            self.touches("Return")
            return lire("jeton")

    def capture(self, png=None):
        """The whole screen as KWin composes it (harnais.Capture: pixel(x, y), png(path)),
        also written to `png` when given. KWin's ScreenShot2 writes it into a pipe passed over
        D-Bus, which dbus-send cannot do: the call is made here on the bus socket itself."""
        lecture, ecriture = os.pipe()
        with socket.socket(socket.AF_UNIX) as bus:
            bus.connect(self._chemin("bus"))
            bus.settimeout(30)
            # One line at a time: the bus drops what is sent before it answers.
            for ligne in (b"\0AUTH EXTERNAL " + str(os.getuid()).encode().hex().encode(),
                          b"NEGOTIATE_UNIX_FD"):
                bus.sendall(ligne + b"\r\n")
                reponse = bus.recv(4096)
                if not reponse.startswith((b"OK ", b"AGREE_UNIX_FD")):
                    raise RuntimeError(f"the session bus refused {ligne!r}: {reponse!r}")
            bus.sendall(b"BEGIN\r\n")
            bus.sendall(_message_dbus(1, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                      "org.freedesktop.DBus", "Hello"))
            # Its answer first: the bus may read the call along with Hello, and drop the pipe.
            _lire_message_dbus(bus)
            # Options a{sv}, empty but padded to its entries' alignment, then the pipe's index.
            corps = struct.pack("<II", 0, 0) + struct.pack("<I", 0)
            message = _message_dbus(2, "org.kde.KWin", "/org/kde/KWin/ScreenShot2",
                                    "org.kde.KWin.ScreenShot2", "CaptureWorkspace", "a{sv}h",
                                    corps, 1)
            bus.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS,
                                     struct.pack("i", ecriture))])
            os.close(ecriture)
            with os.fdopen(lecture, "rb") as f:
                donnees = f.read()
            genre, reponse = _lire_message_dbus(bus)
            while genre == 4:  # the bus's signals, such as NameAcquired
                genre, reponse = _lire_message_dbus(bus)
            if genre != 2:
                raise RuntimeError(f"KWin's screenshot: {reponse!r}")
        if len(donnees) % (LARGEUR * 4) or not donnees:
            raise RuntimeError(f"KWin's screenshot: {len(donnees)} bytes, not {LARGEUR} pixels "
                               f"of 4 bytes a line:\n{self.journal()[-2000:]}")
        image = CaptureKWin(donnees)
        if png:
            image.png(png)
        return image

    def _lire_journal(self):
        self.log.flush()
        with open(self._chemin("kwin.log"), errors="replace") as f:
            return f.read()

    def journal(self):
        """KWin's standard output and error since its start, without this harness's scripts."""
        return "\n".join(ligne for ligne in self._lire_journal().splitlines()
                         if not ligne.startswith("js: kestrin-fenetres-"))

    def fermer(self):
        """Ends the programs, KWin, its Xwayland and the bus: SIGTERM to each process group,
        SIGKILL to what is left after 5 s; then removes every file the session made."""
        for p in reversed(self.processus):
            arreter_groupe(p, delai=5)
        self.processus = []
        # KWin holds Xwayland's lock and socket in /tmp: killed outright, it leaves them.
        if self.affichage_x:
            effacer_affichages_x_de(self.kwin.pid)
            self.affichage_x = None
        if getattr(self, "log", None):
            self.log.close()
        shutil.rmtree(self.temp, ignore_errors=True)


def _console(mode, programme):
    with SessionKWin(mode, programme) as s:
        print(f"DISPLAY={s.affichage_x} WAYLAND_DISPLAY={s.socket} "
              f"XDG_RUNTIME_DIR={s.env['XDG_RUNTIME_DIR']} "
              f"DBUS_SESSION_BUS_ADDRESS={s.env['DBUS_SESSION_BUS_ADDRESS']}\n{AIDE}", flush=True)
        for ligne in sys.stdin:
            commande, *arguments = ligne.split() or [""]
            try:
                if commande == "windows":
                    for f in s.fenetres():
                        print(json.dumps(f, ensure_ascii=False))
                elif commande == "key":
                    s.touches(*arguments)
                elif commande == "wait":
                    time.sleep(float(arguments[0]))
                elif commande == "log":
                    print(s.journal())
                elif commande == "launch":
                    s.lancer()
                elif commande == "shot":
                    s.capture(arguments[0])
                elif commande == "quit":
                    break
                elif commande:
                    print(AIDE)
            except Exception as e:  # a mistyped command must not end the session
                print(f"error: {e}")
            sys.stdout.flush()


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("x11", "wayland"):
        sys.exit("usage: python3 kwin.py x11|wayland PROGRAM")
    _console(*sys.argv[1:])
