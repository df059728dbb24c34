"""The program under test: the ruler started on a display with a home and a settings folder
of its own, found by its window, watched and ended."""

import os
import re
import signal
import subprocess
import time
from pathlib import Path

from common.geometry import Rect
from common.loupe import LOUPE_TITLE
from common.measure_tool import MEASURE_TITLE
from common.process import end_with_parent

from .environment import EXE, SLOWER, log_text, wait_until


class App:
    """The ruler, started on a display with a home and settings folder of its own. env adds to
    (or, with None values, takes from) the environment it is given; args go on its command
    line; user, (uid, gid), runs it as an ordinary user."""

    def __init__(self, display, folder, env=None, user=None, args=()):
        self.d = display
        self.folder = Path(folder)
        self.home = self.folder / "home"
        self.config = self.folder / "config"
        self.runtime = self.folder / "runtime"
        for p in (self.home, self.runtime):
            p.mkdir(parents=True, exist_ok=True)
        self.runtime.chmod(0o700)
        self.extra_env = dict(env or {})
        self.user = user
        self.args = list(args)
        self.proc = None
        self.wid = None
        self.log = None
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

    def launch(self, settings=None, wait=True):
        """Writes settings (bytes) as its options.ini, if given, and starts it; with wait, waits
        until its window is shown and has the keyboard focus."""
        if settings is not None:
            self.write_settings(settings)
        self.start(wait=False)
        if wait:
            self.wait_window()
            wait_until(self.viewable, 10, "the ruler to be shown")
            self.wait_focus()
        return self

    def start(self, wait=True):
        cmd = [str(EXE), *self.args]
        if self.user:
            uid, gid = self.user
            cmd = ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups", "--"] + cmd
        self.log = open(self.log_path, "ab")
        self.proc = subprocess.Popen(cmd, env=self.environment(), cwd=self.folder,
                                     stdout=self.log, stderr=subprocess.STDOUT,
                                     start_new_session=True, preexec_fn=end_with_parent)
        if wait:
            self.wait_window()
        return self

    def run_again(self, *args, env=None, timeout=15):
        """Runs the program once more, as the same user on the same display with this one's
        environment (env adds to it, None values take from it), to its end; returns the
        subprocess.CompletedProcess, stdout and stderr as text, with `seconds` it took."""
        environment = {**self.environment(), **(env or {})}
        started = time.monotonic()
        done = subprocess.run([str(EXE), *args], cwd=self.folder, capture_output=True,
                              text=True, timeout=timeout * SLOWER, preexec_fn=end_with_parent,
                              env={k: v for k, v in environment.items() if v is not None})
        done.seconds = time.monotonic() - started
        return done

    def wait_window(self, timeout=20, visible=True):
        """Waits for the ruler's window (with visible false, shown or not) and returns it."""
        def found():
            if self.proc.poll() is not None:
                raise AssertionError(f"the program ended ({self.proc.returncode}) at start:\n"
                                     + self.log_text()[-2000:])
            for wid in self.d.windows_named("Spanlet", pid=self.pid, visible=visible):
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
        return log_text(self.log_path)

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
        if self.log:
            self.log.close()

    def error_texts(self):
        """What the error boxes said: the program writes each one to its error output too."""
        return re.findall(r"^spanlet: (.*)$", self.log_text(), re.M)

    def menu(self):
        """The open popup menu's rectangle, or None."""
        return next(iter(self.menus()), None)

    def menus(self):
        """The rectangles of the program's open popup menus, a submenu as well as the menu it
        opens from: its top-level windows that the window manager leaves alone (Qt gives them
        no process id, and xdotool does not find them)."""
        found = []
        for w in self.d.tree():
            if (not w.parents and "spanlet" in w.wm_class and w.id != self.wid and
                    not (w.name or "").startswith(LOUPE_TITLE)):
                info = self.d.window_info(w.id)
                if info and info.override_redirect and info.map_state == "IsViewable":
                    found.append(info.rect)
        return found

    def loupe(self):
        """The loupe's window and rectangle while it shows, or None."""
        for w in self.d.tree():
            # Qt adds the program's name: "Spanlet Loupe — Spanlet".
            named = (w.name or "").startswith(LOUPE_TITLE)
            if not w.parents and named and "spanlet" in w.wm_class:
                info = self.d.window_info(w.id)
                if info and info.map_state == "IsViewable":
                    return w.id, info.rect
        return None

    def measure_tool(self):
        """The measure tool's window and rectangle while it shows, or None."""
        for w in self.d.tree():
            # Qt adds the program's name: "Spanlet Measure — Spanlet".
            named = (w.name or "").startswith(MEASURE_TITLE)
            if named and "spanlet" in w.wm_class:
                info = self.d.window_info(w.id)
                if info and info.map_state == "IsViewable":
                    return w.id, info.rect
        return None

    def dialog(self, title):
        """The open dialog of the program titled `title`, other than the ruler, or None."""
        for wid in self.d.windows_named(title, pid=self.pid):
            if wid != self.wid and "_NET_WM_WINDOW_TYPE_DIALOG" in self.d.props(
                    wid, "_NET_WM_WINDOW_TYPE"):
                return wid
        return None

    def error_box(self):
        """The open error box: a dialog of the program titled "Spanlet"."""
        return self.dialog("Spanlet")
