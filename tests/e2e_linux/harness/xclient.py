"""Asking an X display about its windows through the X tools (xprop, xwininfo, xdotool,
ImageMagick's import): the window tree, a window's place, state and properties, the keyboard
focus, the work area, the stacking order and the pixels."""

import re
import subprocess
from collections import namedtuple

from common.geometry import Rect
from common.screen import grab_screen
from common.xserver import root_property

from .environment import PACE

Window = namedtuple("Window", "id name wm_class rect depth parents")
WindowInfo = namedtuple("WindowInfo", "rect map_state override_redirect")

_TREE_LINE = re.compile(
    r'^(?P<indent>\s*)(?P<id>0x[0-9a-f]+) (?P<name>"(?:[^"\\]|\\.)*"|\(has no name\)): '
    r'\((?P<cls>[^)]*)\)\s+(?P<w>\d+)x(?P<h>\d+)\+-?\d+\+-?\d+\s+\+(?P<x>-?\d+)\+(?P<y>-?\d+)')


class XClient:
    """An X display reached through `env` (its DISPLAY and XAUTHORITY)."""

    env = None

    def run(self, *args, check=True, timeout=20):
        r = subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                           timeout=PACE.seconds(timeout))
        if check and r.returncode != 0:
            raise RuntimeError(f"{' '.join(args)} failed ({r.returncode}): {r.stderr.strip()}")
        return r.stdout

    def xprop_root(self, prop):
        return root_property(self.env, prop, timeout=PACE.seconds(20))

    def work_area(self):
        """The root window's _NET_WORKAREA as a Rect, or None."""
        m = re.search(r"=\s*([-\d]+),\s*([-\d]+),\s*(\d+),\s*(\d+)",
                      self.xprop_root("_NET_WORKAREA"))
        return Rect(*(int(v) for v in m.groups())) if m else None

    def stacking(self):
        """Top-level windows as the window manager stacks them, bottom first."""
        out = self.xprop_root("_NET_CLIENT_LIST_STACKING")
        return [int(v, 16) for v in out.split("#", 1)[1].replace(",", " ").split()] \
            if "#" in out else []

    def screen(self, rect=None):
        """Grabs the screen (or a part of it) as it is now."""
        return grab_screen(self.env, rect, timeout=PACE.seconds(30))

    def tree(self):
        """Every window with its name, class, absolute rectangle and ancestors' names."""
        windows, stack = [], []
        for line in self._tree_text().splitlines():
            m = _TREE_LINE.match(line)
            if not m:
                continue
            depth = len(m["indent"])
            while stack and stack[-1][0] >= depth:
                stack.pop()
            name = m["name"][1:-1] if m["name"].startswith('"') else None
            cls = tuple(re.findall(r'"([^"]*)"', m["cls"]))
            rect = Rect(int(m["x"]), int(m["y"]), int(m["w"]), int(m["h"]))
            windows.append(Window(int(m["id"], 16), name, cls, rect, depth,
                                  tuple(n for _, n in stack)))
            stack.append((depth, name))
        return windows

    def _tree_text(self, attempts=5):
        """xwininfo's tree, asked again where a window went while xwininfo walked the tree
        (a window that the program or the window manager just destroyed)."""
        for attempt in range(attempts):
            try:
                return self.run("xwininfo", "-root", "-tree")
            except RuntimeError as e:
                if "Bad Window" not in str(e) or attempt == attempts - 1:
                    raise
        raise AssertionError("unreachable")

    def window_info(self, wid):
        """Absolute rectangle, map state and whether the window manager leaves it alone
        (override-redirect: popup menus), of an X window."""
        out = self.run("xwininfo", "-id", str(wid), check=False)
        values = dict(re.findall(r"^\s*([A-Za-z -]+):\s+(.*)$", out, re.M))
        if "Width" not in values:
            return None
        rect = Rect(int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]))
        return WindowInfo(rect, values.get("Map State", ""),
                          values.get("Override Redirect State", "") == "yes")

    def frame(self, wid):
        """The window with the frame the window manager draws around it (_NET_FRAME_EXTENTS)."""
        extents = self.props(wid, "_NET_FRAME_EXTENTS")
        left, right, top, bottom = ([int(v) for v in extents.split("=")[-1].split(",")]
                                    if "=" in extents else (0, 0, 0, 0))
        r = self.window_info(wid).rect
        return Rect(r.left - left, r.top - top, r.width + left + right, r.height + top + bottom)

    def props(self, wid, *names):
        return self.run("xprop", "-id", str(wid), *names, check=False)

    def focused(self):
        out = self.run("xdotool", "getwindowfocus", check=False).strip()
        return int(out) if out.isdigit() else None

    def windows_named(self, name, pid=None, visible=True):
        args = ["xdotool", "search", "--all"]
        if visible:
            args.append("--onlyvisible")
        if pid is not None:
            args += ["--pid", str(pid)]
        args += ["--name", f"^{re.escape(name)}$"]
        out = self.run(*args, check=False)
        return [int(v) for v in out.split()]
