"""Shows the measure tool's pattern (common.measure_tool: its field and boxes, at their places on
the screen) in an X window that no window manager places: an override-redirect window at the
field's place, whose background the X server paints from a pixmap, so that it needs no
drawing of ours. On a Wayland desktop it is an X window like the ruler's, through XWayland.
Prints "ready" once mapped, and stays until ended.

  DISPLAY=:1 python3 pattern_window.py
"""

import ctypes
import ctypes.util
import signal
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from common import measure_tool as M  # noqa: E402

ulong = ctypes.c_ulong


class SetWindowAttributes(ctypes.Structure):
    _fields_ = [("background_pixmap", ulong), ("background_pixel", ulong),
                ("border_pixmap", ulong), ("border_pixel", ulong), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ulong), ("backing_pixel", ulong),
                ("save_under", ctypes.c_int), ("event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("colormap", ulong), ("cursor", ulong)]


CW_BACK_PIXMAP, CW_OVERRIDE_REDIRECT = 1 << 0, 1 << 9
CALLS = {
    "XOpenDisplay": (ctypes.c_void_p, [ctypes.c_char_p]),
    "XDefaultRootWindow": (ulong, [ctypes.c_void_p]),
    "XDefaultScreen": (ctypes.c_int, [ctypes.c_void_p]),
    "XDefaultDepth": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_int]),
    "XCreatePixmap": (ulong, [ctypes.c_void_p, ulong, ctypes.c_uint, ctypes.c_uint,
                              ctypes.c_uint]),
    "XCreateGC": (ctypes.c_void_p, [ctypes.c_void_p, ulong, ulong, ctypes.c_void_p]),
    "XSetForeground": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_void_p, ulong]),
    "XFillRectangle": (ctypes.c_int, [ctypes.c_void_p, ulong, ctypes.c_void_p, ctypes.c_int,
                                      ctypes.c_int, ctypes.c_uint, ctypes.c_uint]),
    "XCreateWindow": (ulong, [ctypes.c_void_p, ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_void_p, ulong, ctypes.POINTER(SetWindowAttributes)]),
    "XStoreName": (ctypes.c_int, [ctypes.c_void_p, ulong, ctypes.c_char_p]),
    "XMapRaised": (ctypes.c_int, [ctypes.c_void_p, ulong]),
    "XSync": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_int]),
}


def main():
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    for name, (restype, argtypes) in CALLS.items():
        getattr(x, name).restype, getattr(x, name).argtypes = restype, argtypes
    d = x.XOpenDisplay(None)
    if not d:
        sys.exit("cannot open the X display")
    root, field = x.XDefaultRootWindow(d), M.FIELD
    depth = x.XDefaultDepth(d, x.XDefaultScreen(d))
    pixmap = x.XCreatePixmap(d, root, field.width, field.height, depth)
    gc = x.XCreateGC(d, pixmap, 0, None)
    for rect, (r, g, b) in M.PATTERN:  # true colour of 24 bits: 0xRRGGBB
        x.XSetForeground(d, gc, r << 16 | g << 8 | b)
        x.XFillRectangle(d, pixmap, gc, rect.left - field.left, rect.top - field.top,
                         rect.width, rect.height)
    attributes = SetWindowAttributes(background_pixmap=pixmap, override_redirect=1)
    window = x.XCreateWindow(d, root, field.left, field.top, field.width, field.height, 0,
                             depth, 1, None, CW_BACK_PIXMAP | CW_OVERRIDE_REDIRECT,
                             ctypes.byref(attributes))
    x.XStoreName(d, window, b"Spanlet test pattern")
    x.XMapRaised(d, window)
    x.XSync(d, 0)
    print("ready", flush=True)
    while True:
        signal.pause()  # until ended


if __name__ == "__main__":
    main()
