"""The real kestrin program under a private headless GNOME Shell, through the lab's `bureau` tool:
keys and windows as GNOME Shell sees them, and its log.

    s = SessionGnome("lanceur", "/prefix/bin/kestrin", "/prefix/share/kestrin", BUREAU, ENTREE)
    s.touches("F10", "Right", "Return")
    print(s.fenetres(), s.journal())
    s.fermer()
"""

import glob
import json
import os
import shutil
import subprocess
import tempfile

from harnais import dossier_x11_ouvert

# How bureau runs the program: with both displays, as GNOME's launcher starts it, or on one.
MODES = {"lanceur": [], "x11": ["--x11"], "wayland": ["--wayland"]}


class SessionGnome:
    """bureau started on `programme` in `dossier`, GNOME knowing the desktop entry `entree`;
    commands go one at a time, each followed by "overview", whose one-line answer ends the
    previous command's."""

    def __init__(self, mode, programme, dossier, bureau, entree):
        dossier_x11_ouvert()
        self.temp = tempfile.mkdtemp(prefix="kestrin-gnome-")
        # bureau's own temporary folder lands there, its logs with it.
        env = dict(os.environ, TMPDIR=self.temp)
        self.erreurs = open(os.path.join(self.temp, "bureau.err"), "w")
        self.bureau = subprocess.Popen(
            [bureau, *MODES[mode], "--cwd", dossier, "--desktop", entree, "--", programme],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.erreurs, text=True,
            env=env)
        self.debut_journal = 0
        try:
            self.commande("wait 0")
            self.debut_journal = len(self._lire_journal())  # GNOME's own start-up is not ours
        except BaseException:
            self.fermer()
            raise

    def commande(self, ligne):
        """bureau's answer to one command, as lines."""
        self.bureau.stdin.write(f"{ligne}\noverview\n")
        self.bureau.stdin.flush()
        lignes = []
        while True:
            lue = self.bureau.stdout.readline()
            if not lue:
                raise AssertionError(f"bureau ended (status {self.bureau.poll()}):\n"
                                     f"{self._erreurs_bureau()}")
            lue = lue.rstrip("\n")
            if lue == "# overview":
                self.bureau.stdout.readline()
                return lignes[1:]  # after the command's own echo
            lignes.append(lue)

    def fenetres(self):
        """GNOME's windows of the game, menus left out, top-most first, as dicts: titre, cadre and
        client (x, y, width, height), actif, dialogue, entree (the desktop entry without its
        .desktop, or None), alt_tab, maximise, hors_barre, protocole."""
        fenetres = []
        for ligne in self.commande("windows"):
            f = json.loads(ligne)
            if f["type"] not in ("normal", "dialog", "modal_dialog"):
                continue
            app = f["app"]
            fenetres.append(dict(
                titre=f["title"], cadre=tuple(f["frame"]), client=tuple(f["client"]),
                actif=f["focused"], dialogue=f["transient_for"] is not None,
                entree=app[:-len(".desktop")] if app.endswith(".desktop") else None,
                alt_tab=f["alt_tab"], maximise=f["maximized"], hors_barre=f["skip_taskbar"],
                protocole=f["protocol"]))
        return fenetres

    def applications(self):
        return [json.loads(ligne) for ligne in self.commande("apps")]

    def touches(self, *noms):
        """Keys one at a time, half a second apart, as a player types them: a menu opened on
        Wayland takes the keyboard some time after its key."""
        for nom in noms:
            self.commande(f"key {nom}")

    def attendre(self, secondes):
        self.commande(f"wait {secondes}")

    def relancer(self):
        """The game started again as a player does: the overview, its name typed, Return."""
        self.touches("super")
        self.commande("key " + " ".join("kestrin"))
        self.attendre(1)
        self.touches("Return")
        self.attendre(1.5)

    def _lire_journal(self):
        chemins = glob.glob(os.path.join(self.temp, "bureau-*", "logs", "gnome-shell.log"))
        if not chemins:
            return ""
        with open(chemins[0], errors="replace") as f:
            return f.read()

    def journal(self):
        """What GNOME Shell logged since the game started."""
        return self._lire_journal()[self.debut_journal:]

    def _erreurs_bureau(self):
        with open(self.erreurs.name) as f:
            return f.read()[-4000:]

    def fermer(self):
        try:
            self.bureau.stdin.close()
        except OSError:
            pass
        try:
            self.bureau.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.bureau.kill()
            self.bureau.wait()
        self.erreurs.close()
        shutil.rmtree(self.temp, ignore_errors=True)
