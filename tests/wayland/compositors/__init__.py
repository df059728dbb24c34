"""Headless Wayland compositors with XWayland for the ruler's tests, each with its own means to
move the real pointer and, where it has them, to tell what it knows about its windows.

xdotool's input reaches XWayland's own clients (keys, clicks), but never the compositor: a
window that the compositor moves or resizes follows the compositor's pointer only.

The parts, each a module of this package:
  base     a compositor's session: started with XWayland and a bus of its own, reported, ended
  wire     the Wayland wire protocol, as much as the pointer clients need
  pointer  where XWayland has the pointer, and a drag that waits for the window to follow
  kwin     KWin, and its pointer through org_kde_kwin_fake_input
  mutter   mutter, and its pointer through its remote-desktop D-Bus interface
  sway     sway, and its pointer through a wlroots virtual pointer
They stand on the Linux end-to-end harness (tests/e2e_linux/harness) and tests/common.
"""

import sys
from pathlib import Path

# The Linux end-to-end harness, which puts tests/ (common) on the path in turn.
_E2E_LINUX = str(Path(__file__).resolve().parents[2] / "e2e_linux")
if _E2E_LINUX not in sys.path:
    sys.path.insert(0, _E2E_LINUX)

from .base import CannotRun, Compositor  # noqa: E402
from .kwin import KWin, KWinPointer  # noqa: E402
from .mutter import Mutter, MutterPointer  # noqa: E402
from .pointer import drag, move_until_there, pointer_at  # noqa: E402
from .sway import Sway, SwayPointer  # noqa: E402
from .wire import WaylandWire  # noqa: E402

__all__ = ["CannotRun", "Compositor", "KWin", "KWinPointer", "Mutter", "MutterPointer", "drag",
           "move_until_there", "pointer_at", "Sway", "SwayPointer", "WaylandWire"]
