"""The measure tool over a pattern of boxes with known gaps (common.measure_tool): W or the menu
item
opens it on a still picture of the screen, pixel for pixel with the ruler out of it, at Qt's
scale 1 and 2; the beams find the gaps exactly and the label reads them in pixels and in
calibrated centimetres; a click copies the label, a drag reads a box's bounds snapped (Alt: as
dragged), Shift keeps, Ctrl+C copies what is kept; the wheel changes the tolerance, which is
saved; the arrow keys move the pointer by a device pixel (Ctrl: 10); Esc, a right click and the
window manager's close (the tool holds the keyboard, so a taskbar's) put the ruler back."""

import unittest

import ruler
from common import measure_tool as M
from common.clipboard import clipboard_text
from common.model import MEASURE_ENTRY, MEASURE_SHORTCUT, SHOW_HIDE_SHORTCUT, settings_values
from common.xinput import pointer_at
from common.xlib import Connection
from harness import SCREEN, MenuTestCase, Rect, wait_until

# The monitor of Xvfb's one output, calibrated at 37.8 device pixels a centimetre (96 per inch).
CALIBRATED = ruler.settings_text(left=100, top=600, width=500, unit="cm") + \
    b"[Calibration]\r\nscreen-1024x768=3780\r\n"
RULER_RECT = ruler.horizontal_rect(100, 600, 500)


