"""Machinery for driving the real Windows program under Wine with real X input.

One Xvfb screen and one Wine virtual desktop (with Wine's taskbar) serve the whole run; a
CTest fixture brings them up and down (`python3 harness.py up|down --state DIR`). Each test
module attaches to them, starts one probe (tools/probe, a Win32 helper that answers questions
about windows, pixels, the tray and processes), and each test gets its own copy of the program
in a fresh folder. The X root and the Wine desktop share one coordinate system: the desktop
window sits at X (0, 0) with the screen's size, so Win32 screen coordinates are X coordinates.

Where the kernel cannot run 32-bit code, Wine's 32-bit side runs under qemu-i386
(scripts/with-qemu-i386.sh); the display then runs every Wine command of its prefix through
that script, 64-bit ones too, and waits grow by a factor for a 32-bit program under test.

Environment (set per registered test by tests/e2e/CMakeLists.txt):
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

import argparse
import atexit
import collections
import contextlib
import ctypes
import ctypes.util
import functools
import glob
import importlib.util
import json
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import time
import types
import unittest
from pathlib import Path

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
POINTER_PARK = (1000, 700)  # on the desktop, away from where windows start
DESKTOP_NAME = "Default"
REPO = Path(__file__).resolve().parents[2]

WM_CLOSE = 0x0010
WS_CAPTION = 0x00C00000
WS_THICKFRAME = 0x00040000
WS_POPUP = 0x80000000
WS_EX_TOPMOST = 0x00000008
WS_EX_TOOLWINDOW = 0x00000080

# Marks a test that cannot run on this machine at all; CTest reports it as skipped.
SKIP_MARK = "E2E-SKIP"

# In the display's environment: the command that every Wine command of the display runs
# under, or "" when Wine runs as it is.
WRAPPER_VAR = "SPANLET_WINE_WRAPPER"
# The one way every Wine process starts.
WINE_START = REPO / "scripts" / "wine-start.sh"
# How much longer every wait may take when the program under test is emulated; Session sets it.
_time_factor = 1.0


# ---- waiting -----------------------------------------------------------------------------------

class WaitTimeout(AssertionError):
    pass


def slower(seconds):
    """seconds, stretched for a program under test that runs under qemu-i386."""
    return seconds * _time_factor


def wait_until(condition, timeout=10.0, interval=0.02, message="condition"):
    """Polls condition() until it returns something true and returns that value. message
    may be a function, called at the timeout to describe what was seen then. The timeout
    grows by the session's factor when the program under test is emulated."""
    timeout = slower(timeout)
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            text = message() if callable(message) else message
            raise WaitTimeout(f"timed out after {timeout:g} s waiting for {text} "
                              f"(last value: {value!r})")
        time.sleep(interval)


def log(text):
    print(f"[e2e] {text}", file=sys.stderr, flush=True)


# ---- Wine and X programs -----------------------------------------------------------------------

def _script_module(name):
    """scripts/<name>.py as a module, loaded once."""
    if name not in sys.modules:
        spec = importlib.util.spec_from_file_location(name, REPO / "scripts" / f"{name}.py")
        module = importlib.util.module_from_spec(spec)
        sys.modules[name] = module
        spec.loader.exec_module(module)
    return sys.modules[name]


# How 32-bit programs run here has one home, which scripts/run.sh asks too.
_wine32 = _script_module("wine32")
_first_program = _wine32.first_program
wine32_loader = _wine32.wine32_loader
loader_problem = _wine32.loader_problem
wine32_support = _wine32.wine32_support
QEMU_WRAPPER = _wine32.QEMU_WRAPPER


def wine64_loader():
    # Debian keeps the 64-bit loader out of PATH; `wine` alone would try the 32-bit one first.
    return _first_program(os.environ.get("SPANLET_WINE64"), "wine64", "/usr/lib/wine/wine64",
                          "/usr/lib64/wine/wine64", "/opt/wine-stable/bin/wine64")


def wineserver_program():
    return _first_program(os.environ.get("SPANLET_WINESERVER"), "/usr/lib/wine/wineserver64",
                          "wineserver")


def pe_machine(exe):
    """'x86' or 'x64' from the PE header of a Windows executable."""
    with open(exe, "rb") as f:
        header = f.read(4096)
    if header[:2] != b"MZ":
        raise ValueError(f"{exe} is not a Windows executable")
    offset = struct.unpack_from("<I", header, 0x3C)[0]
    if header[offset:offset + 4] != b"PE\0\0":
        raise ValueError(f"{exe} has no PE header")
    machine = struct.unpack_from("<H", header, offset + 4)[0]
    return {0x14C: "x86", 0x8664: "x64"}.get(machine, hex(machine))


