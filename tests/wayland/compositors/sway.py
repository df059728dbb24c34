"""sway (wlroots' headless backend), run as an ordinary user: the pointer through a wlroots
virtual pointer (zwlr_virtual_pointer_v1, over the Wayland socket); commands through
swaymsg."""

import os
import shlex
import time

from harness import Input

from common.geometry import SCREEN

from .base import Compositor
from .pointer import BTN_LEFT, move_until_there
from .wire import WaylandWire


class SwayPointer(Input):
    """The compositor's pointer in sway, through a virtual pointer of wlroots
    (zwlr_virtual_pointer_v1), placed by absolute positions. A headless sway has no input
    device of its own: this one gives its seat a pointer."""

    # zwlr_virtual_pointer_v1 requests
    MOTION_ABSOLUTE, BUTTON, FRAME = 1, 2, 4

    def __init__(self, display, socket_path):
        super().__init__(display)
        self.wire = WaylandWire(socket_path)
        manager = self.wire.bind("zwlr_virtual_pointer_manager_v1", 1)
        self.pointer = self.wire.new_id()
        self.wire.send(manager, 0, "on", 0, self.pointer)  # on the default seat
        self.wire.roundtrip()

    def _send(self, opcode, signature, *args):
        now = time.monotonic_ns() // 1000000 & 0xFFFFFFFF
        self.wire.send(self.pointer, opcode, "u" + signature, now, *args)
        self.wire.send(self.pointer, self.FRAME, "")
        self.wire.roundtrip()

    def move(self, x, y):
        # The middle of the pixel, in a space twice as fine as the screen's.
        self._send(self.MOTION_ABSOLUTE, "uuuu", 2 * x + 1, 2 * y + 1, 2 * SCREEN.width,
                   2 * SCREEN.height)

    def press(self, x, y, button=1):
        move_until_there(self, x, y)
        self._send(self.BUTTON, "uu", BTN_LEFT + button - 1, 1)

    def release(self, button=1):
        self._send(self.BUTTON, "uu", BTN_LEFT + button - 1, 0)

    def click(self, x, y, button=1):
        self.press(x, y, button)
        self.release(button)

    def close(self):
        self.wire.close()



class Sway(Compositor):
    """sway, headless (wlroots' headless backend, drawn by pixman). It will not run as root:
    as root, the session is an ordinary user's (nobody's), who lets root use its X display."""

    name = "sway"
    program = "sway"

    def __init__(self, log_copy=None):
        super().__init__(log_copy)
        self.user = None
        if os.getuid() == 0:
            import pwd
            nobody = pwd.getpwnam("nobody")
            self.user = (nobody.pw_uid, nobody.pw_gid)

    def compositor_env(self):
        env = super().compositor_env()
        env.update(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        return env

    def command(self):
        return ["sway", "--config", str(self.folder / "config")]

    def then_run(self, argv):
        (self.folder / "config").write_text(
            f"output HEADLESS-1 resolution {SCREEN.width}x{SCREEN.height} position 0 0\n"
            "xwayland enable\n"
            f"exec {shlex.join(argv)}\n")
        return []

    def before_report(self):
        return "xhost +si:localuser:root > /dev/null\n" if self.user else ""

    def prepare(self):
        if self.user:
            for path in [self.folder, *self.folder.rglob("*")]:
                os.chown(path, *self.user)

    def as_user(self, command):
        if not self.user:
            return command
        uid, gid = self.user
        return ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups", "--"] + command

    def make_pointer(self):
        return SwayPointer(self, self.socket_path)

    def session_env(self):
        env = super().session_env()
        # The session bus is the session user's.
        env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent"
        return env

    def swaymsg(self, command):
        return self.run("swaymsg", "--socket", self.ipc, command)
