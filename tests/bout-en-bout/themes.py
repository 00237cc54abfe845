"""The real window under the colour schemes and text sizes players pick, read from its pixels:
python3 themes.py PROGRAM SKINS QT_VERSION CASE. Prints one row of contrast ratios for the case."""

import os
import shutil
import sys
import tempfile
import time
from collections import Counter

from harnais import BLEU_FONCE, ROUGE, Session, proche

# Exit status that CTest reads as a skipped test: the case's theme cannot exist with this Qt.
SAUTE = 77

QT6CT_SOMBRE = ("[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
                "custom_palette=true\n")
QT6CT_CLAIR = "[Appearance]\ncustom_palette=false\n"

# Each case: the platform theme's environment, files of a private XDG_CONFIG_HOME, the window
# background the scheme must give (so that a plugin that did not load cannot pass), the text
# scale as GNOME's "large text" sets it on X11 (Xft.dpi in the X resources), and the oldest Qt
# that can have the theme at all. "en_direct" switches qt6ct from light to dark during a game.
CAS = {
    "defaut": dict(fond="clair"),
    "gtk_adwaita_sombre": dict(env={"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"},
                               fond="sombre"),
    # Qt 6.4's GTK theme reads only whether the GTK theme is dark, not its colours: the
    # high-contrast ones leave Qt's own light palette there.
    "gtk_contraste_eleve": dict(env={"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "HighContrast"},
                                fond="blanc", qt=(6, 5)),
    "gtk_contraste_eleve_inverse": dict(
        env={"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "HighContrastInverse"}, fond="sombre",
        qt=(6, 5)),
    "qt6ct_sombre": dict(env={"QT_QPA_PLATFORMTHEME": "qt6ct"},
                         fichiers={"qt6ct/qt6ct.conf": QT6CT_SOMBRE}, fond="sombre"),
    "qt6ct_en_direct": dict(env={"QT_QPA_PLATFORMTHEME": "qt6ct"},
                            fichiers={"qt6ct/qt6ct.conf": QT6CT_CLAIR}, fond="sombre",
                            en_direct={"qt6ct/qt6ct.conf": QT6CT_SOMBRE}),
    # Plasma 6's platform theme; Plasma 5's is for Qt 5 only.
    "kde_breeze_sombre": dict(env={"QT_QPA_PLATFORMTHEME": "kde"},
                              fichiers={"kdeglobals": "/usr/share/color-schemes/BreezeDark.colors"},
                              fond="sombre", qt=(6, 5)),
    "texte_125": dict(dpi=120, fond="clair"),
    "texte_150": dict(dpi=144, fond="clair"),
}

# What the player must be able to read: text at 4.5:1, lines and the focus frame at 3:1 (WCAG 2.1).
TEXTE, TRAIT = 4.5, 3.0


def luminance(rgb):
    """WCAG 2.1 relative luminance of an sRGB colour."""
    def lineaire(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = map(lineaire, rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contraste(a, b):
    clair, sombre = sorted((luminance(a), luminance(b)), reverse=True)
    return (clair + 0.05) / (sombre + 0.05)


class Image:
    """A window's capture as rows of colours."""

    def __init__(self, capture):
        self.largeur, self.hauteur = capture.largeur, capture.hauteur
        self.lignes = [[capture.pixel(x, y) for x in range(self.largeur)]
                       for y in range(self.hauteur)]

    def __call__(self, x, y):
        return self.lignes[y][x]

    def plages(self, y, fond, longueur):
        """The runs of one colour other than `fond`, at least `longueur` long, on row y:
        (first x, last x, colour)."""
        return plages(self.lignes[y], fond, longueur)

    def colonne_plages(self, x, fond, longueur):
        """The same down column x: (first y, last y, colour)."""
        return plages([ligne[x] for ligne in self.lignes], fond, longueur)


def plages(couleurs, fond, longueur):
    """The runs of one colour other than `fond` in a row of colours, at least `longueur` long:
    (first index, last index, colour)."""
    resultat, debut = [], 0
    for i in range(1, len(couleurs) + 1):
        if i == len(couleurs) or couleurs[i] != couleurs[debut]:
            if couleurs[debut] != fond and i - debut >= longueur:
                resultat.append((debut, i - 1, couleurs[debut]))
            debut = i
    return resultat


def encre(image, x0, y0, x1, y1, fond):
    """The ratio against `fond` of the colour most unlike it within the box (x0, y0) .. (x1, y1),
    and the rows where some pixel is not `fond`."""
    pire, rangs = fond, set()
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            c = image(x, y)
            if c != fond:
                rangs.add(y)
                if contraste(c, fond) > contraste(pire, fond):
                    pire = c
    return contraste(pire, fond), rangs


class Mesure:
    """The main window's parts found in its pixels: the background at the client area's bottom
    corner, the grid's two long vertical lines and the two horizontal ones across them, then the
    status line's box, the first long run below the grid."""

    def __init__(self, s, echelle):
        self.s, self.echelle = s, echelle
        _, _, self.largeur, self.hauteur = s.geometrie(s.fenetre)
        self.image = Image(s.capture(s.fenetre))
        im = self.image
        self.fond = im(2, im.hauteur - 2)
        long = round(300 * echelle)
        verticales = [(x, p) for x in range(im.largeur)
                      for p in im.colonne_plages(x, self.fond, long)]
        if len(verticales) < 2:
            s.echec(f"no grid line down the window on a background {self.fond}")
        (self.x1, (self.haut, self.bas, c1)), (self.x2, (_, _, c2)) = verticales[0], verticales[-1]
        self.traits = [c1, c2]
        horizontales = [(y, p) for y in range(self.haut, self.bas + 1)
                        for p in im.plages(y, self.fond, long) if p[0] < self.x1 < self.x2 < p[1]]
        if len(horizontales) < 2:
            s.echec(f"no grid line across the window between {self.x1} and {self.x2}")
        self.y3, self.y4 = horizontales[0][0], horizontales[-1][0]
        self.gauche, self.droite = horizontales[0][1][:2]
        self.traits += [horizontales[0][1][2], horizontales[-1][1][2]]
        bordure = next(((y, p) for y in range(self.bas + 1, im.hauteur)
                        for p in im.plages(y, self.fond, long)), None)
        if not bordure:
            s.echec("no status line below the grid")
        self.statut_haut, (self.statut_gauche, self.statut_droite, self.bordure) = bordure
        self.statut_bas = next((y for y in range(im.hauteur - 1, self.statut_haut + 1, -1)
                                if all(im(x, y) == self.bordure for x in
                                       range(self.statut_gauche, self.statut_droite + 1))), None)
        if self.statut_bas is None:
            s.echec(f"the status line's box has no bottom border of its colour {self.bordure}")

    def statut(self):
        """The status text's ink against the box's own background, and whether it is cut: the
        text is centred, so a line taller than the box overflows at both ends alike, and shows
        as ink on the row below the top border (the descender of the J of "Joueur" reaches the
        row above the bottom border even at the default font)."""
        im = self.image
        x0, x1 = self.statut_gauche + 1, self.statut_droite - 1
        y0, y1 = self.statut_haut + 1, self.statut_bas - 1

        def bordure(xs, ys):  # a border is thicker than a pixel at a text scale of 1.5
            return all(im(x, y) == self.bordure for x in xs for y in ys)

        while y0 < y1 and bordure(range(x0, x1 + 1), [y0]):
            y0 += 1
        while y0 < y1 and bordure(range(x0, x1 + 1), [y1]):
            y1 -= 1
        while x0 < x1 and bordure([x0], range(y0, y1 + 1)):
            x0 += 1
        while x0 < x1 and bordure([x1], range(y0, y1 + 1)):
            x1 -= 1
        fond = Counter(im(x, y) for y in range(y0, y1 + 1)
                       for x in range(x0, x1 + 1)).most_common(1)[0][0]
        ratio, rangs = encre(im, x0, y0, x1, y1, fond)
        if not rangs:  # text of the background's very colour: nothing to read
            return ratio, False, None
        return ratio, y0 in rangs, (min(rangs) - y0, y1 - max(rangs))

    def client(self):
        """The client area's size: the grid's lines start 8 pixels below its top."""
        return self.largeur, self.hauteur - (self.haut - round(8 * self.echelle))


def cadre_de_focus(s, avant):
    """Tab moves the keyboard focus from the top-left cell to the top-middle one, which draws its
    frame: the pixels Tab changed there, against what they were."""
    s.touche("Tab")

    def changes():
        im = Image(s.capture(s.fenetre))
        return [(im(x, y), avant.image(x, y)) for y in range(avant.haut, avant.y3)
                for x in range(avant.x1 + 1, avant.x2) if im(x, y) != avant.image(x, y)]

    if not s.attendre(lambda: (c := changes()) and c == changes() and c, "the focus frame"):
        s.echec("Tab drew no focus frame")
    pixels = changes()
    trace = Counter(a for a, _ in pixels).most_common(1)[0][0]
    fond = Counter(b for _, b in pixels).most_common(1)[0][0]
    return contraste(trace, fond)


def titres_du_dialogue(s, echelle):
    """The Options dialog's frame titles, above the logos in the previews: their ink against the
    dialog's background, and how far it stays from its frame's right end (styles put the title
    above the frame's edge or inside the frame, at its left end or centred: a title too long for
    its frame reaches the right end either way)."""
    s.touche("F10")
    s.attendre(lambda: s.xdotool("search", "--onlyvisible", "--class", "kestrin").split()
               != [s.fenetre], "the Fichier menu")
    s.clavier("Right", "Return")  # past "Fichier" to "Options", on the menu bar itself
    dialogue = s.attendre_fenetre("Options")
    im = s.attendre(lambda: (a := Image(s.capture(dialogue))).lignes == Image(
        s.capture(dialogue)).lignes and a, "the Options dialog to settle")
    fond = im(2, im.hauteur - 2)
    long = round(100 * echelle)

    def apercus(y):  # the logos shown at first, on white
        return [p for p in im.plages(y, fond, long) if proche(p[2], (255, 255, 255), 6)]

    y = next((y for y in range(im.hauteur) if len(apercus(y)) >= 2), None)
    if y is None:
        s.echec(f"no logo in the Options dialog's previews on a background {fond}")
    logos = apercus(y)
    ratio, rangs = encre(im, 0, 0, im.largeur - 1, y - 1, fond)
    # The title's own pixels: half way or more from the background to its ink, which leaves
    # out the frames' faint edges and fills.
    seuil = 1 + (ratio - 1) / 2
    colonnes = {x for yy in range(y) for x in range(im.largeur)
                if contraste(im(x, yy), fond) >= seuil}
    if not rangs or not colonnes:
        s.echec("the Options dialog shows no frame title")
    marges = []
    for gauche, droite, _ in (logos[0], logos[-1]):
        milieu = (gauche + droite) // 2
        fin = next(x for x in range(milieu, im.largeur) if x + 1 == im.largeur
                   or im(x + 1, y) == fond)
        debut = next(x for x in range(milieu, -1, -1) if x == 0 or im(x - 1, y) == fond)
        a_lui = [x for x in colonnes if debut - 4 * echelle <= x <= fin + 4 * echelle]
        marges.append(fin - max(a_lui) if a_lui else None)
    return ratio, marges


def preparer(s, cas, configuration):
    for nom, contenu in cas.get("fichiers", {}).items():
        ecrire(configuration, nom, contenu)
    s.env.update(cas.get("env", {}), XDG_CONFIG_HOME=configuration)
    if "dpi" in cas:
        s.sortie("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                 f"Xft.dpi:\t{cas['dpi']}\n")


def ecrire(configuration, nom, contenu):
    """A file of the private XDG_CONFIG_HOME, from a text or a copy of a system file."""
    chemin = os.path.join(configuration, nom)
    os.makedirs(os.path.dirname(chemin), exist_ok=True)
    if contenu.startswith("/"):
        shutil.copyfile(contenu, chemin)
    else:
        with open(chemin + ".tmp", "w") as f:
            f.write(contenu)
        os.replace(chemin + ".tmp", chemin)  # whole, as a settings program saves it


def verifier_fond(s, cas, fond):
    attendu = cas["fond"]
    bon = {"clair": luminance(fond) > 0.5, "sombre": luminance(fond) < 0.1,
           "blanc": luminance(fond) > 0.95}[attendu]
    if not bon:
        s.echec(f"the window's background {fond} is not {attendu}: the scheme did not take effect")


def pions(s, m):
    """The cells' logos, found from the grid `m`: the blue crosses and the red rings, whatever
    the cells' background."""
    image = Image(s.capture(s.fenetre))
    xs = [(m.gauche + m.x1) // 2, (m.x1 + m.x2) // 2, (m.x2 + m.droite) // 2]
    ys = [(m.haut + m.y3) // 2, (m.y3 + m.y4) // 2, (m.y4 + m.bas) // 2]
    return [("X" if proche(image(x, y), BLEU_FONCE) else
             "O" if proche(image(x, y - round(42 * m.echelle)), ROUGE) else "")
            for y in ys for x in xs]


def mesurer(s, cas, nom, configuration):
    echelle = cas.get("dpi", 96) / 96
    s.lancer()
    if "en_direct" in cas:
        # Two players, so that no reply of the computer's lands in the cell the focus goes to.
        grille = Mesure(s, echelle)
        s.touche("F3")
        s.attendre(lambda: pions(s, grille) == [""] * 9, "a two-player game")
        s.cliquer_case(0)
        s.attendre(lambda: pions(s, grille)[0], "a logo in cell 0")
        avant = pions(s, grille)
        for fichier, contenu in cas["en_direct"].items():
            ecrire(configuration, fichier, contenu)
        s.attendre(lambda: luminance(Mesure(s, echelle).fond) < 0.1,
                   "the game to follow the new scheme")
        if pions(s, grille) != avant:
            s.echec(f"the board changed with the scheme: {avant}, then {pions(s, grille)}")
    time.sleep(0.3)
    m = Mesure(s, echelle)
    verifier_fond(s, cas, m.fond)
    texte, coupe, marges = m.statut()
    bordure = contraste(m.bordure, m.fond)
    traits = min(contraste(c, m.fond) for c in m.traits)
    client = m.client()
    focus = cadre_de_focus(s, m)
    titres, marges_titres = titres_du_dialogue(s, echelle)
    print(f"{nom:28} status text {texte:5.2f}:1  status border {bordure:5.2f}:1  "
          f"lines {traits:5.2f}:1  focus frame {focus:5.2f}:1  dialog titles {titres:5.2f}:1  "
          f"client {client[0]} x {client[1]}  status ink clear of its box (top, bottom) "
          f"{marges} px  titles clear of their frames' right ends {marges_titres} px")
    fautes = []
    for quoi, ratio, minimum in (("status text against its background", texte, TEXTE),
                                 ("status line's border against the window", bordure, TRAIT),
                                 ("grid lines against the window", traits, TRAIT),
                                 ("cell focus frame against the cell", focus, TRAIT),
                                 ("dialog frame titles against the dialog", titres, TEXTE)):
        if ratio < minimum:
            fautes.append(f"{quoi}: {ratio:.2f}:1, below {minimum}:1")
    if coupe:
        fautes.append(f"the status text touches its box's border: cut ({marges} px clear)")
    # How far the titles stay from their frames' ends is shown, not judged: where a style clips
    # a title, and where its frame ends, differ too much to read a cut title from the pixels.
    if nom == "defaut" and client != (452, 493):
        fautes.append(f"client area {client[0]} x {client[1]}, expected 452 x 493")
    if abs(client[0] - round(452 * echelle)) > 1:
        fautes.append(f"client area {client[0]} wide at a text scale of {echelle}: the scale did "
                      "not take effect")
    if fautes:
        s.echec(f"{nom}: " + "; ".join(fautes))


if __name__ == "__main__":
    programme, skins, version, nom = sys.argv[1:5]
    cas = CAS[nom]
    qt = tuple(int(v) for v in version.split(".")[:2])
    if qt < cas.get("qt", (6, 0)):
        print(f"{nom}: skipped, the theme needs Qt {'.'.join(map(str, cas['qt']))}, "
              f"this is {version}")
        sys.exit(SAUTE)
    session = Session(programme, skins, f"theme-{nom}")
    configuration = tempfile.mkdtemp(prefix="kestrin-config-")
    try:
        for variable in ("QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_THEME", "QT_FONT_DPI",
                         "QT_SCALE_FACTOR", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"):
            session.env.pop(variable, None)
        preparer(session, cas, configuration)
        mesurer(session, cas, nom, configuration)
        print(f"{session.nom}: ok")
    finally:
        session.fermer()
        shutil.rmtree(configuration, ignore_errors=True)
