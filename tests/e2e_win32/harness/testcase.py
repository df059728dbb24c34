"""One test module's session and the test case that every end-to-end test derives from.

Each test module attaches to the shared display (or brings one up for itself when none is
running), starts one probe, and each test gets its own copy of the program in a fresh folder,
started before the test and killed after it, with a screenshot of the screen when it fails.
"""

import atexit
import collections
import functools
import os
import shutil
import types
import unittest
from pathlib import Path

from common.geometry import Rect
from common.screen import grab_screen, save_screenshot
from common.waiting import Pace

from .app import App, wait_in_front, wait_window_painted
from .display import Display
from .log import log
from .probe import Probe
from .wine import REPO, emulated
from .x11 import POINTER_PARK, Input, XCursor, XFocus


def _env_path(name, default):
    value = os.environ.get(name)
    return Path(value) if value else Path(default)


class Session:
    """What a test module shares: the display's environment, one probe, the input driver, and
    the pace of everything that waits for the program under test (`pace`: its timeouts grow
    by SPANLET_E2E_SLOWER, default 3, when that program runs under qemu-i386)."""

    def __init__(self):
        self.build = _env_path("SPANLET_WIN_BUILD", REPO / "build" / "win32")
        self.exe = _env_path("SPANLET_EXE", self.build / "app" / "spanlet.exe")
        self.probe_exe = self.build / "tools" / "probe" / "probe.exe"
        self.floor_exe = self.build / "tools" / "floor" / "floor.exe"
        self.out = _env_path("SPANLET_E2E_OUT", REPO / "build" / "e2e-output")
        self.out.mkdir(parents=True, exist_ok=True)
        self.env = self._display_env()
        self.emulated = self.exe.exists() and emulated(self.exe, self.env)
        self.pace = Pace.from_environment(default=3) if self.emulated else Pace()
        if self.emulated:
            log(f"{self.exe.name} runs under qemu-i386; waits may take {self.pace.factor:g} "
                f"times as long")
        if self._own_display is not None:
            # A display of this module's own is stopped at its exit, at this pace.
            self._own_display.pace = self.pace
        # Keys go where the Win32 foreground window is, whatever X made of Wine's focus request.
        self.input = Input(self.env, self._keep_x_focus)
        self.probe = self._start_probe()

    _own_display = None

    def _display_env(self):
        """The environment of the shared display, brought up for this process if none runs."""
        display = Display(_env_path("SPANLET_E2E_STATE", REPO / "build" / "e2e-display"))
        info = display.read()
        if info is None:
            # Run outside CTest's fixture: bring a display up for this process alone.
            log("no shared display running; starting one for this module")
            info = display.up(self.probe_exe if self.probe_exe.exists() else None)
            atexit.register(display.down)
            self._own_display = display
        return Display.wine_env(info)

    def _start_probe(self):
        probe = Probe(self.probe_exe, self.env, self.out / "probe.log", self.pace)
        atexit.register(probe.close)
        return probe

    @functools.cached_property
    def cursor(self):
        """The X pointer's shape (XCursor), opened on first use: it needs libXfixes."""
        cursor = XCursor(self.env["DISPLAY"])
        atexit.register(cursor.close)
        return cursor

    @functools.cached_property
    def x_focus(self):
        focus = XFocus(self.env["DISPLAY"])
        atexit.register(focus.close)
        return focus

    def _keep_x_focus(self):
        """Before keys: the X focus goes back to the Win32 foreground window when Wine failed to
        move it there (see XFocus)."""
        window = self.probe.foreground()
        if window and window.visible and self.x_focus.keep(window.rect):
            log(f"X focus given back to {window.title!r}, the foreground window")

    def taskbar(self):
        found = self.probe.windows(cls="Shell_TrayWnd", visible=True)
        return found[0] if found else None

    def tray_icons(self, image=None):
        """Rectangles of the icons in the notification area, left to right, found in the
        pixels: Wine offers no way to ask where an icon is drawn. They sit at the taskbar's
        right end, after the last window button, on the taskbar's own background."""
        taskbar = self.taskbar()
        if taskbar is None:
            return []
        image = image or grab_screen(self.env)
        buttons = self.probe.windows(parent=taskbar.hwnd, visible=True)
        left = max([b.rect.right for b in buttons] + [taskbar.rect.left])
        area = image.crop(Rect.from_edges(left, taskbar.rect.top, taskbar.rect.right,
                                          taskbar.rect.bottom))
        xs = range(area.left, area.left + area.width)
        # Rows of one colour end to end are the taskbar's edges, not icons.
        ys = [y for y in range(area.top, area.top + area.height)
              if len({area.pixel(x, y) for x in xs}) > 1]
        if not ys:
            return []
        background = collections.Counter(area.pixel(x, y) for x in xs for y in ys).most_common(1)[0][0]
        columns = [x for x in xs if any(area.pixel(x, y) != background for y in ys)]
        icons = []
        for x in columns:
            if icons and icons[-1][1] == x:
                icons[-1][1] = x + 1
            else:
                icons.append([x, x + 1])
        rects = []
        for x0, x1 in icons:
            rows = [y for y in ys if any(area.pixel(x, y) != background for x in range(x0, x1))]
            rects.append(Rect.from_edges(x0, rows[0], x1, rows[-1] + 1))
        return rects


