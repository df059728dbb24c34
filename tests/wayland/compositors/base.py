"""What every compositor's session is: a compositor with XWayland in a folder and on a D-Bus
session bus of its own, started with a program that reports the session once it is up, seen
as the X display that XWayland serves (the harness's X tools work on it), and ended with
everything it started."""

import os
import shutil
import signal
import subprocess
from pathlib import Path

from harness import Display, WaitTimeout, wait_until
from harness.environment import log_text

from common.xserver import window_manager_running


class CannotRun(Exception):
    """The compositor cannot run on this machine: it, or XWayland, is not installed."""


def _group_alive(proc):
    proc.poll()
    try:
        os.killpg(proc.pid, 0)
        return True
    except ProcessLookupError:
        return False


class Compositor(Display):
    """A Wayland compositor with XWayland, seen as the X display that XWayland serves (the
    harness's X tools work on it), plus the compositor's own means."""

    name = "compositor"
    program = None
    pointer_class = None

    def __init__(self, log_copy=None):
        super().__init__(tray=False, name=self.name, prefix=f"spanlet-wayland-{self.name}-")
        self.log_copy = log_copy  # where the compositor's log is kept when it stops
        self.runtime = self.folder / "runtime"
        self.runtime.mkdir(mode=0o700)
        self.home = self.folder / "home"
        self.home.mkdir()
        self.socket_name = f"wayland-spanlet-{os.getpid()}"
        self.pointer = None
        self.proc = None
        self.reporter = None  # the process that reported the session, while it stays

    @property
    def socket_path(self):
        return self.runtime / self.socket_name

    def compositor_env(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
                            "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP")}
        env.update(HOME=str(self.home), XDG_RUNTIME_DIR=str(self.runtime),
                   XDG_CONFIG_HOME=str(self.home / ".config"),
                   XDG_DATA_HOME=str(self.home / ".local/share"),
                   XDG_CACHE_HOME=str(self.home / ".cache"), LC_ALL="C.UTF-8")
        return env

    def command(self):
        """The compositor's command line."""
        raise NotImplementedError

    def then_run(self, argv):
        """The compositor's arguments that have it run `argv` once it is up."""
        return ["--"] + argv

    def before_report(self):
        """Shell lines that the reporter runs first, inside the session."""
        return ""

    def prepare(self):
        """Last steps before the compositor starts."""

    def as_user(self, command):
        """The command line that runs `command` as the compositor's user."""
        return command

    def start(self):
        if not shutil.which(self.program) or not shutil.which("dbus-run-session") or \
                not shutil.which("Xwayland"):
            self.stop()
            raise CannotRun(f"{self.program}, dbus-run-session or Xwayland is not installed")
        ready = self.folder / "ready"
        # The program the compositor starts once it is up reports the session it runs in.
        script = self.folder / "report.sh"
        # It then stays (mutter ends when the program it started ends) until stop() ends it:
        # KWin and sway start it in a session of its own, beyond the compositor's group.
        script.write_text(self.before_report() +
                          'printf "%s\\n%s\\n%s\\n%s\\n%s\\n%s\\n" "$DISPLAY" "${XAUTHORITY:-}" '
                          '"$DBUS_SESSION_BUS_ADDRESS" "${WAYLAND_DISPLAY:-}" "${SWAYSOCK:-}" "$$" '
                          f'> {ready}.tmp && mv {ready}.tmp {ready}\n'
                          "exec sleep 2147483647\n")
        reporter = ["/bin/sh", str(script)]
        self.log_path = self.folder / f"{self.name}.log"
        command = ["dbus-run-session", "--"] + self.command() + self.then_run(reporter)
        env = self.compositor_env()
        self.prepare()
        self.proc = subprocess.Popen(
            self.as_user(command), env=env, cwd=self.folder, stdin=subprocess.DEVNULL,
            stdout=self.log(self.name), stderr=subprocess.STDOUT, start_new_session=True)
        self.procs.append(self.proc)
        try:
            wait_until(lambda: ready.exists() or self.proc.poll() is not None, 60,
                       f"{self.name} and XWayland to start")
        except WaitTimeout as e:
            tail = self.log_text()[-3000:]
            self.stop()
            raise WaitTimeout(f"{e}; its log ends:\n{tail}") from None
        if not ready.exists():
            tail, code = self.log_text()[-3000:], self.proc.returncode
            self.stop()
            raise RuntimeError(f"{self.name} ended at start ({code}):\n{tail}")
        display, xauthority, bus, wayland, self.ipc, reporter = ready.read_text().split("\n")[:6]
        self.reporter = int(reporter)
        self.number = display.lstrip(":")
        self.bus = bus
        if wayland:
            self.socket_name = wayland
        self.env = dict(os.environ, DISPLAY=display)
        for k in ("WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM"):
            self.env.pop(k, None)
        if xauthority:
            self.env["XAUTHORITY"] = xauthority
        try:
            # The compositor manages X windows once it names itself on XWayland's root.
            wait_until(lambda: window_manager_running(self.env), 30,
                       f"{self.name} to manage XWayland's windows")
            self.pointer = self.make_pointer()
        except BaseException:
            self.stop()
            raise
        return self

    def log_text(self):
        return log_text(self.log_path)

    def session_env(self):
        """What a program started in this session finds: both displays and the session bus.
        WAYLAND_DISPLAY is a full path, so that a program with a runtime folder of its own
        finds the socket."""
        env = {"WAYLAND_DISPLAY": str(self.socket_path), "DISPLAY": self.env["DISPLAY"],
               "DBUS_SESSION_BUS_ADDRESS": self.bus, "XDG_SESSION_TYPE": "wayland"}
        if "XAUTHORITY" in self.env:
            env["XAUTHORITY"] = self.env["XAUTHORITY"]
        return env

    def stop(self):
        if self.pointer:
            self.pointer.close()
            self.pointer = None
        self._end_reporter()
        if self.log_copy and getattr(self, "log_path", None) and self.log_path.exists():
            self.log_copy.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(self.log_path, self.log_copy)
        if self.proc:
            # dbus-run-session, the bus, the compositor, XWayland and the reporter: one process
            # group, ours.
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(self.proc.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    wait_until(lambda: not _group_alive(self.proc), 10,
                               f"{self.name}'s processes to end")
                    break
                except WaitTimeout:
                    continue
            self.proc.poll()
            self.proc = None
        self.procs.clear()
        super().stop()

    def _end_reporter(self):
        """Ends the reporter (its sleep, which it became), if it is still that process."""
        pid, self.reporter = self.reporter, None
        if not pid:
            return
        try:
            if b"2147483647" in Path(f"/proc/{pid}/cmdline").read_bytes():
                os.kill(pid, signal.SIGTERM)
        except (FileNotFoundError, ProcessLookupError):
            pass

    # What only some compositors can tell.
    def windows(self):
        return None