def wine_argv(env, argv):
    """argv as every Wine command runs: through scripts/wine-start.sh, which starts it with a
    fixed address-space layout and under the display's wrapper (env's WRAPPER_VAR), if any."""
    return [str(WINE_START), *map(str, argv)]


def wine_command(exe, env):
    """The loader and exe, which run exe under Wine on the display of env (start them through
    start_wine or wine_argv), or raises unittest.SkipTest when this machine cannot run it."""
    machine = pe_machine(exe)
    if machine == "x64":
        loader = wine64_loader()
        problem = loader_problem(loader)
    else:
        loader = wine32_loader()
        mode, problem = wine32_support()
        if mode == "qemu" and not env.get(WRAPPER_VAR):
            problem = "32-bit programs need qemu-i386 here, and the display runs without it"
    if problem:
        raise unittest.SkipTest(f"{SKIP_MARK}: cannot run {machine} Windows programs on this "
                                f"machine ({problem})")
    return [loader, str(exe)]


def emulated(exe, env):
    """Whether exe runs under qemu-i386 on the display of env."""
    return pe_machine(exe) == "x86" and bool(env.get(WRAPPER_VAR))


def windows_path(path):
    """Wine maps the Unix root to drive Z: (and keeps symbolic links in the path as given)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


# What Wine's loader says when it cannot set up a new process's address space. With the fixed
# layout that scripts/wine-start.sh gives every Wine process it is not expected any more; should
# it still come, the start never happened and is made once more.
WINE_START_FAILURE = b"failed to map the shared user data"


class WineStartError(AssertionError):
    """A Wine process that ended before it was up; the message has what Wine said."""


def _log_size(path):
    try:
        return Path(path).stat().st_size
    except OSError:
        return 0


def _log_since(path, offset, limit=3000):
    try:
        with open(path, "rb") as f:
            f.seek(offset)
            return f.read()[-limit:]
    except OSError:
        return b""


def wine_said(text):
    """The lines Wine (or its loader) wrote, as text for a failure message."""
    text = text.decode("utf-8", "replace").strip() if isinstance(text, bytes) else text.strip()
    return text or "(nothing)"


def ended_early(proc, what):
    """Raises WineStartError when proc has ended: for the waits of a start."""
    if proc.poll() is not None:
        raise WineStartError(f"{what} ended")


def start_wine(argv, env, log_path, what, wait_up, **popen):
    """Starts one Wine process (argv: the loader and its program, or wineboot and the like)
    with its standard error in log_path, and returns it once wait_up(proc) has returned.

    wait_up raises when the process ends first (ended_early helps). A start that Wine's loader
    gave up on, by its own message, never ran any of the program and is made once more; any
    other early end raises WineStartError at once, with Wine's own lines. A process that is
    still running when wait_up fails is the caller's to end; its error is raised as it is."""
    for attempt in (1, 2):
        offset = _log_size(log_path)
        with open(log_path, "ab") as log_file:
            options = {"stdin": subprocess.DEVNULL, "stdout": log_file, **popen}
            proc = subprocess.Popen(wine_argv(env, argv), env=env, stderr=log_file,
                                    start_new_session=True, **options)
        try:
            wait_up(proc)
            return proc
        except Exception as e:  # noqa: BLE001 - the process decides what it was
            if proc.poll() is None:
                raise
            said = _log_since(log_path, offset)
            if attempt == 1 and WINE_START_FAILURE in said:
                log(f"Wine's loader could not set up {what}; starting it once more")
                continue
            code = proc.returncode
            hex_code = f", 0x{code & 0xFFFFFFFF:08X}" if code and code > 255 else ""
            raise WineStartError(f"{what} ended at start-up (exit code {code}{hex_code}); "
                                 f"Wine said:\n{wine_said(said)}") from e


def run_wine(argv, env, log_path, what, timeout, check=True):
    """Runs one Wine command to its end (wineboot, regedit, reg, wineserver) with its output in
    log_path; returns its exit code. A run that Wine's loader gave up on is made once more; a
    failure raises WineStartError with Wine's own lines, unless check is false."""
    for attempt in (1, 2):
        offset = _log_size(log_path)
        with open(log_path, "ab") as log_file:
            code = subprocess.run(wine_argv(env, argv), env=env, stdin=subprocess.DEVNULL,
                                  stdout=log_file, stderr=subprocess.STDOUT,
                                  timeout=timeout).returncode
        if code == 0:
            return 0
        said = _log_since(log_path, offset)
        if attempt == 1 and WINE_START_FAILURE in said:
            log(f"Wine's loader could not set up {what}; running it once more")
            continue
        if check:
            raise WineStartError(f"{what} failed (exit code {code}); Wine said:\n"
                                 f"{wine_said(said)}")
        return code


# ---- the shared display ------------------------------------------------------------------------

