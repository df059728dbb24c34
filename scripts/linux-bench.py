#!/usr/bin/env python3
"""The native Linux ruler beside KDE's KRuler, in one run on the same Xvfb and openbox: time
from launch to the painted window, resident memory once it is up, and wake-ups while idle.

    scripts/linux-bench.py [--runs N] [--idle SECONDS] [--spanlet PATH]

Installs Debian's kruler (and Xvfb, openbox) when missing; needs the Linux build
(scripts/build.sh). Each program runs N times (default 11), one after the other, alternating,
each with a new empty configuration folder: the first start of each, as a new user sees it.
"Painted" is the moment its window is mapped and its pixels have stopped changing (two grabs
of the whole window 10 ms apart alike, the first grab after the map counted as the time).
Resident memory is VmRSS one second after that. Wake-ups are the context switches of all the
process's threads over the idle time (default 10 s) with nothing happening on the screen.
Prints the medians and each run.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests"))
from common.geometry import SCREEN  # noqa: E402
from common.process import context_switches, resident_kib  # noqa: E402
from common.xlib import IS_VIEWABLE, Connection  # noqa: E402
from common.xserver import start_window_manager, start_x_server  # noqa: E402


def window_of(x, pid):
    """The largest viewable window of pid (the client inside the window manager's frame), as
    (window, width, height), or None."""
    best = None
    for window in x.descendants():
        if x.cardinal(window, "_NET_WM_PID") != pid:
            continue
        a = x.attributes(window)
        if a and a.map_state == IS_VIEWABLE and a.width > 1 and a.height > 1:
            if best is None or a.width * a.height > best[1] * best[2]:
                best = (window, a.width, a.height)
    return best


def painted(x, proc, timeout=30.0):
    """Seconds from proc's start to its window being painted and settled."""
    started = time.monotonic()
    deadline = started + timeout
    first, last = None, None
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            raise RuntimeError(f"{proc.args[0]} ended (exit code {proc.returncode})")
        found = window_of(x, proc.pid)
        if found:
            now = time.monotonic()
            grab = x.pixels(*found)
            blank = grab is None or len(set(grab[i:i + 4] for i in range(0, len(grab), 4))) < 2
            if not blank and grab == last:
                return first - started
            if not blank and grab != last:
                first, last = now, grab
        time.sleep(0.01)
    raise RuntimeError(f"{proc.args[0]} showed no painted window within {timeout:g} s")


def ensure(packages):
    missing = [p for p, program in packages if not shutil.which(program)]
    if missing:
        print(f"linux-bench: installing {' '.join(missing)}", flush=True)
        subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", *missing],
                       check=True, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def start_display(tmp):
    xvfb, display = start_x_server(
        ["Xvfb", "-screen", "0", f"{SCREEN.width}x{SCREEN.height}x24", "-nolisten", "tcp"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display, HOME=str(tmp / "home"))
    env.pop("WAYLAND_DISPLAY", None)
    (tmp / "home").mkdir()
    try:
        wm = start_window_manager(["openbox", "--sm-disable"], env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except BaseException:
        xvfb.kill()
        xvfb.wait()
        raise
    return display, env, [wm, xvfb]


def measure(argv, env, x, idle, tmp, run):
    config = tmp / f"config-{Path(argv[0]).name}-{run}"
    config.mkdir()
    env = dict(env, XDG_CONFIG_HOME=str(config), XDG_DATA_HOME=str(config / "data"),
               XDG_CACHE_HOME=str(config / "cache"))
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        seconds = painted(x, proc)
        time.sleep(1.0)
        rss = resident_kib(proc.pid)
        before = context_switches(proc.pid)
        time.sleep(idle)
        wakeups = context_switches(proc.pid) - before
        return seconds, rss, wakeups
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--idle", type=float, default=10.0)
    parser.add_argument("--spanlet", default=str(ROOT / "build" / "native" / "linux" / "spanlet"))
    args = parser.parse_args()
    ensure([("kruler", "kruler"), ("xvfb", "Xvfb"), ("openbox", "openbox"),
            ("x11-utils", "xprop")])
    if not Path(args.spanlet).exists():
        sys.exit(f"linux-bench: {args.spanlet} not built; run scripts/build.sh")
    programs = [("spanlet", [args.spanlet, "-platform", "xcb"]),
                ("kruler", [shutil.which("kruler"), "-platform", "xcb"])]
    tmp = Path(tempfile.mkdtemp(prefix="linux-bench-"))
    display, env, helpers = start_display(tmp)
    x = Connection(display)
    results = {name: [] for name, _ in programs}
    try:
        for run in range(args.runs):
            for name, argv in programs:
                results[name].append(measure(argv, env, x, args.idle, tmp, run))
                s, rss, w = results[name][-1]
                print(f"run {run + 1:2} {name:8} {s * 1000:6.0f} ms  {rss / 1024:6.1f} MiB  "
                      f"{w:4} wake-ups in {args.idle:g} s", flush=True)
    finally:
        x.close()
        for helper in helpers:
            helper.terminate()
            helper.wait()
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"\nmedians over {args.runs} runs on Xvfb with openbox:")
    print("program   launch to painted   resident   wake-ups idle")
    for name, rows in results.items():
        print(f"{name:8}  {statistics.median(r[0] for r in rows) * 1000:13.0f} ms"
              f"  {statistics.median(r[1] for r in rows) / 1024:6.1f} MiB"
              f"  {statistics.median(r[2] for r in rows):7g} in {args.idle:g} s")


if __name__ == "__main__":
    main()
