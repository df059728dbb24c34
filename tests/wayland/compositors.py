"""Headless Wayland compositors with XWayland for the ruler's tests, each with its own means to
move the real pointer and, where it has them, to tell what it knows about its windows.

- KWin (`kwin_wayland --virtual --xwayland`): the pointer through KWin's fake-input protocol
  (org_kde_kwin_fake_input, spoken over the Wayland socket here), which KWin grants to the
  program that a desktop entry names in X-KDE-Wayland-Interfaces; its windows through a KWin
  script, whose print() lands in KWin's log.
- GNOME's mutter (`mutter --headless --wayland --virtual-monitor WxH`): the pointer through
  its remote-desktop D-Bus interface (org.gnome.Mutter.RemoteDesktop), moved by relative steps.
- sway (wlroots' headless backend), run as an ordinary user: the pointer through a wlroots
  virtual pointer (zwlr_virtual_pointer_v1, over the Wayland socket); commands through swaymsg.

xdotool's input reaches XWayland's own clients (keys, clicks), but never the compositor: a
window that the compositor moves or resizes follows the compositor's pointer only.

Each compositor runs in a folder of its own, with a D-Bus session bus of its own
(dbus-run-session), and ends with everything it started.
"""

import json
import os
import shlex
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e_linux"))

from harness import SLOWER, Display, Input, Timeout, wait_until  # noqa: E402

SCREEN_W, SCREEN_H = 1024, 768
BTN_LEFT = 0x110  # linux/input-event-codes.h


class CannotRun(Exception):
    """The compositor cannot run on this machine: it, or XWayland, is not installed."""


# --- The Wayland wire protocol, as much as the fake-input client needs ------------------------

class WaylandWire:
    """A Wayland client connection spoken by hand: requests out, events in."""

    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(str(path))
        self.sock.settimeout(10 * SLOWER)
        self.buffer = b""
        self.next_id = 2  # 1 is wl_display
        self.registry = self.new_id()
        self.send(1, 1, "n", self.registry)  # wl_display.get_registry
        self.globals = {}
        self.roundtrip()

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, obj, opcode, signature, *args):
        body = b""
        for kind, value in zip(signature, args):
            if kind in "uno":
                body += struct.pack("<I", value)
            elif kind == "i":
                body += struct.pack("<i", value)
            elif kind == "f":  # 24.8 fixed point
                body += struct.pack("<i", round(value * 256))
            elif kind == "s":
                data = value.encode() + b"\0"
                body += struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)
        self.sock.sendall(struct.pack("<II", obj, ((8 + len(body)) << 16) | opcode) + body)

    def _events(self):
        while True:
            while len(self.buffer) >= 8:
                obj, word = struct.unpack("<II", self.buffer[:8])
                size = word >> 16
                if len(self.buffer) < size:
                    break
                body, self.buffer = self.buffer[8:size], self.buffer[size:]
                yield obj, word & 0xFFFF, body
            data = self.sock.recv(65536)
            if not data:
                raise ConnectionError("the compositor closed the connection")
            self.buffer += data

    @staticmethod
    def _string(body, at):
        n = struct.unpack("<I", body[at:at + 4])[0]
        return body[at + 4:at + 3 + n].decode(), at + 4 + n + (-n % 4)

    def roundtrip(self):
        """Waits until the compositor has handled every request sent so far."""
        callback = self.new_id()
        self.send(1, 0, "n", callback)  # wl_display.sync
        for obj, opcode, body in self._events():
            if obj == callback:
                return
            if obj == 1 and opcode == 0:  # wl_display.error
                oid, code = struct.unpack("<II", body[:8])
                raise RuntimeError(f"Wayland error {code} on object {oid}: "
                                   f"{self._string(body, 8)[0]}")
            if obj == self.registry and opcode == 0:  # wl_registry.global
                name = struct.unpack("<I", body[:4])[0]
                interface, at = self._string(body, 4)
                self.globals[interface] = (name, struct.unpack("<I", body[at:at + 4])[0])

    def bind(self, interface, version):
        name, offered = self.globals[interface]
        obj = self.new_id()
        self.send(self.registry, 0, "usun", name, interface, min(version, offered), obj)
        return obj

    def close(self):
        self.sock.close()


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
                self.relative(-4 * SCREEN_W, -4 * SCREEN_H)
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


def move_until_there(pointer, x, y):
    """Moves the pointer to (x, y) through the compositor until XWayland has it there too; the
    move is sent again now and then, as a new input device may miss its very first steps."""
    polls = [0]

    def there():
        if polls[0] % 10 == 0:
            pointer.move(x, y)
        polls[0] += 1
        return pointer_at(pointer.d) == (x, y)

    wait_until(there, 10, lambda: f"the pointer at {(x, y)} (now {pointer_at(pointer.d)})",
               interval=0.05)


def pointer_at(display):
    """Where XWayland has the pointer: known while it is over one of its windows."""
    out = display.run("xdotool", "getmouselocation", "--shell", check=False)
    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return (int(values["X"]), int(values["Y"])) if "X" in values else None


