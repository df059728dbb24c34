"""Units other than pixels: U steps through them and the last one chosen is saved; centimetres,
inches and points measure by the size the X server reports of the screen (Xvfb's -dpi sets
it), and by its new size when it changes; the calibration dialog beside the ruler, with real
keys: a fault said in it, the ruler resized while it is open, a length with its unit, Reset."""

import unittest

import ruler
from harness import PACE, E2ETestCase, MenuTestCase, Rect, wait_until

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
                        unit, self.per_metre(), length=length), vertical, pixels=unit == "px")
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

    def test_calibrating_in_the_dialog_beside_the_ruler(self):
        """One ruler through the dialog: a length it does not take, the ruler resized while it
        is open, a credit card's width with its unit, and Reset."""
        # The monitor is Xvfb's one output, "screen", known by its name and resolution.
        start = ruler.settings_text(left=100, top=200, width=500, unit="cm") + \
            b"[Calibration]\r\n; by hand\r\nOTHER-1=4000\r\nscreen-1024x768=3000\r\n"
        self.app = app = self.launch(start)
        ruler.wait_long_ticks(app, 30)

        dialog = self.open_calibration()
        # Above the ruler, which stays above every other window, and beside it: below, level
        # with its left end, clear of its numbers.
        stacking = self.display.stacking()
        self.assertGreater(stacking.index(dialog), stacking.index(app.wid))
        frame, r = self.display.frame(dialog), app.rect
        self.assertEqual((frame.left, frame.top), (r.left, r.bottom + 8))
        self.screenshot("calibration-dialog", Rect(0, 0, 1024, 500))
        prompt_at_500 = PACE.wait_settled(lambda: self.prompt(dialog), 10,
                                          "the dialog's first line")

        # The field starts with what the ruler reads, selected: a length typed replaces it.
        # 0.5 cm is no monitor's: the dialog stays and says in red what it takes.
        self.assertFalse(shows_a_fault(self.display, dialog))
        self.input.type("0.5")
        self.input.key("Return")
        wait_until(lambda: shows_a_fault(self.display, dialog), 10, "the fault in the dialog")
        self.assertTrue(app.dialog(ruler.CALIBRATION_TITLE))
        self.screenshot("calibration-fault", Rect(0, 0, 1024, 500))

        # The ruler takes its keys while the dialog is open, and the dialog's length follows:
        # another text at 501, and the same again whenever the ruler is 500 or 501 long.
        self.input.click(r.left + 150, r.top + 45)
        app.wait_focus()
        self.input.key("shift+Right")
        app.wait_rect(ruler.horizontal_rect(100, 200, 501))
        prompt_at_501 = PACE.wait_settled(lambda: self.prompt(dialog), 10, "the dialog to say 501",
                                          other_than=prompt_at_500)
        for key, length, prompt in (("shift+Left", 500, prompt_at_500),
                                    ("shift+Right", 501, prompt_at_501)):
            self.input.key(key)
            app.wait_rect(ruler.horizontal_rect(100, 200, length))
            wait_until(lambda: self.prompt(dialog) == prompt, 10, f"the dialog to say {length}")

        # "Calibrate..." again brings it to the front as it was left. A credit card is 85.60 mm
        # wide: 501 pixels over 85.6 mm are 5853 pixels a metre, whatever the unit chosen.
        self.assertEqual(self.open_calibration(), dialog)
        self.input.type("85.6 mm")
        self.input.key("Return")
        wait_until(lambda: not app.dialog(ruler.CALIBRATION_TITLE), 10, "the dialog closed")
        ruler.wait_long_ticks(app, 58.53)
        self.screenshot("calibrated", app.rect)

        # Reset (the button after the field and the unit) measures by the screen's size again.
        self.open_calibration()
        self.input.key("Tab", "Tab", "space")
        wait_until(lambda: not app.dialog(ruler.CALIBRATION_TITLE), 10, "the dialog closed")
        ruler.wait_long_ticks(app, self.per_metre() / 100)
        self.assertEqual(app.close(), 0)
        # Only this monitor's key is gone.
        self.assertEqual(app.read_settings(),
                         ruler.settings_text(left=100, top=200, width=501, unit="cm") +
                         b"[Calibration]\r\n; by hand\r\nOTHER-1=4000\r\n")

    def open_calibration(self):
        """Chooses "Calibrate..." and returns the dialog once it has the keyboard."""
        self.choose(ruler.CALIBRATE_ENTRY)
        dialog = wait_until(lambda: self.app.dialog(ruler.CALIBRATION_TITLE), 10, "the dialog")
        wait_until(lambda: self.display.focused() == dialog, 10, "the dialog active")
        return dialog

    def prompt(self, dialog):
        """The pixels of the dialog's first line, which says how long the ruler is."""
        client = self.display.window_info(dialog).rect
        return self.display.screen(Rect(client.left, client.top, client.width, 30)).rgb


def shows_a_fault(display, dialog):
    """Whether the dialog shows the dark red of a fault: nothing else in it is red."""
    image = display.screen(display.window_info(dialog).rect)
    return any(r >= 0x80 and g < 0x40 and b < 0x40 for r, g, b in image.colours())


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
