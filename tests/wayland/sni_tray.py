"""A notification area of the StatusNotifierItem kind, as small as a desktop's can be: the
watcher (org.kde.StatusNotifierWatcher) that items register with, and one host registered
with it, which is what makes Qt's notification icon use it. It draws nothing: a test reads the
registered items from the watcher and clicks one by calling its Activate, as a panel does.

Runs on the session bus of DBUS_SESSION_BUS_ADDRESS until it is ended; prints "ready" once
both names are its own, then one line for each item that comes or goes.
"""

import os
import sys

from gi.repository import Gio, GLib

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""


class Watcher:
    def __init__(self, bus):
        self.bus = bus
        self.items = {}  # "service/path" -> the bus name that holds it
        info = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML).interfaces[0]
        bus.register_object("/StatusNotifierWatcher", info, self.on_call, self.on_property)
        bus.signal_subscribe("org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
                             "/org/freedesktop/DBus", None, Gio.DBusSignalFlags.NONE,
                             self.on_owner_changed)

    def on_call(self, bus, sender, path, interface, method, params, invocation):
        (service,) = params.unpack()
        if method == "RegisterStatusNotifierItem":
            # An item names its bus name (its object then is /StatusNotifierItem) or, on the
            # caller's connection, its object path.
            if service.startswith("/"):
                item, holder = sender + service, sender
            else:
                item, holder = service + "/StatusNotifierItem", service
            if item not in self.items:
                self.items[item] = holder
                self.emit("StatusNotifierItemRegistered", item)
                print("registered", item, flush=True)
        invocation.return_value(None)

    def on_property(self, bus, sender, path, interface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", sorted(self.items))
        if name == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", True)
        return GLib.Variant("i", 0)

    def on_owner_changed(self, bus, sender, path, interface, signal, params):
        name, _old, new = params.unpack()
        if new:
            return
        for item, holder in list(self.items.items()):
            if holder == name:
                del self.items[item]
                self.emit("StatusNotifierItemUnregistered", item)
                print("unregistered", item, flush=True)

    def emit(self, signal, item):
        self.bus.emit_signal(None, "/StatusNotifierWatcher", WATCHER, signal,
                             GLib.Variant("(s)", (item,)))


def main():
    bus = Gio.DBusConnection.new_for_address_sync(
        os.environ["DBUS_SESSION_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    Watcher(bus)
    loop = GLib.MainLoop()
    owned = set()

    def acquired(_bus, name):
        owned.add(name)
        if len(owned) == 2:
            print("ready", flush=True)

    def lost(_bus, name):
        print("could not own", name, flush=True)
        loop.quit()

    for name in (WATCHER, f"org.kde.StatusNotifierHost-{os.getpid()}"):
        Gio.bus_own_name_on_connection(bus, name, Gio.BusNameOwnerFlags.NONE, acquired, lost)
    loop.run()
    return 1


if __name__ == "__main__":
    sys.exit(main())
