"""The shared display of a run: Xvfb, a Wine prefix, a wineserver and a virtual desktop.

One Xvfb screen and one Wine virtual desktop (with Wine's taskbar and notification area) serve
a whole run; the command line brings them up and down:

    python3 tests/e2e_win32/harness up --state DIR [--probe PROBE_EXE]
    python3 tests/e2e_win32/harness down --state DIR
    python3 tests/e2e_win32/harness status --state DIR
    python3 tests/e2e_win32/harness run EXE --state DIR

CTest's fixture (tests/e2e_win32/CMakeLists.txt) and scripts/e2e-display.sh use it. Everything
lives in the state folder: the Wine prefix (made once, then reused), the logs of Xvfb,
wineserver and explorer, and env.json, which tells the tests how to reach the display and the
cleanup what to stop. Where 32-bit programs run under qemu-i386, every Wine command of the
display runs through scripts/with-qemu-i386.sh, 64-bit ones too: a 32-bit program is started
by its parent Wine process, whichever that is.
"""

import argparse
import glob
import json
import os
import shutil
import signal
import subprocess
import time
import unittest
from pathlib import Path

from common.geometry import SCREEN
from common.process import runs
from common.waiting import UNSCALED, WaitTimeout, wait_until
from common.xserver import start_x_server

from .log import log
from .probe import Probe
from .wine import (QEMU_WRAPPER, WRAPPER_VAR, ended_early, run_wine, start_wine, wine32_support,
                   wine64_loader, wine_argv, wine_command, windows_path, wineserver_program)

DESKTOP_NAME = "Default"


