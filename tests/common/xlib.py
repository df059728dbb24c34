"""Xlib (and XFixes and RandR) through ctypes: the calls that the tests and benchmarks make,
with their prototypes declared once, the structures they fill, and a connection to a display
that walks its window tree and reads windows' attributes, properties, pixels, the keyboard
focus and the pointer's shape, asks the window manager to close a window, and sets properties
of RandR outputs (a monitor's EDID)."""

import ctypes
import ctypes.util
import functools

DisplayP = ctypes.c_void_p
Window = ctypes.c_ulong
Atom = ctypes.c_ulong

IS_VIEWABLE = 2        # XWindowAttributes.map_state
REVERT_TO_PARENT = 2   # XSetInputFocus
Z_PIXMAP = 2           # XGetImage
ALL_PLANES = 0xFFFFFFFF
XA_CARDINAL = 6
XA_INTEGER = 19
PROP_MODE_REPLACE = 0
CLIENT_MESSAGE = 33    # XEvent.type
# XSendEvent's event mask for a request to the window manager (EWMH "Root Window Messages").
SUBSTRUCTURE_NOTIFY_AND_REDIRECT = (1 << 19) | (1 << 20)


_C_TYPES = {"int": ctypes.c_int, "uint": ctypes.c_uint, "short": ctypes.c_short,
            "ushort": ctypes.c_ushort, "long": ctypes.c_long, "ulong": ctypes.c_ulong,
            "void*": ctypes.c_void_p, "char*": ctypes.c_char_p,
            "ulong*": ctypes.POINTER(ctypes.c_ulong)}


def _structure(name, fields):
    """A ctypes structure from its C fields, written as in Xlib's headers: "int x; int y"."""
    declared = [field.split() for field in fields.split(";") if field.strip()]
    return type(name, (ctypes.Structure,),
                {"_fields_": [(field, _C_TYPES[kind]) for kind, field in declared]})


XWindowAttributes = _structure("XWindowAttributes", """
    int x; int y; int width; int height; int border_width; int depth; void* visual;
    ulong root; int class_; int bit_gravity; int win_gravity; int backing_store;
    ulong backing_planes; ulong backing_pixel; int save_under; ulong colormap;
    int map_installed; int map_state; long all_event_masks; long your_event_mask;
    long do_not_propagate_mask; int override_redirect; void* screen""")

XImage = _structure("XImage", """
    int width; int height; int xoffset; int format; void* data; int byte_order;
    int bitmap_unit; int bitmap_bit_order; int bitmap_pad; int depth; int bytes_per_line;
    int bits_per_pixel; ulong red_mask; ulong green_mask; ulong blue_mask; void* obdata;
    void* destroy_image""")

XFixesCursorImage = _structure("XFixesCursorImage", """
    short x; short y; ushort width; ushort height; ushort xhot; ushort yhot;
    ulong cursor_serial; ulong* pixels; ulong atom; char* name""")

# Only the leading fields that the tests read; Xrandr allocates and frees the whole.
XRRScreenResources = _structure("XRRScreenResources", """
    ulong timestamp; ulong configTimestamp; int ncrtc; void* crtcs; int noutput;
    ulong* outputs""")
XRROutputInfo = _structure("XRROutputInfo", "ulong timestamp; ulong crtc; char* name")


XClientMessageEvent = _structure("XClientMessageEvent", """
    int type; ulong serial; int send_event; void* display; ulong window; ulong message_type;
    int format; long l0; long l1; long l2; long l3; long l4""")


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window can go between finding it and asking about it; Xlib's own handler would exit.
_ignore_errors = _ERROR_HANDLER(lambda display, event: 0)
_DESTROY_IMAGE = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))

