"""The real kestrin program under a private headless GNOME Shell (43 on Debian 12, 48 on Debian 13),
and what GNOME Shell does with its windows, as a small extension of ours reads them from inside.

    s = SessionGnome("lanceur", "/prefix/bin/kestrin", "/prefix/share/kestrin", ENTREE)
    s.touches("F10", "Right", "Return")
    print(s.fenetres(), s.journal())
    s.fermer()

Keys go through a virtual keyboard of GNOME Shell's own seat, as from a real one: they reach
Wayland and X11 windows alike, and GNOME's shortcuts (super+Up, alt+F4) work.
"""

import json
import os
import re
import shutil
import subprocess
import tempfile
import time

from harnais import arreter_groupe, attendre_que, dossier_x11_ouvert, effacer_affichages_x_de

LARGEUR, HAUTEUR = 1280, 1024
# How the program runs: with both displays, as GNOME's launcher starts it, or forced onto one.
MODES = {"lanceur": None, "x11": "xcb", "wayland": "wayland"}

SONDE = "sonde-des-fenetres@localhost"
CHEMIN_SONDE = "/org/example/kestrin/Sonde"
INTERFACE_SONDE = "org.example.kestrin.Sonde"

# The extension's code, the same for GNOME Shell 43 and 48: only how it is loaded differs (below).
# Etat and Fenetres answer JSON text; Touche presses or releases a key by its keysym name; Jeton
# gives the token GNOME's launcher hands a program it starts from a desktop entry; Couleur reads a
# pixel of the screen.
CORPS_SONDE = r"""
const INTERFACE = `<node><interface name="@INTERFACE@">
  <method name="Etat"><arg type="s" direction="out"/></method>
  <method name="FermerApercu"/>
  <method name="Fenetres"><arg type="s" direction="out"/></method>
  <method name="Touche"><arg type="s" direction="in"/><arg type="b" direction="in"/></method>
  <method name="Jeton"><arg type="s" direction="in"/><arg type="s" direction="out"/></method>
  <method name="Couleur"><arg type="i" direction="in"/><arg type="i" direction="in"/>
    <arg type="s" direction="out"/></method>
</interface></node>`;
const ALIAS = {alt: 'Alt_L', super: 'Super_L'};
const GENRES = [Meta.WindowType.NORMAL, Meta.WindowType.DIALOG, Meta.WindowType.MODAL_DIALOG];
const rectangle = r => [r.x, r.y, r.width, r.height];

// The windows Alt+Tab offers, as GNOME Shell's altTab.js picks them: an attached dialog through
// its parent, none that keeps out of the taskbar.
function fenetresAltTab() {
    const reglages = new Gio.Settings({schema_id: 'org.gnome.shell.app-switcher'});
    const bureau = reglages.get_boolean('current-workspace-only')
        ? global.workspace_manager.get_active_workspace() : null;
    return global.display.get_tab_list(Meta.TabList.NORMAL_ALL, bureau)
        .map(w => w.is_attached_dialog() ? w.get_transient_for() : w)
        .filter((w, i, liste) => !w.skip_taskbar && liste.indexOf(w) === i);
}

class Sonde {
    constructor(clavier) {
        this._clavier = clavier;
    }

    // Main.layoutManager._startingUp is GNOME Shell's own, in 43 as in 48.
    Etat() {
        return JSON.stringify({
            demarrage: Main.layoutManager._startingUp,
            apercu: Main.overview.visible || Main.overview.animationInProgress,
            affichage: GLib.getenv('DISPLAY'),
            xauthority: GLib.getenv('XAUTHORITY'),
            wayland: GLib.getenv('WAYLAND_DISPLAY'),
        });
    }

    FermerApercu() {
        Main.overview.hide();
    }

    Fenetres() {
        const suivi = Shell.WindowTracker.get_default();
        const focus = global.display.get_focus_window();
        const altTab = fenetresAltTab();
        const fenetres = global.display.sort_windows_by_stacking(global.display.list_all_windows())
            .filter(w => GENRES.includes(w.get_window_type()) && !w.minimized);
        return JSON.stringify(fenetres.reverse().map(w => {
            const cadre = w.get_frame_rect();
            const app = suivi.get_window_app(w);
            const id = app ? app.get_id() : '';
            return {
                titre: w.get_title(),
                cadre: rectangle(cadre),
                client: rectangle(w.frame_rect_to_client_rect(cadre)),
                actif: w === focus,
                dialogue: w.get_transient_for() !== null,
                attache: w.is_attached_dialog(),
                entree: id.endsWith('.desktop') ? id.slice(0, -'.desktop'.length) : null,
                alt_tab: altTab.includes(w),
                // GNOME Shell 49 has is_maximized() alone.
                maximise: w.get_maximized ? w.get_maximized() === Meta.MaximizeFlags.BOTH
                    : w.is_maximized(),
                hors_barre: w.skip_taskbar,
                protocole: w.get_client_type() === Meta.WindowClientType.WAYLAND ? 'wayland'
                    : 'x11',
                pid: w.get_pid(),
            };
        }));
    }

    Touche(nom, enfoncee) {
        const symbole = Clutter[`KEY_${ALIAS[nom] ?? nom}`];
        if (symbole === undefined)
            throw new Error(`no key named ${nom}`);
        this._clavier.notify_keyval(GLib.get_monotonic_time(), symbole,
            enfoncee ? Clutter.KeyState.PRESSED : Clutter.KeyState.RELEASED);
    }

    Jeton(entree) {
        const app = Shell.AppSystem.get_default().lookup_app(entree);
        if (!app)
            throw new Error(`no desktop entry ${entree}`);
        // The launcher's time is the click's; outside any event, now.
        const contexte = global.create_app_launch_context(
            global.display.get_current_time_roundtrip(), -1);
        return contexte.get_startup_notify_id(app.get_app_info(), []);
    }

    // The colour of one pixel of the screen as GNOME composes it, through its screenshot code.
    CouleurAsync([x, y], invocation) {
        new Shell.Screenshot().pick_color(x, y, (capture, resultat) => {
            try {
                const [, c] = capture.pick_color_finish(resultat);
                invocation.return_value(new GLib.Variant('(s)', [JSON.stringify([c.red, c.green, c.blue])]));
            } catch (e) {
                invocation.return_error_literal(Gio.DBusError, Gio.DBusError.FAILED, e.message);
            }
        });
    }
}

let exporte = null;

function activer() {
    // GNOME Shell 48 reaches Clutter's backend through the stage, 43 through Clutter itself.
    const moteur = global.stage.context?.get_backend() ?? Clutter.get_default_backend();
    const clavier = moteur.get_default_seat()
        .create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
    exporte = Gio.DBusExportedObject.wrapJSObject(INTERFACE, new Sonde(clavier));
    exporte.export(Gio.DBus.session, '@CHEMIN@');
}

function desactiver() {
    exporte.unexport();
    exporte = null;
}
""".replace("@INTERFACE@", INTERFACE_SONDE).replace("@CHEMIN@", CHEMIN_SONDE)

