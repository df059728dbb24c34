"""Qt's scaling on (QT_SCALE_FACTOR 1.5 and 2, QT_SCREEN_SCALE_FACTORS): the ruler still
measures device pixels. Its window, its ticks, its readout, its keys, its grip and its snap
edges are in device pixels; only the text grows."""

import unittest

import ruler
from harness import E2ETestCase, Rect, WORK_AREA_WITH_TRAY, wait_until

H = ruler.horizontal_rect
V = ruler.vertical_rect


class ScalingTests:
    """The tests, run at each scale below."""

    start_app = False
    scale_env = None

    def launch_scaled(self, settings=None, folder=None):
        return self.launch(settings, env=self.scale_env, folder=folder)

    def test_device_pixels_everywhere(self):
        app = self.launch_scaled(ruler.settings_text(left=100, top=200, width=500, height=305))
        app.wait_rect(H(100, 200, 500))
        ruler.wait_face(self, app, 0, vertical=False)
        self.screenshot("horizontal", Rect(90, 190, 520, 80))
        # One device pixel per key, and the readout follows every one of them.
        before = ruler.readout(app)
        self.input.key("shift+Right")
        app.wait_rect(H(100, 200, 501))
        wait_until(lambda: ruler.readout(app) != before, 10, "the readout to change for 501")
        then = ruler.readout(app)
        self.input.key("shift+Right")
        app.wait_rect(H(100, 200, 502))
        wait_until(lambda: ruler.readout(app) != then, 10, "the readout to change for 502")
        self.input.key("Right", "Down")
        app.wait_rect(H(101, 201, 502))
        # The snap edges are exact device pixels of the work area.
        x, y, w, h = WORK_AREA_WITH_TRAY
        self.input.key("r")
        app.wait_rect(H(x + w - 502, 201, 502))
        self.input.key("b")
        app.wait_rect(H(x + w - 502, y + h - 60, 502))
        # The grip follows the pointer's device pixels.
        r = app.rect
        self.input.key("l", "t")
        app.wait_rect(H(x, y, 502))
        grip = (x + 502 - 2, y + 10)
        self.input.drag(grip, (grip[0] + 98, grip[1] + 20), until=lambda: app.rect.width == 600)
        app.wait_rect(H(x, y, 600))
        ruler.wait_face(self, app, 0, vertical=False)
        # Every style and the vertical ruler, to the pixel.
        for style in range(1, 4):
            self.input.key("s")
            ruler.wait_face(self, app, style, vertical=False)
            self.screenshot(f"horizontal-style{style}", Rect(x, y, 600, 60))
        self.input.key("s", "f")
        app.wait_rect(V(x, y, 305))
        # The labels, grown with the screen, reach over the numbers and ticks near the ends of
        # a vertical ruler, 110 device pixels wide, as they do on Windows.
        clear = range(80, 305 - 120)
        for style in range(4):
            ruler.wait_face(self, app, style, vertical=True, positions=clear)
            self.screenshot(f"vertical-style{style}", Rect(x, y, 110, 305))
            self.input.key("s")
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.read_settings(),
                         ruler.settings_text(style=0, left=x, top=y, width=600, height=305,
                                             direction=1))
        self.assertNotEqual(r, None)

    def test_logical_pixels_are_device_pixels_over_the_scale(self):
        app = self.launch_scaled(ruler.settings_text(left=100, top=200, width=500, unit="lpx"))
        # A number every 20 logical pixels, each on the longest tick.
        ruler.wait_long_ticks(app, ruler.long_tick_spacing("lpx", scale=self.scale))
        self.screenshot("logical-pixels", Rect(90, 190, 520, 80))

    def test_the_text_grows_with_the_screen(self):
        app = self.launch_scaled(ruler.settings_text(left=100, top=200))
        app.wait_rect(H(100, 200, 500))
        ruler.wait_face(self, app, 0, vertical=False)
        # "Spanlet" at (8, 1): its text reaches further right and lower than at 100 %.
        image = self.display.screen(Rect(100, 200, 160, 30))
        lit = [(x, y) for y in range(200, 227) for x in range(100, 260)
               if sum(image.pixel(x, y)) > 300]
        self.assertGreater(max(x for x, _ in lit) - 100, 8 + 46 * self.scale - 8)
        self.assertGreater(max(y for _, y in lit) - 200, 12 * self.scale - 2)


class ScaleOneAndAHalfTest(ScalingTests, E2ETestCase):
    scale = 1.5
    scale_env = {"QT_SCALE_FACTOR": "1.5"}

    def test_the_default_place_comes_from_the_scaled_loaded_size(self):
        app = self.launch_scaled()
        left, top = ruler.default_place(WORK_AREA_WITH_TRAY, scale=1.5)
        self.assertEqual((left, top), (62, 324))
        app.wait_rect(H(left, top, 500))


class ScaleTwoTest(ScalingTests, E2ETestCase):
    scale = 2
    scale_env = {"QT_SCALE_FACTOR": "2"}


class ScreenScaleFactorsTest(ScalingTests, E2ETestCase):
    scale = 2
    scale_env = {"QT_SCREEN_SCALE_FACTORS": "2"}


if __name__ == "__main__":
    unittest.main()
