#!/usr/bin/env python3
"""Takes the README's screenshot: the real window under Xvfb after one move.

Usage: tools/capture-ecran.py build/kestrin docs/kestrin.png
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "bout-en-bout"))
from harnais import Session  # noqa: E402

programme, sortie = os.path.abspath(sys.argv[1]), sys.argv[2]
session = Session(programme, os.path.join(os.path.dirname(__file__), "..", "Skins"), "capture")
try:
    session.lancer()
    session.cliquer_case(0)
    time.sleep(1)
    session.capture().png(sortie, session.geometrie(session.fenetre))
finally:
    session.fermer()