class Display:
    """Xvfb, a Wine prefix, a persistent wineserver and the virtual desktop, for one run.

    Everything lives in the state folder: prefix/ (reused between runs), logs, and env.json,
    which tells the tests how to reach the display and the cleanup what to stop.

    Bringing it up waits as long as it says. `pace` is for stopping it: a session that
    brought the display up for itself hands over its own, so that the display ends at the
    pace of the programs that ran on it.
    """

    def __init__(self, state):
        self.state = Path(state).resolve()
        self.prefix = self.state / "prefix"
        self.env_file = self.state / "env.json"
        self.pace = UNSCALED

    # Reading -------------------------------------------------------------------------------
    def read(self):
        """The recorded environment if its processes are still alive, else None."""
        try:
            info = json.loads(self.env_file.read_text())
        except (OSError, ValueError):
            return None
        alive = all(runs(info.get(key), name)
                    for key, name in (("xvfb_pid", "Xvfb"), ("wineserver_pid", "wineserver")))
        return info if alive else None

    @staticmethod
    def wine_env(info):
        env = dict(os.environ)
        env.update(info["env"])
        return env

    # Bringing up ---------------------------------------------------------------------------
    def up(self, probe=None):
        self.state.mkdir(parents=True, exist_ok=True)
        self.down()  # a previous run that was killed may have left its display behind
        timings = {}
        started = time.monotonic()
        wine32, why_not = wine32_support()
        xvfb, display = self._start_xvfb()
        env_vars = {
            "DISPLAY": display,
            "WINEPREFIX": str(self.prefix),
            # No Mono or Gecko installers, no menu entries on the host, no crash dialogs' noise.
            "WINEDLLOVERRIDES": "mscoree=;mshtml=;winemenubuilder.exe=",
            # Wine's error lines, why a process could not start among them, go to its log.
            "WINEDEBUG": os.environ.get("WINEDEBUG", "-all,err+all"),
            # With qemu-i386 for the 32-bit side, every Wine process of the prefix runs in
            # the wrapper's namespaces: any of them may start a 32-bit one.
            WRAPPER_VAR: str(QEMU_WRAPPER) if wine32 == "qemu" else "",
        }
        if why_not:
            log(f"32-bit programs cannot run here: {why_not}")
        info = {"env": env_vars, "xvfb_pid": xvfb.pid, "wineserver_pid": None,
                "screen": [SCREEN.width, SCREEN.height], "wine32": wine32 or "none"}
        self._write(info)  # from here on, down() can stop what was started
        env = self.wine_env(info)

        t = time.monotonic()
        if self._ensure_prefix(env, info["wine32"]):
            timings["prefix_created_s"] = round(time.monotonic() - t, 2)

        spawned = time.time()

        def server_up(proc):
            info["wineserver_pid"] = proc.pid
            self._write(info)
            wait_until(lambda: ended_early(proc, "the wineserver") or
                       _wineserver_answers(env, spawned), 30, "the wineserver", 0.1)

        start_wine([wineserver_program(), "-f", "-p"], env, self.state / "wineserver.log",
                   "the wineserver", server_up)
        start_wine([wine64_loader(), "explorer.exe",
                    f"/desktop={DESKTOP_NAME},{SCREEN.width}x{SCREEN.height}"],
                   env, self.state / "explorer.log", "the desktop (explorer)",
                   lambda proc: wait_until(
                       lambda: ended_early(proc, "explorer") or
                       _x_window_named(env, "Wine desktop"), 60,
                       "the Wine virtual desktop window", 0.1))
        if probe:
            try:
                with Probe(probe, env, self.state / "probe-up.log") as p:
                    wait_until(lambda: p.work_area().height < SCREEN.height, 30,
                               "Wine's taskbar to take its place", 0.1)
            except unittest.SkipTest as e:
                log(f"taskbar not checked: {e}")
        timings["display_up_s"] = round(time.monotonic() - started, 2)
        info["timings"] = timings
        self._write(info)
        self._write_shell_env(env_vars)
        log(f"display {display} up; prefix {self.prefix}; 32-bit programs: {info['wine32']}; "
            f"{timings}")
        return info

    def _start_xvfb(self):
        log_path = self.state / "xvfb.log"
        # Detached from our pipes and session: the display outlives the fixture's process.
        with open(log_path, "ab") as out:
            return start_x_server(
                ["Xvfb", "-screen", "0", f"{SCREEN.width}x{SCREEN.height}x24", "-nolisten",
                 "tcp", "-noreset"], why=lambda: f"see {log_path}", stdin=subprocess.DEVNULL,
                stdout=out, stderr=subprocess.STDOUT, start_new_session=True)

    def _ensure_prefix(self, env, wine32):
        """Creates the Wine prefix once; later runs reuse it. True when it was created.
        wine32 says how 32-bit programs run ("native", "qemu" or "none"): a prefix made where
        they could not run (or by a harness that did not record it) lacks the 32-bit half of
        its setup and is made again once they can."""
        ready = self.prefix / ".spanlet-ready"
        try:
            made_with = ready.read_text().strip()
        except OSError:
            made_with = None
        complete = made_with in ("wine32=native", "wine32=qemu")
        if made_with is not None and (complete or wine32 == "none"):
            return False
        shutil.rmtree(self.prefix, ignore_errors=True)
        wine = wine64_loader()
        log(f"creating Wine prefix {self.prefix} (takes a while once)")
        started = time.monotonic()
        run_wine([wine, "wineboot", "-i"], env, self.state / "wineboot.log", "wineboot", 600)
        log(f"wineboot took {time.monotonic() - started:.1f} s")
        reg = self.state / "settings.reg"
        reg.write_text(
            "Windows Registry Editor Version 5.00\r\n\r\n"
            # Every plain `wine program.exe` joins one virtual desktop of the screen's size ...
            "[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"
            f"\"Desktop\"=\"{DESKTOP_NAME}\"\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"
            f"\"{DESKTOP_NAME}\"=\"{SCREEN.width}x{SCREEN.height}\"\r\n\r\n"
            # ... which shows Wine's taskbar and notification area only when asked to.
            f"[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops\\{DESKTOP_NAME}]\r\n"
            "\"EnableShell\"=dword:00000001\r\n\r\n"
            # A crashing program must end, not wait for someone to close a dialog.
            "[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"
            "\"ShowCrashDialog\"=dword:00000000\r\n\r\n",
            encoding="utf-16")
        run_wine([wine, "regedit", "/S", windows_path(reg)], env, self.state / "regedit.log",
                 "regedit", 120)
        # The explorer that wineboot started read the settings before they existed.
        for flag in ("-k", "-w"):
            run_wine([wineserver_program(), flag], env, self.state / f"wineserver{flag}.log",
                     f"wineserver {flag}", 60, check=False)
        ready.write_text(f"wine32={wine32}\n")
        return True

    def _write(self, info):
        tmp = self.env_file.with_suffix(".tmp")
        tmp.write_text(json.dumps(info, indent=1))
        tmp.replace(self.env_file)

    def _write_shell_env(self, env_vars):
        lines = [f"export {k}='{v}'" for k, v in env_vars.items()]
        lines.append(f"export SPANLET_E2E_STATE='{self.state}'")
        (self.state / "env.sh").write_text("\n".join(lines) + "\n")

    # Taking down ---------------------------------------------------------------------------
    def down(self):
        try:
            info = json.loads(self.env_file.read_text())
        except (OSError, ValueError):
            return
        env = self.wine_env(info)
        server = info.get("wineserver_pid")
        if runs(server, "wineserver"):
            # Ends every Windows process of our prefix, then the server itself.
            run_wine([wineserver_program(), "-k"], env, self.state / "wineserver-k.log",
                     "wineserver -k", 30, check=False)
            _stop(server, "wineserver", self.pace)
        _stop(info.get("xvfb_pid"), "Xvfb", self.pace)
        self.env_file.unlink(missing_ok=True)
        log("display down")