class Display:
    """Xvfb, a Wine prefix, a persistent wineserver and the virtual desktop, for one run.

    Everything lives in the state folder: prefix/ (reused between runs), logs, and env.json,
    which tells the tests how to reach the display and the cleanup what to stop.
    """

    def __init__(self, state):
        self.state = Path(state).resolve()
        self.prefix = self.state / "prefix"
        self.env_file = self.state / "env.json"

    # Reading -------------------------------------------------------------------------------
    def read(self):
        """The recorded environment if its processes are still alive, else None."""
        try:
            info = json.loads(self.env_file.read_text())
        except (OSError, ValueError):
            return None
        alive = all(_is_our_process(info.get(key), name)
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
                "screen": [SCREEN_WIDTH, SCREEN_HEIGHT], "wine32": wine32 or "none"}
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
                       _wineserver_answers(env, spawned), 30, 0.1, "the wineserver")

        start_wine([wineserver_program(), "-f", "-p"], env, self.state / "wineserver.log",
                   "the wineserver", server_up)
        start_wine([wine64_loader(), "explorer.exe",
                    f"/desktop={DESKTOP_NAME},{SCREEN_WIDTH}x{SCREEN_HEIGHT}"],
                   env, self.state / "explorer.log", "the desktop (explorer)",
                   lambda proc: wait_until(
                       lambda: ended_early(proc, "explorer") or
                       _x_window_named(env, "Wine desktop"), 60, 0.1,
                       "the Wine virtual desktop window"))
        if probe:
            try:
                with Probe(probe, env, self.state / "probe-up.log") as p:
                    wait_until(lambda: p.work_area().height < SCREEN_HEIGHT, 30, 0.1,
                               "Wine's taskbar to take its place")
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
        # -displayfd lets Xvfb pick a free display and tells us when it accepts clients.
        read_fd, write_fd = os.pipe()
        xvfb = _spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                       f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp", "-noreset"],
                      None, self.state / "xvfb.log", pass_fds=(write_fd,))
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_fd], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_fd, 64) if ready else b""
            if not chunk:
                os.close(read_fd)
                xvfb.kill()
                raise RuntimeError("Xvfb did not start; see " + str(self.state / "xvfb.log"))
            number += chunk
        os.close(read_fd)
        return xvfb, ":" + number.decode().strip()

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
            f"\"{DESKTOP_NAME}\"=\"{SCREEN_WIDTH}x{SCREEN_HEIGHT}\"\r\n\r\n"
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
        if _is_our_process(server, "wineserver"):
            # Ends every Windows process of our prefix, then the server itself.
            run_wine([wineserver_program(), "-k"], env, self.state / "wineserver-k.log",
                     "wineserver -k", 30, check=False)
            _stop(server, "wineserver")
        _stop(info.get("xvfb_pid"), "Xvfb")
        self.env_file.unlink(missing_ok=True)
        log("display down")


def _spawn(argv, env, log_path, **options):
    """Starts a long-lived helper detached from our pipes, so CTest does not wait for it."""
    with open(log_path, "ab") as out:
        return subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                stderr=subprocess.STDOUT, start_new_session=True, **options)


def _is_our_process(pid, name):
    """True when pid is alive and runs `name`: a recycled pid must never be killed."""
    if not pid:
        return False
    try:
        program = Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")[0]
    except OSError:
        return False
    return name in os.path.basename(program.decode(errors="replace"))


def _stop(pid, name, timeout=10):
    if not _is_our_process(pid, name):
        return
    os.kill(pid, signal.SIGTERM)
    try:
        wait_until(lambda: not _is_our_process(pid, name), timeout, 0.05, f"{name} to end")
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


# ---- geometry and pixels -----------------------------------------------------------------------

