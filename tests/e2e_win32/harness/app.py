"""The program under test: one copy of a Windows program in a folder of its own, started under
Wine on the display, found by its process and window, watched until it is painted, and ended.
"""

import shutil
import subprocess
import time
from pathlib import Path

from common.geometry import SCREEN, Rect
from common.waiting import WaitTimeout

from .log import log
from .probe import MENU_CLASS, WM_CLOSE
from .wine import _log_since, run_wine, start_wine, wine_command, wine_said, windows_path


def wait_window_painted(pace, probe, hwnd, timeout=10, interval=0.03, what="the window",
                        area=None):
    """Waits until a window has no repaint pending and its pixels on the screen have settled:
    a window turns visible before it is painted, and a paint reaches the X screen a moment
    after the program has drawn it. `area(window)` names the part watched (default: all)."""
    pace.wait_until(lambda: not probe.repaint_pending(hwnd), timeout,
                    message=f"{what} to be painted")
    last = [None]

    def settled():
        window = probe.window(hwnd)
        r = window.rect
        # Only what is on the screen can reach it; a very long ruler reaches far beyond.
        visible = (area(window) if area else r).clip(SCREEN)
        now = (r, b"" if visible.empty else probe.pixels_of(visible).rgb)
        same, last[0] = now == last[0], now
        return same

    pace.wait_until(settled, timeout, f"{what}'s pixels to settle", interval)


def wait_in_front(pace, probe, hwnd, timeout, message):
    """Waits until hwnd is the foreground window, the one that gets the keys."""
    pace.wait_until(lambda: (probe.foreground() or {}).get("hwnd") == hwnd, timeout,
                    message=message)


