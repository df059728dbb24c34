"""The desktop's screenshot portal for a compositor's session: xdg-desktop-portal and the
backend that takes screenshots on that desktop, each started by us (not by D-Bus activation,
whose environment knows nothing of the session), on a session bus; and a bus of our own, on
which programs may find no portal at all.

  kwin   xdg-desktop-portal-kde, which asks KWin for the screenshot on KWin's own bus and
         saves it in the user's pictures folder
  sway   xdg-desktop-portal-wlr, which runs grim (wlr-screencopy) over sway's Wayland socket;
         xdg-desktop-portal-gtk answers the portal's access checks
  mutter none: xdg-desktop-portal-gnome asks GNOME Shell for screenshots
         (org.gnome.Shell.Screenshot), which a bare mutter does not offer

Only the one backend is offered to xdg-desktop-portal (XDG_DESKTOP_PORTAL_DIR holds its
.portal file alone), so that no other installed backend is started for the other portals."""

import os
import shutil
import signal
import subprocess
import tempfile
from pathlib import Path

from harness import SLOWER, wait_until

BACKENDS = {
    # compositor: (XDG_CURRENT_DESKTOP, [(.portal file, backend program, its bus name)])
    # xdg-desktop-portal offers screenshots only with a backend for its access dialogs too:
    # KDE's has both; on sway, GTK's asks (as on a sway desktop of Debian's).
    "kwin": ("KDE", [("kde.portal", "/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde",
                      "org.freedesktop.impl.portal.desktop.kde")]),
    "sway": ("sway", [("wlr.portal", "/usr/libexec/xdg-desktop-portal-wlr",
                       "org.freedesktop.impl.portal.desktop.wlr"),
                      ("gtk.portal", "/usr/libexec/xdg-desktop-portal-gtk",
                       "org.freedesktop.impl.portal.desktop.gtk")]),
}
FRONTEND = "/usr/libexec/xdg-desktop-portal"
PORTALS = Path("/usr/share/xdg-desktop-portal/portals")
PORTAL_NAME = "org.freedesktop.portal.Desktop"
PERMISSION_STORE = Path("/usr/share/dbus-1/services/"
                        "org.freedesktop.impl.portal.PermissionStore.service")

_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  {services}
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def missing(compositor):
    """What this machine lacks to run the compositor's portal, or None."""
    if compositor == "mutter":
        return ("GNOME's portal backend takes screenshots through GNOME Shell "
                "(org.gnome.Shell.Screenshot), which a bare mutter does not offer")
    if compositor not in BACKENDS:
        return f"no screenshot portal backend for {compositor}"
    needed = [FRONTEND]
    for portal, backend, _ in BACKENDS[compositor][1]:
        needed += [backend, str(PORTALS / portal)]
    lacking = [p for p in needed if not Path(p).exists()]
    if compositor == "sway":
        lacking += [t for t in ("grim", "pipewire") if not shutil.which(t)]
    return ", ".join(lacking) or None


def _bus(address):
    from gi.repository import Gio
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def has_owner(address, name):
    from gi.repository import GLib
    bus = _bus(address)
    try:
        return bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", "NameHasOwner", GLib.Variant("(s)", (name,)),
                             None, 0, int(10000 * SLOWER), None).unpack()[0]
    finally:
        bus.close_sync(None)


def screenshot_offered(address):
    """Whether the portal on the bus offers org.freedesktop.portal.Screenshot."""
    bus = _bus(address)
    try:
        xml = bus.call_sync(PORTAL_NAME, "/org/freedesktop/portal/desktop",
                            "org.freedesktop.DBus.Introspectable", "Introspect", None, None, 0,
                            int(10000 * SLOWER), None).unpack()[0]
        return "org.freedesktop.portal.Screenshot" in xml
    finally:
        bus.close_sync(None)