class Rect(tuple):
    """left, top, right, bottom; right and bottom exclusive, as in Win32."""

    def __new__(cls, left, top, right, bottom):
        return super().__new__(cls, (left, top, right, bottom))

    left = property(lambda self: self[0])
    top = property(lambda self: self[1])
    right = property(lambda self: self[2])
    bottom = property(lambda self: self[3])
    width = property(lambda self: self[2] - self[0])
    height = property(lambda self: self[3] - self[1])
    center = property(lambda self: ((self[0] + self[2]) // 2, (self[1] + self[3]) // 2))

    def contains(self, x, y):
        return self.left <= x < self.right and self.top <= y < self.bottom

    def clip(self, other):
        """The part of this rectangle inside `other` (empty: no width or no height)."""
        return Rect(max(self.left, other.left), max(self.top, other.top),
                    min(self.right, other.right), min(self.bottom, other.bottom))

    @property
    def empty(self):
        return self.width <= 0 or self.height <= 0

    def __repr__(self):
        return f"Rect({self.left}, {self.top}, {self.right}, {self.bottom})"


SCREEN = Rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)


class Image:
    """RGB pixels of a screen area; pixel() takes screen coordinates."""

    def __init__(self, x, y, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise ValueError(f"{len(rgb)} bytes for {width}x{height} pixels")
        self.x, self.y, self.width, self.height, self.rgb = x, y, width, height, rgb

    def pixel(self, x, y):
        dx, dy = x - self.x, y - self.y
        if not (0 <= dx < self.width and 0 <= dy < self.height):
            raise IndexError(f"({x}, {y}) lies outside this image")
        i = (dy * self.width + dx) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        rows = [self.rgb[((y - self.y + r) * self.width + x - self.x) * 3:][:width * 3]
                for r in range(height)]
        return Image(x, y, width, height, b"".join(rows))

    def colours(self):
        """The set of distinct colours in the image."""
        return {tuple(self.rgb[i:i + 3]) for i in range(0, len(self.rgb), 3)}


def rgb(value):
    """(r, g, b) from 0xRRGGBB."""
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255)


# ---- the probe ---------------------------------------------------------------------------------

class ProbeError(RuntimeError):
    pass


class Window(dict):
    """One window as the probe reports it; attribute access for the usual fields."""

    def __getattr__(self, name):
        try:
            value = self[name]
        except KeyError:
            raise AttributeError(name) from None
        return Rect(*value) if name in ("rect", "client") else value

    @property
    def cls(self):
        return self["class"]

    def has_style(self, bits):
        return self["style"] & bits == bits

    def has_exstyle(self, bits):
        return self["exstyle"] & bits == bits


def _quote(value):
    text = str(value)
    if text and not re.search(r'[\s"\\=]', text):
        return text
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class Probe:
    """The Win32 helper: one process, one command per line, one JSON reply per line."""

    def __init__(self, exe, env, log_path):
        self.exe = str(exe)
        if not Path(self.exe).exists():
            raise FileNotFoundError(f"probe not built: {self.exe}")
        self.proc = None
        self._buffer = b""

        def answers(proc):
            self.proc = proc
            self._buffer = b""
            self.ask("ping", timeout=120)  # the first start of a Wine program can be slow

        start_wine(wine_command(self.exe, env), env, log_path, "the probe", answers,
                   stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.proc.poll() is None:
            try:
                self.proc.stdin.write(b"quit\n")
                self.proc.stdin.flush()
                self.proc.wait(slower(10))
            except (OSError, subprocess.TimeoutExpired):
                self.proc.kill()
                self.proc.wait()
        for stream in (self.proc.stdin, self.proc.stdout):
            stream.close()

    def ask(self, command, *args, timeout=30, check=True, **named):
        words = [command] + [_quote(a) for a in args]
        words += [f"{k}={_quote(v)}" for k, v in named.items() if v is not None]
        self.proc.stdin.write((" ".join(words) + "\n").encode())
        self.proc.stdin.flush()
        reply = json.loads(self._read_line(timeout))
        if check and not reply.get("ok"):
            raise ProbeError(f"{' '.join(words)}: {reply.get('error', reply)}")
        return reply

    def _read_line(self, timeout):
        timeout = slower(timeout)
        deadline = time.monotonic() + timeout
        fd = self.proc.stdout.fileno()
        while b"\n" not in self._buffer:
            left = deadline - time.monotonic()
            ready, _, _ = select.select([fd], [], [], max(0.0, left))
            if not ready:
                raise ProbeError(f"no reply from the probe within {timeout} s")
            chunk = os.read(fd, 1 << 20)
            if not chunk:
                raise ProbeError(f"the probe ended (exit code {self.proc.poll()})")
            self._buffer += chunk
        line, _, self._buffer = self._buffer.partition(b"\n")
        return line.decode("utf-8")

    # Windows -------------------------------------------------------------------------------
    def windows(self, title=None, cls=None, pid=None, visible=None, parent=None):
        """Top-level windows (or the children of parent), topmost first, filtered."""
        reply = self.ask("list", title=title, pid=pid, parent=parent,
                         visible=None if visible is None else int(bool(visible)),
                         **({"class": cls} if cls is not None else {}))
        return [Window(w) for w in reply["windows"]]

    def window(self, hwnd):
        return Window(self.ask("info", hwnd)["window"])

    def repaint_pending(self, hwnd):
        """Whether the window's update region is not empty."""
        return self.ask("update", hwnd)["pending"]

    def window_exists(self, hwnd):
        return self.ask("info", hwnd, check=False).get("ok", False)

    def foreground(self):
        window = self.ask("foreground")["window"]
        return Window(window) if window else None

    def metrics(self):
        return self.ask("metrics")

    def work_area(self):
        return Rect(*self.metrics()["work_area"])

    def cursor(self):
        """{'x', 'y', 'window' (the hwnd under it)}; the shape is session.cursor's."""
        return self.ask("cursor")

    def key_is_down(self, vk):
        """Whether the desktop's input state has the virtual key down."""
        return self.ask("key", vk)["down"]

    def open_menu(self):
        """The rectangle of the open popup menu (window class #32768), or None."""
        reply = self.ask("menu")
        return Rect(*reply["rect"]) if reply["open"] else None

    # Pixels --------------------------------------------------------------------------------
    def pixels(self, x, y, width=1, height=1):
        reply = self.ask("pixels", x, y, width, height)
        return Image(x, y, width, height, bytes.fromhex(reply["rgb"]))

    def pixels_of(self, rect):
        return self.pixels(rect.left, rect.top, rect.width, rect.height)

    def pixel(self, x, y):
        return self.pixels(x, y).pixel(x, y)

    # Messages ------------------------------------------------------------------------------
    def post(self, hwnd, message, wparam=0, lparam=0):
        self.ask("post", hwnd, message, wparam, lparam)

    def send(self, hwnd, message, wparam=0, lparam=0, timeout_ms=5000):
        """SendMessage with a timeout; returns the result, or None when it timed out."""
        reply = self.ask("send", hwnd, message, wparam, lparam, timeout=timeout_ms / 1000 + 30,
                         check=False, wait=timeout_ms)
        return None if reply.get("timed_out") else reply["result"]

    # Shell ---------------------------------------------------------------------------------
    def tray_icon_exists(self, hwnd, uid):
        """Whether the notification area holds the icon (hwnd, uid)."""
        return self.ask("tray", hwnd, uid)["exists"]

    def add_own_tray_icon(self, uid):
        """Adds an icon owned by the probe's own hidden window; returns that window."""
        return self.ask("tray_add", uid)["hwnd"]

    def delete_own_tray_icon(self, uid):
        self.ask("tray_delete", uid)

    # Processes -----------------------------------------------------------------------------
    def processes(self):
        return self.ask("processes")["processes"]

    def resources(self, pid):
        """private_committed and working_set in bytes; gdi_objects and user_objects, which
        Wine 8 does not count (always 0)."""
        return self.ask("resources", pid)

    def wait_process(self, pid, timeout_ms):
        """(ended, exit code) after waiting up to timeout_ms for the process to end."""
        reply = self.ask("wait", pid, timeout_ms, timeout=timeout_ms / 1000 + 30)
        return reply["ended"], reply["exit_code"]

    @contextlib.contextmanager
    def locked(self, path):
        """Holds path open with no sharing while the with-block runs."""
        target = windows_path(path)
        self.ask("lock", target)
        try:
            yield
        finally:
            self.ask("unlock", target)


# ---- input -------------------------------------------------------------------------------------

class Input:
    """Real keyboard and mouse input through the X server (XTEST), via xdotool.

    before_keys, when given, is called before each key is sent (see Session._keep_x_focus)."""

    MODIFIERS = ("shift", "ctrl", "alt", "super", "Shift_L", "Shift_R", "Control_L",
                 "Control_R", "Alt_L", "Alt_R")

    def __init__(self, env, before_keys=None):
        self.env = env
        self._before_keys = before_keys or (lambda: None)

    def _xdotool(self, *args, check=True):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=check,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=30)

    def key(self, *combos, delay_ms=30):
        """Taps each combination in turn, e.g. key("shift+ctrl+Right", "Escape")."""
        self._before_keys()
        self._xdotool("key", "--delay", delay_ms, *combos)

    def key_down(self, key):
        self._before_keys()
        self._xdotool("keydown", key)

    def key_up(self, key):
        self._before_keys()
        self._xdotool("keyup", key)

    def hold(self, key, seconds):
        """Holds a key long enough for the X server's auto-repeat to fire."""
        self._before_keys()
        self._xdotool("keydown", key, "sleep", seconds, "keyup", key)

    def move(self, x, y):
        self._xdotool("mousemove", x, y)

    def click(self, x, y, button=1, count=1):
        self._xdotool("mousemove", x, y, "click", "--repeat", count, button)

    def press(self, x, y, button=1):
        self._xdotool("mousemove", x, y, "mousedown", button)

    def release(self, button=1):
        self._xdotool("mouseup", button)

    def drag(self, start, end, button=1, steps=10, step_delay=0.04):
        """Press at start, move in steps to end, release there: one xdotool run.

        Paced like a hand: Wine maps a pointer event to screen coordinates with the window's
        place when the event is handled, so events that pile up while the window system's move
        loop moves the window land too far. A pause at the end lets the last move be handled
        before the release."""
        (x0, y0), (x1, y1) = start, end
        args = ["mousemove", x0, y0, "mousedown", button, "sleep", step_delay]
        for i in range(1, steps + 1):
            args += ["mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps,
                     "sleep", step_delay]
        args += ["sleep", max(step_delay, 0.15), "mouseup", button]
        self._xdotool(*args)

    def release_all(self):
        """Lets go of every modifier and button, so that nothing leaks into the next test."""
        args = []
        for key in self.MODIFIERS:
            args += ["keyup", key]
        for button in (1, 2, 3):
            args += ["mouseup", button]
        self._xdotool(*args, check=False)


# ---- the X pointer's shape ---------------------------------------------------------------------

class _XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class XCursor:
    """The pointer's shape as the X server shows it.

    Win32 cannot tell another process's cursor apart (its handle does not open elsewhere), but
    Wine shows the system cursors as the X cursor font's named shapes, which XFixes reports.
    """

    # X cursor font names that Wine 8 was seen to use for these system cursors.
    SHAPES = {"left_ptr": "arrow", "h_double_arrow": "sizewe", "v_double_arrow": "sizens"}

    def __init__(self, display):
        self._x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self._xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x11.XFree.argtypes = [ctypes.c_void_p]
        self._xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_XFixesCursorImage)
        self._xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        self._display = self._x11.XOpenDisplay(display.encode())
        if not self._display:
            raise RuntimeError(f"cannot open X display {display}")

    def name(self):
        """The X name of the current cursor ('left_ptr', 'h_double_arrow', ...), or ''."""
        image = self._xfixes.XFixesGetCursorImage(self._display)
        if not image:
            return ""
        try:
            return (image.contents.name or b"").decode()
        finally:
            self._x11.XFree(image)

    def shape(self):
        """'arrow', 'sizewe' or 'sizens'; any other shape by its X name."""
        name = self.name()
        return self.SHAPES.get(name, name)

    def close(self):
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None


