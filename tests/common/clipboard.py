"""The X clipboard as another program pastes it: the text that the owner of the CLIPBOARD
selection hands over as UTF8_STRING, asked for through Xlib (ctypes) on a connection of its
own. Wine hands the Windows clipboard to X this way, and Qt its own."""

import ctypes
import ctypes.util
import select
import time

_CURRENT_TIME = 0
_SELECTION_NOTIFY = 31
_ANY_PROPERTY_TYPE = 0
_NONE = 0

_Display = ctypes.c_void_p
_Window = ctypes.c_ulong
_Atom = ctypes.c_ulong


class _SelectionEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", _Window), ("selection", _Atom),
                ("target", _Atom), ("property", _Atom), ("time", ctypes.c_ulong)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("selection", _SelectionEvent),
                ("pad", ctypes.c_long * 24)]


def _library():
    # An instance of our own: the prototypes set here touch no other module's.
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    calls = {
        "XOpenDisplay": (_Display, [ctypes.c_char_p]),
        "XCloseDisplay": (ctypes.c_int, [_Display]),
        "XDefaultRootWindow": (_Window, [_Display]),
        "XInternAtom": (_Atom, [_Display, ctypes.c_char_p, ctypes.c_int]),
        "XCreateSimpleWindow": (_Window, [_Display, _Window, ctypes.c_int, ctypes.c_int,
                                          ctypes.c_uint, ctypes.c_uint, ctypes.c_uint,
                                          ctypes.c_ulong, ctypes.c_ulong]),
        "XDestroyWindow": (ctypes.c_int, [_Display, _Window]),
        "XConvertSelection": (ctypes.c_int, [_Display, _Atom, _Atom, _Atom, _Window,
                                             ctypes.c_ulong]),
        "XFlush": (ctypes.c_int, [_Display]),
        "XPending": (ctypes.c_int, [_Display]),
        "XNextEvent": (ctypes.c_int, [_Display, ctypes.POINTER(_Event)]),
        "XConnectionNumber": (ctypes.c_int, [_Display]),
        "XGetWindowProperty": (ctypes.c_int, [_Display, _Window, _Atom, ctypes.c_long,
                                              ctypes.c_long, ctypes.c_int, _Atom,
                                              ctypes.POINTER(_Atom), ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(ctypes.c_ulong),
                                              ctypes.POINTER(ctypes.c_ulong),
                                              ctypes.POINTER(ctypes.c_void_p)]),
        "XFree": (ctypes.c_int, [ctypes.c_void_p]),
    }
    for name, (result, arguments) in calls.items():
        function = getattr(lib, name)
        function.restype, function.argtypes = result, arguments
    return lib


def clipboard_text(display, timeout=5.0):
    """The clipboard's text (str) on the X display ":N", or None when nobody owns the
    clipboard, its owner has no text, or it does not answer within `timeout` seconds."""
    x = _library()
    dpy = x.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError(f"cannot open X display {display}")
    try:
        window = x.XCreateSimpleWindow(dpy, x.XDefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0)
        try:
            return _convert(x, dpy, window, timeout)
        finally:
            x.XDestroyWindow(dpy, window)
    finally:
        x.XCloseDisplay(dpy)


def _convert(x, dpy, window, timeout):
    atom = lambda name: x.XInternAtom(dpy, name.encode(), 0)  # noqa: E731
    target = atom("UTF8_STRING")
    landing = atom("SPANLET_CLIPBOARD")
    x.XConvertSelection(dpy, atom("CLIPBOARD"), target, landing, window, _CURRENT_TIME)
    x.XFlush(dpy)
    deadline = time.monotonic() + timeout
    event = _Event()
    while True:
        while x.XPending(dpy):
            x.XNextEvent(dpy, ctypes.byref(event))
            if event.type == _SELECTION_NOTIFY and event.selection.requestor == window:
                if event.selection.property == _NONE:
                    return None
                return _read_property(x, dpy, window, landing)
        left = deadline - time.monotonic()
        if left <= 0:
            return None
        select.select([x.XConnectionNumber(dpy)], [], [], left)


def _read_property(x, dpy, window, prop):
    kind, size = _Atom(), ctypes.c_int()
    items, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    if x.XGetWindowProperty(dpy, window, prop, 0, 1 << 20, 1, _ANY_PROPERTY_TYPE,
                            ctypes.byref(kind), ctypes.byref(size), ctypes.byref(items),
                            ctypes.byref(after), ctypes.byref(data)) != 0:
        return None
    if not data.value:
        return None
    try:
        if size.value != 8:
            return None
        return ctypes.string_at(data, items.value).decode("utf-8", errors="replace")
    finally:
        x.XFree(data)
