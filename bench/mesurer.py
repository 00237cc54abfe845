#!/usr/bin/env python3
"""Kestrin measured against the floor of its toolkit, in one run: start-up to the first painted
window and resident memory next to a bare Qt window with the same menu bar, the two started in
turn under one Xvfb; CPU used while idle; a click and the computer's reply, in process.

Usage: bench/mesurer.py BUILD [--tours N]  (bench/mesurer builds first, then runs this)
"""

import argparse
import ctypes
import glob
import os
import statistics
import subprocess
import sys
import time

RACINE = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(RACINE, "tests", "bout-en-bout"))
from harnais import HAUTEUR_CLIENT, Session  # noqa: E402

REPOS = 2.0  # seconds of watching an idle window
POSE = 0.5  # seconds between the first paint and reading the memory


class Ecran:
    """A few pixels read straight from the X server: far cheaper than a screenshot, so the wait for
    the first paint can look again every millisecond."""

    def __init__(self, affichage):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.c_void_p
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XGetPixel.restype = ctypes.c_ulong
        x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.affichage = x11.XOpenDisplay(affichage.encode())
        if not self.affichage:
            raise RuntimeError(f"cannot open the display {affichage}")
        self.racine = x11.XDefaultRootWindow(self.affichage)

    def pixel(self, point):
        tous_les_plans, zpixmap = ctypes.c_ulong(-1).value, 2
        image = self.x11.XGetImage(self.affichage, self.racine, point[0], point[1], 1, 1,
                                   tous_les_plans, zpixmap)
        if not image:
            raise RuntimeError(f"cannot read the pixel at {point}")
        valeur = self.x11.XGetPixel(image, 0, 0)
        self.x11.XDestroyImage(image)
        return valeur

    def pixels(self, points):
        return [self.pixel(p) for p in points]

    def fermer(self):
        self.x11.XCloseDisplay(self.affichage)