# ---- the X keyboard focus ----------------------------------------------------------------------

class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window can go between listing it and asking about it; Xlib's own handler would exit.
_ignore_x_errors = _X_ERROR_HANDLER(lambda display, event: 0)


class XFocus:
    """The X keyboard focus among the windows of the Wine desktop.

    Wine asks X for the focus with a timestamp that it works out from the X events it has
    seen. A 32-bit program under qemu-i386 sees them late enough for that timestamp to fall
    behind, and X ignores the request when the focus has moved since: when the program's
    focused window closes, the focus falls back to the Wine desktop's own X window and stays
    there, and keys typed then reach no Windows program, although the Win32 foreground window
    is right. keep() puts the focus where Wine would have put it."""

    IS_VIEWABLE = 2
    REVERT_TO_PARENT = 2

    def __init__(self, display):
        x11 = self._x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        display_p, window = ctypes.c_void_p, ctypes.c_ulong
        window_p = ctypes.POINTER(window)
        x11.XOpenDisplay.restype = display_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XCloseDisplay.argtypes = [display_p]
        x11.XSetErrorHandler.argtypes = [_X_ERROR_HANDLER]
        x11.XSetErrorHandler.restype = ctypes.c_void_p
        x11.XDefaultRootWindow.argtypes = [display_p]
        x11.XDefaultRootWindow.restype = window
        x11.XGetInputFocus.argtypes = [display_p, window_p, ctypes.POINTER(ctypes.c_int)]
        x11.XQueryTree.argtypes = [display_p, window, window_p, window_p,
                                   ctypes.POINTER(window_p), ctypes.POINTER(ctypes.c_uint)]
        x11.XGetWindowAttributes.argtypes = [display_p, window,
                                             ctypes.POINTER(_XWindowAttributes)]
        x11.XFetchName.argtypes = [display_p, window, ctypes.POINTER(ctypes.c_void_p)]
        x11.XSetInputFocus.argtypes = [display_p, window, ctypes.c_int, ctypes.c_ulong]
        x11.XSync.argtypes = [display_p, ctypes.c_int]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XSetErrorHandler(_ignore_x_errors)
        self._display = x11.XOpenDisplay(display.encode())
        if not self._display:
            raise RuntimeError(f"cannot open X display {display}")
        self._root = x11.XDefaultRootWindow(self._display)
        self._desktop = None

    def _children(self, window):
        """Child windows, bottom of the stack first."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self._x11.XQueryTree(self._display, window, ctypes.byref(root),
                                    ctypes.byref(parent), ctypes.byref(children),
                                    ctypes.byref(count)):
            return []
        try:
            return [children[i] for i in range(count.value)]
        finally:
            if children:
                self._x11.XFree(children)

    def _name(self, window):
        name = ctypes.c_void_p()
        if not self._x11.XFetchName(self._display, window, ctypes.byref(name)) or not name:
            return b""
        try:
            return ctypes.string_at(name)
        finally:
            self._x11.XFree(name)

    def _desktop_window(self):
        if self._desktop is None:
            self._desktop = next((w for w in self._children(self._root)
                                  if b"Wine desktop" in self._name(w)), None)
        return self._desktop

    def keep(self, rect):
        """When the focus has fallen back to the desktop (or to nothing), gives it to the
        topmost viewable Wine window that covers rect; True when it did."""
        desktop = self._desktop_window()
        focus, revert = ctypes.c_ulong(), ctypes.c_int()
        self._x11.XGetInputFocus(self._display, ctypes.byref(focus), ctypes.byref(revert))
        if desktop is None or focus.value not in (0, 1, self._root, desktop):
            return False
        attributes = _XWindowAttributes()
        for window in reversed(self._children(desktop)):
            if not self._x11.XGetWindowAttributes(self._display, window,
                                                  ctypes.byref(attributes)):
                continue
            place = (attributes.x, attributes.y, attributes.x + attributes.width,
                     attributes.y + attributes.height)
            if attributes.map_state == self.IS_VIEWABLE and place == tuple(rect):
                self._x11.XSetInputFocus(self._display, window, self.REVERT_TO_PARENT, 0)
                self._x11.XSync(self._display, 0)
                return True
        return False

    def close(self):
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None


# ---- screenshots -------------------------------------------------------------------------------

def grab_screen(env):
    """The whole X root as an Image (a PPM from ImageMagick's import)."""
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env,
                          capture_output=True, check=True, timeout=60).stdout
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    if not match or match.group(3) != b"255":
        raise RuntimeError("unexpected screenshot format")
    width, height = int(match.group(1)), int(match.group(2))
    return Image(0, 0, width, height, data[match.end():match.end() + width * height * 3])


