"""The X side of the display: real keyboard and mouse input (XTEST, through xdotool), and the
pointer's shape and the keyboard focus as the X server has them (Xlib and XFixes)."""

from common.geometry import Rect
from common.xinput import XInput
from common.xlib import IS_VIEWABLE, Connection

POINTER_PARK = (1000, 700)  # on the desktop, away from where windows start


# ---- input -------------------------------------------------------------------------------------

class Input(XInput):
    """Real keyboard and mouse input through the X server (XTEST), via xdotool.

    before_keys, when given, is called before each key is sent (see Session._keep_x_focus)."""

    MODIFIERS = ("shift", "ctrl", "alt", "super", "Shift_L", "Shift_R", "Control_L",
                 "Control_R", "Alt_L", "Alt_R")

    def hold(self, key, seconds):
        """Holds a key long enough for the X server's auto-repeat to fire."""
        self._before_keys()
        self.xdotool("keydown", key, "sleep", seconds, "keyup", key)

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
        self.xdotool(*args)

    def release_all(self):
        """Lets go of every modifier and button, so that nothing leaks into the next test."""
        args = []
        for key in self.MODIFIERS:
            args += ["keyup", key]
        for button in (1, 2, 3):
            args += ["mouseup", button]
        self.xdotool(*args, check=False)


# ---- the X pointer's shape ---------------------------------------------------------------------

class XCursor:
    """The pointer's shape as the X server shows it.

    Win32 cannot tell another process's cursor apart (its handle does not open elsewhere), but
    Wine shows the system cursors as the X cursor font's named shapes, which XFixes reports.
    """

    # X cursor font names that Wine 8 was seen to use for these system cursors.
    SHAPES = {"left_ptr": "arrow", "h_double_arrow": "sizewe", "v_double_arrow": "sizens"}

    def __init__(self, display):
        self._x = Connection(display)

    def name(self):
        """The X name of the current cursor ('left_ptr', 'h_double_arrow', ...), or ''."""
        return self._x.cursor_name()

    def shape(self):
        """'arrow', 'sizewe' or 'sizens'; any other shape by its X name."""
        name = self.name()
        return self.SHAPES.get(name, name)

    def close(self):
        self._x.close()


# ---- the X keyboard focus ----------------------------------------------------------------------

class XFocus:
    """The X keyboard focus among the windows of the Wine desktop.

    Wine asks X for the focus with a timestamp that it works out from the X events it has
    seen. A program that sees them late (a 32-bit one under qemu-i386 always, a native one
    now and then on a busy machine) gets a timestamp that falls behind, and X ignores the
    request when the focus has moved since: when the program's focused window closes, the
    focus falls back to the Wine desktop's own X window and stays there. X then gives a key to
    the window under the pointer when that window lies inside the desktop's, and to the
    desktop's own window, which passes it to no Windows program, when the pointer is
    elsewhere: keys reach the program only while the pointer is over it, although the Win32
    foreground window is right. Likewise when the program hides its focused window and shows
    another in its place: the focus moves meanwhile to another window of the Wine desktop (one
    of its own), and the program's request for its new window comes too late. keep() puts the focus where Wine
    would have put it."""

    def __init__(self, display):
        self._x = Connection(display)
        self._desktop = None

    def _desktop_window(self):
        if self._desktop is None:
            self._desktop = next((w for w in self._x.children(self._x.root)
                                  if b"Wine desktop" in self._x.name(w)), None)
        return self._desktop

    def keep(self, rect):
        """When the focus has fallen back to the desktop (or to nothing), or lies on another of
        its windows than the topmost viewable one that covers rect, gives it to that one; True
        when it did."""
        desktop = self._desktop_window()
        if desktop is None:
            return False
        focus = self._x.input_focus()
        windows = self._x.children(desktop)
        if focus not in (0, 1, self._x.root, desktop, *windows):
            return False  # inside a window of its own making
        for window in reversed(windows):
            attributes = self._x.attributes(window)
            if attributes is None:
                continue
            place = Rect(attributes.x, attributes.y, attributes.width, attributes.height)
            if attributes.map_state == IS_VIEWABLE and place == rect:
                if window == focus:
                    return False
                self._x.set_input_focus(window)
                return True
        return False

    def close(self):
        self._x.close()
