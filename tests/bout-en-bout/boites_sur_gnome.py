"""The message boxes and the "Options" dialog open over the game under GNOME Shell on Wayland,
where Qt cannot place a window: each one centred across on the main window (within 2 px) and
inside its frame from top to bottom.

Usage: python3 boites_sur_gnome.py BUREAU PROGRAM SKINS
BUREAU runs a private headless GNOME Shell (shared/gnome/bureau), and reads its commands on
standard input.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

TOLERANCE = 2  # pixels, across


class Bureau:
    """The game under bureau --wayland, driven one command at a time."""

    def __init__(self, bureau, programme, dossier):
        self.processus = subprocess.Popen(
            [bureau, "--wayland", "--cwd", dossier, "--", programme],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            bufsize=1)
        # bureau's own messages and the game's standard output, kept for a failure's report.
        self.journal = []
        threading.Thread(target=self.lire_journal, daemon=True).start()
        self.capture_prise = False

    def lire_journal(self):
        for ligne in self.processus.stderr:
            self.journal.append(ligne)

    def commande(self, ligne):
        """Sends one command; returns the lines it answered. bureau echoes each command before
        its answer, so the echo of a "wait 0" sent after it closes the answer."""
        try:
            self.processus.stdin.write(f"{ligne}\nwait 0\n")
            self.processus.stdin.flush()
        except BrokenPipeError:
            self.echec(f"bureau ended before '{ligne}'")
        reponse = []
        for sortie in self.processus.stdout:
            sortie = sortie.rstrip("\n")
            if sortie == "# wait 0":
                return reponse[1:]  # without the command's own echo
            reponse.append(sortie)
        self.echec(f"bureau ended during '{ligne}'")

    def fenetres(self):
        return [json.loads(l) for l in self.commande("windows") if l.startswith("{")]

    def attendre(self, condition, quoi, delai=15.0):
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            resultat = condition(self.fenetres())
            if resultat:
                return resultat
            time.sleep(0.2)
        self.echec(f"timed out waiting for {quoi}")

    def echec(self, raison):
        dossier = os.environ.get("KESTRIN_CAPTURES", tempfile.gettempdir())
        os.makedirs(dossier, exist_ok=True)
        chemin = os.path.join(dossier, "boites_sur_gnome.png")
        if not self.capture_prise and self.processus.poll() is None:
            self.capture_prise = True  # once: a failing screenshot fails here again
            try:
                self.commande(f"shot {chemin}")
                print(f"screenshot: {chemin}", file=sys.stderr)
            except AssertionError:
                pass
        raise AssertionError(raison + "\n" + "".join(self.journal[-20:]))

    def fermer(self):
        try:
            self.processus.stdin.close()  # bureau stops everything at the end of its input
        except BrokenPipeError:
            pass
        try:
            self.processus.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.processus.terminate()
            self.processus.wait()


def titre(nom):
    return lambda fenetres: next((f for f in fenetres if f["title"] == nom), None)


def verifier(bureau, principale, boite):
    mx, my, ml, mh = principale["frame"]
    bx, by, bl, bh = boite["frame"]
    ecart = (bx + bl / 2) - (mx + ml / 2)
    if abs(ecart) > TOLERANCE or by < my or by + bh > my + mh:
        bureau.echec(f"'{boite['title']}' at {boite['frame']} ({boite['type']}, attached: "
                     f"{boite['attached']}), {ecart:+} px off the centre across, over the game "
                     f"at {principale['frame']}")


# Each box: the keys that open it from the board, its title, the keys that close it.
BOITES = [
    # "A propos de Kestrin", on the menu bar after "Fichier" and "Options".
    (["F10", "Right", "Right", "Return"], "A propos de Kestrin", ["Return"]),
    # "Quitter", the last item of "Fichier": the question, answered "Non" with Escape.
    (["F10", "Up", "Return"], "message", ["Escape"]),
    # "Options": Tab from File1 through File2 to "OK", and Space.
    (["F10", "Right", "Return"], "Options", ["Tab", "Tab", "space"]),
]


def main():
    bureau_, programme, skins = sys.argv[1:4]
    dossier = tempfile.mkdtemp(prefix="kestrin-gnome-")
    shutil.copytree(skins, os.path.join(dossier, "Skins"))
    bureau = Bureau(bureau_, os.path.abspath(programme), dossier)
    try:
        principale = bureau.attendre(titre("Kestrin"), "the game's window")
        for ouvrir, nom, fermer in BOITES:
            bureau.commande("key " + " ".join(ouvrir))
            bureau.attendre(titre(nom), f"the box '{nom}'")
            # Where mutter placed it, after a moment for any later move.
            bureau.commande("wait 0.5")
            verifier(bureau, principale, bureau.attendre(titre(nom), f"the box '{nom}'"))
            bureau.commande("key " + " ".join(fermer))
            bureau.attendre(lambda f: not titre(nom)(f), f"the box '{nom}' to close")
            principale = bureau.attendre(titre("Kestrin"), "the game's window, still open")
        print("boites_sur_gnome: ok")
    finally:
        bureau.fermer()
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    main()
