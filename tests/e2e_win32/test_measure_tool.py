"""The measure tool with real keys, clicks, drags and pixels, over a pattern of rectangles with
known gaps painted on the screen (tests/common/measure_tool.py): W or "Measure..." opens it
over the pointer's monitor, frameless and above everything, in front, on a picture taken with
the ruler out of the way that shows the pattern pixel for pixel; the beams from the pointer stop exactly at the edges around it and
the label reads the span between them, in pixels and in centimetres by the monitor's
calibration; a drag draws a rectangle that snaps to the edges within reach (not with Alt
held); a click copies the label's text and Shift keeps a measurement, which Ctrl+C copies with
the others kept, one a line (read back from the X clipboard); the wheel changes the tolerance
a notch at a time, which is said and saved as MeasureTolerance; the arrow keys move the pointer by one pixel, 10
with Ctrl; Esc, a right click, W and Alt+F4 close it and the ruler comes back in front. Keys 1
to 4 and Tab choose among its modes, the chosen one filled in orange in the bar at the top and
saved as MeasureMode; in Line mode a drag or two clicks draw a line, whose ends snap along it
and the arrow keys nudge; in Angle mode three clicks make a protractor.

The screenshots "spacing-px.png", "bounds-px.png", "spacing-cm.png", "bounds-cm.png",
"kept.png", "protractor-cm.png" and "line-cm.png" show what the user sees."""

import unittest

from harness import SCREEN, WS_EX_TOOLWINDOW, WS_EX_TOPMOST, WS_POPUP, MenuTestCase, Rect

from common.clipboard import clipboard_text
from common.measure_tool import (BEAM_RGB, BOX_A, BOX_DRAG, BOX_DRAGGED, DEFAULT_TOLERANCE,
                                 FAINT_SPAN, FIELD, GAP_SPAN, IN_GAP, IN_HOLE, KEPT_RGB,
                                 LABEL_BACK, LABEL_TEXT, MODE_KEY, ODD_LINE, ODD_LINE_LABEL,
                                 ODD_LINE_NUDGED_LABEL, PAST_FAINT_SPAN, PATTERN, PIXELS_PER_CM,
                                 PROTRACTOR, PROTRACTOR_LABEL, SNAP_LINES, TOLERANCE_KEY,
                                 TOLERANCE_STEP, beam_faults, chosen_mode_cell, label_boxes,
                                 label_origin, label_texts_image, line_label_point, mode_bar_band,
                                 overlay_of_spacing, picture_faults, side_faults)
from common.model import MEASURE_ENTRY, MEASURE_SHORTCUT, SHOW_HIDE_SHORTCUT
from common.screen import save_screenshot
from ruler import (READOUT_FONT, TOOL_CLASS, KeyTestCase, ink_runs, monitor_key,
                   read_pieces, ruler_settings, settings_values)

# The ruler above the pattern's right side, where its menu opens clear of it too.
RULER = dict(left=810, top=40, width=200)
# 4000 device pixels a metre: 40 a centimetre.
CALIBRATION = 4000
# The part of the screen the screenshots of lines and protractors show: the pattern and around.
AROUND_PATTERN = Rect.from_edges(FIELD.left - 100, FIELD.top - 100, FIELD.right + 100,
                                 FIELD.bottom + 100).clip(SCREEN)


def px(size):
    return f"{size.width} × {size.height} px"


