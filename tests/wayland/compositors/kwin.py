"""KWin (`kwin_wayland --virtual --xwayland`): the pointer through KWin's fake-input protocol
(org_kde_kwin_fake_input, spoken over the Wayland socket), which KWin grants to the program
that a desktop entry names in X-KDE-Wayland-Interfaces; its windows through a KWin script,
whose print() lands in KWin's log."""

import json
import os
import select
import shlex
import shutil
import sys
import time
from pathlib import Path

from harness import Input, wait_until

from common.geometry import SCREEN, Image

from .base import Compositor
from .pointer import BTN_LEFT, move_until_there
from .wire import WaylandWire


class KWinPointer(Input):
    """The compositor's pointer in KWin, through org_kde_kwin_fake_input; keys still go
    through xdotool to the X client that has the focus."""

    # org_kde_kwin_fake_input requests
    AUTHENTICATE, BUTTON, MOTION_ABSOLUTE = 0, 2, 9

    def __init__(self, display, socket_path):
        super().__init__(display)
        self.wire = None

        def offered():
            # KWin looks the program's desktop entry up once for each connection: should a
            # look-up fail early in the session, a new connection asks again.
            if self.wire:
                self.wire.close()
            self.wire = WaylandWire(socket_path)
            return "org_kde_kwin_fake_input" in self.wire.globals

        wait_until(offered, 20, lambda: "KWin to offer fake input to "
                   f"{os.path.realpath(sys.executable)}", interval=0.25)
        self.fake = self.wire.bind("org_kde_kwin_fake_input", 4)
        self.wire.send(self.fake, self.AUTHENTICATE, "ss", "Spanlet tests", "pointer input")
        self.wire.roundtrip()

    def move(self, x, y):
        self.wire.send(self.fake, self.MOTION_ABSOLUTE, "ff", x, y)
        self.wire.roundtrip()

    def press(self, x, y, button=1):
        # Pressed where XWayland has it too, so that the press lands on the window there. A
        # new fake-input device may miss its very first steps: they are sent again.
        move_until_there(self, x, y)
        self.wire.send(self.fake, self.BUTTON, "uu", BTN_LEFT + button - 1, 1)
        self.wire.roundtrip()

    def release(self, button=1):
        self.wire.send(self.fake, self.BUTTON, "uu", BTN_LEFT + button - 1, 0)
        self.wire.roundtrip()

    def click(self, x, y, button=1):
        self.press(x, y, button)
        self.release(button)

    def close(self):
        if self.wire:
            self.wire.close()



def _desktop_entry_runs(entry, exe):
    """Whether a desktop entry's Exec starts `exe`."""
    try:
        lines = entry.read_text(errors="replace").splitlines()
    except OSError:
        return False
    for line in lines:
        if line.startswith("Exec="):
            words = shlex.split(line[5:], posix=True) if line[5:].strip() else []
            return bool(words) and os.path.realpath(shutil.which(words[0]) or words[0]) == exe
    return False