_WindowP = ctypes.POINTER(Window)
# name: (result type, argument types)
_X11_CALLS = {
    "XOpenDisplay": (DisplayP, [ctypes.c_char_p]),
    "XCloseDisplay": (ctypes.c_int, [DisplayP]),
    "XFree": (ctypes.c_int, [ctypes.c_void_p]),
    "XSync": (ctypes.c_int, [DisplayP, ctypes.c_int]),
    "XSetErrorHandler": (ctypes.c_void_p, [_ERROR_HANDLER]),
    "XDefaultRootWindow": (Window, [DisplayP]),
    "XInternAtom": (Atom, [DisplayP, ctypes.c_char_p, ctypes.c_int]),
    "XQueryTree": (ctypes.c_int, [DisplayP, Window, _WindowP, _WindowP,
                                  ctypes.POINTER(_WindowP), ctypes.POINTER(ctypes.c_uint)]),
    "XGetWindowAttributes": (ctypes.c_int, [DisplayP, Window,
                                            ctypes.POINTER(XWindowAttributes)]),
    "XFetchName": (ctypes.c_int, [DisplayP, Window, ctypes.POINTER(ctypes.c_void_p)]),
    "XGetWindowProperty": (ctypes.c_int, [DisplayP, Window, Atom, ctypes.c_long, ctypes.c_long,
                                          ctypes.c_int, Atom, ctypes.POINTER(Atom),
                                          ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_ulong),
                                          ctypes.POINTER(ctypes.c_ulong),
                                          ctypes.POINTER(ctypes.c_void_p)]),
    "XGetInputFocus": (ctypes.c_int, [DisplayP, _WindowP, ctypes.POINTER(ctypes.c_int)]),
    "XSetInputFocus": (ctypes.c_int, [DisplayP, Window, ctypes.c_int, ctypes.c_ulong]),
    "XSendEvent": (ctypes.c_int, [DisplayP, Window, ctypes.c_int, ctypes.c_long,
                                  ctypes.POINTER(XEvent)]),
    "XGetImage": (ctypes.POINTER(XImage), [DisplayP, Window, ctypes.c_int, ctypes.c_int,
                                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                           ctypes.c_int]),
}
_XFIXES_CALLS = {
    "XFixesGetCursorImage": (ctypes.POINTER(XFixesCursorImage), [DisplayP]),
}
_XRANDR_CALLS = {
    "XRRGetScreenResources": (ctypes.POINTER(XRRScreenResources), [DisplayP, Window]),
    "XRRFreeScreenResources": (None, [ctypes.POINTER(XRRScreenResources)]),
    "XRRGetOutputInfo": (ctypes.POINTER(XRROutputInfo), [DisplayP,
                                                         ctypes.POINTER(XRRScreenResources),
                                                         ctypes.c_ulong]),
    "XRRFreeOutputInfo": (None, [ctypes.POINTER(XRROutputInfo)]),
    "XRRChangeOutputProperty": (None, [DisplayP, ctypes.c_ulong, Atom, Atom, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_char_p, ctypes.c_int]),
}


def _load(name, soname, calls):
    library = ctypes.CDLL(ctypes.util.find_library(name) or soname)
    for call, (restype, argtypes) in calls.items():
        function = getattr(library, call)
        function.restype, function.argtypes = restype, argtypes
    return library


@functools.cache
def x11():
    """libX11, its calls declared; X errors about windows that went away are ignored."""
    library = _load("X11", "libX11.so.6", _X11_CALLS)
    library.XSetErrorHandler(_ignore_errors)
    return library


@functools.cache
def xfixes():
    return _load("Xfixes", "libXfixes.so.3", _XFIXES_CALLS)


@functools.cache
def xrandr():
    return _load("Xrandr", "libXrandr.so.2", _XRANDR_CALLS)