class MeasureToolTestCase(KeyTestCase, MenuTestCase):
    settings = ruler_settings(**RULER)

    # The pattern and the tool ---------------------------------------------------------------
    def lay_pattern(self):
        """Paints the pattern over the screen; whatever repaints the screen there takes it away
        (a window hidden or closed above it), so each opening lays it anew."""
        for rect, colour in PATTERN:
            self.probe.fill(rect, colour)

    def tool(self):
        found = self.app.windows(cls=TOOL_CLASS, visible=True)
        return found[0] if found else None

    def open_tool(self, pointer=IN_GAP, by="key"):
        """Lays the pattern, puts the pointer at `pointer` and opens the tool with W (or the
        menu); waits until it is in front. Returns its window."""
        self.lay_pattern()
        if by == "menu":
            self.choose(MEASURE_ENTRY)
            self.input.move(*pointer)
        else:
            self.input.move(*pointer)
            self.input.key("w")
        tool = self.wait_until(self.tool, 15, message="the measure tool's window to show")
        self.wait_in_front(tool.hwnd, 10, "the measure tool in front")
        return tool

    def wait_closed(self, how):
        self.wait_until(lambda: self.tool() is None, 10, message=f"{how} to close the tool")
        self.app.wait_foreground(10)
        self.app.wait_painted()

    # What it shows --------------------------------------------------------------------------
    def label_lines(self, pointer, texts):
        """The label beside the pointer and the note under it, line by line, each read against
        `texts`; [] while no label stands there."""
        origin = label_origin(pointer)
        image = self.probe.pixels_of(Rect(origin[0], origin[1], 320, 60).clip(SCREEN))
        boxes = label_boxes(image, origin)
        if not boxes:
            return []
        text = label_texts_image(image, boxes)
        pieces = ink_runs(text, text.rect, LABEL_BACK, by_rows=True)
        return [line.text for line in read_pieces(self.probe, text, pieces, LABEL_BACK,
                                                  READOUT_FONT, set(texts), [LABEL_TEXT])]

    def wait_label(self, pointer, *lines):
        """Waits until the label beside the pointer (and the notes under it) say `lines`."""
        seen = [None]

        def says():
            seen[0] = self.label_lines(pointer, lines)
            return seen[0] == list(lines)

        self.wait_until(says, 10, message=lambda: f"the label to say {list(lines)} (it says "
                                                  f"{seen[0]})")

    def wait_clipboard(self, text):
        display = self.session.env["DISPLAY"]
        self.wait_until(lambda: clipboard_text(display) == text, 10,
                        message=lambda: f"{text!r} on the clipboard (it holds "
                                        f"{clipboard_text(display)!r})")

    def wait_beams(self, pointer, span, rgb=BEAM_RGB):
        faults = [None]

        def exact():
            image = self.probe.pixels_of(Rect.from_edges(span.left - 1, span.top - 1,
                                                         span.right + 1, span.bottom + 1))
            faults[0] = beam_faults(image, pointer, span, rgb)
            return not faults[0]

        self.wait_until(exact, 10, message=lambda: f"beams over {span}: {faults[0]}")

    def wait_sides(self, rect, rgb=BEAM_RGB):
        faults = [None]

        def exact():
            image = self.probe.pixels_of(Rect.from_edges(rect.left - 1, rect.top - 1,
                                                         rect.right + 1, rect.bottom + 1))
            faults[0] = side_faults(image, rect, rgb)
            return not faults[0]

        self.wait_until(exact, 10, message=lambda: f"the sides of {rect}: {faults[0]}")

    def shift_click(self, point):
        self.input.move(*point)
        self.input.key_down("shift")
        try:
            self.input.click(*point)
        finally:
            self.input.key_up("shift")

    def drag(self, start, end, alt=False, shift=False):
        held = [key for key, on in (("alt", alt), ("shift", shift)) if on]
        for key in held:
            self.input.key_down(key)
        try:
            self.input.drag(start, end)
        finally:
            for key in held:
                self.input.key_up(key)