# GNOME Shell 43 loads an extension as a script with init(); 45 and later as an ES module.
SONDE_43 = ("const {Clutter, Gio, GLib, Meta, Shell} = imports.gi;\n"
            "const Main = imports.ui.main;\n" + CORPS_SONDE +
            "\nfunction init() {\n    return {enable: activer, disable: desactiver};\n}\n")
SONDE_45 = ("import Clutter from 'gi://Clutter';\nimport Gio from 'gi://Gio';\n"
            "import GLib from 'gi://GLib';\nimport Meta from 'gi://Meta';\n"
            "import Shell from 'gi://Shell';\n"
            "import * as Main from 'resource:///org/gnome/shell/ui/main.js';\n"
            "import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';\n" +
            CORPS_SONDE + "\nexport default class extends Extension {\n"
            "    enable() {\n        activer();\n    }\n\n"
            "    disable() {\n        desactiver();\n    }\n}\n")


def version_gnome_shell():
    sortie = subprocess.run(["gnome-shell", "--version"], capture_output=True, text=True,
                            check=True, timeout=30).stdout
    return int(re.search(r"\d+", sortie).group())


class SessionGnome:
    """A GNOME Shell of its own (a 1280 x 1024 virtual screen, Xwayland, its own session bus and a
    stand-in system bus, HOME in a throwaway folder), knowing the desktop entry `entree`, then
    `programme` started in `dossier` in mode "lanceur", "x11" or "wayland" (see MODES). `reglages`:
    GSettings the player had set before, {"schema key": "value as gsettings reads it"}."""

    def __init__(self, mode, programme, dossier, entree, reglages=None):
        self.mode, self.programme, self.dossier = mode, programme, dossier
        self.reglages = reglages or {}
        self.entree = os.path.basename(entree)
        self.temp = tempfile.mkdtemp(prefix="kestrin-gnome-")
        self.processus = []
        self.jeux = []
        self.shell = self.log = None
        try:
            self._demarrer(entree)
            self.lancer(jeton=mode == "lanceur")
        except BaseException:
            self.fermer()
            raise

    def _chemin(self, *parties):
        return os.path.join(self.temp, *parties)

    def _demarrer(self, entree):
        dossier_x11_ouvert()
        extension = self._chemin("donnees", "gnome-shell", "extensions", SONDE)
        for dossier in (extension, self._chemin("donnees", "applications"),
                        self._chemin("config", "glib-2.0", "settings"), self._chemin("maison")):
            os.makedirs(dossier)
        os.mkdir(self._chemin("execution"), 0o700)
        version = version_gnome_shell()
        with open(os.path.join(extension, "extension.js"), "w") as f:
            f.write(SONDE_43 if version < 45 else SONDE_45)
        with open(os.path.join(extension, "metadata.json"), "w") as f:
            json.dump({"uuid": SONDE, "name": "Sonde", "shell-version": [str(version)],
                       "description": "Ce que GNOME Shell fait des fenêtres."}, f)
        # GSettings in a file of the folder: the extension on, GNOME's welcome tour never shown.
        with open(self._chemin("config", "glib-2.0", "settings", "keyfile"), "w") as f:
            f.write(f"[org/gnome/shell]\nenabled-extensions=['{SONDE}']\n"
                    "welcome-dialog-last-shown-version='999'\n")
            for nom, valeur in self.reglages.items():
                schema, cle = nom.split()
                f.write(f"[{schema.replace('.', '/')}]\n{cle}={valeur}\n")
        shutil.copy(entree, self._chemin("donnees", "applications"))

        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "DBUS_", "QT_", "WAYLAND_", "DISPLAY", "XAUTHORITY",
                                    "GDK_", "DESKTOP_"))}
        env.update(HOME=self._chemin("maison"), XDG_CONFIG_HOME=self._chemin("config"),
                   XDG_DATA_HOME=self._chemin("donnees"), XDG_CACHE_HOME=self._chemin("cache"),
                   XDG_RUNTIME_DIR=self._chemin("execution"), LANG="C.UTF-8",
                   GSETTINGS_BACKEND="keyfile", XDG_SESSION_TYPE="wayland",
                   XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_DESKTOP="gnome")
        # GNOME Shell ends at start without a system bus: a private one stands in.
        for bus, variable in (("bus-systeme", "DBUS_SYSTEM_BUS_ADDRESS"),
                              ("bus", "DBUS_SESSION_BUS_ADDRESS")):
            self._lancer_groupe(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 f"--address=unix:path={self._chemin(bus)}"], env)
            env[variable] = f"unix:path={self._chemin(bus)}"
            self._attendre(lambda: os.path.exists(self._chemin(bus)), f"the bus {bus}", 10)
        self.env = env
        self.log = open(self._chemin("gnome-shell.log"), "wb")
        self.shell = self._lancer_groupe(
            ["gnome-shell", "--headless", "--wayland", "--wayland-display", "wayland-0",
             "--virtual-monitor", f"{LARGEUR}x{HAUTEUR}"],
            env, stdout=self.log, stderr=subprocess.STDOUT)
        # GNOME Shell opens its overview once started: closed, the desktop is as a player finds it.
        etat = self._attendre(lambda: (e := self._etat()) and not e["demarrage"] and e,
                              "GNOME Shell to start", 90)
        self._sonde("FermerApercu")
        self._attendre(lambda: not self._etat()["apercu"], "the overview to close", 10)
        self.env_jeu = dict(env, WAYLAND_DISPLAY=etat["wayland"])
        for cle, variable in (("affichage", "DISPLAY"), ("xauthority", "XAUTHORITY")):
            if etat[cle]:
                self.env_jeu[variable] = etat[cle]
        if MODES[self.mode]:
            self.env_jeu["QT_QPA_PLATFORM"] = MODES[self.mode]
        self.debut_journal = len(self._lire_journal())  # GNOME's own start-up is not the game's

    def _lancer_groupe(self, commande, env, **options):
        options.setdefault("stdout", subprocess.DEVNULL)
        options.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(commande, env=env, start_new_session=True, stdin=subprocess.DEVNULL,
                             **options)
        self.processus.append(p)
        return p

    def _attendre(self, condition, quoi, delai):
        def ou_fin():
            if self.shell and self.shell.poll() is not None:
                raise AssertionError(f"GNOME Shell ended ({self.shell.returncode}) waiting for "
                                     f"{quoi}:\n{self._lire_journal()[-4000:]}")
            return condition()

        resultat = attendre_que(ou_fin, delai, 0.1)
        if not resultat:
            raise AssertionError(f"timed out waiting for {quoi}\nGNOME Shell's log:\n"
                                 f"{self._lire_journal()[-4000:]}")
        return resultat

    def _sonde(self, methode, *arguments):
        """The extension's answer, as text; None while it is not there."""
        resultat = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.gnome.Shell",
             CHEMIN_SONDE, f"{INTERFACE_SONDE}.{methode}", *arguments],
            env=self.env, capture_output=True, text=True, timeout=30)
        if resultat.returncode != 0:
            if re.search(r"Error\.(ServiceUnknown|Unknown)", resultat.stderr):
                return None
            raise RuntimeError(f"{methode}: {resultat.stderr.strip()}")
        return resultat.stdout.strip()

    def _etat(self):
        reponse = self._sonde("Etat")
        return reponse and json.loads(reponse)

    def lancer(self, jeton=False):
        """Starts the program (once more), its output kept for sortie_jeu(); with `jeton`, carrying
        the token GNOME's launcher would give it. The first start waits for its window."""
        env = self.env_jeu
        if jeton:
            valeur = self._sonde("Jeton", f"string:{self.entree}")
            env = dict(env, XDG_ACTIVATION_TOKEN=valeur, DESKTOP_STARTUP_ID=valeur)
        with open(self._chemin(f"jeu-{len(self.jeux)}.log"), "wb") as sortie:
            jeu = self._lancer_groupe([self.programme], env, cwd=self.dossier, stdout=sortie,
                                      stderr=subprocess.STDOUT)
        self.jeux.append(jeu)
        if len(self.jeux) == 1:
            self._attendre(lambda: any(f["pid"] == jeu.pid for f in self.fenetres()),
                           "the game's window", 30)
            time.sleep(0.5)  # its opening animation
        return jeu

    def relancer(self):
        """The program started again with the launcher's token, as GNOME's "New Window" starts a
        second one: it hands over to the running game and ends at once."""
        second = self.lancer(jeton=True)
        if not attendre_que(lambda: second.poll() is not None, 10) or second.returncode != 0:
            raise AssertionError(f"started again, the program did not end at once "
                                 f"({second.returncode}): {self.sortie_jeu(len(self.jeux) - 1)}")
        time.sleep(1)

    def sortie_jeu(self, n=0):
        """What the n-th program started wrote on its standard output and error."""
        with open(self._chemin(f"jeu-{n}.log"), errors="replace") as f:
            return f.read()

    def fenetres(self):
        """GNOME's windows, menus and minimised ones left out, top-most first, as dicts: titre,
        cadre and client (x, y, width, height), actif, dialogue, attache (a modal dialog GNOME
        keeps on its parent), entree (the desktop entry without its .desktop, or None), alt_tab,
        maximise, hors_barre, protocole, pid."""
        return [dict(f, cadre=tuple(f["cadre"]), client=tuple(f["client"]))
                for f in json.loads(self._sonde("Fenetres"))]

    def touches(self, *noms):
        """Keys one at a time, half a second apart, as a player types them: each a keysym name or
        a chord ("Return", "F10", "alt+F4", "super+Up")."""
        for nom in noms:
            parties = nom.split("+")
            for partie, enfoncee in [(p, True) for p in parties] + [(p, False) for p in
                                                                    reversed(parties)]:
                self._sonde("Touche", f"string:{partie}", f"boolean:{str(enfoncee).lower()}")
                time.sleep(0.03)
            time.sleep(0.5)

    def regler(self, schema, cle, valeur):
        """A GSettings key changed as GNOME's Settings change it while the game runs."""
        subprocess.run(["gsettings", "set", schema, cle, valeur], env=self.env, check=True,
                       timeout=30)

    def couleur(self, x, y):
        """The (red, green, blue) of the screen's pixel at x, y."""
        return tuple(json.loads(self._sonde("Couleur", f"int32:{x}", f"int32:{y}")))

    def couvrir(self):
        """Another program's window over the game, with the keyboard."""
        self._lancer_groupe(["xlogo"], self.env_jeu)
        self._attendre(lambda: self.fenetres()[0]["titre"] == "xlogo", "xlogo's window", 15)
        time.sleep(0.5)

    def _lire_journal(self):
        if not self.log:
            return ""
        self.log.flush()
        with open(self._chemin("gnome-shell.log"), errors="replace") as f:
            return f.read()

    def journal(self):
        """What GNOME Shell logged since the game started."""
        return self._lire_journal()[self.debut_journal:]

    def fermer(self):
        """Ends the programs, GNOME Shell (which stops its Xwayland itself) and the buses, then
        removes every file the session made."""
        for p in reversed(self.processus):
            arreter_groupe(p, chef_d_abord=p is self.shell)
        if self.shell:
            effacer_affichages_x_de(self.shell.pid)
        if self.log:
            self.log.close()
        shutil.rmtree(self.temp, ignore_errors=True)
