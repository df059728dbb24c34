"""GNOME's mutter (`mutter --headless --wayland --virtual-monitor WxH`): the pointer through
its remote-desktop D-Bus interface (org.gnome.Mutter.RemoteDesktop), moved by relative
steps."""

from harness import SLOWER, Input, wait_until

from common.geometry import SCREEN

from .base import Compositor
from .pointer import BTN_LEFT, pointer_at


class MutterPointer(Input):
    """The compositor's pointer in mutter, through a remote-desktop session on its bus. The
    session moves the pointer by relative steps only (absolute places need a screen-cast
    stream, that is PipeWire): the pointer is first pushed into the top left corner, and its
    place is followed from there."""

    SESSION = "org.gnome.Mutter.RemoteDesktop.Session"

    def __init__(self, display, bus_address):
        super().__init__(display)
        from gi.repository import Gio, GLib
        self.GLib = GLib
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                 Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        # The session lives as long as this connection.
        self.bus = Gio.DBusConnection.new_for_address_sync(bus_address, flags, None, None)
        self.session = self.call("/org/gnome/Mutter/RemoteDesktop",
                                 "org.gnome.Mutter.RemoteDesktop", "CreateSession")[0]
        self.call(self.session, self.SESSION, "Start")
        self.at = None  # not known until pushed into the corner

    def call(self, path, interface, method, signature=None, *args):
        params = self.GLib.Variant(signature, args) if signature else None
        reply = self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path, interface, method,
                                   params, None, 0, int(10000 * SLOWER), None)
        return reply.unpack() if reply else ()

    def relative(self, dx, dy):
        self.call(self.session, self.SESSION, "NotifyPointerMotionRelative", "(dd)",
                  float(dx), float(dy))

    def move(self, x, y):
        self.relative(x - self.at[0], y - self.at[1])
        self.at = (x, y)

    def press(self, x, y, button=1):
        """Presses at (x, y), once XWayland has seen the pointer there: its place is known only
        from there, and a session's first steps can come before mutter's virtual pointer is
        ready, and then go nowhere."""
        polls = [0]

        def there():
            if pointer_at(self.d) == (x, y):
                return True
            if self.at is None or polls[0] % 10 == 0:  # pushed into the corner, then here
                self.relative(-4 * SCREEN.width, -4 * SCREEN.height)
                self.at = (0, 0)
                self.move(x, y)
            polls[0] += 1
            return False

        if self.at is not None:
            self.move(x, y)
        wait_until(there, 10, lambda: f"the pointer at {(x, y)} (now {pointer_at(self.d)})",
                   interval=0.05)
        self.call(self.session, self.SESSION, "NotifyPointerButton", "(ib)",
                  BTN_LEFT + button - 1, True)

    def release(self, button=1):
        self.call(self.session, self.SESSION, "NotifyPointerButton", "(ib)",
                  BTN_LEFT + button - 1, False)

    def click(self, x, y, button=1):
        self.press(x, y, button)
        self.release(button)

    def close(self):
        try:
            self.call(self.session, self.SESSION, "Stop")
        except Exception:  # noqa: BLE001 - the compositor may be gone already
            pass
        self.bus.close_sync(None)



class Mutter(Compositor):
    name = "mutter"
    program = "mutter"

    def command(self):
        return ["mutter", "--headless", "--wayland", "--wayland-display", self.socket_name,
                "--virtual-monitor", f"{SCREEN.width}x{SCREEN.height}"]

    def make_pointer(self):
        return MutterPointer(self, self.bus)

    def restore(self, window_id):
        """What a task manager does with a click on a minimized X window: activate it."""
        self.run("xdotool", "windowactivate", str(window_id), check=False)