class ReadingTest(MeasureToolTestCase):
    def test_spacing_and_bounds_read_the_pattern_in_pixels(self):
        ruler = self.app.rect
        desktop = self.probe.pixel(ruler.left, ruler.bottom + 5)
        tool = self.open_tool()
        # Frameless, above everything, out of the taskbar, over the whole monitor.
        self.assertEqual(tool.rect, self.probe.monitors()[0]["rect"])
        self.assertTrue(tool.has_style(WS_POPUP))
        self.assertTrue(tool.has_exstyle(WS_EX_TOPMOST | WS_EX_TOOLWINDOW))
        self.assertFalse(self.app.window().visible, "the ruler hidden while the tool shows")

        # The beams stop at box A and at the yellow of box B and the bars, which differs from
        # the white in the blue channel alone.
        self.wait_label(IN_GAP, px(GAP_SPAN))
        self.wait_beams(IN_GAP, GAP_SPAN)
        # The picture was taken with the ruler gone: the desktop shows where it stood; the
        # pattern shows pixel for pixel, colour by colour, around the measurement.
        self.assertEqual(self.probe.pixels_of(ruler).colours(), {desktop},
                         "the picture where the ruler stood")
        self.assertEqual(picture_faults(self.probe.pixels_of(FIELD),
                                        overlay_of_spacing(IN_GAP, GAP_SPAN, (320, 60))), [])
        self.screenshot("spacing-px")

        # A beam stops at the first pixel past the tolerance: the faint column, 40 off white.
        self.input.move(*IN_HOLE)
        self.wait_label(IN_HOLE, px(FAINT_SPAN))
        self.wait_beams(IN_HOLE, FAINT_SPAN)

        cases = [("let go near box A's edges, its sides snap onto them", False, BOX_A),
                 ("with Alt held, they stay where the drag put them", True, BOX_DRAGGED)]
        for what, alt, expected in cases:
            with self.subTest(what):
                self.drag(*BOX_DRAG, alt=alt)
                self.wait_label(BOX_DRAG[1], px(expected))
                self.wait_sides(expected)
        self.screenshot("bounds-px")


class CentimetresTest(MeasureToolTestCase):
    start_app = False

    def test_the_menu_opens_it_and_spans_read_in_centimetres_by_the_calibration(self):
        self.app = self.launch(ruler_settings(**RULER, unit="cm") +
                               f"[Calibration]\n{monitor_key(self.probe)}={CALIBRATION}\n")
        self.app.wait_foreground()
        self.open_tool(by="menu")
        self.wait_label(IN_GAP, "6.00 × 0.90 cm (240 × 36 px)")
        self.screenshot("spacing-cm")
        self.drag(*BOX_DRAG)
        self.wait_label(BOX_DRAG[1], "4.50 × 3.00 cm (180 × 120 px)")
        self.screenshot("bounds-cm")


