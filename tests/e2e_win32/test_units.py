"""The ruler in the units a user means, with real keys and pixels: U steps through the six
units in menu order and the choice is kept in options.ini; centimetres and inches are as long
as Wine says its monitor is (it has no EDID on the virtual desktop, and its device context
reports the screen's size in millimetres from its pixels per inch: 271 x 203 mm for 1024 x 768
at 96); a graduated scale ends whole: its "0" stands from its first pixels on, and a Percent
scale's last long tick on its last pixel with its "100" moved in before it; the calibration
dialog beside the ruler, with real keys and mouse: a fault said in it, the ruler resized while
it is open, a length with its unit, Reset and what stays in the file.

The screenshots "unit-<unit>-<orientation>.png" show each unit in both orientations."""

import unittest

from harness import MenuTestCase

from ruler import (METRES_PER_INCH, UNITS, assert_numbered_ticks, monitor_key, numbers_shown,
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

    def test_calibrating_in_the_dialog_beside_the_ruler(self):
        """One ruler through the dialog: a length it does not take, the ruler resized while it
        is open, a credit card's width with its unit, and Reset."""
        start = ruler_settings(unit="cm") + \
            f"[Calibration]\n; by hand\nOTHER-1=4000\n{monitor_key(self.probe)}=3000\n"
        app = self.launch(start, folder_name="calibrate")
        app.wait_foreground()
        assert_numbered_ticks(self, app, False, 30)

        dialog = open_calibration_of(self, app)
        self.screenshot("calibration-dialog")
        self.assertEqual(dialog.title, "Calibrate")
        # The field starts with what the ruler reads by its calibration: 500 pixels at 30 a
        # centimetre.
        self.assertEqual(self.dialog_texts(dialog), [
            "The ruler is 500 pixels long. How long is it on a real ruler?",
            "Lay it along something of known length, such as a credit card: 85.60 mm wide.",
            "16.67", "mm", "cm", "in", "", "Reset", "OK", "Cancel"])
        units = self.probe.windows(parent=dialog.hwnd, cls="Button")[:3]
        self.assertEqual([self.probe.send(u.hwnd, BM_GETCHECK) for u in units],
                         [0, BST_CHECKED, 0])
        # Owned by the ruler, so above it and above others, and beside it: below, level with
        # its left end, clear of its numbers. The ruler is not held up meanwhile.
        self.assertEqual(dialog.owner, app.hwnd)
        self.assertTrue(dialog.topmost)
        self.assertEqual((dialog.rect.left, dialog.rect.top), (app.rect.left, app.rect.bottom + 8))
        self.assertFalse(app.window().has_style(WS_DISABLED))

        # The field's text is selected: a length typed replaces it. 0.5 cm is no monitor's: the
        # dialog stays and says what it takes.
        self.input.type("0.5")
        self.input.key("Return")
        fault = ("On any screen a ruler 500 pixels long is between 1.27 and 25.4 cm long, "
                 "not 0.5 cm.")
        self.wait_until(lambda: self.dialog_texts(dialog)[6] == fault, 10,
                        message=lambda: f"the fault in the dialog ({self.dialog_texts(dialog)})")
        self.assertTrue(self.probe.window(dialog.hwnd).visible)
        self.wait_window_painted(dialog.hwnd, what="the dialog")
        self.screenshot("calibration-fault")

        # The ruler takes its keys while the dialog is open, and the dialog's length follows.
        self.input.click(*self.face_point(app))
        app.wait_foreground(15)
        self.input.key("shift+Right")
        app.wait_rect((100, 40, 501, 60))
        self.wait_until(lambda: self.dialog_texts(dialog)[0] ==
                        "The ruler is 501 pixels long. How long is it on a real ruler?", 10,
                        message=lambda: f"the dialog to follow ({self.dialog_texts(dialog)[0]})")
        self.assertEqual(self.dialog_texts(dialog)[2], "0.5", "what was typed stays")

        # "Calibrate..." again brings it to the front as it was left. A credit card is 85.60 mm
        # wide: 501 pixels over 85.6 mm are 5853 pixels a metre, whatever the unit chosen.
        self.assertEqual(open_calibration_of(self, app).hwnd, dialog.hwnd)
        self.input.type("85.6 mm")
        self.input.key("Return")
        wait_calibration_closed(self, app)
        app.wait_foreground()
        app.wait_painted()
        assert_numbered_ticks(self, app, False, 58.53)
        self.screenshot("calibrated")

        # Esc leaves the calibration as it was.
        open_calibration_of(self, app)
        self.input.type("20")
        self.input.key("Escape")
        wait_calibration_closed(self, app)
        app.wait_foreground()
        app.nudge()
        app.wait_painted()
        assert_numbered_ticks(self, app, False, 58.53)

        # Reset measures the monitor by what it reports again.
        dialog = open_calibration_of(self, app)
        reset = self.probe.windows(parent=dialog.hwnd, cls="Button", title="Reset")[0]
        self.input.click(*reset.rect.center)
        wait_calibration_closed(self, app)
        app.wait_painted()
        assert_numbered_ticks(self, app, False, reported_pixels_per_metre(self.probe) / 100)
        app.close()
        # Only this monitor's key is gone.
        self.assertEqual(app.read_settings(), ruler_settings(left=101, width=501, unit="cm") +
                         "[Calibration]\n; by hand\nOTHER-1=4000\n")

    def dialog_texts(self, dialog):
        """The texts of the dialog's controls in order, the field's as it holds it."""
        return [self.probe.window_text(w.hwnd) if w.cls.lower() == "edit" else w.title
                for w in self.probe.windows(parent=dialog.hwnd)]

if __name__ == "__main__":
    unittest.main()
