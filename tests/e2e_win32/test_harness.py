"""The end-to-end machinery itself, proven on the floor program (one blank ordinary window):
the window is found, X input lands where Win32 coordinates say, Wine's taskbar is there, and
the pixels that the tests read from X are the pixels that Windows drew."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path
from unittest import mock

import harness
from harness import (E2ETestCase, Probe, ProbeError, Rect, WS_CAPTION, WS_EX_TOPMOST,
                     grab_screen, wait_until, windows_path)

WM_GETTEXTLENGTH = 0x000E
VK_SHIFT = 0x10
VK_CONTROL = 0x11


class FloorTest(E2ETestCase):
    title = "Floor"

    def program(self):
        return self.session.floor_exe

    def caption_point(self, window):
        """A point on the title bar, clear of the icon and the caption buttons."""
        return window.rect.left + 60, (window.rect.top + window.client.top) // 2

    def test_window_is_found_with_its_own_process(self):
        window = self.app.window()
        self.assertEqual((window.title, window.cls), ("Floor", "SpanletFloor"))
        self.assertTrue(window.visible)
        self.assertTrue(window.has_style(WS_CAPTION))
        self.assertFalse(window.has_exstyle(WS_EX_TOPMOST))
        self.assertEqual(window.pid, self.app.pid)
        paths = {p["pid"]: p["path"] for p in self.probe.processes()}
        self.assertEqual(paths[self.app.pid].lower(), windows_path(self.app.exe).lower())
        self.assertEqual([w.hwnd for w in self.app.windows(visible=True)], [self.app.hwnd])
        self.assertEqual(self.probe.send(self.app.hwnd, WM_GETTEXTLENGTH), len("Floor"))

    def test_work_area_leaves_room_for_the_taskbar(self):
        metrics = self.probe.metrics()
        self.assertEqual((metrics["screen_width"], metrics["screen_height"]), (1024, 768))
        self.assertEqual(metrics["virtual_screen"], [0, 0, 1024, 768])
        work = self.probe.work_area()
        taskbar = self.session.taskbar()
        self.assertIsNotNone(taskbar, "Wine's taskbar is missing")
        self.assertLess(work.height, 768)
        self.assertEqual(work, Rect.from_edges(0, 0, 1024, taskbar.rect.top))
        self.assertEqual(taskbar.rect.bottom, 768)

    def test_pointer_lands_where_win32_coordinates_say(self):
        window = self.app.window()
        points = [(0, 0), (1023, 767), window.client.center, (window.rect.right - 1, 100),
                  (window.rect.right, 100)]
        for x, y in points:
            with self.subTest(point=(x, y)):
                self.input.move(x, y)
                cursor = self.wait_until(lambda: (c := self.probe.cursor())["x"] == x and
                                         c["y"] == y and c, message=f"the cursor at {(x, y)}")
                inside = window.rect.contains(x, y)
                self.assertEqual(cursor["window"] == self.app.hwnd, inside)

    def test_pointer_shape_follows_the_window_edges(self):
        window = self.app.window()
        cases = [
            (window.client.center, "arrow"),
            ((window.rect.right - 1, window.client.center[1]), "sizewe"),
            ((window.client.center[0], window.rect.bottom - 1), "sizens"),
        ]
        for point, shape in cases:
            with self.subTest(point=point):
                self.input.move(*point)
                self.wait_until(lambda: self.session.cursor.shape() == shape,
                                message=lambda: f"the {shape} pointer "
                                                f"(now {self.session.cursor.name()!r})")

    def test_drag_on_the_caption_moves_the_window(self):
        before = self.app.rect
        start = self.caption_point(self.app.window())
        self.input.drag(start, (start[0] + 150, start[1] + 100))
        self.app.wait_rect(Rect.from_edges(before.left + 150, before.top + 100,
                                           before.right + 150, before.bottom + 100))

    def test_right_click_on_the_caption_opens_the_system_menu(self):
        x, y = self.caption_point(self.app.window())
        self.assertIsNone(self.probe.open_menu())
        self.input.click(x, y, button=3)
        menu = self.wait_until(self.probe.open_menu, message="the system menu")
        self.assertLessEqual(abs(menu.left - x) + abs(menu.top - y), 2)
        self.screenshot("system-menu")
        self.input.key("Escape")
        self.wait_until(lambda: self.probe.open_menu() is None, message="the menu to close")

    def test_modifier_held_down_until_released(self):
        self.app.wait_foreground()
        for key, vk in (("shift", VK_SHIFT), ("ctrl", VK_CONTROL)):
            with self.subTest(key=key):
                self.input.key_down(key)
                self.wait_until(lambda: self.probe.key_is_down(vk), message=f"{key} down")
                self.input.key_up(key)
                self.wait_until(lambda: not self.probe.key_is_down(vk), message=f"{key} up")

    def test_alt_f4_closes_the_foreground_window(self):
        self.app.wait_foreground()
        self.input.key("alt+F4")
        self.assertEqual(self.app.wait_exit(), 0)

    def test_wm_close_ends_the_process(self):
        hwnd = self.app.hwnd
        self.assertEqual(self.app.close(), 0)
        self.wait_until(lambda: not self.probe.window_exists(hwnd), message="the window to go")

    def test_screen_grab_agrees_with_gdi_pixels(self):
        window = self.app.window()
        self.screenshot("floor")
        screen = grab_screen(self.session.env)
        self.assertEqual((screen.width, screen.height), (1024, 768))
        # The window with its caption, the desktop beside it and the taskbar, row by row.
        regions = [window.rect, Rect.from_edges(0, 700, 1024, 768)]
        for region in regions:
            with self.subTest(region=region):
                gdi = self.probe.pixels(region.left, region.top, region.width, region.height)
                self.assertEqual(gdi.rgb, screen.crop(region).rgb)
        self.assertEqual(screen.pixel(*window.client.center), (255, 255, 255))

    def test_tray_query_sees_only_icons_that_exist(self):
        # A second probe owns the icon, so the question crosses processes as it will for the
        # program under test.
        with Probe(self.session.probe_exe, self.session.env, self.out / "owner.log",
                   self.pace) as owner:
            before = self.session.tray_icons()
            hwnd = owner.add_own_tray_icon(7)
            # Found by a title with spaces, which travels quoted to the probe.
            self.assertEqual([w.hwnd for w in self.probe.windows(title="Probe tray owner")],
                             [hwnd])
            try:
                self.assertTrue(self.probe.tray_icon_exists(hwnd, 7))
                self.assertFalse(self.probe.tray_icon_exists(hwnd, 8))
                self.assertFalse(self.probe.tray_icon_exists(self.app.hwnd, 7))
                icons = self.wait_until(lambda: len(now := self.session.tray_icons()) ==
                                        len(before) + 1 and now, message="the icon to show")
                self.screenshot("tray-icon")
                new = [r for r in icons if r not in before]
                self.assertEqual(len(new), 1)
                self.assertTrue(self.session.taskbar().rect.contains(*new[0].center))
            finally:
                owner.delete_own_tray_icon(7)
            self.assertFalse(self.probe.tray_icon_exists(hwnd, 7))
            self.wait_until(lambda: self.session.tray_icons() == before,
                            message="the icon to go away")

    def test_resources_of_a_process(self):
        used = self.app.resources()
        self.assertGreater(used["working_set"], 1 << 20)
        self.assertGreater(used["private_committed"], 1 << 16)

    def test_locked_file_cannot_be_opened_by_another_process(self):
        path = self.out / "locked file=1.ini"  # the path travels quoted, "=" and all
        with Probe(self.session.probe_exe, self.session.env, self.out / "other.log",
                   self.pace) as other:
            with self.probe.locked(path):
                with self.assertRaises(ProbeError):
                    other.ask("lock", windows_path(path))
            with other.locked(path):
                pass


# What Wine's loader writes when it gives up on a start, and a stand-in for Wine that gives up on
# its first GIVE_UPS starts (counted in a file) and then does what its last argument says.
GAVE_UP = ("err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: "
           "c0000018")
FLAKY_WINE = ('n=$(cat "$1" 2>/dev/null || echo 0); echo $((n + 1)) >"$1"; '
              f'if [ "$n" -lt "$2" ]; then echo "{GAVE_UP}" >&2; exit 1; fi; eval "$3"')


def flaky_wine(counter, give_ups, then):
    return ["sh", "-c", FLAKY_WINE, "flaky-wine", str(counter), str(give_ups), then]


class StartPathTest(unittest.TestCase):
    """Every Wine process starts through one path: a start that Wine's loader gave up on, by
    its own message, never ran and is made once more, only once; any other early end fails at
    once; every failure carries what Wine said."""

    UP = "echo up; exec sleep 30"
    OTHER = "echo 'err:module:import_dll something else went wrong' >&2; exit 3"

    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix="start-path-"))
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.env = dict(os.environ, SPANLET_WINE_WRAPPER="")

    def starts(self, name):
        return int((self.dir / f"{name}.count").read_text())

    def test_a_start_is_made_again_only_when_wines_loader_gave_up(self):
        cases = [
            # name, starts given up, then, up?, starts made, what the failure says
            ("gave-up-once", 1, self.UP, True, 2, None),
            ("gave-up-twice", 2, self.UP, False, 2, "failed to map the shared user data"),
            ("other-failure", 0, self.OTHER, False, 1, "something else went wrong"),
        ]
        for name, give_ups, then, up, made, said in cases:
            with self.subTest(name):
                log_path = self.dir / f"{name}.log"
                argv = flaky_wine(self.dir / f"{name}.count", give_ups, then)

                def wait_up(proc):
                    wait_until(lambda: harness.ended_early(proc, name) or
                               b"up" in log_path.read_bytes(), 10)

                if up:
                    proc = harness.start_wine(argv, self.env, log_path, name, wait_up)
                    self.assertIsNone(proc.poll())
                    proc.kill()
                    proc.wait()
                else:
                    with self.assertRaisesRegex(harness.WineStartError,
                                                f"(?s)ended at start-up.*Wine said:.*{said}"):
                        harness.start_wine(argv, self.env, log_path, name, wait_up)
                self.assertEqual(self.starts(name), made)

    def test_a_command_is_run_again_only_when_wines_loader_gave_up(self):
        cases = [
            # name, runs given up, then, exit code, runs made
            ("gave-up-once", 1, "exit 0", 0, 2),
            ("gave-up-twice", 2, "exit 0", 1, 2),
            ("other-failure", 0, self.OTHER, 3, 1),
        ]
        for name, give_ups, then, code, made in cases:
            with self.subTest(name):
                argv = flaky_wine(self.dir / f"{name}.count", give_ups, then)
                log_path = self.dir / f"{name}.log"
                self.assertEqual(harness.run_wine(argv, self.env, log_path, name, 30,
                                                  check=False), code)
                self.assertEqual(self.starts(name), made)
                if code:
                    with self.assertRaisesRegex(harness.WineStartError, "(?s)Wine said:.*err:"):
                        harness.run_wine(flaky_wine(self.dir / f"{name}-checked.count", 2,
                                                    "exit 0"),
                                         self.env, log_path, name, 30)

    def test_every_wine_process_starts_with_a_fixed_address_space_layout(self):
        done = subprocess.run(harness.wine_argv(self.env, ["cat", "/proc/self/personality"]),
                              env=self.env, capture_output=True, text=True, check=True)
        ADDR_NO_RANDOMIZE = 0x0040000
        self.assertTrue(int(done.stdout, 16) & ADDR_NO_RANDOMIZE)


class AppStartTest(E2ETestCase):
    """The program under test starts through that path: a start that Wine gave up on is made
    again and the program comes up."""

    start_app = False

    def test_program_comes_up_after_wine_gave_up_on_its_first_start(self):
        real = harness.wine_command
        counter = self.out / "starts.count"

        def command(exe, env):
            return flaky_wine(counter, 1, " ".join(f"'{a}'" for a in ["exec", *real(exe, env)]))

        app = self.new_app(exe=self.session.floor_exe, title="Floor")
        with mock.patch.object(harness.app, "wine_command", command):
            app.start()
        self.assertTrue(app.window().visible)
        self.assertEqual(counter.read_text().strip(), "2")
        app.kill()


if __name__ == "__main__":
    unittest.main()
