"""A display of two monitors with a taskbar where a test puts it: Xorg with the dummy driver,
two RandR outputs of 1024 x 768 side by side, each with an EDID of its own (MONITOR_EDIDS),
and a Wine prefix of its own that runs programs on the X root, as on a desktop with a window
manager, not in a virtual desktop.

Wine outside a virtual desktop takes its monitors from the X server's RandR outputs and the
work area from the root window's _NET_WORKAREA, which a window manager sets for its taskbar
(GetMonitorInfo gives each monitor its part of that rectangle; SPI_GETWORKAREA the primary's).
It reads both when its server starts: a new work area takes a new wineserver, so
use_work_area() ends every Wine process of the prefix and starts the server again. With no
window manager nobody gives a window the X keyboard focus: focus() does, before keys.

Xvfb has one screen and no RandR outputs to arrange, hence Xorg. Where Xorg or its dummy
driver is not installed the tests are skipped (SKIP_MARK), as for any display that cannot run.
"""

import os
import shutil
import signal
import subprocess
import time
import unittest
from collections import namedtuple
from pathlib import Path

from common.edid import edid
from common.geometry import SCREEN, Rect
from common.waiting import UNSCALED, wait_until
from common.xlib import Connection
from common.xserver import start_x_server

from .display import _wineserver_answers
from .log import log
from .probe import Probe
from .testcase import Session
from .wine import (QEMU_WRAPPER, SKIP_MARK, WRAPPER_VAR, ended_early, run_wine, start_wine,
                   wine32_support, wine64_loader, windows_path, wineserver_program)

MONITOR_WIDTH, MONITOR_HEIGHT = SCREEN.width, SCREEN.height
# What each monitor says of itself, by output: its EDID's maker, product code, serial number
# and picture size in millimetres. Wine outside a virtual desktop keeps an output's EDID where
# Windows keeps a monitor's; its own size of a monitor (a device context's HORZSIZE) comes from
# the pixels per inch instead, whatever the EDID says.
MonitorEdid = namedtuple("MonitorEdid", "maker product serial width_mm height_mm")
MONITOR_EDIDS = {"DUMMY0": MonitorEdid("SPN", 0x0001, 1001, 300, 225),
                 "DUMMY1": MonitorEdid("SPN", 0x0002, 1002, 400, 300)}
# The primary monitor on the left, the second right of it.
MONITORS = (SCREEN, Rect(MONITOR_WIDTH, 0, MONITOR_WIDTH, MONITOR_HEIGHT))
DUMMY_DRIVER = Path("/usr/lib/xorg/modules/drivers/dummy_drv.so")

XORG_CONFIG = """\
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2048 1024
  EndSubSection
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection
"""


