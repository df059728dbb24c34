"""The end-to-end machinery itself, proven on the floor program (one blank ordinary window):
the window is found, X input lands where Win32 coordinates say, Wine's taskbar is there, and
the pixels that the tests read from X are the pixels that Windows drew."""

import unittest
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
        self.assertEqual(work, Rect(0, 0, 1024, taskbar.rect.top))
        self.assertEqual(taskbar.rect.bottom, 768)

    def test_pointer_lands_where_win32_coordinates_say(self):
        window = self.app.window()
        points = [(0, 0), (1023, 767), window.client.center, (window.rect.right - 1, 100),
                  (window.rect.right, 100)]
        for x, y in points:
            with self.subTest(point=(x, y)):
                self.input.move(x, y)
                cursor = wait_until(lambda: (c := self.probe.cursor())["x"] == x and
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
                wait_until(lambda: self.session.cursor.shape() == shape,
                           message=lambda: f"the {shape} pointer "
                                           f"(now {self.session.cursor.name()!r})")

    def test_drag_on_the_caption_moves_the_window(self):
        before = self.app.rect
        start = self.caption_point(self.app.window())
        self.input.drag(start, (start[0] + 150, start[1] + 100))
        self.app.wait_rect((before.left + 150, before.top + 100, before.right + 150,
                            before.bottom + 100))

    def test_right_click_on_the_caption_opens_the_system_menu(self):
        x, y = self.caption_point(self.app.window())
        self.assertIsNone(self.probe.open_menu())
        self.input.click(x, y, button=3)
        menu = wait_until(self.probe.open_menu, message="the system menu")
        self.assertLessEqual(abs(menu.left - x) + abs(menu.top - y), 2)
        self.screenshot("system-menu")
        self.input.key("Escape")
        wait_until(lambda: self.probe.open_menu() is None, message="the menu to close")

    def test_modifier_held_down_until_released(self):
        self.app.wait_foreground()
        for key, vk in (("shift", VK_SHIFT), ("ctrl", VK_CONTROL)):
            with self.subTest(key=key):
                self.input.key_down(key)
                wait_until(lambda: self.probe.key_is_down(vk), message=f"{key} down")
                self.input.key_up(key)
                wait_until(lambda: not self.probe.key_is_down(vk), message=f"{key} up")

    def test_alt_f4_closes_the_foreground_window(self):
        self.app.wait_foreground()
        self.input.key("alt+F4")
        self.assertEqual(self.app.wait_exit(), 0)

    def test_wm_close_ends_the_process(self):
        hwnd = self.app.hwnd
        self.assertEqual(self.app.close(), 0)
        wait_until(lambda: not self.probe.window_exists(hwnd), message="the window to go")

    def test_screen_grab_agrees_with_gdi_pixels(self):
        window = self.app.window()
        self.screenshot("floor")
        screen = grab_screen(self.session.env)
        self.assertEqual((screen.width, screen.height), (1024, 768))
        # The window with its caption, the desktop beside it and the taskbar, row by row.
        regions = [window.rect, Rect(0, 700, 1024, 768)]
        for region in regions:
            with self.subTest(region=region):
                gdi = self.probe.pixels(region.left, region.top, region.width, region.height)
                self.assertEqual(gdi.rgb, screen.crop(region.left, region.top, region.width,
                                                      region.height).rgb)
        self.assertEqual(screen.pixel(*window.client.center), (255, 255, 255))

    def test_tray_query_sees_only_icons_that_exist(self):
        # A second probe owns the icon, so the question crosses processes as it will for the
        # program under test.
        with Probe(self.session.probe_exe, self.session.env, self.out / "owner.log") as owner:
            before = self.session.tray_icons()
            hwnd = owner.add_own_tray_icon(7)
            # Found by a title with spaces, which travels quoted to the probe.
            self.assertEqual([w.hwnd for w in self.probe.windows(title="Probe tray owner")],
                             [hwnd])
            try:
                self.assertTrue(self.probe.tray_icon_exists(hwnd, 7))
                self.assertFalse(self.probe.tray_icon_exists(hwnd, 8))
                self.assertFalse(self.probe.tray_icon_exists(self.app.hwnd, 7))
                icons = wait_until(lambda: len(now := self.session.tray_icons()) ==
                                   len(before) + 1 and now, message="the icon to show")
                self.screenshot("tray-icon")
                new = [r for r in icons if r not in before]
                self.assertEqual(len(new), 1)
                self.assertTrue(self.session.taskbar().rect.contains(*new[0].center))
            finally:
                owner.delete_own_tray_icon(7)
            self.assertFalse(self.probe.tray_icon_exists(hwnd, 7))
            wait_until(lambda: self.session.tray_icons() == before,
                       message="the icon to go away")

    def test_resources_of_a_process(self):
        used = self.app.resources()
        self.assertGreater(used["working_set"], 1 << 20)
        self.assertGreater(used["private_committed"], 1 << 16)

    def test_locked_file_cannot_be_opened_by_another_process(self):
        path = self.out / "locked file=1.ini"  # the path travels quoted, "=" and all
        with Probe(self.session.probe_exe, self.session.env, self.out / "other.log") as other:
            with self.probe.locked(path):
                with self.assertRaises(ProbeError):
                    other.ask("lock", windows_path(path))
            with other.locked(path):
                pass


if __name__ == "__main__":
    unittest.main()


class StartTest(E2ETestCase):
    """A start that Wine's loader gave up on, before any of the program ran, is made once more;
    any other early end is the program's and is reported at once."""

    start_app = False
    GAVE_UP = "echo 'err:virtual:virtual_alloc_first_teb wine: failed to map the shared user " \
              "data: c0000018'; exit 1"
    OTHER = "echo 'something else went wrong'; exit 1"

    def test_only_wines_own_start_failure_is_tried_again_and_only_once(self):
        real = harness.wine_command
        cases = [
            # what the first starts do (None: start for real), started?, starts made
            ("gave up once", [self.GAVE_UP, None], True, 2),
            ("gave up twice", [self.GAVE_UP, self.GAVE_UP], False, 2),
            ("other failure", [self.OTHER, None], False, 1),
        ]
        for name, starts, started, made in cases:
            with self.subTest(name):
                plan = list(starts)
                commands = []

                def command(exe, env):
                    commands.append(exe)
                    script = plan.pop(0)
                    return real(exe, env) if script is None else ["sh", "-c", script]

                app = self.new_app(exe=self.session.floor_exe, title="Floor",
                                   folder_name=name.replace(" ", "-"))
                with mock.patch.object(harness, "wine_command", command):
                    if started:
                        app.start()
                        self.assertTrue(app.window().visible)
                    else:
                        with self.assertRaisesRegex(AssertionError, "ended at start-up"):
                            app.start()
                self.assertEqual(len(commands), made)
                app.kill()
