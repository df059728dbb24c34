#!/usr/bin/env python3
"""How often Wine fails to start a program here: starts a Windows program that ends at once
(tools/nothing) many times, 64-bit and 32-bit (under qemu-i386 where the kernel cannot run
32-bit code), each with address-space randomisation switched off as every Wine process of this
project starts, and with it left on, and counts the starts that failed and why. Then, for
starts that wait, it reads where the kernel put the 64-bit loader's heap: with randomisation
anywhere in the gigabyte above the loader, and a start fails when the heap covers the address
that Wine needs for the shared user data.

    scripts/wine-starts.py [--starts N] [--only x64|x86] [--state DIR]

Needs both Windows builds (scripts/build.sh windows). Brings up its own display (Xvfb, Wine
prefix and desktop, as the end-to-end tests have it) in DIR (default build/wine-starts) and
takes it down at the end. Prints one line a kind of start and the Wine messages of failures.
"""

import argparse
import collections
import statistics
import subprocess
import sys
import time
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e_win32"))
import harness  # noqa: E402


def count(env, argv, starts, random_layout, say):
    env = dict(env, SPANLET_WINE_RANDOM="1" if random_layout else "0")
    outcomes = collections.Counter()
    messages = collections.Counter()
    started = time.monotonic()
    for i in range(starts):
        done = subprocess.run(harness.wine_argv(env, argv), env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
        said = done.stderr
        if done.returncode == 0:
            outcomes["ok"] += 1
        else:
            kind = "loader gave up" if harness.WINE_START_FAILURE in said else "other"
            outcomes[kind] += 1
            lines = said.decode(errors="replace").strip().splitlines()
            messages[f"{kind} (exit {done.returncode}): {lines[-1] if lines else 'nothing said'}"] += 1
        if (i + 1) % 500 == 0:
            say(f"  ... {i + 1} starts, {i + 1 - outcomes['ok']} failed")
    return outcomes, messages, time.monotonic() - started


SHARED_USER_DATA = 0x7FFE0000


def heap_of(pid, timeout=60):
    """The [heap] range of a Wine process once it has mapped the shared user data, or None
    when it has no heap of its own there (an emulated process shows the emulator's)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            maps = Path(f"/proc/{pid}/maps").read_text()
        except OSError:
            return None
        if f"{SHARED_USER_DATA:x}-" in maps:
            for line in maps.splitlines():
                if line.endswith("[heap]"):
                    start, end = line.split()[0].split("-")
                    return int(start, 16), int(end, 16)
            return None
        time.sleep(0.01)
    return None


def heap_places(env, argv, starts, random_layout):
    """Where the kernel put the loader's heap, for starts that wait until looked at."""
    env = dict(env, SPANLET_WINE_RANDOM="1" if random_layout else "0")
    places = []
    for _ in range(starts):
        proc = subprocess.Popen(harness.wine_argv(env, [*argv, "wait"]), env=env,
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            place = heap_of(proc.pid)  # the wrappers exec, so this is the loader's process
            if place:
                places.append(place)
        finally:
            proc.stdin.close()
            proc.wait(60)
    return places


def say_heap_places(say, machine, layout, places):
    if not places:
        return
    starts = sorted(p[0] for p in places)
    sizes = [p[1] - p[0] for p in places]
    covered = sum(1 for a, b in places if a <= SHARED_USER_DATA < b)
    say(f"{machine}, {layout} layout: the loader's heap began at 0x{starts[0]:x} to "
        f"0x{starts[-1]:x} ({len(set(starts))} places in {len(places)} starts), "
        f"{statistics.median(sizes) // 1024} KiB by the time the shared user data was mapped; "
        f"{covered} covered 0x{SHARED_USER_DATA:x}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--starts", type=int, default=3000, help="starts of each kind")
    parser.add_argument("--heap-starts", type=int, default=200,
                        help="starts that wait while the loader's heap is looked at")
    parser.add_argument("--only", choices=("x64", "x86"), help="one of the two builds")
    parser.add_argument("--state", default=str(ROOT / "build" / "wine-starts"))
    args = parser.parse_args()
    say = lambda text: print(text, flush=True)  # noqa: E731
    display = harness.Display(args.state)
    info = display.up()
    env = harness.Display.wine_env(info)
    results = []
    try:
        for machine, build in (("x64", "win64"), ("x86", "win32")):
            if args.only and args.only != machine:
                continue
            exe = ROOT / "build" / build / "tools" / "nothing" / "nothing.exe"
            try:
                argv = harness.wine_command(exe, env)  # loader and program, as tests start them
            except unittest.SkipTest as e:
                say(f"{machine}: skipped ({e})")
                continue
            for random_layout in (True, False):
                layout = "randomised" if random_layout else "fixed"
                say(f"{machine}, {layout} layout: {args.starts} starts of {exe.name}")
                outcomes, messages, seconds = count(env, argv, args.starts, random_layout, say)
                failed = args.starts - outcomes["ok"]
                results.append((machine, layout, failed, outcomes, seconds))
                for text, n in messages.most_common():
                    say(f"    {n} x {text}")
                say_heap_places(say, machine, layout,
                                heap_places(env, argv, args.heap_starts, random_layout))
    finally:
        display.down()
    say("\nbuild  layout      starts  failed  loader gave up  other  s/start")
    for machine, layout, failed, outcomes, seconds in results:
        say(f"{machine:6} {layout:11} {args.starts:6}  {failed:6}  {outcomes['loader gave up']:14}"
            f"  {outcomes['other']:5}  {seconds / max(args.starts, 1):7.3f}")
    return 1 if any(layout == "fixed" and failed for _, layout, failed, _, _ in results) else 0


if __name__ == "__main__":
    sys.exit(main())