class MonitorsDisplay:
    """Xorg with two monitors, and a Wine prefix without a virtual desktop, in `state`.

    The prefix is made once (about 25 s) and kept for later runs; Xorg lives from up() to
    down(); the wineserver from each use_work_area() to the next or to down()."""

    def __init__(self, state):
        self.state = Path(state).resolve()
        self.prefix = self.state / "prefix"
        self.xorg = None
        self.server = None
        self.env = None

    def up(self):
        missing = [what for what, there in (("Xorg", shutil.which("Xorg")),
                                            (f"the dummy driver {DUMMY_DRIVER}",
                                             DUMMY_DRIVER.exists())) if not there]
        if missing:
            raise unittest.SkipTest(f"{SKIP_MARK}: no display of two monitors here: "
                                    f"{' and '.join(missing)} not installed")
        self.state.mkdir(parents=True, exist_ok=True)
        self._stop_leftover_xorg()
        started = time.monotonic()
        wine32, why_not = wine32_support()
        if why_not:
            log(f"32-bit programs cannot run here: {why_not}")
        display = self._start_xorg()
        self.env = dict(os.environ)
        self.env.update({
            "DISPLAY": display,
            "WINEPREFIX": str(self.prefix),
            "WINEDLLOVERRIDES": "mscoree=;mshtml=;winemenubuilder.exe=",
            "WINEDEBUG": os.environ.get("WINEDEBUG", "-all,err+all"),
            WRAPPER_VAR: str(QEMU_WRAPPER) if wine32 == "qemu" else "",
        })
        self._arrange_monitors()
        self._ensure_prefix(wine32 or "none")
        log(f"two monitors on Xorg {display} in {time.monotonic() - started:.1f} s; "
            f"prefix {self.prefix}")

    def _start_xorg(self):
        config = self.state / "xorg.conf"
        config.write_text(XORG_CONFIG)
        log_path = self.state / "xorg.log"

        def started(xorg):
            self.xorg = xorg
            self._xorg_pid_file.write_text(str(xorg.pid))

        with open(self.state / "xorg.out", "ab") as out:
            try:
                _, display = start_x_server(
                    ["Xorg", "-noreset", "-nolisten", "tcp", "-config", str(config),
                     "-logfile", str(log_path)], why=lambda: _errors_in(log_path),
                    started=started, stdin=subprocess.DEVNULL, stdout=out,
                    stderr=subprocess.STDOUT, start_new_session=True)
            except RuntimeError:
                self._stop_xorg()
                raise
        return display

    def _x(self, *argv):
        done = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=30)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(argv)} failed: {done.stderr.strip()}")
        return done.stdout

    def _arrange_monitors(self):
        mode = f"{MONITOR_WIDTH}x{MONITOR_HEIGHT}"
        self._x("xrandr", "--addmode", "DUMMY1", mode)
        self._x("xrandr", "--output", "DUMMY0", "--mode", mode, "--pos", "0x0",
                "--output", "DUMMY1", "--mode", mode, "--pos", f"{MONITOR_WIDTH}x0")
        with Connection(self.env["DISPLAY"]) as x:
            for output, said in MONITOR_EDIDS.items():
                x.set_output_bytes(output, "EDID", edid(*said))
        # A plain query after the change: without it Wine still finds one monitor.
        self._x("xrandr")

    def _ensure_prefix(self, wine32):
        """Makes the prefix once. Like the shared display's, a prefix made where 32-bit
        programs could not run is made again once they can."""
        ready = self.prefix / ".spanlet-ready"
        try:
            made_with = ready.read_text().strip()
        except OSError:
            made_with = None
        if made_with is not None and (made_with != "wine32=none" or wine32 == "none"):
            return
        shutil.rmtree(self.prefix, ignore_errors=True)
        log(f"creating Wine prefix {self.prefix} (takes a while once)")
        started = time.monotonic()
        run_wine([wine64_loader(), "wineboot", "-i"], self.env, self.state / "wineboot.log",
                 "wineboot", 600)
        reg = self.state / "settings.reg"
        # A crashing program must end, not wait for someone to close a dialog. No virtual
        # desktop: programs run on the X root, where the monitors are.
        reg.write_text("Windows Registry Editor Version 5.00\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"
                       "\"ShowCrashDialog\"=dword:00000000\r\n\r\n", encoding="utf-16")
        run_wine([wine64_loader(), "regedit", "/S", windows_path(reg)], self.env,
                 self.state / "regedit.log", "regedit", 120)
        self._stop_server()
        ready.write_text(f"wine32={wine32}\n")
        log(f"prefix made in {time.monotonic() - started:.1f} s")

    def use_work_area(self, left, top, width, height):
        """Sets the work area (x, y, width and height across both monitors) as a window
        manager with a taskbar there would, and starts Wine afresh to take it."""
        self._stop_server()
        self._x("xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                f"{left}, {top}, {width}, {height}")
        spawned = time.time()

        def server_up(proc):
            self.server = proc
            wait_until(lambda: ended_early(proc, "the wineserver") or
                       _wineserver_answers(self.env, spawned), 30, "the wineserver", 0.1)

        start_wine([wineserver_program(), "-f", "-p"], self.env, self.state / "wineserver.log",
                   "the wineserver", server_up)

    def _stop_server(self):
        """Ends every Wine process of the prefix, then its server."""
        run_wine([wineserver_program(), "-k"], self.env, self.state / "wineserver-k.log",
                 "wineserver -k", 30, check=False)
        if self.server is not None:
            try:
                self.server.wait(10)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
            self.server = None
        # -k returns before the server has let go of the prefix; -w waits for that.
        run_wine([wineserver_program(), "-w"], self.env, self.state / "wineserver-w.log",
                 "wineserver -w", 30, check=False)

    def focus(self, title, pace=UNSCALED):
        """Gives the X keyboard focus to the visible X window named exactly `title`: with no
        window manager, keys reach a Wine window only once X has given it the focus."""
        def found():
            done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                   f"^{title}$"], env=self.env, capture_output=True,
                                  text=True, timeout=30)
            return done.stdout.split()

        windows = pace.wait_until(found, 10, f"the X window named {title!r}", 0.05)
        self._x("xdotool", "windowfocus", "--sync", windows[0])

    def down(self):
        if self.env is not None and self.prefix.exists():
            self._stop_server()
        self._stop_xorg()

    def _stop_xorg(self):
        if self.xorg is not None and self.xorg.poll() is None:
            self.xorg.send_signal(signal.SIGTERM)
            try:
                self.xorg.wait(10)
            except subprocess.TimeoutExpired:
                self.xorg.kill()
                self.xorg.wait()
        self._xorg_pid_file.unlink(missing_ok=True)

    @property
    def _xorg_pid_file(self):
        return self.state / "xorg.pid"

    def _stop_leftover_xorg(self):
        """Stops the Xorg of an earlier run that was killed before it could stop it: the one
        whose command line names this folder's config."""
        try:
            pid = int(self._xorg_pid_file.read_text())
            argv = Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")
        except (OSError, ValueError):
            return
        if str(self.state / "xorg.conf").encode() in argv:
            log(f"stopping the Xorg {pid} that an earlier run left behind")
            os.kill(pid, signal.SIGKILL)
            wait_until(lambda: not Path(f"/proc/{pid}").exists(), 10, "it to end", 0.05)


def _errors_in(log_path):
    try:
        lines = Path(log_path).read_text(errors="replace").splitlines()
    except OSError:
        return "no log"
    errors = [line for line in lines if "(EE)" in line]
    return "\n".join(errors[-10:]) or f"see {log_path}"


class MonitorsSession(Session):
    """A test module's session on a MonitorsDisplay instead of the shared display: the same
    program, pace and input; the probe is started again with each work area."""

    def __init__(self, display):
        self.display = display
        super().__init__()

    def _display_env(self):
        return self.display.env

    def _start_probe(self):
        return None  # only once Wine runs: use_work_area()

    def _keep_x_focus(self):
        # No Wine desktop here to fall back to: focus() gives the ruler the X focus itself.
        pass

    def use_work_area(self, left, top, width, height):
        if self.probe is not None:
            self.probe.close()
            self.probe = None
        self.display.use_work_area(left, top, width, height)
        self.probe = Probe(self.probe_exe, self.env, self.out / "probe.log", self.pace)

    def focus(self, title="Spanlet"):
        self.display.focus(title, self.pace)

    def close(self):
        if self.probe is not None:
            self.probe.close()
            self.probe = None
