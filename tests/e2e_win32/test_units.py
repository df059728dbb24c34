"""The ruler in the units a user means, with real keys and pixels: U steps through the six
units in menu order and the choice is kept in options.ini; centimetres and inches are as long
as Wine says its monitor is (it has no EDID on the virtual desktop, and its device context
reports the screen's size in millimetres from its pixels per inch: 271 x 203 mm for 1024 x 768
at 96); a calibration typed into the real dialog measures the monitor from then on, survives a
restart, and Esc in the dialog changes nothing; a graduated scale ends whole: its "0" stands
from its first pixels on, and a Percent scale's last long tick on its last pixel with its "100"
moved in before it.

The screenshots "unit-<unit>-<orientation>.png" show each unit in both orientations."""

import unittest

from harness import MenuTestCase

from ruler import (METRES_PER_INCH, UNITS, assert_numbered_ticks, numbers_shown,
                   open_calibration_of, readout_area, reported_pixels_per_metre, ruler_settings,
                   settings_values, tick_reaches, wait_calibration_closed)
BM_GETCHECK = 0x00F0
BST_CHECKED = 1
WS_DISABLED = 0x08000000


class UnitsTest(MenuTestCase):
    start_app = False

    def readout(self, app, vertical):
        return self.probe.pixels_of(readout_area(app, vertical)).rgb

    def assert_ends_whole(self, app, vertical, last=None):
        """The scale's first number is a whole "0" that starts at the ruler's near end (a "0"
        cut in half reads as ")"); with `last`, its last number is `last`, whole, and ends at
        the far end."""
        numbers = numbers_shown(self, app, vertical, {"0", last} - {None})
        r = app.rect
        first = numbers[0]
        self.assertEqual(first.text, "0", f"the first number, at {first.box}")
        if not vertical:
            self.assertLessEqual(first.box.left - r.left, 1, "the 0 moved further in than whole")
        if last:
            end = numbers[-1]
            self.assertEqual(end.text, last, f"the last number, at {end.box}")
            self.assertLessEqual(*((end.box.bottom, r.bottom) if vertical else
                                   (end.box.right, r.right)), f"{last} past the far end")
            if not vertical:
                self.assertGreaterEqual(end.box.right, r.right - 2, f"{last} short of the end")

    def test_u_steps_through_the_units_in_menu_order_and_the_choice_is_kept(self):
        app = self.launch(ruler_settings(left=100, top=300, height=400), folder_name="cycle")
        app.wait_foreground()
        for vertical, orientation in ((False, "horizontal"), (True, "vertical")):
            if vertical:
                self.input.key("f")
                self.wait_until(lambda: app.rect.height == 400, 10, message="the flip")
                # The new rectangle comes before the face is painted for it.
                app.wait_painted()
            seen = [self.readout(app, vertical)]
            self.screenshot(f"unit-pixels-{orientation}")
            # Each unit writes the length its own way: the readout changes at every step.
            for unit in UNITS[1:]:
                self.input.key("u")
                self.wait_until(lambda: self.readout(app, vertical) not in seen, 10,
                                message=f"the readout in {unit.caption}")
                app.wait_painted()
                seen.append(self.readout(app, vertical))
                self.screenshot(f"unit-{unit.caption.lower().replace(' ', '-')}-{orientation}")
            self.assertEqual(self.checked(app=app)[0], UNITS[-1].caption)
            # After the last unit the first again, as it was.
            self.input.key("u")
            self.wait_until(lambda: self.readout(app, vertical) == seen[0], 10,
                            message="the readout in pixels again")
        self.assertEqual(self.checked(app=app), ["Pixels", "Vertical (V)",
                                                         "Default Style"])
        self.input.key("u", "u")
        self.wait_until(lambda: self.readout(app, True) == seen[2], 10,
                        message="the readout in centimetres")
        app.close()
        self.assertEqual(settings_values(app.read_settings())["Unit"], "cm")
        app.start()
        self.assertEqual(self.checked(app=app)[0], "Centimeters")

    def test_centimetres_and_inches_are_as_long_as_the_monitor_reports_and_scales_end_whole(self):
        per_metre = reported_pixels_per_metre(self.probe)
        app = self.launch(ruler_settings(left=100, top=300, height=400, unit="cm"), folder_name="cm")
        app.wait_foreground()
        assert_numbered_ticks(self, app, False, per_metre / 100)
        self.assert_ends_whole(app, False)
        self.input.key("f")
        self.wait_until(lambda: app.rect.height == 400, 10, message="the flip")
        app.wait_painted()
        assert_numbered_ticks(self, app, True, per_metre / 100)
        self.input.key("u")
        self.wait_until(lambda: self.checked(app=app)[0] == "Inches", 10,
                        message="inches")
        app.wait_painted()
        assert_numbered_ticks(self, app, True, per_metre * METRES_PER_INCH)

        # Percent: a tick every tenth of the length, the last on the ruler's last pixel.
        self.input.key("u", "u")
        self.wait_until(lambda: self.checked(app=app)[0] == "Percent", 10, message="percent")
        for vertical, length in ((True, 400), (False, 500)):
            if not vertical:
                self.input.key("f")
                self.wait_until(lambda: app.rect.width == length, 10, message="the flip")
            app.wait_painted()
            assert_numbered_ticks(self, app, vertical, length / 10)
            self.assertEqual(tick_reaches(self, app, vertical)[length - 1], 19,
                             "the last long tick on the last pixel")
            self.assert_ends_whole(app, vertical, "100")
            self.screenshot(f"percent-{'vertical' if vertical else 'horizontal'}")

    def test_a_length_typed_into_the_dialog_calibrates_the_monitor_for_good(self):
        app = self.launch(ruler_settings(unit="cm"), folder_name="calibrate")
        app.wait_foreground()
        reported = reported_pixels_per_metre(self.probe)
        assert_numbered_ticks(self, app, False, reported / 100)

        dialog = open_calibration_of(self, app)
        self.screenshot("calibration-dialog")
        self.assertEqual(dialog.title, "Calibrate")
        texts = [w.title for w in self.probe.windows(parent=dialog.hwnd)]
        self.assertEqual(texts, ["The ruler is 500 pixels long. How long is it on a real ruler?",
                                 "", "cm", "in", "OK", "Cancel"])
        # Owned by the ruler, which takes no input meanwhile: above it, and so above others.
        self.assertEqual(dialog.owner, app.hwnd)
        self.assertTrue(dialog.topmost)
        self.assertTrue(app.window().has_style(WS_DISABLED))
        units = self.probe.windows(parent=dialog.hwnd, cls="Button")[:2]
        self.assertEqual([self.probe.send(u.hwnd, BM_GETCHECK) for u in units], [BST_CHECKED, 0])

        self.input.type("10")
        self.input.key("Return")
        wait_calibration_closed(self, app)
        app.wait_foreground()
        self.assertFalse(app.window().has_style(WS_DISABLED))
        # 500 pixels are 10 cm: 5000 pixels per metre.
        app.wait_painted()
        assert_numbered_ticks(self, app, False, 50)
        self.screenshot("calibrated")
        app.close()
        settings = app.read_settings()
        self.assertIn("[Calibration]\n", settings)
        # A monitor without an EDID is known by its device's name and resolution.
        monitor = self.probe.monitors()[0]
        device = monitor["device"].rsplit("\\", 1)[-1]
        key = f"{device}-{monitor['rect'].width}x{monitor['rect'].height}"
        self.assertEqual(settings_values(settings)[key], "5000")

        app.start()
        app.wait_foreground()
        assert_numbered_ticks(self, app, False, 50)
        # Esc leaves the calibration as it was, and the ruler takes the keys again.
        open_calibration_of(self, app)
        self.input.type("20")
        self.input.key("Escape")
        wait_calibration_closed(self, app)
        app.wait_foreground()
        app.nudge()
        app.wait_painted()
        assert_numbered_ticks(self, app, False, 50)


if __name__ == "__main__":
    unittest.main()
