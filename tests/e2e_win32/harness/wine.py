"""Starting Wine processes: which loader runs a Windows program, whether this machine can run
it at all, and the one path by which every Wine process of the tests starts.

Where the kernel cannot run 32-bit code, Wine's 32-bit side runs under qemu-i386
(scripts/with-qemu-i386.sh); scripts/wine32.py decides how 32-bit programs run here, for the
tests and for scripts/run.sh alike. Every Wine process starts through scripts/wine-start.sh,
which fixes its address-space layout and puts the display's wrapper, if any, in front of it.
"""

import importlib.util
import os
import struct
import subprocess
import sys
import unittest
from pathlib import Path

from .log import log

REPO = Path(__file__).resolve().parents[3]

# Marks a test that cannot run on this machine at all; CTest reports it as skipped.
SKIP_MARK = "E2E-SKIP"

# In the display's environment: the command that every Wine command of the display runs
# under, or "" when Wine runs as it is.
WRAPPER_VAR = "SPANLET_WINE_WRAPPER"
# The one way every Wine process starts.
WINE_START = REPO / "scripts" / "wine-start.sh"


def _script_module(name):
    """scripts/<name>.py as a module, loaded once."""
    if name not in sys.modules:
        found = importlib.util.spec_from_file_location(name, REPO / "scripts" / f"{name}.py")
        module = importlib.util.module_from_spec(found)
        sys.modules[name] = module
        found.loader.exec_module(module)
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
