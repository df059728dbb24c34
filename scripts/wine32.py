#!/usr/bin/env python3
"""How Wine runs 32-bit Windows programs on this machine: natively, under qemu-i386, or not at
all. scripts/run.sh asks by running this file; the end-to-end tests' harness imports it.

    scripts/wine32.py     prints "native", "qemu" or an empty line; why not, on standard error

A kernel with IA32 emulation switched off cannot start Wine's 32-bit loader. There Wine's
32-bit side can run under qemu-i386 through scripts/with-qemu-i386.sh (qemu-user 10 or later;
a kernel whose user namespaces have a binfmt_misc of their own, Linux 6.7 or later).

Environment, all optional:
  SPANLET_WINE32   "native" or "qemu": only that way (default: natively when the kernel can,
                   else under qemu-i386 when that works)
  SPANLET_WINE     Wine's 32-bit loader (default: `wine` on the PATH)
  QEMU_I386        the emulator (default /usr/bin/qemu-i386)
Only the Python standard library is used.
"""

import functools
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

QEMU_WRAPPER = Path(__file__).resolve().parent / "with-qemu-i386.sh"
# Debian 12's own qemu-user 7.2 takes over a minute to start one Wine process; 10 about 2 s.
QEMU_MIN_MAJOR = 10


def first_program(*candidates):
    """The first of the candidates (names or paths; None is skipped) that can be run."""
    for candidate in candidates:
        if not candidate:
            continue
        found = shutil.which(candidate)
        if found:
            return found
    return None


def wine32_loader():
    return first_program(os.environ.get("SPANLET_WINE"), "wine")


@functools.lru_cache(maxsize=None)
def loader_problem(loader, wrapper=None):
    """Why this Wine loader (run through wrapper, if given) cannot start programs here, or
    None when it can."""
    if not loader:
        return "no Wine loader found"
    argv = [wrapper, loader, "--version"] if wrapper else [loader, "--version"]
    try:
        done = subprocess.run(argv, capture_output=True, text=True, timeout=60)
    except (OSError, subprocess.TimeoutExpired) as e:
        return f"{' '.join(argv)}: {e}"
    if done.returncode != 0:
        return f"{' '.join(argv)} failed: {(done.stderr or done.stdout).strip()[-200:]}"
    return None


@functools.lru_cache(maxsize=None)
def qemu_problem():
    """Why Wine's 32-bit loader cannot run under qemu-i386 here, or None when it can."""
    qemu = os.environ.get("QEMU_I386") or "/usr/bin/qemu-i386"
    try:
        done = subprocess.run([qemu, "--version"], capture_output=True, text=True, timeout=30)
        first = (done.stdout.splitlines() or [""])[0]
    except OSError as e:
        return f"no qemu-i386 ({qemu}: {e.strerror}; Debian: qemu-user from backports)"
    match = re.search(r"version (\d+)\.", first)
    if not match or int(match.group(1)) < QEMU_MIN_MAJOR:
        return f"{qemu} is not qemu-i386 {QEMU_MIN_MAJOR} or later ({first or 'no version'})"
    return loader_problem(wine32_loader(), str(QEMU_WRAPPER))


@functools.lru_cache(maxsize=None)
def wine32_support():
    """How Wine's 32-bit side runs here: ("native", None); ("qemu", None), under qemu-i386
    through scripts/with-qemu-i386.sh; or (None, why it cannot run)."""
    wanted = os.environ.get("SPANLET_WINE32", "")
    if wanted not in ("", "native", "qemu"):
        return None, f"SPANLET_WINE32 is {wanted!r}, not 'native' or 'qemu'"
    problems = []
    if wanted != "qemu":
        # A kernel without IA32 emulation cannot start Wine's 32-bit loader.
        native = loader_problem(wine32_loader())
        if not native:
            return "native", None
        problems.append(native)
    if wanted != "native":
        emulated = qemu_problem()
        if not emulated:
            return "qemu", None
        problems.append(f"nor under qemu-i386: {emulated}")
    return None, "; ".join(problems)


def main():
    mode, why_not = wine32_support()
    print(mode or "")
    if why_not:
        print(why_not, file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
