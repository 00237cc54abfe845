"""The installed game, as a user gets it: its files, its desktop entry, its manual page, its command
line, and the program started the way the entry says, in the folder that holds the installed Skins.

Usage: python3 installation.py paquet DEB SKINS VERSION            (the .deb, unpacked)
       python3 installation.py prefixe CMAKE BUILD SKINS VERSION   (cmake --install --prefix)
"""

import os
import re
import stat
import subprocess
import sys
import tempfile
from xml.etree import ElementTree

import ligne_de_commande
from harnais import Session
from scenarios import clic

ENTREE = "share/applications/org.example.kestrin.desktop"
ICONE = "share/icons/hicolor/128x128/apps/kestrin.png"
METADONNEES = "share/metainfo/org.example.kestrin.metainfo.xml"
# Where the program and the folder holding Skins go: Debian keeps games apart.
DISPOSITIONS = {
    "paquet": ("games/kestrin", "share/games/kestrin",
               ["share/man/man6/kestrin.6.gz", "share/doc/kestrin/copyright",
                "share/doc/kestrin/changelog.gz"]),
    "prefixe": ("bin/kestrin", "share/kestrin", ["share/man/man6/kestrin.6"]),
}
# What the program loads at run time without linking to it: a file of each kind must come with a
# package that Depends names.
CHARGES_A_L_EXECUTION = {
    "Qt's X11 platform plugin": re.compile(r".+/qt6/plugins/platforms/libqxcb\.so"),
    "Qt's JPEG reader, for the logos": re.compile(r".+/qt6/plugins/imageformats/libqjpeg\.so"),
    "a font for the texts": re.compile(r"/usr/share/fonts/.+\.(ttf|otf)"),
}


def lancer(*commande, **options):
    resultat = subprocess.run(commande, capture_output=True, text=True, timeout=120, **options)
    if resultat.returncode != 0:
        raise AssertionError(f"{' '.join(commande)} failed ({resultat.returncode}):\n"
                             f"{resultat.stdout}{resultat.stderr}")
    return resultat.stdout


def fichiers(racine):
    return sorted(os.path.relpath(os.path.join(d, f), racine)
                  for d, _, noms in os.walk(racine) for f in noms)


