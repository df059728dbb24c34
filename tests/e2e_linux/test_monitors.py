"""Every screen and every taskbar edge: T, B, L and R put the ruler flush against the work area
of the monitor that holds most of it, the first start centres it in the primary monitor's work
area, and About first shows centred on the ruler's monitor; with the taskbar (trayer) along the
bottom, the top or the left, and with the screen split into two RandR monitors, each measured by
its own calibration."""

import unittest

import ruler
from harness import WORK_AREAS, E2ETestCase, Rect, wait_until

from common.model import ABOUT_TITLE, Monitor, about_first_place, face_point

H = ruler.horizontal_rect


class EdgeTestCase(E2ETestCase):
    start_app = False

    def snaps(self, app, cases):
        for key, rect in cases:
            with self.subTest(key):
                app.focus()
                self.input.key(key)
                app.wait_rect(rect)


class TaskbarAlongTheTopTest(EdgeTestCase):
    tray_edge = "top"

    def test_first_place_and_snaps(self):
        x, y, w, h = WORK_AREAS["top"]
        self.assertEqual(self.display.work_area(), (0, 30, 1024, 738))
        app = self.launch()
        left, top = ruler.default_place((x, y, w, h))
        self.assertEqual((left, top), (212, 369))
        app.wait_rect(H(left, top, 500))
        self.snaps(app, [("t", H(left, 30, 500)), ("b", H(left, 768 - 60, 500)),
                         ("l", H(0, 708, 500)), ("r", H(1024 - 500, 708, 500))])
        self.screenshot("bottom-right")


class TaskbarAlongTheLeftTest(EdgeTestCase):
    tray_edge = "left"

    def test_first_place_and_snaps(self):
        x, y, w, h = WORK_AREAS["left"]
        self.assertEqual(self.display.work_area(), (30, 0, 994, 768))
        app = self.launch()
        left, top = ruler.default_place((x, y, w, h))
        self.assertEqual((left, top), (227, 354))
        app.wait_rect(H(left, top, 500))
        self.snaps(app, [("l", H(30, top, 500)), ("r", H(1024 - 500, top, 500)),
                         ("t", H(524, 0, 500)), ("b", H(524, 768 - 60, 500))])


class TwoMonitorsTest(EdgeTestCase):
    """The screen as two monitors side by side: 640 and 384 pixels wide."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.display.set_monitors((0, 0, 640, 768), (640, 0, 384, 768))

    def test_the_first_start_centres_on_the_primary_monitor(self):
        app = self.launch()
        app.wait_rect(H((640 - 600) // 2, (738 - 60) // 2, 500))

    def test_snaps_keep_to_the_monitor_that_holds_most_of_the_ruler(self):
        app = self.launch(ruler.settings_text(left=700, top=100, width=300))
        self.snaps(app, [("l", H(640, 100, 300)), ("r", H(1024 - 300, 100, 300)),
                         ("t", H(724, 0, 300)), ("b", H(724, 738 - 60, 300))])
        cases = [
            # moved left by, what then holds most of it, what R or L does
            (90, "634..934: 6 pixels on the first monitor", "r", H(724, 678, 300)),
            (220, "504..804: 136 on the first, 164 on the second", "l", H(640, 678, 300)),
            (200, "440..740: 200 on the first", "r", H(640 - 300, 678, 300)),
        ]
        for distance, where, key, rect in cases:
            with self.subTest(where):
                start = app.rect
                app.focus()
                self.input.key(*["ctrl+Left"] * (distance // 10))
                app.wait_rect(start._replace(left=start.left - distance))
                self.input.key(key)
                app.wait_rect(rect)

    def test_snaps_on_the_first_monitor_stop_at_its_right_edge(self):
        app = self.launch(ruler.settings_text(left=100, top=100, width=300))
        self.snaps(app, [("r", H(640 - 300, 100, 300)), ("b", H(340, 678, 300))])

    def test_each_monitor_measures_by_its_own_calibration(self):
        # The first monitor holds the screen's output and is known by it; the second has none
        # and is known by its own name; both with their resolutions.
        calibrations = {"screen-640x768": 5000, "m1-384x768": 3000}
        app = self.launch(ruler.settings_text(left=500, top=100, width=300, unit="cm",
                                              calibrations=calibrations))
        # 140 pixels on the first monitor, 160 on the second: 30 pixels a centimetre.
        ruler.wait_long_ticks(app, 30)
        self.input.key("ctrl+Left", "ctrl+Left", "ctrl+Left")
        app.wait_rect(H(470, 100, 300))
        # 170 pixels on the first now: 50 pixels a centimetre.
        ruler.wait_long_ticks(app, 50)
        self.screenshot("centimetres-on-the-first-monitor", app.rect)
        # Dragged by the window manager: back on the second.
        start = face_point(app.rect, vertical=False)
        self.input.drag(start, (start[0] + 60, start[1]),
                        until=lambda: app.rect == H(530, 100, 300))
        ruler.wait_long_ticks(app, 30)
        self.screenshot("centimetres-on-the-second-monitor", app.rect)
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.read_settings(), ruler.settings_text(
            left=530, top=100, width=300, unit="cm", calibrations=calibrations))

    def test_about_is_centred_on_the_rulers_monitor(self):
        app = self.launch(ruler.settings_text(left=700, top=100, width=300))
        app.focus()
        self.input.key("F1")
        wid = wait_until(lambda: (self.display.windows_named(ABOUT_TITLE) or [None])[0], 10,
                         "About")
        frame = self.display.frame(wid)
        second = Monitor(Rect(640, 0, 384, 768), Rect(640, 0, 384, 738))
        left, top = about_first_place(second, frame)
        # Wider than the 384-pixel monitor: it starts at the monitor's left edge.
        self.assertEqual(left, 640)
        wait_until(lambda: self.display.frame(wid).left == left, 10,
                   "About at the second monitor's left edge")
        # Centred down the whole monitor, whatever the tray takes.
        self.assertEqual(frame.top, top)
        self.assertGreaterEqual(frame.left, 640)
        self.screenshot("about-on-the-second-monitor")


if __name__ == "__main__":
    unittest.main()
