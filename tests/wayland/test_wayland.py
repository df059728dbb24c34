"""The ruler on Wayland desktops: a real compositor with XWayland (KWin, GNOME's mutter, sway),
the real program started as a desktop starts it (WAYLAND_DISPLAY and DISPLAY set, no platform
chosen), real input and the real settings file.

On a Wayland session the ruler runs as an X client through XWayland, since no Wayland client
may place its own window: it starts at its saved place, stays above other windows, moves and
snaps by keys, and is dragged and resized by the compositor's own pointer. Hiding works
with the notification area the session offers: none on a bare compositor (the ruler then
minimizes and the compositor brings it back), or a StatusNotifierItem host. A platform the
user chooses (QT_QPA_PLATFORM, -platform) is kept.

sway places every window itself: there the tests pin down what the ruler can and cannot do.

The measure tool's picture comes through the desktop's screenshot portal (xdg-desktop-portal
with KDE's backend on KWin, wlroots' on sway; GNOME's needs GNOME Shell, which a bare mutter is
not): the tool reads a pattern in an X window as the screen shows it. Where the session bus has
no portal, the tool says so and shows no picture.

Run one compositor: python3 test_wayland.py kwin (or mutter, sway); exit status 77 when it is
not installed.
"""

import json
import os
import re
import select
import shutil
import subprocess
import sys
import unittest
from pathlib import Path

import compositors
from compositors import CannotRun, drag, move_until_there
from compositors import portal as portals

import ruler  # tests/e2e_linux/ruler.py, on the path through compositors
from common import measure_tool as M
from common.geometry import Image
from harness import OUT, SCREEN, SLOWER, App, Rect, wait_until

H = ruler.horizontal_rect
V = ruler.vertical_rect
APP_ID = os.environ.get("SPANLET_APP_ID", "org.example.spanlet")


class WaylandTestCase(unittest.TestCase):
    """Each test starts fresh rulers in the class's compositor session."""

    compositor = None  # the class from compositors

    @classmethod
    def setUpClass(cls):
        name = cls.compositor.name
        try:
            cls.session = cls.compositor(OUT / "wayland" / name / f"{name}.log").start()
        except CannotRun as e:
            raise unittest.SkipTest(str(e))
        cls.pointer = cls.session.pointer

    @classmethod
    def tearDownClass(cls):
        cls.session.stop()

    def setUp(self):
        self.out = OUT / "wayland" / self.session.name / self._testMethodName
        shutil.rmtree(self.out, ignore_errors=True)
        self.out.mkdir(parents=True)
        self.apps = []
        self.others = []

    def tearDown(self):
        for app in self.apps:
            app.kill()
        for p in self.others:
            if p.poll() is None:
                p.terminate()
                p.wait(10)

    def launch(self, settings=None, env=None, args=(), wait=True):
        """Starts the ruler as the session would, with `settings` as its options.ini."""
        app = App(self.session, self.out / f"app{len(self.apps) + 1}",
                  env={**self.session.session_env(), "QT_QPA_PLATFORM": None, **(env or {})},
                  args=args)
        self.apps.append(app)
        return app.launch(settings, wait)

    def close_by_its_exit_label(self, app):
        """A click on "Exit" with the compositor's pointer; the ruler saves and ends."""
        r = app.rect
        self.pointer.click(r.right - 8 - 23 + 11, r.top + 8)
        self.assertEqual(app.wait_exit(), 0, app.log_text())
        app.log.close()

    def compositor_window(self, app):
        """The compositor's own record of the ruler's window, where it tells."""
        windows = self.session.windows()
        if windows is None:
            return None
        return next(w for w in windows if w["windowId"] == app.wid)


