"""The ruler in the units a user means, with real keys and pixels: U steps through the six
units in menu order and the choice is kept in options.ini; centimetres and inches are as long
as Wine says its monitor is (it has no EDID on the virtual desktop, and its device context
reports the screen's size in millimetres from its pixels per inch: 271 x 203 mm for 1024 x 768
at 96); a calibration typed into the real dialog measures the monitor from then on, survives a
restart, and Esc in the dialog changes nothing.

The screenshots "unit-<unit>-<orientation>.png" show each unit in both orientations."""

import unittest

from harness import MenuTestCase

from ruler import (METRES_PER_INCH, UNITS, assert_numbered_ticks, open_calibration_of,
                   readout_area, ruler_settings, settings_values, wait_calibration_closed)
BM_GETCHECK = 0x00F0
BST_CHECKED = 1
WS_DISABLED = 0x08000000


class UnitsTest(MenuTestCase):
    start_app = False

    def reported_pixels_per_metre(self):
        """Device pixels per metre of the primary monitor, as its device context reports its
        width in millimetres."""
        monitor = self.probe.monitors()[0]
        return monitor["rect"].width / (monitor["mm"][0] / 1000)

    def readout(self, app, vertical):
        return self.probe.pixels_of(readout_area(app, vertical)).rgb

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

    def test_centimetres_and_inches_are_as_long_as_the_monitor_reports(self):
        per_metre = self.reported_pixels_per_metre()
        app = self.launch(ruler_settings(left=100, top=300, height=400, unit="cm"), folder_name="cm")
        app.wait_foreground()
        assert_numbered_ticks(self, app, False, per_metre / 100)
        self.input.key("f")
        self.wait_until(lambda: app.rect.height == 400, 10, message="the flip")
        app.wait_painted()
        assert_numbered_ticks(self, app, True, per_metre / 100)
        self.input.key("u")
        self.wait_until(lambda: self.checked(app=app)[0] == "Inches", 10,
                        message="inches")
        app.wait_painted()
        assert_numbered_ticks(self, app, True, per_metre * METRES_PER_INCH)

    def test_a_length_typed_into_the_dialog_calibrates_the_monitor_for_good(self):
        app = self.launch(ruler_settings(unit="cm"), folder_name="calibrate")
        app.wait_foreground()
        reported = self.reported_pixels_per_metre()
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
