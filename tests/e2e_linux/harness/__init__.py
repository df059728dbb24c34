"""End-to-end harness for the Linux ruler: a private X server (Xvfb) with a real window manager
(openbox) and, where a test wants one, a real XEmbed notification area (trayer); the program
started with its own home and settings folder; real input through xdotool; real pixels from
screen grabs; real files.

Everything waits on a condition (`wait_until`), never for a fixed time. Every test gets a fresh
program in a fresh folder; a display serves one test class.

The parts, each a module of this package:
  environment  where the program and the output are, the pace, the tools it needs
  xclient      asking an X display about its windows through the X tools
  display      Xvfb, openbox and trayer: a display of a test module's own, its work areas
  input        real keys and pointer (xdotool)
  app          the program under test: started, found, watched, ended
  testcase     E2ETestCase
  menu         MenuTestCase: the popup menu opened, read and chosen from, through X
What every suite shares (Rect, the waits, the X server's start, the ruler's model, the menu's
reading and vocabulary) is in tests/common; test modules import what they need from this
package: `from harness import E2ETestCase, Rect`.

Environment:
  SPANLET_LINUX_EXE   the program (default: build/native/linux/spanlet)
  SPANLET_E2E_OUT     where screenshots and logs go (default: build/e2e-linux-output)
  SPANLET_MENU_TEXT   the tool that draws a menu's text (default: its place in build/native)
  SPANLET_E2E_SLOWER  multiplies every timeout (a loaded machine)
"""

import sys
from pathlib import Path

# tests/: the helpers every suite shares (common) and the settings-file scenarios.
_TESTS = str(Path(__file__).resolve().parents[2])
if _TESTS not in sys.path:
    sys.path.insert(0, _TESTS)

from common.geometry import SCREEN, Rect  # noqa: E402
from common.menu import MenuRow  # noqa: E402
from common.waiting import WaitTimeout  # noqa: E402

from .app import App  # noqa: E402
from .display import TRAY_HEIGHT, WORK_AREA_WITH_TRAY, WORK_AREAS, Display  # noqa: E402
from .environment import EXE, OUT, PACE, SLOWER, skip_unless_runnable, wait_until  # noqa: E402
from .input import Input  # noqa: E402
from .menu import MenuTestCase  # noqa: E402
from .testcase import E2ETestCase  # noqa: E402
from .xclient import Window, WindowInfo, XClient  # noqa: E402

__all__ = [
    "SCREEN", "Rect", "WaitTimeout", "App", "TRAY_HEIGHT", "WORK_AREA_WITH_TRAY", "WORK_AREAS",
    "Display", "EXE", "OUT", "PACE", "SLOWER", "skip_unless_runnable", "wait_until", "Input",
    "MenuRow", "MenuTestCase", "E2ETestCase", "Window", "WindowInfo", "XClient",
]
