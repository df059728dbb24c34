"""The X side of the display: real keyboard and mouse input (XTEST, through xdotool), the
pointer's shape and the keyboard focus as the X server has them (Xlib and XFixes through
ctypes), and screenshots of the X root (ImageMagick's import).
"""

import ctypes
import ctypes.util
import re
import subprocess
from pathlib import Path

from .geometry import Image

POINTER_PARK = (1000, 700)  # on the desktop, away from where windows start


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
