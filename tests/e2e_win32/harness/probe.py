"""The probe (tools/probe): a Win32 helper that runs beside the program under test and answers
questions about windows, pixels, the notification area, processes and files, one command per
line, one JSON reply per line. Also the Win32 numbers that its answers and messages carry.
"""

import contextlib
import json
import os
import re
import select
import subprocess
import time
from pathlib import Path

from common.geometry import Image, Rect
from common.waiting import UNSCALED

from .wine import start_wine, wine_command, windows_path

WM_NULL = 0x0000
WM_CLOSE = 0x0010
WS_CAPTION = 0x00C00000
WS_THICKFRAME = 0x00040000
WS_POPUP = 0x80000000
WS_EX_TOPMOST = 0x00000008
WS_EX_TOOLWINDOW = 0x00000080
MENU_CLASS = "#32768"  # the system's popup menu windows


class ProbeError(RuntimeError):
    pass


class Window(dict):
    """One window as the probe reports it; attribute access for the usual fields."""

    def __getattr__(self, name):
        try:
            value = self[name]
        except KeyError:
            raise AttributeError(name) from None
        return Rect.from_edges(*value) if name in ("rect", "client") else value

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
    """The Win32 helper: one process, one command per line, one JSON reply per line. Its
    replies are awaited at `pace`: the session's, or unstretched for the display's own."""

    def __init__(self, exe, env, log_path, pace=UNSCALED):
        self.exe = str(exe)
        self.pace = pace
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
                self.proc.wait(self.pace.seconds(10))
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
        timeout = self.pace.seconds(timeout)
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

    def layered(self, hwnd):
        """(alpha, flags) that GetLayeredWindowAttributes reports for a layered window, or
        None for a window that is not layered (WS_EX_LAYERED off, or its attributes unset)."""
        reply = self.ask("layered", hwnd)
        return (reply["alpha"], reply["flags"]) if reply["layered"] else None

    def window_exists(self, hwnd):
        return self.ask("info", hwnd, check=False).get("ok", False)

    def foreground(self):
        window = self.ask("foreground")["window"]
        return Window(window) if window else None

    def metrics(self):
        return self.ask("metrics")

    def work_area(self):
        """The primary monitor's work area, as SPI_GETWORKAREA reports it."""
        return Rect.from_edges(*self.metrics()["work_area"])

    def monitors(self):
        """Each monitor as {'rect', 'work' (its work area), 'primary', 'device' (its display
        device's name), 'mm' (width, height: the size its device context reports)}, the
        primary first."""
        return [{"rect": Rect.from_edges(*m["rect"]), "work": Rect.from_edges(*m["work"]),
                 "primary": m["primary"], "device": m["device"], "mm": tuple(m["mm"])}
                for m in self.ask("monitors")["monitors"]]

    def cursor(self):
        """{'x', 'y', 'window' (the hwnd under it)}; the shape is session.cursor's."""
        return self.ask("cursor")

    def key_is_down(self, vk):
        """Whether the desktop's input state has the virtual key down."""
        return self.ask("key", vk)["down"]

    def open_menu(self):
        """The rectangle of the open popup menu (window class #32768), or None."""
        reply = self.ask("menu")
        return Rect.from_edges(*reply["rect"]) if reply["open"] else None

    # Pixels --------------------------------------------------------------------------------
    def pixels(self, x, y, width=1, height=1):
        reply = self.ask("pixels", x, y, width, height)
        return Image(x, y, width, height, bytes.fromhex(reply["rgb"]))

    def pixels_of(self, rect):
        return self.pixels(rect.left, rect.top, rect.width, rect.height)

    def pixel(self, x, y):
        return self.pixels(x, y).pixel(x, y)

    def fill(self, rect, colour):
        """Paints `rect` of the screen in `colour` (r, g, b) over every window, as a program
        that draws on the screen may, until repaint(rect)."""
        self.ask("fill", rect.left, rect.top, rect.width, rect.height,
                 "0x%02x%02x%02x" % colour)

    def repaint(self, rect):
        """Has the windows under `rect` of the screen paint it again."""
        self.ask("repaint", rect.left, rect.top, rect.width, rect.height)

    def menu_text(self, text, foreground=None, background=None):
        """`text` drawn as a popup menu draws it (its font; its colours unless given as
        (r, g, b)), with a margin of the background around it, as an Image at (0, 0)."""
        return self.text(text, foreground, background)

    def text(self, text, foreground=None, background=None, font=None):
        """`text` drawn in `font` ((face, height), the height as CreateFont takes it: negative
        for the characters' own), or as a popup menu draws it, in the colours given as
        (r, g, b) (else the menu's), with a margin of the background around it, as an Image at
        (0, 0)."""
        named = {name: "0x%02x%02x%02x" % rgb
                 for name, rgb in (("fg", foreground), ("bg", background)) if rgb}
        if font:
            named.update(face=font[0], height=font[1])
        reply = self.ask("text", text, **named)
        return Image(0, 0, reply["width"], reply["height"], bytes.fromhex(reply["rgb"]))

    # Messages ------------------------------------------------------------------------------
    def post(self, hwnd, message, wparam=0, lparam=0):
        self.ask("post", hwnd, message, wparam, lparam)

    def send(self, hwnd, message, wparam=0, lparam=0, timeout_ms=5000):
        """SendMessage with a timeout; returns the result, or None when it timed out."""
        reply = self.ask("send", hwnd, message, wparam, lparam, timeout=timeout_ms / 1000 + 30,
                         check=False, wait=timeout_ms)
        return None if reply.get("timed_out") else reply["result"]

    def window_text(self, hwnd):
        """The text a window gives when asked (WM_GETTEXT): an edit box's contents."""
        return self.ask("window_text", hwnd)["text"]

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
    def locked(self, path, share=""):
        """Holds path open for reading and writing while the with-block runs, sharing nothing,
        or what share names: "r" reading, "w" writing, "d" deleting (and renaming)."""
        target = windows_path(path)
        self.ask("lock", target, share=share or None)
        try:
            yield
        finally:
            self.ask("unlock", target)
