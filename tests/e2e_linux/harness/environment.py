"""Where the program and the output are, how slow the machine may be, and whether the tools
the tests drive it with are installed."""

import os
import shutil
import unittest
from pathlib import Path

from common.waiting import Pace

ROOT = Path(__file__).resolve().parents[3]
HERE = Path(__file__).resolve().parents[1]  # tests/e2e_linux
EXE = Path(os.environ.get("SPANLET_LINUX_EXE", ROOT / "build/native/linux/spanlet"))
OUT = Path(os.environ.get("SPANLET_E2E_OUT", ROOT / "build/e2e-linux-output"))
# Draws text as Qt draws a menu's items (menu_text/menu_text.cpp, built beside the tests).
MENU_TEXT = Path(os.environ.get("SPANLET_MENU_TEXT",
                                ROOT / "build/native/tests/e2e_linux/spanlet_menu_text"))
# Every timeout of the suite, stretched by SPANLET_E2E_SLOWER (a loaded machine).
PACE = Pace.from_environment()
SLOWER = PACE.factor
wait_until = PACE.wait_until

TOOLS = ("Xvfb", "openbox", "trayer", "xdotool", "xprop", "xwininfo", "xdpyinfo", "import",
         "xrandr")


def missing_tools():
    return [t for t in TOOLS if shutil.which(t) is None]


def skip_unless_runnable():
    """CTest reports a run that prints E2E-SKIP as skipped."""
    missing = missing_tools()
    if missing:
        raise unittest.SkipTest("E2E-SKIP: missing " + ", ".join(missing))
    if not EXE.exists():
        raise unittest.SkipTest(f"E2E-SKIP: no program at {EXE}")


def log_text(path):
    """What a log holds so far ("" before it exists)."""
    try:
        return Path(path).read_text(errors="replace")
    except FileNotFoundError:
        return ""