class MeasureToolTest(MenuTestCase):
    tray = False
    start_app = False

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.pattern = M.pattern_ppm(SCREEN.width, SCREEN.height)
        cls.display.show_on_root(cls.pattern, "measure-pattern")
        shown = cls.display.screen(M.BOX_B)
        assert shown.colours() == {M.YELLOW}, "the pattern on the root window"

    def start(self, settings=None, env=None):
        settings = settings or ruler.settings_text(left=100, top=600, width=500)
        self.app = app = self.launch(settings, env=env)
        app.wait_rect(RULER_RECT)
        app.focus()
        return app

    # ---- what the tests look at --------------------------------------------------------------

    def wait_tool(self):
        """Waits for the tool's window to cover the screen, the ruler hidden."""
        wait_until(lambda: (self.app.measure_tool() or (0, None))[1] == SCREEN, 10,
                   lambda: f"the measure tool over the screen (now {self.app.measure_tool()})")
        self.assertFalse(self.app.viewable(), "the ruler hidden while the tool is open")

    def wait_closed(self):
        """Waits for the tool to go and the ruler to come back where it was."""
        wait_until(lambda: self.app.measure_tool() is None, 10, "the measure tool to close")
        wait_until(self.app.viewable, 10, "the ruler back")
        self.assertEqual(self.app.rect, RULER_RECT)
        self.assertTrue(self.app.alive())

    def wait_beams(self, at, span):
        """Waits until the beams from `at` run exactly over `span`; the screen then."""
        seen = {}

        def drawn():
            seen["screen"] = screen = self.display.screen()
            seen["faults"] = M.beam_faults(screen, at, span)
            return screen if not seen["faults"] else None
        return wait_until(drawn, 10, lambda: f"beams from {at} over {tuple(span)} "
                                             f"(wrong: {seen['faults'][:5]})")

    def wait_sides(self, rect):
        """Waits until the rectangle's sides run exactly along the outermost pixels of `rect`."""
        seen = {}

        def drawn():
            seen["faults"] = M.side_faults(self.display.screen(), rect)
            return not seen["faults"]
        wait_until(drawn, 10, lambda: f"the sides of {tuple(rect)} (wrong: {seen['faults']})")

    def copied(self, *keys, expected):
        """Sends the keys (or clicks, when a key is a point) and waits for `expected` on the
        clipboard."""
        display = self.display.env["DISPLAY"]
        for key in keys:
            if isinstance(key, tuple):
                self.input.click(*key)
            else:
                self.input.key(key)
        wait_until(lambda: clipboard_text(display) == expected, 10,
                   lambda: f"{expected!r} on the clipboard (now {clipboard_text(display)!r})")

    def drag(self, start, end, held=None):
        """A drag like a hand's, with `held` (a key) down as the button is let go."""
        self.input.press(*start)
        for i in range(1, 7):
            self.input.move(start[0] + (end[0] - start[0]) * i // 6,
                            start[1] + (end[1] - start[1]) * i // 6)
        if held:
            self.input.key_down(held)
        self.input.release()
        if held:
            self.input.key_up(held)

    def pointer_moves(self, keys_and_places):
        """Each key moves the pointer to its place, and the beams' column follows."""
        for key, place in keys_and_places:
            with self.subTest(key=key, place=place):
                self.input.key(key)
                wait_until(lambda: pointer_at(self.display) == place, 10,
                           lambda: f"the pointer at {place} (now {pointer_at(self.display)})")
                x, y = place
                wait_until(lambda: self.display.screen(Rect(x - 1, y - 20, 3, 1)).rgb ==
                           bytes(M.WHITE + M.BEAM_RGB + M.WHITE), 10,
                           f"the vertical beam through x = {x}")

    # ---- the tests ---------------------------------------------------------------------------

    def test_spacing_bounds_keeping_the_wheel_and_the_keys_in_pixels(self):
        app = self.start()
        self.input.move(*M.IN_GAP)
        self.input.key("w")
        self.wait_tool()
        # The beams stop at box A on the left and at the yellow of box B and of the bars (blue
        # differs alone), and the picture is the screen as it was, the ruler's place included,
        # pixel for pixel.
        screen = self.wait_beams(M.IN_GAP, M.GAP_SPAN)
        covered = M.overlay_of_spacing(M.IN_GAP, M.GAP_SPAN, (200, 40))
        self.assertEqual(M.picture_faults(screen, covered), [])
        self.screenshot("spacing", Rect(160, 380, 680, 180))
        self.copied(M.IN_GAP, expected="240 \u00d7 36 px")
        self.screenshot("copied", Rect(160, 380, 680, 180))

        # Ctrl+C with nothing kept copies the measurement shown: the faint column stops the
        # beam at the default tolerance; two notches of the wheel (40) let it through.
        self.input.move(*M.IN_HOLE)
        self.wait_beams(M.IN_HOLE, M.FAINT_SPAN)
        self.copied("ctrl+c", expected="149 \u00d7 80 px")
        self.input.xdotool("click", "4", "click", "4")
        self.wait_beams(M.IN_HOLE, M.PAST_FAINT_SPAN)
        self.screenshot("tolerance", Rect(260, 540, 400, 160))
        self.copied("ctrl+c", expected="240 \u00d7 80 px")

        # Bounds: let go near box A's border, the rectangle snaps to it; with Alt, it stays as
        # dragged.
        for held, rect, expected in ((None, M.BOX_A, "180 \u00d7 120 px"),
                                     ("alt", M.BOX_DRAGGED, "176 \u00d7 115 px")):
            with self.subTest(held=held):
                self.drag(*M.BOX_DRAG, held=held)
                self.wait_sides(rect)
                self.copied("ctrl+c", expected=expected)
        self.drag(*M.BOX_DRAG)
        self.screenshot("bounds", Rect(160, 380, 400, 200))

        # Shift keeps: a click in the faint hole, then a drag over box A; Ctrl+C copies both,
        # one a line.
        self.input.xdotool("mousemove", *M.IN_HOLE, "keydown", "shift", "click", "1",
                           "keyup", "shift")
        self.drag(*M.BOX_DRAG, held="shift")
        self.copied("ctrl+c", expected="240 \u00d7 80 px\n180 \u00d7 120 px")
        self.input.move(900, 650)
        self.screenshot("kept")

        # A label near the screen's corner stays on the screen.
        self.input.move(1020, 764)
        self.wait_beams((1020, 764), Rect.from_edges(0, 0, 1024, 768))
        self.screenshot("corner", Rect(724, 568, 300, 200))

        # The arrow keys move the pointer by a pixel, with Ctrl by 10, and the beams follow.
        self.input.move(900, 650)
        self.pointer_moves([("Right", (901, 650)), ("ctrl+Down", (901, 660)),
                            ("ctrl+Left", (891, 660)), ("Up", (891, 659))])

        # Esc closes the tool and the ruler comes back; the menu item opens it again, a right
        # click closes it.
        self.input.key("Escape")
        self.wait_closed()
        self.choose(MEASURE_ENTRY)
        self.wait_tool()
        self.input.click(500, 300, button=3)
        self.wait_closed()
        # The tolerance is kept in the settings file.
        self.assertEqual(app.close(), 0)
        values = settings_values(app.read_settings().decode())
        self.assertEqual(values.get(M.TOLERANCE_KEY), str(M.DEFAULT_TOLERANCE +
                                                             2 * M.TOLERANCE_STEP))

    def test_in_calibrated_centimetres_at_twice_the_scale(self):
        """Qt's scale 2: the picture stays pixel for pixel, the pointer and its keys in device
        pixels (odd ones too), the label reads the spans in centimetres by the calibration."""
        self.start(CALIBRATED, env={"QT_SCALE_FACTOR": "2"})
        at = (M.IN_GAP[0] + 1, M.IN_GAP[1] + 1)
        self.input.move(*at)
        self.input.key("w")
        self.wait_tool()
        screen = self.wait_beams(at, M.GAP_SPAN)
        covered = M.overlay_of_spacing(at, M.GAP_SPAN, (420, 60))
        self.assertEqual(M.picture_faults(screen, covered), [])
        self.copied(at, expected="6.35 \u00d7 0.95 cm (240 \u00d7 36 px)")
        self.screenshot("spacing-cm-scale2", Rect(160, 380, 800, 200))
        self.drag(*M.BOX_DRAG)
        self.copied("ctrl+c", expected="4.76 \u00d7 3.17 cm (180 \u00d7 120 px)")
        self.screenshot("bounds-cm-scale2", Rect(160, 380, 700, 240))
        self.input.move(900, 650)
        self.pointer_moves([("Right", (901, 650)), ("Right", (902, 650)),
                            ("ctrl+Up", (902, 640))])
        self.line_and_angle_in_centimetres()
        # The window manager's close is Esc: the tool goes, the ruler stays.
        with Connection(self.display.env["DISPLAY"]) as x:
            x.request_close(self.app.measure_tool()[0])
        self.wait_closed()
        # The mode last chosen is kept.
        self.assertEqual(self.app.close(), 0)
        values = settings_values(self.app.read_settings().decode())
        self.assertEqual(values.get(M.MODE_KEY), "bounds")

    def chosen_cell(self):
        return M.chosen_mode_cell(self.display.screen(M.mode_bar_band(SCREEN.width)))

    def wait_mode(self, key, before):
        """Types `key` and waits for the bar to mark another mode than the cell `before`; that
        cell (first and last column)."""
        self.input.key(key)
        wait_until(lambda: self.chosen_cell() not in (None, before), 10,
                   lambda: f"{key}: another mode than {before} marked (now {self.chosen_cell()})")
        return self.chosen_cell()

    def line_and_angle_in_centimetres(self):
        """Line and angle modes, the keys 1 to 4 and Tab, a line snapped and not, nudged, kept;
        each label read back from the clipboard."""
        spacing = self.chosen_cell()
        angle = self.wait_mode("4", spacing)
        self.assertGreater(angle[0], spacing[1], "the last cell, the first chosen")
        for point in M.PROTRACTOR:
            self.input.click(*point)
        self.copied("ctrl+c", expected=M.PROTRACTOR_LABEL)
        self.screenshot("protractor-cm-scale2", Rect(240, 440, 400, 280))
        line = self.wait_mode("3", angle)
        self.assertTrue(spacing[1] < line[0] < angle[0], "line's cell before angle's")
        start, end = M.ODD_LINE
        self.input.click(*start)
        self.input.click(*end)
        self.copied("ctrl+c", expected=M.ODD_LINE_LABEL)
        self.screenshot("line-cm-scale2", Rect(160, 380, 864, 388))
        self.copied("Right", "ctrl+c", expected=M.ODD_LINE_NUDGED_LABEL)
        for held, points, expected in M.SNAP_LINES:
            with self.subTest(held=held):
                self.drag(*points, held=held)
                self.copied("ctrl+c", expected=expected)
        # Shift and a click on the label keep the line; kept ones of any mode are copied
        # together.
        _, (_, last_end), last_label = M.SNAP_LINES[-1]
        self.input.xdotool("mousemove", *M.line_label_point(last_end), "keydown", "shift",
                           "click", "1", "keyup", "shift")
        self.assertEqual(self.wait_mode("1", line), spacing)
        self.input.xdotool("mousemove", *M.IN_GAP, "keydown", "shift", "click", "1",
                           "keyup", "shift")
        self.copied("ctrl+c", expected=last_label + "\n" +
                    "6.35 \u00d7 0.95 cm (240 \u00d7 36 px)")
        # Tab steps on from spacing to bounds.
        bounds = self.wait_mode("Tab", spacing)
        self.assertTrue(spacing[1] < bounds[0] < line[0])

    def test_the_global_shortcuts_reach_the_first_ruler_from_another_window(self):
        """With another ruler in front (which finds both shortcuts held and shows none beside
        "Measure..."), Ctrl+Alt+Shift+M opens the first ruler's tool and closes it again, and
        Ctrl+Alt+Shift+H hides the first ruler and brings it back."""
        self.start()
        first = self.app
        second = self.launch(ruler.settings_text(left=100, top=100, width=300), folder="second")
        second.focus()
        self.assertEqual(self.key_beside(MEASURE_ENTRY, app=second), "")
        second.focus()
        self.input.move(*M.IN_GAP)
        for _ in range(2):
            self.input.key(MEASURE_SHORTCUT.lower())
            self.wait_tool()
            self.wait_beams(M.IN_GAP, M.GAP_SPAN)
            self.input.key(MEASURE_SHORTCUT.lower())
            self.wait_closed()
        self.input.key(SHOW_HIDE_SHORTCUT.lower())
        wait_until(lambda: not first.viewable(), 10, "the ruler hidden")
        self.assertTrue(second.viewable())
        self.input.key(SHOW_HIDE_SHORTCUT.lower())
        wait_until(first.viewable, 10, "the ruler back")
        self.assertEqual(first.rect, RULER_RECT)


if __name__ == "__main__":
    unittest.main()
