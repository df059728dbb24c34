"""Screens of other scales: the ruler measures device pixels at every scale (60 high, a tick
every 2 pixels, a number every 20); only its text grows, at start on a 120 pixels-per-inch
screen and when the window moves to a screen of another scale. Logical pixels grow with the
scale (at 150 % a tick every 3 device pixels, a number every 30), centimetres are as long as
the monitor reports, which Wine reckons from the scale (181 mm across 1024 pixels at 144
pixels per inch), and the calibration dialog grows with the screen, as the About window
does."""

import unittest

from harness import MenuTestCase, Rect, log, rgb, run_wine, wine64_loader

from ruler import (assert_numbered_ticks, open_calibration_of, ruler_settings, tick_reaches,
                   wait_calibration_closed)

BLACK = (0, 0, 0)
SILVER = rgb(0xC0C0C0)
WHITE = rgb(0xFFFFFF)
WM_DPICHANGED = 0x02E0

# Where Wine keeps the screen's scale; a program reads it when it starts.
DPI_KEYS = (r"HKCU\Control Panel\Desktop", r"HKCC\Software\Fonts")


def set_screen_dpi(env, dpi, log_path):
    for key in DPI_KEYS:
        run_wine([wine64_loader(), "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD",
                  "/d", str(dpi), "/f"], env, log_path, "reg add", 60)
    log(f"screen scale set to {dpi} pixels per inch")


class ScalingTest(MenuTestCase):
    start_app = False

    def setUp(self):
        super().setUp()
        self.addCleanup(set_screen_dpi, self.session.env, 96, self.out / "reg.log")

    def face(self, app):
        return self.probe.pixels_of(app.rect)

    def caption_box(self, app):
        """The rows and columns that the "Spanlet" caption's text covers, top left of the face."""
        face = self.face(app)
        lit = [(x, y) for y in range(0, 27) for x in range(0, 120)
               if face.pixel(face.left + x, face.top + y) != BLACK]
        self.assertTrue(lit, "no caption text in the top left corner")
        xs, ys = [x for x, _ in lit], [y for _, y in lit]
        return Rect.from_edges(min(xs), min(ys), max(xs) + 1, max(ys) + 1)

    def assert_scale_in_device_pixels(self, app):
        """60 high, ticks at every second column, long ticks and numbers every 20."""
        r = app.rect
        self.assertEqual((r.width, r.height), (500, 60))
        face = self.face(app)
        for x, colour, first in ((0, SILVER, 41), (2, WHITE, 51), (10, WHITE, 46),
                                 (20, SILVER, 41), (40, SILVER, 41), (1, None, 60)):
            with self.subTest(x=x):
                column = [face.pixel(face.left + x, face.top + y) for y in range(41, 60)]
                expected = [BLACK] * (first - 41) + [colour] * (60 - first)
                self.assertEqual(column, expected)

    def test_text_grows_on_a_120_ppi_screen_while_the_ruler_keeps_its_pixels(self):
        app = self.launch(folder_name="at96")
        at96 = self.caption_box(app)
        self.assert_scale_in_device_pixels(app)
        app.close()

        set_screen_dpi(self.session.env, 120, self.out / "reg.log")
        app = self.launch(folder_name="at120")
        self.screenshot("at-120-ppi")
        at120 = self.caption_box(app)
        self.assert_scale_in_device_pixels(app)
        self.assertGreater(at120.height, at96.height)
        self.assertGreater(at120.width, at96.width)
        # The numbers grow too, yet stay above the longest ticks' rows.
        face = self.face(app)
        self.assertNotEqual({face.pixel(face.left + x, face.top + y)
                             for x in range(15, 26) for y in range(27, 41)} - {BLACK}, set())
        app.close()

    def test_logical_pixels_centimetres_and_the_calibration_dialog_at_150_percent(self):
        set_screen_dpi(self.session.env, 144, self.out / "reg.log")
        app = self.launch(ruler_settings(unit="lpx"), folder_name="at144")
        self.screenshot("logical-pixels-at-150-percent")
        # 2 logical pixels between ticks are 3 device pixels; longer every 15 and 30.
        reaches = tick_reaches(self, app, False)
        self.assertEqual(reaches, {p: 19 if p % 30 == 0 else 14 if p % 15 == 0 else
                                   9 if p % 3 == 0 else 0 for p in reaches})
        app.wait_foreground()
        self.input.key("u")
        self.wait_until(lambda: self.checked(app=app)[0] == "Centimeters", 10,
                        message="centimetres")
        app.wait_painted()
        self.screenshot("centimetres-at-150-percent")
        # Wine's size of the screen follows the scale of the program that asks (the probe
        # started at 96), in whole millimetres: 1024 * 25.4 / 144 = 180.6.
        assert_numbered_ticks(self, app, False, 1024 / 18.1)
        # The dialog is laid out for 96 pixels per inch and grows with the screen: 360 x 173
        # there.
        dialog = open_calibration_of(self, app)
        self.screenshot("calibration-dialog-at-150-percent")
        self.assertEqual((dialog.client.width, dialog.client.height), (540, 260))
        self.input.key("Escape")
        wait_calibration_closed(self, app)

    def test_moving_to_a_screen_of_another_scale_rescales_the_text_only(self):
        app = self.launch()
        before_rect, before_box = app.rect, self.caption_box(app)
        # What the window system sends when the window reaches a 150 % screen. A suggested
        # rectangle cannot cross processes; the ruler keeps its own size anyway.
        self.probe.send(app.hwnd, WM_DPICHANGED, (144 << 16) | 144, 0)
        app.wait_painted()
        self.wait_until(lambda: self.caption_box(app).height > before_box.height,
                        message="the caption to grow")
        self.screenshot("after-dpi-change")
        self.assertEqual(app.rect, before_rect)
        self.assert_scale_in_device_pixels(app)
        # The far labels still end 8 pixels (here: at most a few) short of the right edge.
        face = self.face(app)
        right_text = max(x for x in range(300, 496) for y in range(0, 27)
                         if face.pixel(face.left + x, face.top + y) != BLACK)
        self.assertGreater(right_text, 470)
        self.assertLess(right_text, 496)


if __name__ == "__main__":
    unittest.main()