def save_screenshot(env, path):
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["import", "-window", "root", str(path)], env=env, check=True,
                   capture_output=True, timeout=60)
    return Path(path)


# ---- the program under test --------------------------------------------------------------------

def wait_window_painted(probe, hwnd, timeout=10, interval=0.03, what="the window", area=None):
    """Waits until a window has no repaint pending and its pixels on the screen have settled:
    a window turns visible before it is painted, and a paint reaches the X screen a moment
    after the program has drawn it. `area(window)` names the part watched (default: all)."""
    wait_until(lambda: not probe.repaint_pending(hwnd), timeout, message=f"{what} to be painted")
    last = [None]

    def settled():
        window = probe.window(hwnd)
        r = window.rect
        # Only what is on the screen can reach it; a very long ruler reaches far beyond.
        visible = (area(window) if area else r).clip(SCREEN)
        now = (r, b"" if visible.empty else probe.pixels_of(visible).rgb)
        same, last[0] = now == last[0], now
        return same

    wait_until(settled, timeout, interval, f"{what}'s pixels to settle")


def wait_in_front(probe, hwnd, timeout, message):
    """Waits until hwnd is the foreground window, the one that gets the keys."""
    wait_until(lambda: (probe.foreground() or {}).get("hwnd") == hwnd, timeout, message=message)