class LineAndAngleTest(MeasureToolTestCase):
    start_app = False

    def chosen_cell(self):
        return chosen_mode_cell(self.probe.pixels_of(mode_bar_band(SCREEN.width)))

    def wait_line_label(self, end):
        """Waits until a label starts LABEL_OFFSET right of and below the line's last point:
        there, not left of it or above it."""
        x, y = origin = label_origin(end)
        area = Rect(x - 1, y - 1, 40, 20)

        def starts_there():
            image = self.probe.pixels_of(area)
            return (image.pixel(x - 1, y) != LABEL_BACK and image.pixel(x, y - 1) != LABEL_BACK
                    and label_boxes(image, origin))

        self.wait_until(starts_there, 10,
                        message=f"the label of the line ending at {end} to start at {origin}")

    def test_line_and_angle_modes_read_centimetres_copy_keep_and_the_mode_is_saved(self):
        self.app = self.launch(ruler_settings(**RULER, unit="cm") + "[Calibration]\n"
                               f"{monitor_key(self.probe)}={round(PIXELS_PER_CM * 100)}\n")
        self.app.wait_foreground()
        self.open_tool()
        # Where the bar shows each mode chosen: cells apart, left to right 1 to 4.
        cells = {"spacing": self.wait_until(self.chosen_cell, 10, message="an orange cell")}

        def wait_cell(mode, why):
            self.wait_until(lambda: self.chosen_cell() == cells[mode], 10,
                            message=lambda: f"{why} to fill {mode}'s cell {cells[mode]} "
                                            f"(filled: {self.chosen_cell()})")

        def choose(keys, mode):
            self.input.key(keys)
            if mode in cells:
                wait_cell(mode, keys)
            else:
                cells[mode] = self.wait_until(
                    lambda: (cell := self.chosen_cell()) not in cells.values() and cell, 10,
                    message=lambda: f"{keys} to fill a cell other than {cells}")

        def copied(text):
            self.input.key("ctrl+c")
            self.wait_clipboard(text)

        choose("4", "angle")
        for point in PROTRACTOR:
            self.input.click(*point)
        copied(PROTRACTOR_LABEL)
        save_screenshot(self.session.env, self.out / "protractor-cm.png", AROUND_PATTERN)

        choose("3", "line")
        self.assertLess(cells["spacing"][1], cells["line"][0])
        self.assertLess(cells["line"][1], cells["angle"][0])
        # Let go 3 pixels short of box A's side, an end snaps onto it, not with Alt held.
        for key, line, label in SNAP_LINES:
            with self.subTest(key=key):
                self.drag(*line, alt=key == "alt")
                copied(label)
        self.input.click(*ODD_LINE[0])
        self.input.click(*ODD_LINE[1])
        self.wait_line_label(ODD_LINE[1])
        copied(ODD_LINE_LABEL)
        save_screenshot(self.session.env, self.out / "line-cm.png", AROUND_PATTERN)
        self.input.key("Right")
        nudged = (ODD_LINE[1][0] + 1, ODD_LINE[1][1])
        self.wait_line_label(nudged)
        copied(ODD_LINE_NUDGED_LABEL)

        # Kept, the line is what Ctrl+C copies, not the one drawn after it, whose label a click
        # copies and Shift+click keeps too.
        self.shift_click(line_label_point(nudged))
        key, line, label = SNAP_LINES[-1]
        self.drag(*line, alt=key == "alt")
        self.wait_line_label(line[1])
        copied(ODD_LINE_NUDGED_LABEL)
        self.input.click(*line_label_point(line[1]))
        self.wait_clipboard(label)
        self.shift_click(line_label_point(line[1]))
        both = f"{ODD_LINE_NUDGED_LABEL}\n{label}"
        copied(both)

        # Tab steps on, from Angle back to Spacing; the kept lines stay through every mode.
        for keys, mode in [("Tab", "angle"), ("Tab", "spacing"), ("2", "bounds"),
                           ("1", "spacing"), ("Tab", "bounds")]:
            with self.subTest(keys=keys, mode=mode):
                choose(keys, mode)
                copied(both)
        self.assertLess(cells["spacing"][1], cells["bounds"][0])
        self.assertLess(cells["bounds"][1], cells["line"][0])

        # Opened again, the tool is in the mode last chosen, which is saved.
        self.input.key("Escape")
        self.wait_closed("Esc")
        self.open_tool()
        wait_cell("bounds", "opening the tool again")
        self.input.key("Escape")
        self.wait_closed("Esc")
        self.app.close()
        self.assertEqual(settings_values(self.app.read_settings()).get(MODE_KEY), "bounds")


class CopyingTest(MeasureToolTestCase):
    def test_a_click_copies_shift_keeps_and_ctrl_c_copies_every_kept_one(self):
        self.open_tool()
        self.wait_label(IN_GAP, px(GAP_SPAN))
        self.input.click(*IN_GAP)
        self.wait_clipboard(px(GAP_SPAN))
        self.wait_label(IN_GAP, px(GAP_SPAN), "Copied")

        self.shift_click(IN_HOLE)
        self.drag(*BOX_DRAG, shift=True)
        self.wait_label(BOX_DRAG[1], px(BOX_A))
        # The pointer moves on: both kept ones stay, in the colour of kept ones.
        self.input.move(*IN_GAP)
        self.wait_label(IN_GAP, px(GAP_SPAN))
        self.wait_beams(IN_HOLE, FAINT_SPAN, KEPT_RGB)
        self.wait_sides(BOX_A, KEPT_RGB)
        self.screenshot("kept")
        self.input.key("ctrl+c")
        self.wait_clipboard(f"{px(FAINT_SPAN)}\n{px(BOX_A)}")