_session = None
_session_problem = None


def session():
    """The module's Session, made on first use; a SkipTest if this build cannot run here."""
    global _session, _session_problem
    if _session_problem:
        raise _session_problem
    if _session is None:
        try:
            _session = Session()
        except unittest.SkipTest as e:
            _session_problem = e
            raise
    return _session


class E2ETestCase(unittest.TestCase):
    """A test with a fresh copy of the program, started before each test.

    Class attributes: `settings` (text of options.ini, or None for a first start),
    `start_app` (False to start it yourself with self.launch()). A failing test leaves
    failure.png and the program's log in its output folder. A test waits through
    self.wait_until, self.wait_in_front and self.wait_window_painted, which stretch their
    timeouts by the session's pace.
    """

    settings = None
    start_app = True
    title = "Spanlet"

    def __init__(self, method_name="runTest"):
        super().__init__(method_name)
        method = getattr(type(self), method_name, None)
        if method is None:
            return

        # The screen is taken inside the test, while the program still shows what went wrong.
        @functools.wraps(method)
        def run(this, *args, **kwargs):
            try:
                return method(this, *args, **kwargs)
            except unittest.SkipTest:
                raise
            except BaseException:
                this._save_failure_evidence()
                raise

        # A bound method, as unittest expects when it loads one test by its name.
        setattr(self, method_name, types.MethodType(run, self))

    @classmethod
    def setUpClass(cls):
        cls.session = session()
        cls.probe = cls.session.probe
        cls.input = cls.session.input
        cls.pace = cls.session.pace

    # Waiting, at the session's pace ----------------------------------------------------------
    def wait_until(self, condition, timeout=10.0, message="condition", interval=0.02):
        """Polls condition() until it returns something true and returns that value; message
        may be a function, called at the timeout to describe what was seen then."""
        return self.pace.wait_until(condition, timeout, message, interval)

    def wait_in_front(self, hwnd, timeout, message):
        """Waits until hwnd is the foreground window, the one that gets the keys."""
        wait_in_front(self.pace, self.probe, hwnd, timeout, message)

    def wait_window_painted(self, hwnd, timeout=10, interval=0.03, what="the window", area=None):
        """Waits until a window is painted and its pixels on the screen have settled."""
        wait_window_painted(self.pace, self.probe, hwnd, timeout, interval, what, area)

    def setUp(self):
        self.out = self.session.out / self.id().split(".", 1)[-1]
        if self.out.exists():
            shutil.rmtree(self.out)
        self.out.mkdir(parents=True)
        self.addCleanup(self.input.release_all)
        # The pointer left over a caption label from an earlier test would show it hovered.
        self.input.move(*POINTER_PARK)
        self.app = self.launch(self.settings) if self.start_app else None

    def program(self):
        """The exe that launch() starts unless told otherwise: the program under test."""
        return self.session.exe

    def launch(self, settings=None, exe=None, title=None, folder_name="app"):
        """A fresh copy of exe, started, with its window visible."""
        return self.started(self.new_app(settings, exe, title, folder_name))

    def new_app(self, settings=None, exe=None, title=None, folder_name="app", app_class=None,
                args=()):
        """A fresh copy of exe in a folder of its own, not started yet (with args on its
        command line); it ends with the test."""
        app = (app_class or App)(self.session, exe or self.program(), self.out / folder_name,
                                 settings, title or self.title, args=args)
        self.addCleanup(app.kill)
        return app

    def started(self, app):
        """Starts app and waits for its window; a failure leaves a screenshot behind."""
        try:
            app.start()
        except BaseException:
            self._save_failure_evidence()
            raise
        return app

    def screen(self, rect=None):
        """The screen, or the part of it in rect, as X shows it now."""
        return grab_screen(self.session.env, rect)

    def screenshot(self, name):
        """Saves the whole screen as <output folder>/<name>.png for people to look at."""
        return save_screenshot(self.session.env, self.out / f"{name}.png")

    def _save_failure_evidence(self):
        try:
            path = self.screenshot("failure")
            log(f"screenshot of the failure: {path}")
        except Exception as e:  # the screenshot must never hide the failure itself
            log(f"no failure screenshot: {e}")