class App:
    """One copy of a Windows program in its own folder, started under Wine.

    The folder gets the exe (and options.ini when settings are given); the process starts with
    another folder as its working directory, so that a program that looks for its settings
    there rather than beside itself is caught.
    """

    def __init__(self, session, exe, folder, settings=None, title="Spanlet", exe_name=None):
        self.session, self.title = session, title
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

    def start(self, timeout=30):
        """Starts the program and waits until its window titled self.title is visible."""
        cwd = self.folder.parent / (self.folder.name + "-cwd")
        cwd.mkdir(exist_ok=True)
        started = time.monotonic()

        def running(proc):
            self.proc = proc
            self.pid = wait_until(self._find_pid, timeout, 0.05, f"the process of {self.exe.name}")

        start_wine(wine_command(self.exe, self.session.env), self.session.env, self.log_path,
                   self.exe.name, running, cwd=cwd)
        window = wait_until(self._find_window, timeout, 0.02,
                            f"a visible window titled {self.title!r}")
        self.hwnd = window.hwnd
        self.wait_painted(timeout)
        self.started_in = time.monotonic() - started
        log(f"{self.exe.name} showed its painted window in {self.started_in:.2f} s")
        return self

    def wait_painted(self, timeout=10):
        """Waits until the main window is painted and its pixels on the screen have settled."""
        wait_window_painted(self.session.probe, self.hwnd, timeout, interval=0.03)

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

    def _find_window(self):
        if self.proc.poll() is not None:
            raise AssertionError(self._ended_at_start_up())
        found = self.session.probe.windows(title=self.title, pid=self.pid, visible=True)
        return found[0] if found else None

    # State ---------------------------------------------------------------------------------
    def window(self):
        return self.session.probe.window(self.hwnd)

    @property
    def rect(self):
        return self.window().rect

    def windows(self, **filters):
        """Top-level windows of this process."""
        return self.session.probe.windows(pid=self.pid, **filters)

    def alive(self):
        return self.proc is not None and self.proc.poll() is None

    def resources(self):
        return self.session.probe.resources(self.pid)

    def wait_foreground(self, timeout=5):
        """Waits until the main window is the foreground window, the one that gets the keys."""
        wait_in_front(self.session.probe, self.hwnd, timeout,
                      f"{self.title!r} to be the foreground window")

    def nudge(self, *keys, timeout=15):
        """Types the keys, then Right, and waits for Right's one-pixel move: keys are handled
        in the order typed, so everything before it has been handled too. Returns the
        rectangle from before the keys."""
        before = self.rect
        self.session.input.key(*keys, "Right")
        self.wait_rect(Rect(before.left + 1, before.top, before.right + 1, before.bottom), timeout)
        return before

    def wait_rect(self, expected, timeout=5):
        """Waits until the window's rectangle equals expected (a Rect or 4-tuple)."""
        expected = Rect(*expected)
        return wait_until(lambda: self.rect == expected, timeout,
                          message=lambda: f"window rect {expected!r} (now {self.rect!r})")

    # Ending --------------------------------------------------------------------------------
    def close(self, timeout=15):
        """Asks politely (WM_CLOSE) and waits for the process to end; returns its exit code."""
        if not self.alive():
            return self.proc.returncode if self.proc else None
        self.session.probe.post(self.hwnd, WM_CLOSE)
        return self.wait_exit(timeout)

    def wait_exit(self, timeout=15):
        timeout = slower(timeout)
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise WaitTimeout(f"{self.exe.name} did not end within {timeout:g} s") from None

    def kill(self):
        """Ends the process, if it still runs, and waits until its window is gone."""
        if self.alive():
            self.proc.kill()
            self.proc.wait(slower(30))
        if self.hwnd is not None:
            wait_until(lambda: not self.session.probe.window_exists(self.hwnd), 10,
                       message="the window of the ended program to go")


