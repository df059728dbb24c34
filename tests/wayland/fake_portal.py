"""A screenshot portal of the tests' own on a session bus, answering as it is told: so that
the ruler's side of the portal's conversation is tried with every answer a desktop may give.

It owns org.freedesktop.portal.Desktop and offers org.freedesktop.portal.Screenshot (or, with
--no-screenshot, only an unrelated interface); each Screenshot call is answered on the request
path that the caller's unique name and its handle_token make, as the real portal does, with
--response (and --uri for a success), or never (--silent). Each call's options are printed as
one JSON line, after "ready" once the name is owned.

  python3 fake_portal.py BUS_ADDRESS --response 0 --uri file:///tmp/shot.png
"""

import argparse
import json
import sys

from gi.repository import Gio, GLib

SCREENSHOT = """<node>
  <interface name="org.freedesktop.portal.Screenshot">
    <method name="Screenshot">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
    <property name="version" type="u" access="read"/>
  </interface>
</node>"""
OTHER = """<node>
  <interface name="org.freedesktop.portal.Trash">
    <method name="TrashFile"><arg type="h" direction="in"/><arg type="u" direction="out"/></method>
  </interface>
</node>"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bus")
    parser.add_argument("--response", type=int, default=0)
    parser.add_argument("--uri", default="")
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--no-screenshot", action="store_true")
    args = parser.parse_args()

    bus = Gio.DBusConnection.new_for_address_sync(
        args.bus, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    loop = GLib.MainLoop()

    def call(connection, sender, path, interface, method, params, invocation):
        if method != "Screenshot":
            invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", method)
            return
        _, options = params.unpack()
        print(json.dumps(options, sort_keys=True), flush=True)
        token = options.get("handle_token", "t")
        request = f"/org/freedesktop/portal/desktop/request/{sender[1:].replace('.', '_')}/{token}"
        invocation.return_value(GLib.Variant("(o)", (request,)))
        if args.silent:
            return
        results = {"uri": GLib.Variant("s", args.uri)} if args.uri else {}
        connection.emit_signal(sender, request, "org.freedesktop.portal.Request", "Response",
                               GLib.Variant("(ua{sv})", (args.response, results)))

    def get(connection, sender, path, interface, name):
        return GLib.Variant("u", 1)

    node = Gio.DBusNodeInfo.new_for_xml(OTHER if args.no_screenshot else SCREENSHOT)
    bus.register_object("/org/freedesktop/portal/desktop", node.interfaces[0], call, get, None)

    def owned(*_):
        print("ready", flush=True)

    Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop",
                                   Gio.BusNameOwnerFlags.NONE, owned, lambda *_: loop.quit())
    loop.run()
    return 1


if __name__ == "__main__":
    sys.exit(main())