class Programme:
    """One of the two programs compared, and the screen pixels that say its window is painted."""

    def __init__(self, nom, chemin, titre):
        self.nom, self.chemin, self.titre = nom, chemin, titre
        self.points = self.couleurs = self.vide = None  # set by etalonner()
        self.demarrages, self.memoires, self.ecrites, self.repos = [], [], [], []

    def lancer(self, session):
        # Held by the session, which ends it on any failure.
        session.jeu = subprocess.Popen([self.chemin], cwd=session.dossier, env=session.env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return session.jeu

    def etalonner(self, session, ecran):
        """Starts the program once, waits for its window to settle, and notes the colours of a
        few points across it: the menu bar, two cells (or where they would be), the status line.
        The first paint is when all of them show."""
        jeu = self.lancer(session)
        x, y, largeur, hauteur = session.geometrie(session.attendre_fenetre(self.titre))
        time.sleep(1)
        haut = y + hauteur - HAUTEUR_CLIENT
        self.points = [(x + largeur - 8, y + 8), (x + 60, haut + 100), (x + 380, haut + 400),
                       (x + 430, haut + 480)]
        self.couleurs = ecran.pixels(self.points)
        arreter(jeu)
        self.vide = ecran.pixels(self.points)
        if any(a == b for a, b in zip(self.couleurs, self.vide)):
            raise RuntimeError(f"{self.nom}: a point shows the same colour with and without the "
                               f"window: {self.points} {self.couleurs} {self.vide}")

    def demarrer(self, session, ecran):
        """Starts the program and returns it once its window is painted, and the time that took."""
        session.attendre(lambda: ecran.pixels(self.points) == self.vide, "the empty screen")
        debut = time.perf_counter()
        jeu = self.lancer(session)
        while ecran.pixels(self.points) != self.couleurs:
            if jeu.poll() is not None:
                raise RuntimeError(f"{self.nom} ended with status {jeu.returncode}")
            if time.perf_counter() - debut > 30:
                raise RuntimeError(f"{self.nom}: no painted window after 30 s")
            time.sleep(0.001)
        return jeu, time.perf_counter() - debut


def arreter(jeu):
    jeu.terminate()
    jeu.wait(timeout=10)


def memoire(pid):
    """Resident memory, and the part the process wrote itself (heap, stacks, relocated data), in
    KiB. Its clean pages count as private or shared depending on whatever else runs Qt."""
    with open(f"/proc/{pid}/status") as f:
        rss = next(int(l.split()[1]) for l in f if l.startswith("VmRSS:"))
    with open(f"/proc/{pid}/smaps_rollup") as f:
        ecrite = next(int(l.split()[1]) for l in f if l.startswith("Private_Dirty:"))
    return rss, ecrite


def activite(pid):
    """CPU time on all the threads, in nanoseconds, and their context switches, which count every
    time one of them woke up."""
    cpu = reveils = 0
    for tache in glob.glob(f"/proc/{pid}/task/*"):
        with open(f"{tache}/schedstat") as f:
            cpu += int(f.read().split()[0])
        with open(f"{tache}/status") as f:
            reveils += sum(int(l.split()[1]) for l in f if "ctxt_switches:" in l)
    return cpu, reveils


def au_repos(pid):
    cpu0, reveils0 = activite(pid)
    time.sleep(REPOS)
    cpu1, reveils1 = activite(pid)
    return (cpu1 - cpu0) / 1e6, reveils1 - reveils0


def mesurer_fenetres(build, tours, tours_repos):
    kestrin = Programme("Kestrin", os.path.join(build, "kestrin"), "Kestrin")
    nue = Programme("fenêtre nue", os.path.join(build, "bench", "fenetre_nue"), "Fenêtre nue")
    session = Session(kestrin.chemin, os.path.join(RACINE, "Skins"), "banc")
    ecran = Ecran(session.env["DISPLAY"])
    try:
        for p in (kestrin, nue):
            p.etalonner(session, ecran)
        for tour in range(tours):
            # In turn, and each second round the other first, so that drift hits both alike.
            for p in (kestrin, nue) if tour % 2 == 0 else (nue, kestrin):
                jeu, duree = p.demarrer(session, ecran)
                p.demarrages.append(duree * 1000)
                time.sleep(POSE)
                rss, ecrite = memoire(jeu.pid)
                p.memoires.append(rss / 1024)
                p.ecrites.append(ecrite / 1024)
                if tour < tours_repos:
                    p.repos.append(au_repos(jeu.pid))
                arreter(jeu)
    finally:
        ecran.fermer()
        session.fermer()
    return kestrin, nue


def mesurer_clic(build, parties):
    sortie = subprocess.run([os.path.join(build, "bench", "temps_clic"), str(parties)],
                            cwd=RACINE, capture_output=True, text=True, check=True).stdout
    mesures = [tuple(map(float, ligne.split())) for ligne in sortie.splitlines()]
    return [sorted(m[i] / 1000 for m in mesures) for i in (0, 1)]


def quartiles(valeurs, chiffres=1):
    q = statistics.quantiles(valeurs, n=4)
    return (f"{statistics.median(valeurs):.{chiffres}f} "
            f"({q[0]:.{chiffres}f}–{q[2]:.{chiffres}f})")


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("build")
    arguments.add_argument("--tours", type=int, default=30, help="starts of each window")
    arguments.add_argument("--repos", type=int, default=3, help="starts also watched while idle")
    arguments.add_argument("--parties", type=int, default=2000, help="games of the click bench")
    options = arguments.parse_args()
    if options.tours < 3 or not 1 <= options.repos <= options.tours or options.parties < 1:
        arguments.error("--tours takes 3 at least, --repos 1 to --tours, --parties 1 at least")

    build = os.path.abspath(options.build)
    for programme in ("kestrin", "bench/fenetre_nue", "bench/temps_clic"):
        if not os.access(os.path.join(build, programme), os.X_OK):
            arguments.error(f"no {programme} in {build}: build first (bench/mesurer does)")

    kestrin, nue = mesurer_fenetres(build, options.tours, options.repos)
    clic, peint = mesurer_clic(build, options.parties)

    def rapport(kestrin_, nue_):
        return statistics.median(kestrin_) / statistics.median(nue_)

    processeur = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo")
                       if l.startswith("model name")), "?")
    qt = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "libqt6widgets6"],
                        capture_output=True, text=True).stdout
    print(f"\n{processeur}, {os.cpu_count()} CPU, Qt {qt}, Xvfb 1280x1024x24; "
          f"{options.tours} starts of each window, in turn; {options.parties} games clicked.")
    print("Medians, with the quartiles in brackets.\n")
    print("| measure | Kestrin | bare Qt window | ratio | aim |")
    print("|---|---|---|---|---|")
    print(f"| start-up to the first painted window, ms | {quartiles(kestrin.demarrages)} | "
          f"{quartiles(nue.demarrages)} | {rapport(kestrin.demarrages, nue.demarrages):.2f}x | "
          f"1.15x |")
    print(f"| resident memory after start-up, MiB | {quartiles(kestrin.memoires)} | "
          f"{quartiles(nue.memoires)} | {rapport(kestrin.memoires, nue.memoires):.2f}x | 1.2x |")
    print(f"| of which written by the process (private dirty), MiB | "
          f"{quartiles(kestrin.ecrites)} | {quartiles(nue.ecrites)} | "
          f"{rapport(kestrin.ecrites, nue.ecrites):.2f}x | |")
    def repos(p):
        return (f"{max(c for c, _ in p.repos):.3f} ms, "
                f"{max(r for _, r in p.repos)} wake-ups")

    print(f"| CPU while idle for {REPOS:.0f} s (worst of {len(kestrin.repos)}) | "
          f"{repos(kestrin)} | {repos(nue)} | | none |")
    print(f"| a click and the computer's reply, ms | {quartiles(clic, 2)}, 95%: "
          f"{clic[int(len(clic) * 0.95)]:.2f}, max {clic[-1]:.2f} | | | under 2 |")
    print(f"| the same until the window has painted them, ms | {quartiles(peint, 2)}, 95%: "
          f"{peint[int(len(peint) * 0.95)]:.2f}, max {peint[-1]:.2f} | | | |")


if __name__ == "__main__":
    main()
