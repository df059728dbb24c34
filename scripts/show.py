#!/usr/bin/env python3
"""Runs the ruler on a virtual display (Xvfb with a Wine desktop), saves a screenshot and
prints where it is. usage: show.py EXE SCREENSHOT"""

import os
import sys
from pathlib import Path

root = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(root / "tests" / "e2e_win32"))
exe, shot = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
os.environ["SPANLET_WIN_BUILD"] = str(exe.parents[1])
os.environ.setdefault("SPANLET_E2E_STATE", str(root / "build" / "show-display"))
os.environ.setdefault("SPANLET_E2E_OUT", str(root / "build" / "show-output"))

import harness  # noqa: E402  (needs the environment above)

session = harness.session()
app = harness.App(session, exe, Path(os.environ["SPANLET_E2E_OUT"]) / "app")
try:
    app.start()
    harness.save_screenshot(session.env, shot)
    print(f"Spanlet ran on a virtual display; screenshot: {shot}")
finally:
    if app.alive():
        app.close()
