"""Runs a Qt test as a screen reader would meet it: in its own Xvfb, with a private session bus
and accessibility bus, so that Qt turns its accessibility bridge on.
Usage: python3 avec-lecteur.py TEST [ARGS...]"""

import os
import subprocess
import sys

lecture, ecriture = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(ecriture), "-noreset", "-nolisten", "tcp",
                         "-screen", "0", "1280x1024x24"],
                        pass_fds=(ecriture,), stderr=subprocess.DEVNULL)
os.close(ecriture)
with os.fdopen(lecture) as f:
    numero = f.readline().strip()
if not numero:
    sys.exit("Xvfb did not start")
env = dict(os.environ, DISPLAY=":" + numero, QT_QPA_PLATFORM="xcb",
           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
env.pop("WAYLAND_DISPLAY", None)
# The accessibility bus lives on the private session bus, and ends with it.
script = ('/usr/libexec/at-spi-bus-launcher --launch-immediately & lanceur=$!; '
          '"$@"; statut=$?; kill $lanceur; exit $statut')
try:
    statut = subprocess.run(["dbus-run-session", "--", "sh", "-c", script, "sh", *sys.argv[1:]],
                            env=env, stderr=None).returncode
finally:
    xvfb.terminate()
    xvfb.wait()
sys.exit(statut)