def _stop(pid, name, pace, timeout=10):
    if not runs(pid, name):
        return
    os.kill(pid, signal.SIGTERM)
    try:
        pace.wait_until(lambda: not runs(pid, name), timeout, f"{name} to end", 0.05)
    except WaitTimeout:
        os.kill(pid, signal.SIGKILL)
    try:
        os.waitpid(pid, os.WNOHANG)  # reap it when it is our own child
    except ChildProcessError:
        pass


def _wineserver_answers(env, since):
    """True once the prefix's server has made its socket (after `since`, so that a socket left
    by a killed server does not count). The socket is named after the prefix's device and
    inode, in /tmp/.wine-UID (upstream) or a random /tmp/wine-XXXXXX (Debian)."""
    prefix = os.stat(env["WINEPREFIX"])
    server = f"server-{prefix.st_dev:x}-{prefix.st_ino:x}"
    for parent in [f"/tmp/.wine-{os.getuid()}", *glob.glob("/tmp/wine-*")]:
        try:
            if os.stat(Path(parent, server, "socket")).st_mtime >= since - 1:
                return True
        except OSError:
            pass
    return False


def _x_window_named(env, text):
    done = subprocess.run(["xdotool", "search", "--name", text], env=env, capture_output=True,
                          text=True)
    return done.returncode == 0 and done.stdout.strip() != ""


# ---- command line: the CTest fixture -----------------------------------------------------------

def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("action", choices=("up", "down", "status", "run"))
    parser.add_argument("exe", nargs="?", help="the Windows program that `run` starts")
    parser.add_argument("--state", required=True, help="folder of the shared display")
    parser.add_argument("--probe", help="probe.exe used to check that the taskbar is up")
    args = parser.parse_args(argv)
    display = Display(args.state)
    if args.action == "up":
        display.up(args.probe if args.probe and Path(args.probe).exists() else None)
        return 0
    if args.action == "down":
        display.down()
        return 0
    info = display.read()
    if args.action == "status":
        print(json.dumps(info, indent=1) if info else "down")
        return 0 if info else 1
    if not info or not args.exe:
        parser.error("run needs an exe and a display that is up")
    env = Display.wine_env(info)
    try:
        command = wine_command(args.exe, env)
    except unittest.SkipTest as e:
        parser.error(str(e))
    return subprocess.run(wine_argv(env, command), env=env).returncode

