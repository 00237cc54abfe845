"""The real program's command line, with no display at all: --help and --version answer, an
unknown argument is refused, and a Qt option still reaches Qt.

Usage: python3 ligne_de_commande.py PROGRAM VERSION
"""

import os
import subprocess
import sys
import time

SANS_ECRAN = {k: v for k, v in os.environ.items()
              if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
SANS_ECRAN["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"


def executer(programme, *arguments):
    return subprocess.run([programme, *arguments], capture_output=True, text=True, timeout=30,
                          env=SANS_ECRAN, stdin=subprocess.DEVNULL)


def attendre(resultat, statut, sortie=None, erreurs=None):
    ok = (resultat.returncode == statut and (sortie is None or sortie(resultat.stdout)) and
          (erreurs is None or erreurs(resultat.stderr)))
    if not ok:
        raise AssertionError(f"{' '.join(resultat.args)}: status {resultat.returncode}\n"
                             f"stdout: {resultat.stdout!r}\nstderr: {resultat.stderr!r}")


def verifier(programme, version):
    attendre(executer(programme, "--version"), 0, lambda s: s == f"Kestrin {version}\n",
             lambda e: e == "")
    attendre(executer(programme, "--help"), 0,
             lambda s: s.startswith("Usage : kestrin [OPTION]\n") and "--version" in s,
             lambda e: e == "")
    attendre(executer(programme, "--plein-ecran"), 2, lambda s: s == "",
             lambda e: e == "kestrin: argument inconnu « --plein-ecran » ; "
                            "« kestrin --help » donne la liste des options.\n")

    # With no display the game can only start if Qt got "-platform offscreen": it then runs
    # until it is stopped.
    jeu = subprocess.Popen([programme, "-platform", "offscreen"], env=SANS_ECRAN,
                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True)
    try:
        time.sleep(2)
        if jeu.poll() is not None:
            sortie, erreurs = jeu.communicate()
            raise AssertionError(f"-platform offscreen: the game stopped ({jeu.returncode})\n"
                                 f"stdout: {sortie!r}\nstderr: {erreurs!r}")
    finally:
        jeu.kill()
        jeu.communicate()


if __name__ == "__main__":
    verifier(*sys.argv[1:])
    print("ligne de commande : ok")
