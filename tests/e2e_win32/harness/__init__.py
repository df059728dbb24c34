"""Machinery for driving the real Windows program under Wine with real X input.

One Xvfb screen and one Wine virtual desktop (with Wine's taskbar) serve the whole run; a
CTest fixture brings them up and down (`python3 tests/e2e_win32/harness up|down --state DIR`). Each
test module attaches to them, starts one probe (tools/probe, a Win32 helper that answers
questions about windows, pixels, the tray and processes), and each test gets its own copy of
the program in a fresh folder. The X root and the Wine desktop share one coordinate system:
the desktop window sits at X (0, 0) with the screen's size, so Win32 screen coordinates are X
coordinates.

Where the kernel cannot run 32-bit code, Wine's 32-bit side runs under qemu-i386
(scripts/with-qemu-i386.sh); the display then runs every Wine command of its prefix through
that script, 64-bit ones too, and waits grow by a factor for a 32-bit program under test.

The parts, each a module of this package:
  log        the harness's log line
  wine       Wine loaders, 32-bit support, and the one start path of every Wine process
  display    Xvfb, the Wine prefix, wineserver and the desktop; the up/down command line
  probe      the Win32 helper that answers questions about windows, pixels and the tray
  x11        X input (xdotool), the pointer's shape, the keyboard focus, screenshots
  app        the program under test: started, found, watched until painted, ended
  testcase   one module's Session (with the pace of its waits) and E2ETestCase
  menu       MenuTestCase: the popup menu opened, read and chosen from, through the probe
  monitors   a display of two monitors (Xorg) with a work area of the test's choosing, and
             its session, for the tests of screens and taskbar edges (test_screens)
What every suite shares (Rect, Image, the waits and their Pace, the X server's start, Xlib,
the ruler's model, the menu's reading and vocabulary) is in tests/common, which this package
puts on sys.path. Test modules import what they need from the package itself: `from harness
import App`.

Environment (set per registered test by tests/e2e_win32/CMakeLists.txt):
  SPANLET_WIN_BUILD   Windows build folder; the probe and floor programs come from it
  SPANLET_EXE         the program under test (default: $SPANLET_WIN_BUILD/app/spanlet.exe)
  SPANLET_E2E_STATE   folder of the shared display: Wine prefix, logs, env.json
  SPANLET_E2E_OUT     where each test's screenshots and logs go
and, when bringing a display up, optionally:
  SPANLET_WINE32      "native" or "qemu": how to run Wine's 32-bit side (default: natively
                      when the kernel can, else under qemu-i386 when that works)
  SPANLET_E2E_SLOWER  the factor for waits under qemu-i386 (default 3)
  QEMU_I386           the emulator (default /usr/bin/qemu-i386, version 10 or later)
Only the Python standard library is used.
"""

import sys
from pathlib import Path

# tests/: the helpers every suite shares (common) and the settings-file scenarios.
_TESTS = str(Path(__file__).resolve().parents[2])
if _TESTS not in sys.path:
    sys.path.insert(0, _TESTS)

from common.geometry import SCREEN, Image, Rect, rgb  # noqa: E402
from common.menu import MenuRow  # noqa: E402
from common.screen import grab_screen, save_screenshot  # noqa: E402
from common.waiting import UNSCALED, Pace, WaitTimeout, wait_until  # noqa: E402

from .app import App, wait_in_front, wait_window_painted  # noqa: E402
from .display import Display  # noqa: E402
from .log import log  # noqa: E402
from .menu import MenuTestCase  # noqa: E402
from .probe import (WM_CLOSE, WM_NULL, WS_CAPTION, WS_EX_TOOLWINDOW, WS_EX_TOPMOST,  # noqa: E402
                    WS_POPUP, WS_THICKFRAME, Probe, ProbeError, Window)
from .testcase import E2ETestCase, Session, session  # noqa: E402
from .wine import (REPO, SKIP_MARK, WINE_START_FAILURE, WRAPPER_VAR, WineStartError,  # noqa: E402
                   emulated, ended_early, loader_problem, pe_machine, run_wine, start_wine,
                   wine32_support, wine64_loader, wine_argv, wine_command, windows_path)
from .x11 import POINTER_PARK, Input, XCursor, XFocus  # noqa: E402

__all__ = [
    "App", "wait_in_front", "wait_window_painted", "Display", "SCREEN", "Image", "Rect", "rgb",
    "MenuRow", "MenuTestCase", "WM_CLOSE", "WM_NULL", "WS_CAPTION", "WS_EX_TOOLWINDOW",
    "WS_EX_TOPMOST", "WS_POPUP", "WS_THICKFRAME", "Probe", "ProbeError", "Window", "E2ETestCase",
    "Session", "session", "UNSCALED", "Pace", "WaitTimeout", "log", "wait_until", "REPO",
    "SKIP_MARK", "WINE_START_FAILURE", "WRAPPER_VAR", "WineStartError", "emulated", "ended_early",
    "loader_problem", "pe_machine", "run_wine", "start_wine", "wine32_support", "wine64_loader",
    "wine_argv", "wine_command", "windows_path", "POINTER_PARK", "Input", "XCursor", "XFocus",
    "grab_screen", "save_screenshot",
]