def drag(pointer, window_rect, start, end, expected, steps=10):
    """Presses at `start`, moves to `end` like a hand would, waits until the window
    (`window_rect()`) is `expected` (a rectangle, or a test of one), and releases.

    The compositor begins its move or resize a moment after the press, when the ruler asks.
    Until the window first follows, the pointer creeps a pixel at a time (KWin and mutter
    anchor the move at the press; sway where the pointer is when the ruler asks, so there the
    window trails by that creep); then it goes the rest of the way in whole-pixel steps.
    Should the last step come too early, the pointer twitches by a pixel and back until the
    window has followed."""
    before = window_rect()
    pointer.press(*start)
    dx, dy = (end[0] > start[0]) - (end[0] < start[0]), (end[1] > start[1]) - (end[1] < start[1])
    at = list(start)

    def creep():
        if window_rect() != before:
            return True
        if abs(at[0] - start[0]) < abs(end[0] - start[0]) // 2:
            at[0] += dx
        if abs(at[1] - start[1]) < abs(end[1] - start[1]) // 2:
            at[1] += dy
        pointer.move(*at)
        return False

    try:
        wait_until(creep, 10, "the window to begin to follow the pointer", interval=0.1)
    except BaseException:
        pointer.release()
        raise
    for i in range(1, steps + 1):
        pointer.move(at[0] + (end[0] - at[0]) * i // steps, at[1] + (end[1] - at[1]) * i // steps)
    twitch = [0]
    arrived = expected if callable(expected) else lambda rect: rect == expected

    def followed():
        if arrived(window_rect()):
            return True
        twitch[0] += 1
        if twitch[0] % 25 == 0:  # every half second or so
            pointer.move(end[0] + 1, end[1])
            pointer.move(*end)
        return False

    try:
        wait_until(followed, 10, lambda: f"the window as expected after the drag "
                                         f"(now {tuple(window_rect() or ())})")
    finally:
        pointer.release()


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


def _group_alive(proc):
    proc.poll()
    try:
        os.killpg(proc.pid, 0)
        return True
    except ProcessLookupError:
        return False


# --- The compositors ---------------------------------------------------------------------------

class Compositor(Display):
    """A Wayland compositor with XWayland, seen as the X display that XWayland serves (the
    harness's X tools work on it), plus the compositor's own means."""

    name = "compositor"
    program = None
    pointer_class = None

    def __init__(self, log_copy=None):
        super().__init__(tray=False, name=self.name)
        self.log_copy = log_copy  # where the compositor's log is kept when it stops
        self.folder.rmdir()
        self.folder = Path(tempfile.mkdtemp(prefix=f"spanlet-wayland-{self.name}-"))
        self.runtime = self.folder / "runtime"
        self.runtime.mkdir(mode=0o700)
        self.home = self.folder / "home"
        self.home.mkdir()
        self.socket_name = f"wayland-spanlet-{os.getpid()}"
        self.pointer = None
        self.proc = None
        self.reporter = None  # the process that reported the session, while it stays

    @property
    def socket_path(self):
        return self.runtime / self.socket_name

    def compositor_env(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
                            "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP")}
        env.update(HOME=str(self.home), XDG_RUNTIME_DIR=str(self.runtime),
                   XDG_CONFIG_HOME=str(self.home / ".config"),
                   XDG_DATA_HOME=str(self.home / ".local/share"),
                   XDG_CACHE_HOME=str(self.home / ".cache"), LC_ALL="C.UTF-8")
        return env

    def command(self):
        """The compositor's command line."""
        raise NotImplementedError

    def then_run(self, argv):
        """The compositor's arguments that have it run `argv` once it is up."""
        return ["--"] + argv

    def before_report(self):
        """Shell lines that the reporter runs first, inside the session."""
        return ""

    def prepare(self):
        """Last steps before the compositor starts."""

    def as_user(self, command):
        """The command line that runs `command` as the compositor's user."""
        return command

    def start(self):
        if not shutil.which(self.program) or not shutil.which("dbus-run-session") or \
                not shutil.which("Xwayland"):
            self.stop()
            raise CannotRun(f"{self.program}, dbus-run-session or Xwayland is not installed")
        ready = self.folder / "ready"
        # The program the compositor starts once it is up reports the session it runs in.
        script = self.folder / "report.sh"
        # It then stays (mutter ends when the program it started ends) until stop() ends it:
        # KWin and sway start it in a session of its own, beyond the compositor's group.
        script.write_text(self.before_report() +
                          'printf "%s\\n%s\\n%s\\n%s\\n%s\\n%s\\n" "$DISPLAY" "${XAUTHORITY:-}" '
                          '"$DBUS_SESSION_BUS_ADDRESS" "${WAYLAND_DISPLAY:-}" "${SWAYSOCK:-}" "$$" '
                          f'> {ready}.tmp && mv {ready}.tmp {ready}\n'
                          "exec sleep 2147483647\n")
        reporter = ["/bin/sh", str(script)]
        self.log_path = self.folder / f"{self.name}.log"
        command = ["dbus-run-session", "--"] + self.command() + self.then_run(reporter)
        env = self.compositor_env()
        self.prepare()
        self.proc = subprocess.Popen(
            self.as_user(command), env=env, cwd=self.folder, stdin=subprocess.DEVNULL,
            stdout=self.log(self.name), stderr=subprocess.STDOUT, start_new_session=True)
        self.procs.append(self.proc)
        try:
            wait_until(lambda: ready.exists() or self.proc.poll() is not None, 60,
                       f"{self.name} and XWayland to start")
        except Timeout as e:
            tail = self.log_text()[-3000:]
            self.stop()
            raise Timeout(f"{e}; its log ends:\n{tail}") from None
        if not ready.exists():
            tail, code = self.log_text()[-3000:], self.proc.returncode
            self.stop()
            raise RuntimeError(f"{self.name} ended at start ({code}):\n{tail}")
        display, xauthority, bus, wayland, self.ipc, reporter = ready.read_text().split("\n")[:6]
        self.reporter = int(reporter)
        self.number = display.lstrip(":")
        self.bus = bus
        if wayland:
            self.socket_name = wayland
        self.env = dict(os.environ, DISPLAY=display)
        for k in ("WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM"):
            self.env.pop(k, None)
        if xauthority:
            self.env["XAUTHORITY"] = xauthority
        try:
            # The compositor manages X windows once it names itself on XWayland's root.
            wait_until(lambda: "window id" in self.xprop_root("_NET_SUPPORTING_WM_CHECK"), 30,
                       f"{self.name} to manage XWayland's windows")
            self.pointer = self.make_pointer()
        except BaseException:
            self.stop()
            raise
        return self

    def log_text(self):
        try:
            return self.log_path.read_text(errors="replace")
        except FileNotFoundError:
            return ""

    def session_env(self):
        """What a program started in this session finds: both displays and the session bus.
        WAYLAND_DISPLAY is a full path, so that a program with a runtime folder of its own
        finds the socket."""
        env = {"WAYLAND_DISPLAY": str(self.socket_path), "DISPLAY": self.env["DISPLAY"],
               "DBUS_SESSION_BUS_ADDRESS": self.bus, "XDG_SESSION_TYPE": "wayland"}
        if "XAUTHORITY" in self.env:
            env["XAUTHORITY"] = self.env["XAUTHORITY"]
        return env

    def stop(self):
        if self.pointer:
            self.pointer.close()
            self.pointer = None
        self._end_reporter()
        if self.log_copy and getattr(self, "log_path", None) and self.log_path.exists():
            self.log_copy.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(self.log_path, self.log_copy)
        if self.proc:
            # dbus-run-session, the bus, the compositor, XWayland and the reporter: one process
            # group, ours.
            for sig in (signal.SIGTERM, signal.SIGKILL):
                try:
                    os.killpg(self.proc.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    wait_until(lambda: not _group_alive(self.proc), 10,
                               f"{self.name}'s processes to end")
                    break
                except Timeout:
                    continue
            self.proc.poll()
            self.proc = None
        self.procs.clear()
        super().stop()

    def _end_reporter(self):
        """Ends the reporter (its sleep, which it became), if it is still that process."""
        pid, self.reporter = self.reporter, None
        if not pid:
            return
        try:
            if b"2147483647" in Path(f"/proc/{pid}/cmdline").read_bytes():
                os.kill(pid, signal.SIGTERM)
        except (FileNotFoundError, ProcessLookupError):
            pass

    def stacking(self):
        """XWayland's top-level windows as the compositor stacks them, bottom first."""
        out = self.xprop_root("_NET_CLIENT_LIST_STACKING")
        return [int(v, 16) for v in out.split("#", 1)[1].replace(",", " ").split()] \
            if "#" in out else []

    # What only some compositors can tell.
    def windows(self):
        return None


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
                "--socket", self.socket_name, "--width", str(SCREEN_W),
                "--height", str(SCREEN_H)]

    def compositor_env(self):
        env = super().compositor_env()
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


class Mutter(Compositor):
    name = "mutter"
    program = "mutter"

    def command(self):
        return ["mutter", "--headless", "--wayland", "--wayland-display", self.socket_name,
                "--virtual-monitor", f"{SCREEN_W}x{SCREEN_H}"]

    def make_pointer(self):
        return MutterPointer(self, self.bus)

    def restore(self, window_id):
        """What a task manager does with a click on a minimized X window: activate it."""
        self.run("xdotool", "windowactivate", str(window_id), check=False)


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
        self._send(self.MOTION_ABSOLUTE, "uuuu", 2 * x + 1, 2 * y + 1, 2 * SCREEN_W,
                   2 * SCREEN_H)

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
            f"output HEADLESS-1 resolution {SCREEN_W}x{SCREEN_H} position 0 0\n"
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
