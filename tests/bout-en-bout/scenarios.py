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


SCENARIOS = {f.__name__: f for f in [clic]}

if __name__ == "__main__":
    programme, skins, nom = sys.argv[1:4]
    session = Session(programme, skins, nom)
    try:
        SCENARIOS[nom](session)
        print(f"{nom}: ok")
    finally:
        session.fermer()