# ---- one test module's session -----------------------------------------------------------------

def _env_path(name, default):
    value = os.environ.get(name)
    return Path(value) if value else Path(default)


class Session:
    """What a test module shares: the display's environment, one probe, the input driver."""

    def __init__(self):
        self.build = _env_path("SPANLET_WIN_BUILD", REPO / "build" / "win32")
        self.exe = _env_path("SPANLET_EXE", self.build / "app" / "spanlet.exe")
        self.probe_exe = self.build / "tools" / "probe" / "probe.exe"
        self.floor_exe = self.build / "tools" / "floor" / "floor.exe"
        self.out = _env_path("SPANLET_E2E_OUT", REPO / "build" / "e2e-output")
        self.out.mkdir(parents=True, exist_ok=True)
        display = Display(_env_path("SPANLET_E2E_STATE", REPO / "build" / "e2e-display"))
        info = display.read()
        if info is None:
            # Run outside CTest's fixture: bring a display up for this process alone.
            log("no shared display running; starting one for this module")
            info = display.up(self.probe_exe if self.probe_exe.exists() else None)
            atexit.register(display.down)
        self.env = Display.wine_env(info)
        self.emulated = self.exe.exists() and emulated(self.exe, self.env)
        if self.emulated:
            global _time_factor
            _time_factor = float(os.environ.get("SPANLET_E2E_SLOWER") or 3)
            log(f"{self.exe.name} runs under qemu-i386; waits may take {_time_factor:g} times "
                f"as long, and keys go where the Win32 foreground window is")
        self.input = Input(self.env, self._keep_x_focus if self.emulated else None)
        self.probe = Probe(self.probe_exe, self.env, self.out / "probe.log")
        atexit.register(self.probe.close)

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
        """Before keys, for a program under qemu-i386: the X focus goes back to the Win32
        foreground window when Wine failed to move it there (see XFocus)."""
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
        area = image.crop(left, taskbar.rect.top, taskbar.rect.right - left, taskbar.rect.height)
        xs = range(area.x, area.x + area.width)
        # Rows of one colour end to end are the taskbar's edges, not icons.
        ys = [y for y in range(area.y, area.y + area.height)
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
            rects.append(Rect(x0, rows[0], x1, rows[-1] + 1))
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
    failure.png and the program's log in its output folder.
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

    def new_app(self, settings=None, exe=None, title=None, folder_name="app", app_class=None):
        """A fresh copy of exe in a folder of its own, not started yet; it ends with the test."""
        app = (app_class or App)(self.session, exe or self.program(), self.out / folder_name,
                                 settings, title or self.title)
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

    def screen(self):
        return grab_screen(self.session.env)

    def screenshot(self, name):
        """Saves the whole screen as <output folder>/<name>.png for people to look at."""
        return save_screenshot(self.session.env, self.out / f"{name}.png")

    def _save_failure_evidence(self):
        try:
            path = self.screenshot("failure")
            log(f"screenshot of the failure: {path}")
        except Exception as e:  # the screenshot must never hide the failure itself
            log(f"no failure screenshot: {e}")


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


if __name__ == "__main__":
    sys.exit(main())