class XWaylandRulerTests:
    """What the ruler does on a desktop that lets an X client place itself."""

    def test_through_xwayland_at_its_saved_place_above_other_windows(self):
        app = self.launch(ruler.settings_text(left=100, top=150, width=500))
        # Found on XWayland's display: an X client, though the session is a Wayland one.
        app.wait_rect(H(100, 150, 500), what="the ruler at its saved place")
        wait_until(lambda: "_NET_WM_STATE_ABOVE" in app.state(), 10, "the ruler kept above")
        ours = self.compositor_window(app)
        if ours is not None:
            self.assertEqual(Rect(*ours["rect"]), H(100, 150, 500), "where the compositor has it")
            self.assertTrue(ours["keepAbove"])
            self.assertEqual(ours["desktopFileName"], APP_ID, "the window matched to its entry")
        # Another window, mapped over the ruler and made active, stays beneath it.
        cover = subprocess.Popen(["xmessage", "-geometry", "400x200+50+100", "cover"],
                                 env=self.session.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.others.append(cover)
        other = wait_until(lambda: (self.session.windows_named("xmessage") or [None])[0], 20,
                           "the other window")

        def over_the_ruler():
            r, o = app.rect, self.session.window_info(other).rect
            return o.left < r.right and r.left < o.right and o.top < r.bottom and r.top < o.bottom

        wait_until(over_the_ruler, 10, "the other window over the ruler")
        self.session.run("xdotool", "windowactivate", "--sync", str(other), check=False)
        wait_until(lambda: self.session.focused() == other, 10, "the other window active")

        def stacked_above():
            order = self.session.stacking()
            return other in order and app.wid in order and \
                order.index(app.wid) > order.index(other)

        wait_until(stacked_above, 10,
                   lambda: f"the ruler above the other window (stacking {self.session.stacking()})")
        if ours is not None:
            windows = self.session.windows()
            stack = [w["windowId"] for w in windows]
            self.assertGreater(stack.index(app.wid), stack.index(other),
                               "the compositor stacks the ruler above the active window")
        app.focus()
        self.session.run("xdotool", "key", "Right")
        app.wait_rect(H(101, 150, 500))

    def test_keys_move_and_snap_it(self):
        app = self.launch(ruler.settings_text(left=100, top=150, width=500))
        cases = [
            # keys, where the ruler goes (a bare compositor leaves the whole screen free)
            ("Right", H(101, 150, 500)),
            ("ctrl+Down", H(101, 160, 500)),
            ("shift+ctrl+Right", H(101, 160, 510)),
            ("t", H(101, 0, 510)),
            ("b", H(101, SCREEN.height - 60, 510)),
            ("r", H(SCREEN.width - 510, SCREEN.height - 60, 510)),
            ("l", H(0, SCREEN.height - 60, 510)),
            ("t", H(0, 0, 510)),
            ("f", V(0, 0, 305)),
            ("r", V(SCREEN.width - 110, 0, 305)),
            ("b", V(SCREEN.width - 110, SCREEN.height - 305, 305)),
        ]
        for keys, expected in cases:
            with self.subTest(keys):
                self.session.run("xdotool", "key", keys)
                app.wait_rect(expected, what=f"the ruler after {keys}")
        ours = self.compositor_window(app)
        if ours is not None:
            self.assertEqual(Rect(*ours["rect"]), V(SCREEN.width - 110, SCREEN.height - 305, 305))

    def test_the_compositors_pointer_drags_and_resizes_it_and_the_place_is_saved(self):
        app = self.launch(ruler.settings_text(left=100, top=150, width=500))
        start = app.rect
        grab = (start.left + 120, start.top + 30)
        drag(self.pointer, lambda: app.rect, grab, (grab[0] + 150, grab[1] + 90),
             H(250, 240, 500))
        grip = (app.rect.right - 2, app.rect.top + 10)
        drag(self.pointer, lambda: app.rect, grip, (grip[0] + 100, grip[1] + 30),
             H(250, 240, 600))
        # Keys still go to it after the compositor's move.
        app.focus()
        self.session.run("xdotool", "key", "Down")
        app.wait_rect(H(250, 241, 600))
        self.close_by_its_exit_label(app)
        self.assertEqual(app.read_settings(),
                         ruler.settings_text(left=250, top=241, width=600))

    def test_without_a_notification_area_it_minimizes_and_the_compositor_brings_it_back(self):
        app = self.launch(ruler.settings_text(left=100, top=150, width=500))
        self.session.run("xdotool", "key", "Escape")
        # Minimized; mutter keeps a minimized window mapped and hides it itself.
        wait_until(lambda: "Iconic" in app.state() and "_NET_WM_STATE_HIDDEN" in app.state(),
                   10, "the ruler minimized")
        ours = self.compositor_window(app)
        if ours is not None:
            self.assertTrue(ours["minimized"])
        self.session.restore(app.wid)
        wait_until(lambda: app.viewable() and "Normal" in app.state() and
                   "_NET_WM_STATE_HIDDEN" not in app.state(), 10, "the ruler back")
        app.wait_rect(H(100, 150, 500))
        app.wait_focus()
        self.session.run("xdotool", "key", "Left")
        app.wait_rect(H(99, 150, 500))

    def test_with_a_status_notifier_host_it_hides_to_its_icon_and_a_click_brings_it_back(self):
        tray = subprocess.Popen([sys.executable, str(Path(__file__).parent / "sni_tray.py")],
                                env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.session.bus),
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.others.append(tray)
        ready, _, _ = select.select([tray.stdout], [], [], 20 * SLOWER)
        self.assertTrue(ready, "the notification area did not start")
        self.assertEqual(tray.stdout.readline().strip(), "ready")
        app = self.launch(ruler.settings_text(left=100, top=150, width=500))
        for trip in range(2):
            with self.subTest(trip=trip + 1):
                self.session.run("xdotool", "key", "Escape")
                items = wait_until(lambda: not app.viewable() and self.tray_items(), 10,
                                   "the ruler hidden behind one icon")
                self.assertEqual(len(items), 1, items)
                self.assertNotIn("Iconic", app.state(), "hidden, not minimized")
                self.activate(items[0])
                wait_until(app.viewable, 10, "the ruler back")
                app.wait_rect(H(100 + trip, 150, 500))
                wait_until(lambda: not self.tray_items(), 10, "the icon to go")
                app.wait_focus()
                self.session.run("xdotool", "key", "Right")
                app.wait_rect(H(101 + trip, 150, 500))

    def tray_items(self):
        from gi.repository import GLib
        reply = self.session_bus().call_sync(
            "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
            "org.freedesktop.DBus.Properties", "Get",
            GLib.Variant("(ss)", ("org.kde.StatusNotifierWatcher",
                                  "RegisteredStatusNotifierItems")),
            None, 0, int(10000 * SLOWER), None)
        return reply.unpack()[0]

    def activate(self, item):
        """A click on the icon, as a panel reports it to the item."""
        from gi.repository import GLib
        service, path = item.split("/", 1)
        self.session_bus().call_sync(service, "/" + path, "org.kde.StatusNotifierItem",
                                     "Activate", GLib.Variant("(ii)", (0, 0)), None, 0,
                                     int(10000 * SLOWER), None)

    def session_bus(self):
        if getattr(self, "_bus", None) is None:
            from gi.repository import Gio
            self._bus = Gio.DBusConnection.new_for_address_sync(
                self.session.bus, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        return self._bus

    def test_a_platform_the_user_chose_is_kept(self):
        cases = [
            ("QT_QPA_PLATFORM=wayland", {"QT_QPA_PLATFORM": "wayland"}, ()),
            ("-platform wayland", {}, ("-platform", "wayland")),
        ]
        for name, env, args in cases:
            with self.subTest(name):
                app = self.launch(ruler.settings_text(left=100, top=150), wait=False,
                                  env={**env, "WAYLAND_DEBUG": "client"}, args=args)
                # A Wayland window of its own, titled and named by the desktop entry.
                wait_until(lambda: re.search(r'xdg_toplevel@\d+\.set_title\("Spanlet"\)',
                                             app.log_text()) or not app.alive(), 20,
                           "the ruler's Wayland window")
                self.assertTrue(app.alive(), app.log_text()[-2000:])
                self.assertRegex(app.log_text(), rf'xdg_toplevel@\d+\.set_app_id\("{APP_ID}"\)')
                # At its saved length: sizes go through Qt where there is no X server to ask.
                sized = r"xdg_surface@\d+\.set_window_geometry\(0, 0, 500, 60\)"
                wait_until(lambda: re.search(sized, app.log_text()), 10,
                           "the window 500 by 60 pixels")
                self.assertEqual(self.session.windows_named("Spanlet", pid=app.pid, visible=False),
                                 [], "no X window")
                app.kill()


class MeasureToolPictureTests:
    """The measure tool's still picture on a Wayland desktop, where XWayland's root window
    shows nothing of the screen."""

    NO_PORTAL = "No screen picture on this desktop: the desktop's screenshot portal is not running."

    def show_pattern(self):
        """The pattern in an X window at its place on the screen, as the compositor shows it."""
        helper = Path(__file__).parent / "pattern_window.py"
        window = subprocess.Popen([sys.executable, str(helper)],
                                  env=self.session.env, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True)
        self.others.append(window)
        self.addCleanup(window.stdout.close)
        ready, _, _ = select.select([window.stdout], [], [], 20 * SLOWER)
        said = window.stdout.readline().strip() if ready else ""
        self.assertEqual(said, "ready", "the pattern's window did not show")
        return window

    def window_pixels(self, wid):
        """The X window's own pixels (the tool's picture with what it draws over it)."""
        data = subprocess.run(["import", "-window", str(wid), "-depth", "8", "ppm:-"],
                              env=self.session.env, capture_output=True, check=True,
                              timeout=30 * SLOWER).stdout
        image, = Image.from_ppms(data)
        return image

    # Where the pointer is when W is pressed: on the pattern's white field, clear of what is
    # measured. A compositor that draws the pointer itself into the screen's picture (a
    # headless one has no cursor plane) puts it into the screenshot there.
    OPEN_AT = (780, 650)
    POINTER_IN_PICTURE = Rect(OPEN_AT[0] - 8, OPEN_AT[1] - 8, 48, 56)

    def test_the_tool_measures_the_desktop_through_its_screenshot_portal(self):
        reason = portals.missing(self.session.name)
        if reason:
            self.skipTest(reason)
        bus_address = self.session.bus
        if self.session.name == "sway":
            # sway's bus is its user's (nobody's): the portal and the ruler share one of ours.
            bus = portals.SessionBus(self.out / "bus", services=True)
            self.addCleanup(bus.stop)
            bus_address = bus.address
        portal = portals.ScreenshotPortal(self.session, bus_address, self.out / "portal")
        self.addCleanup(portal.stop)
        portal.start()
        pattern = self.show_pattern()
        # In a style whose face is in neither the pattern nor the desktop's background.
        face = ruler.STYLES[1].face
        app = self.launch(ruler.settings_text(style=1, left=100, top=150, width=500),
                          env={"DBUS_SESSION_BUS_ADDRESS": bus_address})
        move_until_there(self.pointer, *self.OPEN_AT)
        self.session.run("xdotool", "key", "w")
        found = wait_until(lambda: app.measure_tool() or not app.alive() or app.error_texts(),
                           20, "the measure tool to open")
        self.assertTrue(app.alive(), app.log_text()[-2000:])
        self.assertEqual(app.error_texts(), [], portal.log_text())
        wid, rect = found
        self.assertEqual(rect, SCREEN)
        self.assertFalse(app.viewable(), "the ruler hidden while the tool is open")
        # The picture is a still: the pattern's window may go, the tool still reads it.
        pattern.terminate()
        pattern.wait(10)
        # The beams follow the pointer over the still picture.
        move_until_there(self.pointer, *M.IN_GAP)
        seen = {}

        def measured():
            seen["image"] = image = self.window_pixels(wid)
            seen["beams"] = M.beam_faults(image, M.IN_GAP, M.GAP_SPAN)
            return not seen["beams"]

        try:
            wait_until(measured, 10, lambda: f"beams from {M.IN_GAP} over the gap {M.GAP_SPAN} "
                                             f"(wrong: {seen['beams'][:5]})")
        finally:
            if "image" in seen:
                seen["image"].save_png(self.out / f"measure-tool-{self.session.name}.png")
        image = seen["image"]
        # Pixel for pixel the pattern, but where the tool draws (its beams, its label, the
        # pointer over it) and where the pointer was in the desktop's screenshot.
        covered = M.overlay_of_spacing(M.IN_GAP, M.GAP_SPAN, (260, 90)) + \
            [self.POINTER_IN_PICTURE]
        self.assertEqual(M.picture_faults(image.crop(M.FIELD), covered), [])
        self.assertNotIn(face, image.colours(), "the ruler was hidden for the picture")
        self.session.run("xdotool", "key", "Escape")
        wait_until(lambda: app.measure_tool() is None and app.viewable(), 10,
                   "the tool closed and the ruler back")
        self.assertNotIn("XCB error", app.log_text())

    def test_without_a_portal_it_says_so_and_shows_no_picture(self):
        bus = portals.SessionBus(self.out / "bus")  # nothing on it, and nothing it can start
        self.addCleanup(bus.stop)
        app = self.launch(ruler.settings_text(left=100, top=150, width=500),
                          env={"DBUS_SESSION_BUS_ADDRESS": bus.address})
        self.session.run("xdotool", "key", "w")
        wait_until(lambda: app.error_texts() or not app.alive(), 20, "what the ruler says")
        self.assertTrue(app.alive(), app.log_text()[-2000:])
        self.assertEqual(app.error_texts(), [self.NO_PORTAL])
        box = wait_until(app.error_box, 10, "the error box")
        self.assertIsNone(app.measure_tool(), "no picture shown")
        self.session.run("xdotool", "windowactivate", "--sync", str(box), "key", "Return",
                         check=False)
        wait_until(lambda: app.error_box() is None and app.viewable(), 10,
                   "the box closed and the ruler back")
        self.assertIsNone(app.measure_tool())
        self.assertNotIn("XCB error", app.log_text())


class KWinTest(XWaylandRulerTests, MeasureToolPictureTests, WaylandTestCase):
    compositor = compositors.KWin

    def test_at_55_percent_what_lies_beneath_shows_through(self):
        # A solid red window beneath a ruler in the Gray style, whose face is mid-grey.
        red = ["-bg", "#ff0000", "-fg", "#ff0000", "-bd", "#ff0000"]
        below = subprocess.Popen(["xmessage", *red, "-geometry", "700x520+40+60", " "],
                                 env=self.session.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.others.append(below)
        wait_until(lambda: self.session.windows_named("xmessage"), 20, "the window beneath")
        app = self.launch(ruler.settings_text(style=2, left=200, top=250, width=500,
                                              extra={"Opacity": 55}))
        app.wait_rect(H(200, 250, 500))
        face, red = ruler.STYLES[2].face, (255, 0, 0)
        blend = tuple(0.55 * f + 0.45 * b for f, b in zip(face, red))
        for vertical in (False, True):
            with self.subTest(vertical=vertical):
                if vertical:
                    self.session.run("xdotool", "key", "f")
                    app.wait_rect(V(200, 250, 305))
                r = app.rect
                # On the bare face, clear of the captions, numbers and ticks.
                at = (r.left + 87, r.top + 200) if vertical else (r.left + 200, r.top + 22)

                def shown():
                    return self.session.capture(r).pixel(*at)

                wait_until(lambda: all(abs(a - b) <= 3 for a, b in zip(shown(), blend)), 10,
                           lambda: f"the face {face} blended with red {red} at 55 %: "
                                   f"{tuple(round(v) for v in blend)} (shown {shown()})")
                self.session.capture(r).save_png(
                    self.out / f"opacity-55-{'vertical' if vertical else 'horizontal'}.png")


class MutterTest(XWaylandRulerTests, MeasureToolPictureTests, WaylandTestCase):
    compositor = compositors.Mutter


class SwayTest(MeasureToolPictureTests, WaylandTestCase):
    """sway places every window itself, X clients too: the ruler cannot place itself there."""

    compositor = compositors.Sway
    FLOAT_RULE = 'for_window [class="spanlet"] floating enable'
    CENTRED = H((SCREEN.width - 500) // 2, (SCREEN.height - 60) // 2, 500)

    def test_sway_tiles_it_and_floated_by_a_rule_keeps_it_centred(self):
        app = self.launch(ruler.settings_text(left=100, top=150, width=500))
        wait_until(lambda: app.rect.width > 0.9 * SCREEN.width and
                   app.rect.height > 0.9 * SCREEN.height, 10,
                   lambda: f"the ruler tiled over the screen (now {tuple(app.rect)})")
        app.kill()
        # The user's rule floats it: at its own size, but centred, not at its saved place.
        self.session.swaymsg(self.FLOAT_RULE)
        app = self.launch(ruler.settings_text(left=100, top=150, width=500))
        app.wait_rect(self.CENTRED, what="the ruler centred")
        # The keys that place it change nothing; a new size is centred again.
        self.session.run("xdotool", "key", "Right", "t", "f")
        app.wait_rect(V((SCREEN.width - 110) // 2, (SCREEN.height - 305) // 2, 305),
                      what="the vertical ruler centred")
        # Esc: no notification area, and sway does not minimize it: it stays.
        self.session.run("xdotool", "key", "Escape", "f")
        app.wait_rect(self.CENTRED, what="the ruler, still shown, flipped back and centred")
        self.assertTrue(app.viewable())
        self.assertNotIn("Iconic", app.state())

    def test_sways_pointer_drags_and_resizes_a_floating_ruler(self):
        self.session.swaymsg(self.FLOAT_RULE)
        app = self.launch(ruler.settings_text(left=100, top=150, width=500))
        app.wait_rect(self.CENTRED, what="the ruler centred")
        start = app.rect
        # sway begins its move where the pointer is when the ruler asks, so the window may
        # trail the pointer by the first steps of the drag.
        grab = (start.left + 120, start.top + 30)
        drag(self.pointer, lambda: app.rect, grab, (grab[0] + 150, grab[1] + 90),
             lambda r: 150 - 20 <= r.left - start.left <= 150 and
             90 - 20 <= r.top - start.top <= 90 and r.width == 500)
        moved = app.rect
        grip = (moved.right - 2, moved.top + 10)
        drag(self.pointer, lambda: app.rect, grip, (grip[0] + 100, grip[1] + 30),
             lambda r: 100 - 20 <= r.width - 500 <= 100 and r[:2] == moved[:2])
        final = app.rect
        self.close_by_its_exit_label(app)
        self.assertEqual(app.read_settings(), ruler.settings_text(
            left=final.left, top=final.top, width=final.width))


    def test_what_it_makes_of_each_answer_of_a_screenshot_portal(self):
        """A portal of the tests' own gives each answer a desktop's may; one desktop is enough,
        the conversation is the same on all."""
        bus = portals.SessionBus(self.out / "bus")
        self.addCleanup(bus.stop)
        # A compositor that scales XWayland's pixels gives twice as many in its screenshot.
        ppm, twice = self.out / "pattern.ppm", self.out / "pattern-at-twice.png"
        ppm.write_bytes(M.pattern_ppm(SCREEN.width, SCREEN.height))
        self.session.run("convert", str(ppm), "-scale", "200%", str(twice))
        not_png = self.out / "not-a-picture.png"
        not_png.write_text("not a picture")
        why = "No screen picture on this desktop: "
        cases = [
            # the portal's answer, its arguments, what the ruler says (None: the tool opens)
            ("a picture at twice the pixels", ["--uri", twice.as_uri()], None),
            ("cancelled", ["--response", "1"], why + "the screenshot was cancelled."),
            ("refused", ["--response", "2"], why + "the screenshot was refused."),
            ("a file that is no picture", ["--uri", not_png.as_uri()],
             why + "the desktop's screenshot cannot be read."),
            ("no screenshots offered", ["--no-screenshot"],
             why + "the desktop's portal takes no screenshots."),
            ("no answer within 10 s", ["--silent"],
             why + "the desktop's screenshot portal did not answer."),
        ]
        for name, answer, said in cases:
            with self.subTest(name):
                portal = subprocess.Popen(
                    [sys.executable, str(Path(__file__).parent / "fake_portal.py"), bus.address,
                     *answer], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
                self.others.append(portal)
                self.addCleanup(portal.stdout.close)
                ready, _, _ = select.select([portal.stdout], [], [], 20 * SLOWER)
                self.assertEqual(portal.stdout.readline().strip() if ready else "", "ready")
                app = self.launch(ruler.settings_text(left=100, top=150, width=500),
                                  env={"DBUS_SESSION_BUS_ADDRESS": bus.address})
                move_until_there(self.pointer, *M.IN_GAP)
                self.session.run("xdotool", "key", "w")
                found = wait_until(lambda: app.measure_tool() or app.error_texts() or
                                   not app.alive(), 20, "the tool or what the ruler says")
                self.assertTrue(app.alive(), app.log_text()[-2000:])
                if answer != ["--no-screenshot"]:
                    # Asked without the portal's dialog, with a token of the ruler's.
                    ready, _, _ = select.select([portal.stdout], [], [], 5 * SLOWER)
                    self.assertTrue(ready, "the portal was not asked")
                    asked = json.loads(portal.stdout.readline())
                    self.assertEqual((asked["interactive"], asked["modal"]), (False, False))
                    self.assertRegex(asked["handle_token"], r"^[A-Za-z0-9_]+$")
                if said:
                    self.assertEqual(app.error_texts(), [said])
                    self.assertIsNone(app.measure_tool(), "no picture shown")
                else:
                    self.assertEqual(app.error_texts(), [])
                    image = self.window_pixels(found[0])
                    self.assertEqual(M.beam_faults(image, M.IN_GAP, M.GAP_SPAN), [])
                    covered = M.overlay_of_spacing(M.IN_GAP, M.GAP_SPAN, (260, 90))
                    self.assertEqual(M.picture_faults(image, covered), [])
                self.assertNotIn("XCB error", app.log_text())
                app.kill()
                portal.terminate()
                portal.wait(10)


SESSIONS = {"kwin": KWinTest, "mutter": MutterTest, "sway": SwayTest}


def main(names):
    suite = unittest.TestSuite()
    for name in names or SESSIONS:
        suite.addTest(unittest.defaultTestLoader.loadTestsFromTestCase(SESSIONS[name]))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    # CTest's skip: nothing ran, because no compositor could.
    return 77 if result.skipped and result.testsRun == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
