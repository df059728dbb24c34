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
import ctypes
import ctypes.util
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                   ctypes.c_long, ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                   ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_void_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("destroy_image", ctypes.c_void_p)]


x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                     ctypes.POINTER(XWindowAttributes)]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
DESTROY = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))
# A window that goes away between finding it and reading it is no error of ours.
IGNORE_ERRORS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
IS_VIEWABLE, Z_PIXMAP, ALL_PLANES = 2, 2, 0xFFFFFFFF


class Screen:
    """Finds a process's mapped top-level window and reads its pixels, through Xlib."""

    def __init__(self, display):
        self.dpy = x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display}")
        x11.XSetErrorHandler(IGNORE_ERRORS)
        self.root = x11.XDefaultRootWindow(self.dpy)
        self.pid_atom = x11.XInternAtom(self.dpy, b"_NET_WM_PID", 0)

    def _children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not x11.XQueryTree(self.dpy, window, root, parent, children, count):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            x11.XFree(children)
        return found

    def _pid(self, window):
        kind, fmt = ctypes.c_ulong(), ctypes.c_int()
        items, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if x11.XGetWindowProperty(self.dpy, window, self.pid_atom, 0, 1, 0, 6, kind, fmt, items,
                                  after, data) != 0 or not data.value:
            return None
        pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if items.value else None
        x11.XFree(data)
        return pid

    def window_of(self, pid):
        """The largest viewable window (the window manager's frame's client) of pid."""
        best = None
        stack = self._children(self.root)
        while stack:
            window = stack.pop()
            stack.extend(self._children(window))
            if self._pid(window) != pid:
                continue
            a = XWindowAttributes()
            if not x11.XGetWindowAttributes(self.dpy, window, ctypes.byref(a)):
                continue
            if a.map_state == IS_VIEWABLE and a.width > 1 and a.height > 1:
                if best is None or a.width * a.height > best[1]:
                    best = (window, a.width * a.height, a.width, a.height)
        return best and (best[0], best[2], best[3])

    def pixels(self, window, width, height):
        image = x11.XGetImage(self.dpy, window, 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
        if not image:
            return None
        i = image.contents
        data = ctypes.string_at(i.data, i.bytes_per_line * i.height)
        DESTROY(i.destroy_image)(image)
        return data


def painted(screen, proc, timeout=30.0):
    """Seconds from proc's start to its window being painted and settled."""
    started = time.monotonic()
    deadline = started + timeout
    first, last = None, None
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            raise RuntimeError(f"{proc.args[0]} ended (exit code {proc.returncode})")
        found = screen.window_of(proc.pid)
        if found:
            now = time.monotonic()
            grab = screen.pixels(*found)
            blank = grab is None or len(set(grab[i:i + 4] for i in range(0, len(grab), 4))) < 2
            if not blank and grab == last:
                return first - started
            if not blank and grab != last:
                first, last = now, grab
        time.sleep(0.01)
    raise RuntimeError(f"{proc.args[0]} showed no painted window within {timeout:g} s")


def rss_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def switches(pid):
    total = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            for line in (task / "status").read_text().splitlines():
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split()[1])
        except OSError:
            pass
    return total


def ensure(packages):
    missing = [p for p, program in packages if not shutil.which(program)]
    if missing:
        print(f"linux-bench: installing {' '.join(missing)}", flush=True)
        subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", *missing],
                       check=True, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def start_display(tmp):
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=(write_fd,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    display = ":" + number.decode().strip()
    env = dict(os.environ, DISPLAY=display, HOME=str(tmp / "home"))
    env.pop("WAYLAND_DISPLAY", None)
    (tmp / "home").mkdir()
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                         capture_output=True, text=True).stdout.find("window id") < 0:
        if time.monotonic() > deadline:
            raise RuntimeError("openbox did not start")
        time.sleep(0.05)
    return display, env, [wm, xvfb]


def measure(argv, env, screen, idle, tmp, run):
    config = tmp / f"config-{Path(argv[0]).name}-{run}"
    config.mkdir()
    env = dict(env, XDG_CONFIG_HOME=str(config), XDG_DATA_HOME=str(config / "data"),
               XDG_CACHE_HOME=str(config / "cache"))
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        seconds = painted(screen, proc)
        time.sleep(1.0)
        rss = rss_kib(proc.pid)
        before = switches(proc.pid)
        time.sleep(idle)
        wakeups = switches(proc.pid) - before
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
    screen = Screen(display)
    results = {name: [] for name, _ in programs}
    try:
        for run in range(args.runs):
            for name, argv in programs:
                results[name].append(measure(argv, env, screen, args.idle, tmp, run))
                s, rss, w = results[name][-1]
                print(f"run {run + 1:2} {name:8} {s * 1000:6.0f} ms  {rss / 1024:6.1f} MiB  "
                      f"{w:4} wake-ups in {args.idle:g} s", flush=True)
    finally:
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