def lire_entree(chemin):
    """The keys of the [Desktop Entry] group, with the escapes of string values undone."""
    cles, groupe = {}, None
    with open(chemin, encoding="utf-8") as f:
        for ligne in f.read().splitlines():
            if ligne.startswith("["):
                groupe = ligne
            elif groupe == "[Desktop Entry]" and "=" in ligne and not ligne.startswith("#"):
                cle, valeur = ligne.split("=", 1)
                cles[cle.strip()] = re.sub(
                    r"\\([sntr\\])", lambda m: {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(
                        m.group(1), "\\"), valeur.strip())
    return cles


def arguments(exec_):
    """Exec split as a desktop does: spaces part the arguments, double quotes hold one together,
    and inside them a backslash takes the next character as it is."""
    args, mot, guillemets, echappe = [], None, False, False
    for c in exec_.replace("%%", "%"):
        if echappe:
            mot, echappe = mot + c, False
        elif guillemets and c == "\\":
            echappe = True
        elif c == '"':
            mot, guillemets = mot or "", not guillemets
        elif c == " " and not guillemets:
            if mot is not None:
                args.append(mot)
            mot = None
        else:
            mot = (mot or "") + c
    if guillemets or echappe:
        raise AssertionError(f"Exec has an unclosed quote: {exec_}")
    return args + ([mot] if mot is not None else [])


def dependances(deb):
    """Depends, as (name, operator, version) triples; the last two are None without a version."""
    resultat = []
    for dependance in lancer("dpkg-deb", "-f", deb, "Depends").split(","):
        m = re.fullmatch(r"\s*([a-z0-9.+-]+)(?:\s*\((\S+)\s+(\S+)\))?\s*", dependance)
        if not m:
            raise AssertionError(f"unexpected dependency {dependance!r}")
        resultat.append(m.groups())
    return resultat


def verifier_controle(deb, version):
    """The package's fields, and every dependency satisfied on this machine, where the game runs."""
    champs = {c: lancer("dpkg-deb", "-f", deb, c).strip()
              for c in ("Package", "Version", "Architecture", "Maintainer", "Description")}
    attendu = {"Package": "kestrin", "Version": version,
               "Architecture": lancer("dpkg", "--print-architecture").strip()}
    for cle, valeur in attendu.items():
        if champs[cle] != valeur:
            raise AssertionError(f"{cle}: {champs[cle]!r}, expected {valeur!r}")
    if not re.fullmatch(r".+ <[^@<>\s]+@[^@<>\s]+>", champs["Maintainer"]):
        raise AssertionError(f"Maintainer without a name and an address: {champs['Maintainer']!r}")
    if "\n" not in champs["Description"]:
        raise AssertionError(f"Description without a long text: {champs['Description']!r}")
    for nom, operateur, minimum in dependances(deb):
        installee = version_installee(nom)
        if operateur and subprocess.run(["dpkg", "--compare-versions", installee, operateur,
                                         minimum]).returncode != 0:
            raise AssertionError(f"{nom} {installee} here, the package wants {operateur} {minimum}")


def verifier_bibliotheques(programme, deb):
    """Every library the program links to, found where the loader finds it, and each file it loads
    at run time, belong to a package that Depends names, as dpkg lists that package's files: the
    names come from the libraries themselves, whatever each release calls its packages."""
    fichiers_dependances = set()
    for nom, _, _ in dependances(deb):
        # A virtual package (qt6-base-abi) has no list of files; verifier_controle has seen that an
        # installed package provides it.
        liste = subprocess.run(["dpkg-query", "-L", nom], capture_output=True, text=True)
        if liste.returncode == 0:
            fichiers_dependances |= {os.path.realpath(f) for f in liste.stdout.splitlines() if f}
    necessaires = re.findall(r"^\s*NEEDED\s+(\S+)$", lancer("objdump", "-p", programme), re.M)
    if not necessaires:
        raise AssertionError(f"objdump finds no library that {programme} links to")
    # ldd names most libraries "soname => path", and the loader by its path alone.
    trouvees = {}
    for nom, chemin in re.findall(r"^\s*(?:(\S+) => )?(/\S+) \(0x", lancer("ldd", programme), re.M):
        trouvees[nom or os.path.basename(chemin)] = chemin
    for bibliotheque in necessaires:
        if bibliotheque not in trouvees:
            raise AssertionError(f"{programme} links to {bibliotheque}, which the loader cannot find")
        if os.path.realpath(trouvees[bibliotheque]) not in fichiers_dependances:
            raise AssertionError(f"{programme} links to {trouvees[bibliotheque]}, which no package "
                                 f"of Depends holds: {lancer('dpkg-deb', '-f', deb, 'Depends')}")
    for besoin, motif in CHARGES_A_L_EXECUTION.items():
        if not any(motif.fullmatch(f) for f in fichiers_dependances):
            raise AssertionError(f"no package of Depends brings {besoin}: "
                                 f"{lancer('dpkg-deb', '-f', deb, 'Depends')}")


def verifier_site(deb, metadonnees):
    """The package's Homepage is the one the software centres show, from the AppStream file."""
    site = ElementTree.parse(metadonnees).getroot().find("url[@type='homepage']")
    homepage = lancer("dpkg-deb", "-f", deb, "Homepage").strip()
    if site is None or site.text != homepage:
        raise AssertionError(f"Homepage {homepage!r}, the AppStream file's homepage "
                             f"{None if site is None else site.text!r}")


def verifier_protections(programme):
    """Every protection of Debian's hardening flags, found in the program itself, but the one its
    processor lacks: hardening-check asks everywhere for x86's control-flow marks and, from Debian
    13 on, for Arm's branch protection."""
    ailleurs = {"amd64": {"no-branchprotection"}, "i386": {"no-branchprotection"},
                "arm64": {"no-cfprotection"}}.get(lancer("dpkg", "--print-architecture").strip(),
                                                  {"no-cfprotection", "no-branchprotection"})
    absentes = {ligne.split(":", 1)[0]
                for ligne in lancer("hardening-check", "--lintian", programme).splitlines()}
    if absentes - ailleurs:
        raise AssertionError(f"hardening-check {programme}: {sorted(absentes - ailleurs)}")


def version_installee(nom):
    """The version installed here of a package, or of a virtual one (qt6-base-abi, the Qt build
    that a program of Qt's private API needs) as an installed package provides it."""
    if version := lancer("dpkg-query", "-W", "-f", "${Version}", nom).strip():
        return version
    for ligne in lancer("dpkg-query", "-W", "-f", "${db:Status-Abbrev}|${Provides}\n").splitlines():
        etat, fournis = ligne.split("|", 1)
        for fourni in fournis.split(",") if etat.startswith("ii") else []:
            m = re.fullmatch(r"\s*([a-z0-9.+-]+)(?:\s*\(=\s*(\S+)\))?\s*", fourni)
            if m and m.group(1) == nom and m.group(2):
                return m.group(2)
    raise AssertionError(f"the package depends on {nom}, which nothing installed here provides")


def installer(mode, dossier, *parametres):
    """Installs the game under `dossier`; returns where the files landed and the path that the
    installed files name for that place."""
    if mode == "paquet":
        deb, version = parametres
        verifier_controle(deb, version)
        racine = os.path.join(dossier, "racine")
        lancer("dpkg-deb", "-x", deb, racine)
        if os.listdir(racine) != ["usr"]:
            raise AssertionError(f"the package installs outside /usr: {os.listdir(racine)}")
        return racine + "/usr", "/usr"
    cmake, build = parametres
    # A space in the prefix makes the desktop entry quote the program's path.
    prefixe = os.path.join(dossier, "un préfixe")
    lancer(cmake, "--install", build, "--prefix", prefixe)
    return prefixe, prefixe


def verifier_manuel(chemin, programme, skins):
    """The manual page reads without a warning from man, and names the installed files."""
    resultat = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", chemin],
                              capture_output=True, text=True, timeout=60,
                              env=dict(os.environ, MANWIDTH="200", LC_ALL="C.UTF-8"))
    if resultat.returncode != 0 or resultat.stderr:
        raise AssertionError(f"man {chemin}: {resultat.returncode}\n{resultat.stderr}")
    lignes = [ligne.strip() for ligne in resultat.stdout.splitlines()]
    for attendu in ("kestrin - le morpion, contre l'ordinateur ou à deux", programme, skins,
                    "--help", "--version", "F2"):
        if not any(attendu in ligne for ligne in lignes):
            raise AssertionError(f"the manual page never says {attendu!r}:\n{resultat.stdout}")