class SessionBus:
    """A session bus of our own, in `folder`: with `services`, it starts the portal's
    permission store on demand, as a desktop's bus does; without, it starts nothing."""

    def __init__(self, folder, services=False):
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        lines = ""
        if services:
            service_dir = self.folder / "services"
            service_dir.mkdir(exist_ok=True)
            shutil.copy(PERMISSION_STORE, service_dir)
            lines = f"<servicedir>{service_dir}</servicedir>"
        config = self.folder / "bus.conf"
        # A socket's path has at most 107 bytes: the bus listens in a short folder of its own.
        self.socket_folder = Path(tempfile.mkdtemp(prefix="spanlet-bus-"))
        socket = self.socket_folder / "bus"
        config.write_text(_BUS_CONFIG.format(socket=socket, services=lines))
        self.address = f"unix:path={socket}"
        # What it starts keeps its files here.
        env = dict(os.environ, HOME=str(self.folder), XDG_DATA_HOME=str(self.folder / "data"),
                   XDG_CONFIG_HOME=str(self.folder / "config"))
        with open(self.folder / "bus.log", "wb") as log:
            self.proc = subprocess.Popen(["dbus-daemon", "--nofork", f"--config-file={config}"],
                                         env=env, stdin=subprocess.DEVNULL,
                                         stdout=subprocess.DEVNULL, stderr=log,
                                         start_new_session=True)
        try:
            wait_until(lambda: socket.exists() or self.proc.poll() is not None, 10,
                       "the session bus")
            if self.proc.poll() is not None:
                raise RuntimeError("the session bus did not start: " +
                                   (self.folder / "bus.log").read_text(errors="replace"))
        except BaseException:
            self.stop()
            raise

    def stop(self):
        _end_group(self.proc)
        shutil.rmtree(self.socket_folder, ignore_errors=True)


def _end_group(proc):
    if proc is None or proc.poll() is not None:
        return
    try:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait(10)


class ScreenshotPortal:
    """xdg-desktop-portal with the compositor's backend, on the bus at `bus_address`, as
    programs of the session (its Wayland socket, X display, runtime folder and home)."""

    def __init__(self, session, bus_address, folder):
        self.session = session
        self.bus = bus_address
        self.folder = Path(folder)
        self.procs = []
        self.runtime = None

    def env(self):
        desktop, backends = BACKENDS[self.session.name]
        portals = self.folder / "portals"
        portals.mkdir(parents=True, exist_ok=True)
        for portal, _, _ in backends:
            shutil.copy(PORTALS / portal, portals)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM", "SESSION_MANAGER")}
        env.update(self.session.session_env())
        # KDE's backend saves its screenshots in the user's pictures folder, which a desktop
        # user has.
        (self.session.home / "Pictures").mkdir(exist_ok=True)
        # Sockets live in the runtime folder, whose path must be short.
        if self.runtime is None:
            self.runtime = Path(tempfile.mkdtemp(prefix="spanlet-portal-"))
        runtime = self.runtime
        env.update(DBUS_SESSION_BUS_ADDRESS=self.bus, XDG_CURRENT_DESKTOP=desktop,
                   GDK_BACKEND="wayland",
                   XDG_DESKTOP_PORTAL_DIR=str(portals), XDG_RUNTIME_DIR=str(runtime),
                   HOME=str(self.session.home), QT_QPA_PLATFORM="xcb",
                   XDG_CONFIG_HOME=str(self.folder / "config"),
                   XDG_DATA_HOME=str(self.folder / "data"))
        return env

    def start(self):
        env = self.env()
        if self.session.name == "sway":
            # xdg-desktop-portal-wlr will not start without PipeWire (for its screen casts).
            self._run("pipewire", ["pipewire"], env)
            socket = Path(env["XDG_RUNTIME_DIR"]) / "pipewire-0"
            wait_until(lambda: socket.exists() or self._ended(), 10, "PipeWire")
            self._check("pipewire")
        for portal, backend, name in BACKENDS[self.session.name][1]:
            what = Path(backend).name
            self._run(what, [backend], env)
            wait_until(lambda: has_owner(self.bus, name) or self._ended(), 20,
                       f"{name} on the session bus")
            self._check(what)
        self._run("frontend", [FRONTEND, "--replace", "--verbose"], env)
        wait_until(lambda: has_owner(self.bus, PORTAL_NAME) or self._ended(), 30,
                   "xdg-desktop-portal on the session bus")
        self._check("frontend")
        wait_until(lambda: screenshot_offered(self.bus), 10, "the portal's Screenshot")
        return self

    def _run(self, what, argv, env):
        with open(self.folder / f"{what}.log", "wb") as log:
            self.procs.append(subprocess.Popen(argv, env=env, cwd=self.folder,
                                               stdin=subprocess.DEVNULL, stdout=log,
                                               stderr=subprocess.STDOUT, start_new_session=True))

    def _ended(self):
        return any(p.poll() is not None for p in self.procs)

    def _check(self, what):
        if self._ended():
            raise RuntimeError(f"the portal's {what} ended:\n" + self.log_text())

    def log_text(self):
        return "\n".join(f"--- {p.name}\n{p.read_text(errors='replace')[-3000:]}"
                         for p in sorted(self.folder.glob("*.log")))

    def stop(self):
        for proc in reversed(self.procs):
            _end_group(proc)
        self.procs.clear()
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)
            self.runtime = None
