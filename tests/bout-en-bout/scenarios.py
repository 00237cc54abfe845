"""End-to-end scenarios of the real program: python3 scenarios.py PROGRAM SKINS SCENARIO."""

import sys

from harnais import BLEU_FONCE, ROUGE, LARGEUR_CLIENT, Session, proche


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


def fenetre_fixe(s):
    """The window cannot be resized and stays out of the taskbar."""
    s.lancer()
    proprietes = s.proprietes(s.fenetre)
    for attendu in ("_NET_WM_STATE_SKIP_TASKBAR",
                    "program specified minimum size: 452 by 512",
                    "program specified maximum size: 452 by 512"):
        if attendu not in proprietes:
            s.echec(f"'{attendu}' not among the window's properties:\n{proprietes}")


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


SCENARIOS = {f.__name__: f for f in [clic, fenetre_fixe, quitter]}

if __name__ == "__main__":
    programme, skins, nom = sys.argv[1:4]
    session = Session(programme, skins, nom)
    try:
        SCENARIOS[nom](session)
        print(f"{nom}: ok")
    finally:
        session.fermer()