class Connection:
    """One connection to an X display (":N")."""

    def __init__(self, display):
        self.x11 = x11()
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open X display {display}")
        self.root = self.x11.XDefaultRootWindow(self.display)
        self._atoms = {}

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None

    # The window tree ---------------------------------------------------------------------
    def children(self, window):
        """A window's children, bottom of the stack first; [] for a window that is gone."""
        root, parent = Window(), Window()
        children, count = _WindowP(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.display, window, ctypes.byref(root),
                                   ctypes.byref(parent), ctypes.byref(children),
                                   ctypes.byref(count)):
            return []
        try:
            return [children[i] for i in range(count.value)]
        finally:
            if children:
                self.x11.XFree(children)

    def descendants(self, window=None):
        """Every window below `window` (the root), at any depth."""
        stack = self.children(self.root if window is None else window)
        while stack:
            window = stack.pop()
            stack.extend(self.children(window))
            yield window

    # About one window ---------------------------------------------------------------------
    def name(self, window):
        """WM_NAME as bytes, b"" when it has none."""
        name = ctypes.c_void_p()
        if not self.x11.XFetchName(self.display, window, ctypes.byref(name)) or not name:
            return b""
        try:
            return ctypes.string_at(name)
        finally:
            self.x11.XFree(name)

    def attributes(self, window):
        """Its XWindowAttributes, or None for a window that is gone."""
        attributes = XWindowAttributes()
        if not self.x11.XGetWindowAttributes(self.display, window, ctypes.byref(attributes)):
            return None
        return attributes

    def cardinal(self, window, atom_name):
        """The first value of a CARDINAL property (_NET_WM_PID, ...), or None."""
        atom = self.atom(atom_name)
        kind, size = Atom(), ctypes.c_int()
        items, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if self.x11.XGetWindowProperty(self.display, window, atom, 0, 1, 0, XA_CARDINAL,
                                       ctypes.byref(kind), ctypes.byref(size),
                                       ctypes.byref(items), ctypes.byref(after),
                                       ctypes.byref(data)) != 0 or not data.value:
            return None
        try:
            return ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if items.value else None
        finally:
            self.x11.XFree(data)

    def atom(self, name):
        atom = self._atoms.get(name)
        if atom is None:
            atom = self._atoms[name] = self.x11.XInternAtom(self.display, name.encode(), 0)
        return atom

    def pixels(self, window, width, height):
        """The window's pixels from its top-left corner as the server holds them (ZPixmap,
        4 bytes a pixel at depth 24), or None."""
        image = self.x11.XGetImage(self.display, window, 0, 0, width, height, ALL_PLANES,
                                   Z_PIXMAP)
        if not image:
            return None
        contents = image.contents
        data = ctypes.string_at(contents.data, contents.bytes_per_line * contents.height)
        _DESTROY_IMAGE(contents.destroy_image)(image)
        return data

    def request_close(self, window):
        """Asks the window manager to close the window, as a taskbar's or a pager's close
        does (_NET_CLOSE_WINDOW), whatever holds the keyboard."""
        event = XEvent()
        message = event.xclient
        message.type, message.send_event, message.window = CLIENT_MESSAGE, 1, window
        message.message_type, message.format = self.atom("_NET_CLOSE_WINDOW"), 32
        message.l1 = 2  # a pager's request
        self.x11.XSendEvent(self.display, self.root, 0, SUBSTRUCTURE_NOTIFY_AND_REDIRECT,
                            ctypes.byref(event))
        self.x11.XSync(self.display, 0)

    # The keyboard focus and the pointer ---------------------------------------------------
    def input_focus(self):
        focus, revert = Window(), ctypes.c_int()
        self.x11.XGetInputFocus(self.display, ctypes.byref(focus), ctypes.byref(revert))
        return focus.value

    def set_input_focus(self, window):
        self.x11.XSetInputFocus(self.display, window, REVERT_TO_PARENT, 0)
        self.x11.XSync(self.display, 0)

    def cursor_name(self):
        """The X name of the pointer's current shape ('left_ptr', ...), or '' (XFixes)."""
        image = xfixes().XFixesGetCursorImage(self.display)
        if not image:
            return ""
        try:
            return (image.contents.name or b"").decode()
        finally:
            self.x11.XFree(image)

    # RandR outputs ------------------------------------------------------------------------
    def set_output_bytes(self, output_name, property_name, data):
        """Sets an 8-bit INTEGER property of the RandR output named `output_name` ("DUMMY0"),
        making it where the output has none: how a monitor's EDID reaches the server."""
        randr = xrandr()
        resources = randr.XRRGetScreenResources(self.display, self.root)
        if not resources:
            raise RuntimeError("the X server has no RandR screen resources")
        try:
            for i in range(resources.contents.noutput):
                output = resources.contents.outputs[i]
                info = randr.XRRGetOutputInfo(self.display, resources, output)
                try:
                    found = info and info.contents.name == output_name.encode()
                finally:
                    if info:
                        randr.XRRFreeOutputInfo(info)
                if found:
                    randr.XRRChangeOutputProperty(self.display, output,
                                                  self.atom(property_name), XA_INTEGER, 8,
                                                  PROP_MODE_REPLACE, bytes(data), len(data))
                    self.x11.XSync(self.display, 0)
                    return
        finally:
            randr.XRRFreeScreenResources(resources)
        raise RuntimeError(f"no RandR output named {output_name}")
