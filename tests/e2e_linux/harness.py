"""End-to-end harness for the Linux ruler: a private X server (Xvfb) with a real window manager
(openbox) and, where a test wants one, a real XEmbed notification area (trayer); the program
started with its own home and settings folder; real input through xdotool; real pixels from
screen grabs; real files.

Everything waits on a condition (`wait_until`), never for a fixed time. Every test gets a fresh
program in a fresh folder; a display serves one test module (or one test class that needs a
display of its own).

Environment:
  SPANLET_LINUX_EXE   the program (default: build/native/linux/spanlet)
  SPANLET_E2E_OUT     where screenshots and logs go (default: build/e2e-linux-output)
  SPANLET_E2E_SLOWER  multiplies every timeout (a loaded machine)
"""

import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib
from collections import namedtuple
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent
EXE = Path(os.environ.get("SPANLET_LINUX_EXE", ROOT / "build/native/linux/spanlet"))
OUT = Path(os.environ.get("SPANLET_E2E_OUT", ROOT / "build/e2e-linux-output"))
SLOWER = float(os.environ.get("SPANLET_E2E_SLOWER", "1"))

SCREEN_W, SCREEN_H = 1024, 768
TRAY_HEIGHT = 30  # trayer reserves a strip this thick along its edge
WORK_AREA_WITH_TRAY = (0, 0, SCREEN_W, SCREEN_H - TRAY_HEIGHT)
# The work area (x, y, width, height) with trayer along each edge.
WORK_AREAS = {
    "bottom": WORK_AREA_WITH_TRAY,
    "top": (0, TRAY_HEIGHT, SCREEN_W, SCREEN_H - TRAY_HEIGHT),
    "left": (TRAY_HEIGHT, 0, SCREEN_W - TRAY_HEIGHT, SCREEN_H),
}

TOOLS = ("Xvfb", "openbox", "trayer", "xdotool", "xprop", "xwininfo", "import", "xrandr")


def missing_tools():
    return [t for t in TOOLS if shutil.which(t) is None]


def skip_unless_runnable():
    """CTest reports a run that prints E2E-SKIP as skipped."""
    missing = missing_tools()
    if missing:
        raise unittest.SkipTest("E2E-SKIP: missing " + ", ".join(missing))
    if not EXE.exists():
        raise unittest.SkipTest(f"E2E-SKIP: no program at {EXE}")


class Timeout(AssertionError):
    pass


def _die_with_parent():
    """For child processes: end when the test process ends, however it ends (a CTest timeout
    included), so that no X server or program is left behind."""
    import ctypes
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def wait_until(condition, timeout=10, message="condition", interval=0.02):
    """Polls `condition` until it returns something true, which is returned. `message` may be a
    function, called for the failure's text."""
    if os.environ.get("SPANLET_E2E_TRACE"):
        t0 = time.monotonic()
        try:
            return _wait_until(condition, timeout, message, interval)
        finally:
            text = message() if callable(message) else message
            print(f"  waited {time.monotonic() - t0:.2f} s for {text[:60]}", file=sys.stderr)
    return _wait_until(condition, timeout, message, interval)


def _wait_until(condition, timeout, message, interval):
    deadline = time.monotonic() + timeout * SLOWER
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            text = message() if callable(message) else message
            raise Timeout(f"waited {timeout * SLOWER:.0f} s for: {text}")
        time.sleep(interval)


class Rect(namedtuple("Rect", "left top width height")):
    @property
    def right(self):
        return self.left + self.width

    @property
    def bottom(self):
        return self.top + self.height

    def contains(self, x, y):
        return self.left <= x < self.right and self.top <= y < self.bottom

    def centre(self):
        return self.left + self.width // 2, self.top + self.height // 2


# --- Pictures ---------------------------------------------------------------------------------