class KWin(Compositor):
    name = "kwin"
    program = "kwin_wayland"

    def command(self):
        # KWin's file carries a capability (CAP_SYS_RESOURCE) that a container's root may not
        # hold, and then cannot be started at all; a copy without it runs. It keeps the name,
        # by which KWin finds its own files.
        copy = self.folder / "bin" / "kwin_wayland"
        copy.parent.mkdir()
        shutil.copy(shutil.which(self.program), copy)  # mode, not the capability
        return [str(copy), "--virtual", "--xwayland", "--no-lockscreen",
                "--socket", self.socket_name, "--width", str(SCREEN.width),
                "--height", str(SCREEN.height)]

    def compositor_env(self):
        env = super().compositor_env()
        # Screenshots through KWin's own D-Bus interface (ScreenShot2), for any program of the
        # session: the tests'.
        env["KWIN_SCREENSHOT_NO_PERMISSION_CHECKS"] = "1"
        # KWin offers its fake input only to programs whose desktop entry asks for it: this
        # Python, which speaks to it in these tests. KWin takes the first entry that names the
        # program, in no fixed order, so the system's own entries for it (Debian's
        # python3.11.desktop) are replaced by this one in this session.
        exe = os.path.realpath(sys.executable)
        apps = self.home / ".local/share/applications"
        apps.mkdir(parents=True)
        names = {"spanlet-tests-input.desktop"}
        data_dirs = os.environ.get("XDG_DATA_DIRS") or "/usr/local/share:/usr/share"
        for folder in data_dirs.split(":"):
            names.update(e.name for e in Path(folder, "applications").glob("*.desktop")
                         if _desktop_entry_runs(e, exe))
        for name in names:
            (apps / name).write_text(
                "[Desktop Entry]\nType=Application\nName=Spanlet tests input\n"
                f"Exec={exe}\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n")
        return env

    def then_run(self, argv):
        # Each argument is a program of its own, split as a shell would.
        return ["--", shlex.join(argv)]

    def make_pointer(self):
        return KWinPointer(self, self.socket_path)

    def script(self, body, timeout=20):
        """Runs a KWin script and returns what it reported: `report(value)` in `body` prints
        one JSON line into KWin's log, marked as this call's."""
        from gi.repository import GLib
        marker = f"spanlet-{time.monotonic_ns()}"
        path = self.folder / f"{marker}.js"
        path.write_text(f"function report(v) {{ print('{marker} ' + JSON.stringify(v)); }}\n"
                        + body)
        bus = self._bus()
        bus.call_sync("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                      GLib.Variant("(ss)", (str(path), marker)), None, 0, -1, None)
        bus.call_sync("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", "start",
                      None, None, 0, -1, None)

        def reported():
            for line in self.log_text().splitlines():
                if line.startswith(f"js: {marker} "):
                    return [json.loads(line.split(" ", 2)[2])]
            return None

        try:
            return wait_until(reported, timeout, f"KWin's script {marker}")[0]
        finally:
            bus.call_sync("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting",
                          "unloadScript", GLib.Variant("(s)", (marker,)), None, 0, -1, None)

    def _bus(self):
        if getattr(self, "_connection", None) is None:
            from gi.repository import Gio
            self._connection = Gio.DBusConnection.new_for_address_sync(
                self.bus, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        return self._connection

    def windows(self):
        """KWin's own view of its windows, bottom of the stack first."""
        found = self.script("""
            var out = [];
            var all = workspace.clientList();
            for (var i = 0; i < all.length; i++) {
              var c = all[i];
              out.push({caption: c.caption, resourceClass: String(c.resourceClass),
                        desktopFileName: String(c.desktopFileName), windowId: c.windowId,
                        keepAbove: c.keepAbove,
                        minimized: c.minimized, active: c.active, stack: c.stackingOrder,
                        move: c.move, resize: c.resize,
                        rect: [c.frameGeometry.x, c.frameGeometry.y, c.frameGeometry.width,
                               c.frameGeometry.height]});
            }
            report(out);
        """)
        return sorted(found, key=lambda w: w["stack"])

    def capture(self, rect, timeout=20):
        """The screen area `rect` as KWin composes it (other windows showing through a
        translucent one), through its ScreenShot2 interface: an Image."""
        from gi.repository import Gio, GLib
        read_end, write_end = os.pipe()
        try:
            fds = Gio.UnixFDList.new()
            fds.append(write_end)  # a copy: the pipe never reads to its end, so read its size
            reply, _ = self._bus().call_with_unix_fd_list_sync(
                "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
                "CaptureArea", GLib.Variant("(iiuua{sv}h)", (rect.left, rect.top, rect.width,
                                                              rect.height, {}, 0)),
                GLib.VariantType("(a{sv})"), 0, int(timeout * 1000), fds, None)
            meta = reply.unpack()[0]
            width, height, stride = meta["width"], meta["height"], meta["stride"]
            # QImage's 32-bit formats (RGB32, ARGB32 and its premultiplied kind): B, G, R, A
            # in memory; an opaque screen needs no unpremultiplying.
            if meta.get("type") != "raw" or meta["format"] not in (4, 5, 6):
                raise RuntimeError(f"KWin's screenshot came as {meta}")
            data = bytearray()
            deadline = time.monotonic() + timeout
            while len(data) < stride * height:
                ready, _, _ = select.select([read_end], [], [], deadline - time.monotonic())
                if not ready:
                    raise RuntimeError(f"KWin sent {len(data)} of {stride * height} bytes")
                data += os.read(read_end, stride * height - len(data))
        finally:
            os.close(read_end)
            os.close(write_end)
        rgb = bytearray()
        for y in range(height):
            row = data[y * stride:y * stride + width * 4]
            for x in range(0, width * 4, 4):
                rgb += bytes((row[x + 2], row[x + 1], row[x]))
        return Image(rect.left, rect.top, width, height, bytes(rgb))

    def restore(self, window_id):
        """What a task manager does with a click on a minimized window."""
        self.script(f"""
            var all = workspace.clientList();
            for (var i = 0; i < all.length; i++) {{
              if (all[i].windowId == {window_id}) {{
                all[i].minimized = false;
                workspace.activeClient = all[i];
              }}
            }}
            report(true);
        """)

    def stop(self):
        if getattr(self, "_connection", None) is not None:
            self._connection.close_sync(None)
            self._connection = None
        super().stop()