class App:
    """One copy of a Windows program in its own folder, started under Wine.

    The folder gets the exe (and options.ini when settings are given); the process starts with
    another folder as its working directory, so that a program that looks for its settings
    there rather than beside itself is caught. It is waited for at its session's pace.
    """

    def __init__(self, session, exe, folder, settings=None, title="Spanlet", exe_name=None,
                 args=()):
        self.session, self.title = session, title
        self.args = list(args)
        self.pace = session.pace
        self.folder = Path(folder)
        if self.folder.exists():
            shutil.rmtree(self.folder)
        self.folder.mkdir(parents=True)
        if not Path(exe).exists():
            raise FileNotFoundError(f"not built: {exe}")
        self.exe = self.folder / (exe_name or Path(exe).name)
        shutil.copy2(exe, self.exe)
        if settings is not None:
            self.write_settings(settings)
        self.proc = None
        self.pid = None      # the Windows process id
        self.hwnd = None     # the main window
        self.started_in = None

    @property
    def settings_path(self):
        return self.folder / "options.ini"

    def write_settings(self, text):
        data = text if isinstance(text, bytes) else text.replace("\n", "\r\n").encode("latin-1")
        self.settings_path.write_bytes(data)

    def read_settings(self):
        return self.settings_path.read_bytes().decode("latin-1").replace("\r\n", "\n")

    def start(self, timeout=30, visible=True):
        """Starts the program (with self.args) and waits until its window titled self.title
        is there (and visible, unless told otherwise)."""
        cwd = self.folder.parent / (self.folder.name + "-cwd")
        cwd.mkdir(exist_ok=True)
        started = time.monotonic()

        def running(proc):
            self.proc = proc
            self.pid = self.pace.wait_until(self._find_pid, timeout,
                                            f"the process of {self.exe.name}", 0.05)

        start_wine(wine_command(self.exe, self.session.env) + self.args, self.session.env,
                   self.log_path, self.exe.name, running, cwd=cwd)
        window = self.pace.wait_until(lambda: self._find_window(visible), timeout,
                                      f"a window titled {self.title!r}")
        self.hwnd = window.hwnd
        self.wait_painted(timeout)
        self.started_in = time.monotonic() - started
        log(f"{self.exe.name} showed its painted window in {self.started_in:.2f} s")
        return self

    def wait_painted(self, timeout=10):
        """Waits until the main window is painted and its pixels on the screen have settled."""
        wait_window_painted(self.pace, self.session.probe, self.hwnd, timeout, interval=0.03)

    @property
    def log_path(self):
        """What the program and Wine wrote to standard output and error."""
        return self.folder.parent / (self.folder.name + ".log")

    def _ended_at_start_up(self):
        code = self.proc.returncode
        text = f"{self.exe.name} ended at start-up (exit code {code}"
        text += f", 0x{code & 0xFFFFFFFF:08X})" if code and code > 255 else ")"
        return f"{text}; Wine said:\n{wine_said(_log_since(self.log_path, 0, 2000))}"

    def _find_pid(self):
        if self.proc.poll() is not None:
            raise AssertionError(self._ended_at_start_up())
        wanted = windows_path(self.exe).lower()
        for process in self.session.probe.processes():
            if process["path"].lower() == wanted:
                return process["pid"]
        return None

    def _find_window(self, visible=True):
        if self.proc.poll() is not None:
            raise AssertionError(self._ended_at_start_up())
        found = self.session.probe.windows(title=self.title, pid=self.pid,
                                           visible=True if visible else None)
        return found[0] if found else None

    def run_again(self, *args, timeout=15):
        """Runs this copy of the program once more with args, to its end; returns its exit
        code and the seconds it took."""
        started = time.monotonic()
        code = run_wine(wine_command(self.exe, self.session.env) + list(args), self.session.env,
                        self.log_path, f"{self.exe.name} {' '.join(args)}",
                        self.pace.seconds(timeout), check=False)
        return code, time.monotonic() - started

    # State ---------------------------------------------------------------------------------
    def window(self):
        return self.session.probe.window(self.hwnd)

    @property
    def rect(self):
        return self.window().rect

    def windows(self, **filters):
        """Top-level windows of this process."""
        return self.session.probe.windows(pid=self.pid, **filters)

    def menus(self):
        """The rectangles of the program's open popup menus, a submenu as well as the menu it
        opens from: its visible windows of the system's menu class."""
        return [w.rect for w in self.windows(cls=MENU_CLASS, visible=True)]

    def alive(self):
        return self.proc is not None and self.proc.poll() is None

    def resources(self):
        return self.session.probe.resources(self.pid)

    def wait_foreground(self, timeout=5):
        """Waits until the main window is the foreground window, the one that gets the keys."""
        wait_in_front(self.pace, self.session.probe, self.hwnd, timeout,
                      f"{self.title!r} to be the foreground window")

    def nudge(self, *keys, timeout=15):
        """Types the keys, then Right, and waits for Right's one-pixel move: keys are handled
        in the order typed, so everything before it has been handled too. Returns the
        rectangle from before the keys."""
        before = self.rect
        self.session.input.key(*keys, "Right")
        self.wait_rect(before.moved(1), timeout)
        return before

    def wait_rect(self, expected, timeout=5):
        """Waits until the window's rectangle equals expected (a Rect, or a tuple of its left,
        top, width and height)."""
        expected = Rect(*expected)
        return self.pace.wait_until(
            lambda: self.rect == expected, timeout,
            message=lambda: f"window rect {expected!r} (now {self.rect!r})")

    # Ending --------------------------------------------------------------------------------
    def close(self, timeout=15):
        """Asks politely (WM_CLOSE) and waits for the process to end; returns its exit code."""
        if not self.alive():
            return self.proc.returncode if self.proc else None
        self.session.probe.post(self.hwnd, WM_CLOSE)
        return self.wait_exit(timeout)

    def wait_exit(self, timeout=15):
        timeout = self.pace.seconds(timeout)
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise WaitTimeout(f"{self.exe.name} did not end within {timeout:g} s") from None

    def kill(self):
        """Ends the process, if it still runs, and waits until its window is gone."""
        if self.alive():
            self.proc.kill()
            self.proc.wait(self.pace.seconds(30))
        if self.hwnd is not None:
            self.pace.wait_until(lambda: not self.session.probe.window_exists(self.hwnd), 10,
                                 message="the window of the ended program to go")