class KeysTest(MeasureToolTestCase):
    def test_the_wheel_sets_the_tolerance_that_is_saved_and_arrows_move_the_pointer(self):
        self.open_tool(IN_HOLE)
        self.wait_label(IN_HOLE, px(FAINT_SPAN))
        # A notch away from the user at a time: at 30 + 5 the faint column, 40 off white, still
        # stops the beam; at 30 + 2 x 5 it no longer differs by more than the tolerance.
        for notches, span in ((1, FAINT_SPAN), (2, PAST_FAINT_SPAN)):
            tolerance = DEFAULT_TOLERANCE + notches * TOLERANCE_STEP
            with self.subTest(tolerance=tolerance):
                self.input.click(*IN_HOLE, button=4)
                self.wait_label(IN_HOLE, px(span), f"Tolerance {tolerance}")
                self.wait_beams(IN_HOLE, span)

        x, y = IN_HOLE
        for keys, (dx, dy) in [("Right", (1, 0)), ("ctrl+Right", (10, 0)), ("Up", (0, -1)),
                               ("ctrl+Down", (0, 10)), ("Left", (-1, 0))]:
            with self.subTest(keys):
                x, y = x + dx, y + dy
                self.input.key(keys)
                self.wait_until(lambda: (self.probe.cursor()["x"], self.probe.cursor()["y"]) ==
                                (x, y), 10, message=lambda: f"{keys} to put the pointer at "
                                                            f"{(x, y)} (it is at "
                                                            f"{self.probe.cursor()})")
                self.wait_label((x, y), px(PAST_FAINT_SPAN))

        self.input.key("Escape")
        self.wait_closed("Esc")
        self.app.close()
        self.assertEqual(settings_values(self.app.read_settings()).get(TOLERANCE_KEY), "40")

    def test_esc_a_right_click_w_and_alt_f4_close_it_and_the_ruler_comes_back(self):
        ruler = self.app.rect
        for how, close in [("Esc", lambda: self.input.key("Escape")),
                           ("a right click", lambda: self.input.click(*IN_GAP, button=3)),
                           ("W", lambda: self.input.key("w")),
                           ("Alt+F4", lambda: self.input.key("alt+F4"))]:
            with self.subTest(how):
                self.open_tool()
                self.wait_label(IN_GAP, px(GAP_SPAN))
                close()
                self.wait_closed(how)
                self.assertEqual(self.app.rect, ruler)
        self.app.close()
        self.assertNotIn(TOLERANCE_KEY, settings_values(self.app.read_settings()),
                         "the tolerance, never changed, is not written")

    def test_the_global_shortcuts_reach_the_first_ruler_from_another_window(self):
        """With another ruler in front (which finds both shortcuts held and shows none beside
        "Measure..."), Ctrl+Alt+Shift+M opens the first ruler's tool and closes it again, and
        Ctrl+Alt+Shift+H hides the first ruler and brings it back."""
        second = self.launch(ruler_settings(left=100, top=100, width=300), folder_name="second")
        self.assertEqual(self.key_beside(MEASURE_ENTRY, app=second), "")
        second.wait_foreground(10)
        for _ in range(2):
            self.lay_pattern()
            self.input.move(*IN_GAP)
            self.input.key(MEASURE_SHORTCUT.lower())
            self.wait_until(self.tool, 15, message="the measure tool's window to show")
            self.wait_label(IN_GAP, px(GAP_SPAN))
            self.input.key(MEASURE_SHORTCUT.lower())
            self.wait_until(lambda: self.tool() is None, 10, message="the shortcut to close it")
        self.input.key(SHOW_HIDE_SHORTCUT.lower())
        self.wait_until(lambda: not self.app.window().visible, 10, message="the ruler to hide")
        self.assertTrue(second.window().visible)
        self.input.key(SHOW_HIDE_SHORTCUT.lower())
        self.wait_until(lambda: self.app.window().visible, 10, message="the ruler to come back")


if __name__ == "__main__":
    unittest.main()
