"""Units other than pixels: U steps through them and the last one chosen is saved; centimetres,
inches and points measure by the size the X server reports of the screen (Xvfb's -dpi sets
it), and by its new size when it changes; a calibration made through the real dialog changes
the spacing and is kept."""

import unittest

import ruler
from harness import E2ETestCase, MenuTestCase, Rect, wait_until

H = ruler.horizontal_rect
V = ruler.vertical_rect


class CentimetreTests:
    """Run on a display of each size below: `millimetres` is what Xvfb reports of a
    1024-pixel-wide screen at `dpi`, `spacing` the centimetre that makes."""

    start_app = False
    millimetres = spacing = None

    def per_metre(self):
        return ruler.pixels_per_metre(1024, self.millimetres)

    def test_centimetres_follow_the_size_the_screen_reports(self):
        self.assertEqual(self.display.screen_millimetres()[0], self.millimetres)
        app = self.launch(ruler.settings_text(left=100, top=200, width=500, unit="cm"))
        ticks = ruler.wait_long_ticks(app, ruler.long_tick_spacing("cm", self.per_metre()))
        self.assertAlmostEqual(ruler.spacing_of(ticks), self.spacing, delta=0.05)


class UnitsTest(CentimetreTests, MenuTestCase):
    dpi, millimetres, spacing = 96, 271, 37.8

    def cycle(self, app, vertical, length):
        """Presses U once for every unit, starting from Pixels, and checks where the longest
        ticks stand in each; screenshots of each, named by the unit."""
        for unit, name in zip(ruler.UNIT_TOKENS[1:] + ruler.UNIT_TOKENS[:1],
                              ruler.UNIT_ENTRIES[1:] + ruler.UNIT_ENTRIES[:1]):
            with self.subTest(unit=unit, vertical=vertical):
                before = ruler.readout(app, vertical)
                self.input.key("u")
                # The readout names every unit, and so tells them apart where the ticks do not.
                wait_until(lambda: ruler.readout(app, vertical) != before, 10,
                           f"the readout in {name}")
                # In per cent the readout is wider than a vertical ruler and lies over its ticks.
                if not (vertical and unit == "%"):
                    ruler.wait_long_ticks(app, ruler.long_tick_spacing(
                        unit, self.per_metre(), length=length), vertical, graduated=unit != "px")
                self.screenshot(f"{'vertical' if vertical else 'horizontal'}-{name}", app.rect)

    def test_u_steps_through_every_unit_and_the_chosen_one_is_saved(self):
        self.app = app = self.launch(ruler.settings_text(left=100, top=200, width=500))
        self.cycle(app, vertical=False, length=500)
        self.input.key("f")
        app.wait_rect(V(100, 200, 305))
        self.cycle(app, vertical=True, length=305)
        self.choose("Centimeters")
        self.assertEqual(self.checked(), ["Centimeters", "Vertical (V)", "Default Style"])
        self.assertEqual(app.close(), 0)
        saved = ruler.settings_text(left=100, top=200, width=500, direction=1, unit="cm")
        self.assertEqual(app.read_settings(), saved)
        # The next start measures in it at once.
        again = self.launch(saved)
        ruler.wait_long_ticks(again, self.per_metre() / 100, vertical=True)

    def test_a_calibration_through_the_dialog_changes_the_spacing_and_is_kept(self):
        self.app = app = self.launch(ruler.settings_text(left=100, top=200, width=500, unit="cm"))
        ruler.wait_long_ticks(app, self.per_metre() / 100)
        self.choose("Calibrate...")
        dialog = wait_until(lambda: app.dialog(ruler.CALIBRATION_TITLE), 10, "the dialog")
        wait_until(lambda: self.display.focused() == dialog, 10, "the dialog active")
        # Above the ruler, which stays above every other window.
        stacking = self.display.stacking()
        self.assertGreater(stacking.index(dialog), stacking.index(app.wid))
        self.screenshot("calibration-dialog", Rect(0, 0, 1024, 400))
        # The 500-pixel ruler is 10 cm long on a real one: 50 pixels a centimetre.
        self.input.type("10")
        self.input.key("Return")
        wait_until(lambda: not app.dialog(ruler.CALIBRATION_TITLE), 10, "the dialog closed")
        ruler.wait_long_ticks(app, 50)
        self.screenshot("calibrated", app.rect)
        self.assertEqual(app.close(), 0)
        # The monitor is Xvfb's one output, "screen", known by its name and resolution.
        saved = ruler.settings_text(left=100, top=200, width=500, unit="cm",
                                    calibrations={"screen-1024x768": 5000})
        self.assertEqual(app.read_settings(), saved)
        ruler.wait_long_ticks(self.launch(saved), 50)


class UnitsAt144DpiTest(CentimetreTests, E2ETestCase):
    dpi, millimetres, spacing = 144, 181, 56.6
    tray = False

    def test_a_new_size_of_the_screen_graduates_the_scale_anew(self):
        app = self.launch(ruler.settings_text(left=100, top=200, width=500, unit="cm"))
        ruler.wait_long_ticks(app, self.per_metre() / 100)
        self.addCleanup(self.display.set_screen_millimetres, self.millimetres, 135)
        self.display.set_screen_millimetres(512, 384)
        ruler.wait_long_ticks(app, 20)


if __name__ == "__main__":
    unittest.main()