class Image:
    """An RGB picture of part of the screen, in screen coordinates."""

    def __init__(self, left, top, width, height, rgb):
        self.left, self.top, self.width, self.height = left, top, width, height
        self.rgb = rgb

    def pixel(self, x, y):
        i = ((y - self.top) * self.width + (x - self.left)) * 3
        return tuple(self.rgb[i:i + 3])

    def row(self, y, x0, x1):
        return [self.pixel(x, y) for x in range(x0, x1)]

    def column(self, x, y0, y1):
        return [self.pixel(x, y) for y in range(y0, y1)]

    def crop(self, rect):
        rows = []
        for y in range(rect.top, rect.bottom):
            i = ((y - self.top) * self.width + (rect.left - self.left)) * 3
            rows.append(self.rgb[i:i + rect.width * 3])
        return Image(rect.left, rect.top, rect.width, rect.height, b"".join(rows))

    def colours(self, rect):
        """The set of colours inside `rect`."""
        c = self.crop(rect)
        return {c.rgb[i:i + 3] for i in range(0, len(c.rgb), 3)}

    def save_png(self, path):
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        raw = b"".join(b"\0" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
                       for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                         chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
        return path


def rgb_of_tcolor(value):
    """A 0x00BBGGRR colour as (r, g, b); -1 (no system colour) is black."""
    if value < 0:
        return (0, 0, 0)
    return (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


# --- X windows ----------------------------------------------------------------------------------

Window = namedtuple("Window", "id name wm_class rect depth parents")
WindowInfo = namedtuple("WindowInfo", "rect map_state override_redirect")

_TREE_LINE = re.compile(
    r'^(?P<indent>\s*)(?P<id>0x[0-9a-f]+) (?P<name>"(?:[^"\\]|\\.)*"|\(has no name\)): '
    r'\((?P<cls>[^)]*)\)\s+(?P<w>\d+)x(?P<h>\d+)\+-?\d+\+-?\d+\s+\+(?P<x>-?\d+)\+(?P<y>-?\d+)')


class Display:
    """An X server of its own with openbox and, if asked, trayer along the bottom edge."""

    def __init__(self, tray=True, name="display", tray_edge="bottom"):
        self.tray = tray
        self.tray_edge = tray_edge
        self.name = name
        self.procs = []
        self.logs = []
        self.folder = Path(tempfile.mkdtemp(prefix="spanlet-e2e-x-"))
        self.number = None

    # Lifetime.
    def log(self, name):
        f = open(self.folder / f"{name}.log", "wb")
        self.logs.append(f)
        return f

    def start(self):
        skip_unless_runnable()
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=self.log("xvfb"),
            preexec_fn=_die_with_parent)
        os.close(write_fd)
        self.procs.append(xvfb)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start: " + (self.folder / "xvfb.log").read_text())
        self.number = number
        self.env = dict(os.environ, DISPLAY=f":{number}")
        self.env.pop("WAYLAND_DISPLAY", None)
        try:
            self.start_window_manager()
            if self.tray:
                self.start_tray()
        except BaseException:
            self.stop()
            raise
        return self

    def start_window_manager(self):
        self.procs.append(subprocess.Popen(
            ["openbox", "--sm-disable", "--config-file", str(HERE / "openbox-rc.xml")],
            env=self.env, stdout=subprocess.DEVNULL, stderr=self.log("openbox"),
            preexec_fn=_die_with_parent))
        # Openbox names itself first and publishes the work area once it manages the screen.
        wait_until(lambda: "window id" in self.xprop_root("_NET_SUPPORTING_WM_CHECK") and
                   self.work_area() == (0, 0, SCREEN_W, SCREEN_H), 20,
                   "openbox to manage the screen")

    def start_tray(self, attempts=3):
        """Starts trayer and waits until it is the notification area and the window manager has
        taken its strip off the work area. Now and then openbox misses the strip of a dock that
        maps while it is still starting: trayer is then started once more."""
        for attempt in range(attempts):
            self.launch_trayer()
            try:
                wait_until(lambda: self.work_area() == WORK_AREAS[self.tray_edge], 5,
                           lambda: f"trayer's strip off the work area (now {self.work_area()})")
                break
            except Timeout:
                self.stop_tray(wait_for_work_area=False)
                if attempt == attempts - 1:
                    raise
        wait_until(self.tray_panel, 20, "trayer's panel")

    def launch_trayer(self):
        self.trayer = subprocess.Popen(
            ["trayer", "--edge", self.tray_edge, "--align", "right", "--widthtype", "request",
             "--height", str(TRAY_HEIGHT), "--SetDockType", "true", "--SetPartialStrut", "true",
             "--transparent", "false", "--tint", "0x404040"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=self.log("trayer"),
            preexec_fn=_die_with_parent)
        self.procs.append(self.trayer)

    def stop_tray(self, wait_for_work_area=True):
        if getattr(self, "trayer", None):
            self.trayer.terminate()
            self.trayer.wait(10)
            self.procs.remove(self.trayer)
            self.trayer = None
        if wait_for_work_area:
            wait_until(lambda: self.work_area() == (0, 0, SCREEN_W, SCREEN_H), 20,
                       "the work area without trayer's strip")

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
        for p in reversed(self.procs):
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        self.procs.clear()
        for f in self.logs:
            f.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    # Tools.
    def run(self, *args, check=True, timeout=20):
        r = subprocess.run(list(args), env=self.env, capture_output=True, text=True,
                           timeout=timeout * SLOWER)
        if check and r.returncode != 0:
            raise RuntimeError(f"{' '.join(args)} failed ({r.returncode}): {r.stderr.strip()}")
        return r.stdout

    def set_monitors(self, *rects):
        """Splits the screen into RandR monitors (x, y, width, height), the first one holding
        the screen's output."""
        for i, (x, y, w, h) in enumerate(rects):
            self.run("xrandr", "--setmonitor", f"m{i}", f"{w}/{w // 4}x{h}/{h // 4}+{x}+{y}",
                     "screen" if i == 0 else "none")
        wait_until(lambda: self.run("xrandr", "--listmonitors").startswith(
            f"Monitors: {len(rects)}"), 10, "the monitors")

    def xprop_root(self, prop):
        return self.run("xprop", "-root", prop, check=False)

    def work_area(self):
        m = re.search(r"=\s*([-\d]+),\s*([-\d]+),\s*(\d+),\s*(\d+)",
                      self.xprop_root("_NET_WORKAREA"))
        return tuple(int(v) for v in m.groups()) if m else None

    def screen(self, rect=None):
        """Grabs the screen (or a part of it) as it is now."""
        rect = rect or Rect(0, 0, SCREEN_W, SCREEN_H)
        r = subprocess.run(
            ["import", "-window", "root", "-crop",
             f"{rect.width}x{rect.height}+{rect.left}+{rect.top}", "-depth", "8", "rgb:-"],
            env=self.env, capture_output=True, timeout=30 * SLOWER, check=True)
        if len(r.stdout) != rect.width * rect.height * 3:
            raise RuntimeError(f"screen grab of {rect} gave {len(r.stdout)} bytes")
        return Image(rect.left, rect.top, rect.width, rect.height, r.stdout)

    def tree(self):
        """Every window with its name, class, absolute rectangle and ancestors' names."""
        windows, stack = [], []
        for line in self.run("xwininfo", "-root", "-tree").splitlines():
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

    def tray_panel(self):
        return next((w for w in self.tree() if w.name == "panel" and "trayer" in w.wm_class),
                    None)

    def tray_icons(self, name="Spanlet"):
        """The notification icons named `name` that trayer holds and shows, drawn: an icon
        still being embedded takes no clicks yet."""
        icons = []
        for w in self.tree():
            if w.name != name or "panel" not in w.parents:
                continue
            info = self.window_info(w.id)
            if info and info.map_state == "IsViewable" and self.icon_drawn(info.rect):
                icons.append(w._replace(rect=info.rect))
        return icons

    def icon_drawn(self, rect):
        """The program's icon is a yellow ruler."""
        image = self.screen(rect)
        return any(r > 200 and g > 150 and b < 100 for r, g, b in
                   (image.rgb[i:i + 3] for i in range(0, len(image.rgb), 3)))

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


class Input:
    """Real X input through xdotool."""

    def __init__(self, display):
        self.d = display

    def key(self, *keys):
        self.d.run("xdotool", "key", "--delay", "30", *keys)

    def key_down(self, key):
        self.d.run("xdotool", "keydown", key)

    def key_up(self, key):
        self.d.run("xdotool", "keyup", key)

    def type(self, text):
        self.d.run("xdotool", "type", "--delay", "30", text)

    def move(self, x, y):
        # Not --sync: it waits for a motion event, which never comes when the pointer is
        # already there, and comes late while a menu holds the pointer.
        self.d.run("xdotool", "mousemove", str(x), str(y))

    def click(self, x, y, button=1):
        self.move(x, y)
        self.d.run("xdotool", "click", str(button))

    def press(self, x, y, button=1):
        self.move(x, y)
        self.d.run("xdotool", "mousedown", str(button))

    def release(self, button=1):
        self.d.run("xdotool", "mouseup", str(button))

    def drag(self, start, end, steps=12, until=None):
        """Presses at `start`, moves to `end` in steps like a hand would, and releases there.
        `until`, if given, is waited for before the release (the window has followed)."""
        self.press(*start)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.move(x, y)
        if until:
            wait_until(until, 10, "the drag to be followed")
        self.release()


# --- The program ------------------------------------------------------------------------------

class App:
    """The ruler, started on a display with a home and settings folder of its own."""

    def __init__(self, display, folder, env=None, user=None):
        self.d = display
        self.folder = Path(folder)
        self.home = self.folder / "home"
        self.config = self.folder / "config"
        self.runtime = self.folder / "runtime"
        for p in (self.home, self.runtime):
            p.mkdir(parents=True, exist_ok=True)
        self.runtime.chmod(0o700)
        self.extra_env = dict(env or {})
        self.user = user  # (uid, gid) to run as an ordinary user
        self.proc = None
        self.wid = None
        self.log_path = self.folder / "app.log"

    @property
    def settings_path(self):
        return self.config / "spanlet" / "options.ini"

    def write_settings(self, data):
        self.settings_path.parent.mkdir(parents=True, exist_ok=True)
        self.settings_path.write_bytes(data)

    def read_settings(self):
        return self.settings_path.read_bytes()

    def environment(self):
        env = dict(self.d.env, HOME=str(self.home), XDG_CONFIG_HOME=str(self.config),
                   XDG_RUNTIME_DIR=str(self.runtime),
                   # No session bus: the notification icon is the XEmbed one.
                   DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent",
                   QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
        for k in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                  "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"):
            env.pop(k, None)
        env.update(self.extra_env)
        return {k: v for k, v in env.items() if v is not None}

    def start(self, wait=True):
        cmd = [str(EXE)]
        if self.user:
            uid, gid = self.user
            cmd = ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups", "--"] + cmd
        self.log = open(self.log_path, "ab")
        self.proc = subprocess.Popen(cmd, env=self.environment(), cwd=self.folder,
                                     stdout=self.log, stderr=subprocess.STDOUT,
                                     start_new_session=True, preexec_fn=_die_with_parent)
        if wait:
            self.wait_window()
        return self

    def wait_window(self, timeout=20):
        def found():
            if self.proc.poll() is not None:
                raise AssertionError(f"the program ended ({self.proc.returncode}) at start:\n"
                                     + self.log_text()[-2000:])
            for wid in self.d.windows_named("Spanlet", pid=self.pid):
                info = self.d.window_info(wid)
                if info and not info.override_redirect and "_NET_WM_WINDOW_TYPE_NORMAL" in \
                        self.d.props(wid, "_NET_WM_WINDOW_TYPE"):
                    return wid
            return None

        self.wid = wait_until(found, timeout, "the ruler's window")
        return self.wid

    @property
    def pid(self):
        """The program's own process (setpriv runs it in its own place)."""
        return self.proc.pid

    def log_text(self):
        try:
            return self.log_path.read_text(errors="replace")
        except FileNotFoundError:
            return ""

    def info(self):
        return self.d.window_info(self.wid)

    @property
    def rect(self):
        info = self.info()
        return info.rect if info else None

    def viewable(self):
        info = self.info()
        return bool(info) and info.map_state == "IsViewable"

    def wait_rect(self, expected, timeout=10, what="the ruler's window"):
        expected = Rect(*expected)
        return wait_until(lambda: self.rect == expected, timeout,
                          lambda: f"{what} at {tuple(expected)} (now {tuple(self.rect or ())})")

    def state(self):
        return self.d.props(self.wid, "_NET_WM_STATE", "WM_STATE")

    def wait_focus(self, timeout=10):
        wait_until(lambda: self.d.focused() == self.wid, timeout,
                   lambda: f"the keyboard focus on the ruler (now on {self.d.focused()})")

    def focus(self):
        """Gives the ruler the keyboard focus, as a click on it would, and waits for it."""
        if self.d.focused() != self.wid:
            self.d.run("xdotool", "windowactivate", "--sync", str(self.wid), check=False)
        self.wait_focus()

    def alive(self):
        return self.proc.poll() is None

    def request_close(self):
        """The window system's close request (Alt+F4 in openbox)."""
        self.focus()
        self.d.run("xdotool", "key", "alt+F4")

    def wait_exit(self, timeout=15):
        wait_until(lambda: self.proc.poll() is not None, timeout, "the program to end")
        return self.proc.returncode

    def close(self, timeout=15):
        self.request_close()
        code = self.wait_exit(timeout)
        self.log.close()
        return code

    def kill(self):
        if self.proc and self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait(10)
        if getattr(self, "log", None):
            self.log.close()

    def error_texts(self):
        """What the error boxes said: the program writes each one to its error output too."""
        return re.findall(r"^spanlet: (.*)$", self.log_text(), re.M)

    def menu(self):
        """The open popup menu's window and rectangle, or None: a top-level window of the
        program that the window manager leaves alone (Qt gives it no process id, and xdotool
        does not find it)."""
        for w in self.d.tree():
            if not w.parents and "spanlet" in w.wm_class and w.id != self.wid:
                info = self.d.window_info(w.id)
                if info and info.override_redirect and info.map_state == "IsViewable":
                    return w.id, info.rect
        return None

    def error_box(self):
        """The open error box: a dialog of the program titled "Spanlet" other than the ruler."""
        for wid in self.d.windows_named("Spanlet", pid=self.pid):
            if wid != self.wid and "_NET_WM_WINDOW_TYPE_DIALOG" in self.d.props(
                    wid, "_NET_WM_WINDOW_TYPE"):
                return wid
        return None


# --- Tests ----------------------------------------------------------------------------------

class E2ETestCase(unittest.TestCase):
    """Each test starts a fresh ruler (with `settings` as its options.ini, or none) on the
    module's display; `start_app = False` leaves that to the test (`self.launch`)."""

    tray = True
    tray_edge = "bottom"
    settings = None
    start_app = True
    env = None

    @classmethod
    def setUpClass(cls):
        cls.display = Display(tray=cls.tray, tray_edge=cls.tray_edge).start()
        cls.input = Input(cls.display)

    @classmethod
    def tearDownClass(cls):
        cls.display.stop()

    def setUp(self):
        self.out = OUT / type(self).__module__ / f"{type(self).__name__}.{self._testMethodName}"
        shutil.rmtree(self.out, ignore_errors=True)
        self.out.mkdir(parents=True)
        self.apps = []
        self.app = self.launch(self.settings) if self.start_app else None

    def tearDown(self):
        failed = any(err for _, err in (self._outcome.result.errors +
                                        self._outcome.result.failures)
                     if _ is self) if hasattr(self._outcome, "result") else False
        if failed:
            try:
                self.screenshot("failure")
            except Exception:  # noqa: BLE001 - the failure itself matters more
                pass
        for app in self.apps:
            app.kill()
        # Leave the pointer where it disturbs nothing and release every button.
        self.display.run("xdotool", "mouseup", "1", check=False)
        self.display.run("xdotool", "mousemove", "5", "5", check=False)

    def launch(self, settings=None, env=None, folder=None, user=None, wait=True):
        folder = self.out / (folder or f"app{len(self.apps) + 1}")
        app = App(self.display, folder, env={**(self.env or {}), **(env or {})}, user=user)
        if settings is not None:
            app.write_settings(settings)
        self.apps.append(app)
        app.start(wait=False)
        if wait:
            app.wait_window()
            wait_until(app.viewable, 10, "the ruler to be shown")
            app.wait_focus()
        return app

    def screenshot(self, name, rect=None):
        return self.display.screen(rect).save_png(self.out / f"{name}.png")


# --- The popup menu, read from its pixels -----------------------------------------------------

MenuRow = namedtuple("MenuRow", "top bottom bullet")


def read_menu(image, rect, indicator_width=24):
    """The entries of a popup menu (Qt's Fusion style), top to bottom: the rows their captions
    take and whether a radio bullet stands left of the caption; and the number of separators
    (lines across the menu between entries)."""
    def dark(x, y):
        return sum(image.pixel(x, y)) < 300

    entries, separators, run = [], 0, None
    for y in range(rect.top + 1, rect.bottom - 1):
        text = any(dark(x, y) for x in range(rect.left + indicator_width, rect.right - 2))
        line = not text and sum(1 for x in range(rect.left + indicator_width, rect.right - 8)
                                if image.pixel(x, y) != image.pixel(rect.right - 3, y)) > \
            (rect.width - indicator_width) // 2
        if line:
            separators += 1
        if text and run is None:
            run = [y, y]
        elif text:
            run[1] = y
        elif run is not None and y - run[1] > 3:
            entries.append(run)
            run = None
    if run is not None:
        entries.append(run)
    rows = []
    for top, bottom in entries:
        bullet = any(dark(x, y) for y in range(top, bottom + 1)
                     for x in range(rect.left + 2, rect.left + indicator_width))
        rows.append(MenuRow(top, bottom, bullet))
    return rows, separators