def verifier(mode, *parametres):
    if mode == "paquet":
        deb, skins, version = parametres
        installation = (deb, version)
    else:
        cmake, build, skins, version = parametres
        installation = (cmake, build)
    programme, donnees, autres = DISPOSITIONS[mode]
    with tempfile.TemporaryDirectory(prefix="kestrin-installation-") as dossier:
        ici, prefixe = installer(mode, dossier, *installation)

        def installe(chemin):  # an installed path named in the entry, where it landed here
            if not chemin.startswith(prefixe + "/"):
                raise AssertionError(f"{chemin} lies outside the prefix {prefixe}")
            return ici + chemin[len(prefixe):]

        attendus = sorted([programme, ENTREE, ICONE, METADONNEES, *autres] +
                          [os.path.join(donnees, "Skins", f) for f in os.listdir(skins)])
        if (trouves := fichiers(ici)) != attendus:
            raise AssertionError(f"installed files {trouves}, expected {attendus}")
        # The program alone runs; every file reads for all and is written by its owner only.
        modes = {f: oct(stat.S_IMODE(os.stat(os.path.join(ici, f)).st_mode)) for f in trouves}
        if faux := {f: m for f, m in modes.items() if m != ("0o755" if f == programme else "0o644")}:
            raise AssertionError(f"installed with the wrong mode: {faux}")

        if sortie := lancer("desktop-file-validate", os.path.join(ici, ENTREE)):
            raise AssertionError(f"desktop-file-validate:\n{sortie}")
        entree = lire_entree(os.path.join(ici, ENTREE))
        commande = [installe(a) if a.startswith("/") else a for a in arguments(entree["Exec"])]
        if commande != [os.path.join(ici, programme)]:
            raise AssertionError(f"Exec={entree['Exec']} does not start the installed game")
        if installe(entree["Path"]) != os.path.join(ici, donnees):
            raise AssertionError(f"Path={entree['Path']} is not the folder that holds Skins")
        if not ICONE.endswith(f"/{entree['Icon']}.png"):
            raise AssertionError(f"Icon={entree['Icon']} names no installed icon")

        verifier_manuel(os.path.join(ici, autres[0]), os.path.join(prefixe, programme),
                        os.path.join(prefixe, donnees, "Skins"))
        ligne_de_commande.verifier(commande[0], version)
        if mode == "paquet":
            verifier_bibliotheques(commande[0], installation[0])
            verifier_site(installation[0], os.path.join(ici, METADONNEES))
            verifier_protections(commande[0])

        session = Session(commande[0], None, f"installation_{mode}",
                          dossier=installe(entree["Path"]))
        try:
            clic(session)
        finally:
            session.fermer()


if __name__ == "__main__":
    verifier(*sys.argv[1:])
    print(f"installation {sys.argv[1]}: ok")
