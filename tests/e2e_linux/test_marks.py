"""Marks, guides, the pointer marker and opacity on the real program: the pointer marker,
switched on in the real submenu, follows the pointer to its pixel and leaves nothing behind,
and the ruler moved under a resting pointer; M pins marks where the pointer is, in the tick
band clear of the captions and numbers, and the readout gives the span between them of the
ruler's length; with the pointer off the ruler a note says why nothing was pinned; Backspace
and Delete take them away, and they are there again after a restart; guides stand at their
fractions of the length the grip gave the ruler; O and the Opacity submenu set the window's
_NET_WM_WINDOW_OPACITY, which is gone again at 100 %; and the settings file gains each key
only once the user touched what it keeps."""

import unittest

import ruler
from harness import MenuTestCase, Rect, wait_until

from common import measure_tool as M
from common.geometry import SCREEN, tcolor_rgb
from common.model import (CLEAR_MARKS_ENTRY, DISTANCE_SIGN, GUIDE_ENTRIES, GUIDES,
                          MARKS_AND_GUIDES_ENTRY, MIN_TEXT_CONTRAST, OPACITY_ENTRY,
                          POINTER_MARKER_ENTRY, POINTER_TEXT_RGB, SNAP_TO_EDGES_ENTRY,
                          contrast_ratio, grip_point, guide_positions, marks_value)

H = ruler.horizontal_rect
V = ruler.vertical_rect
AWAY = (5, 5)  # a place off the ruler for the pointer


class MarksTest(MenuTestCase):
    settings = ruler.settings_text(left=100, top=200, width=300)

    def point(self, position, vertical=False):
        """Moves the pointer onto the face at `position` along the ruler and waits for the
        pointer marker there."""
        r = self.app.rect
        self.input.move(*((r.left + 60, r.top + position) if vertical else
                          (r.left + position, r.top + 45)))
        ruler.wait_lines(self.app, ruler.pointer_lines, [position], "the pointer marker",
                         vertical)

    def pin(self, positions, vertical=False):
        """A mark with M at each position in turn, the pointer leaving the ruler after each
        (the marker's line stands over a mark where the pointer is)."""
        for i, p in enumerate(positions):
            self.point(p, vertical)
            self.app.focus()
            self.input.key("m")
            self.input.move(*AWAY)
            ruler.wait_lines(self.app, ruler.pointer_lines, [], "no pointer marker", vertical)
            ruler.wait_lines(self.app, ruler.mark_lines, sorted(positions[:i + 1]),
                             "the marks", vertical)

    def readout_contrast(self, face):
        """The contrast of the readout's text with the face: of its colour that differs most
        (its glyphs' cores, past their smoothed edges)."""
        r = self.app.rect
        area = Rect(r.left + r.width // 2 - 60, r.top + 1, 120, 18)
        return max(contrast_ratio(c, face) for c in self.display.screen(area).colours())

    def wait_readout(self, ink, what):
        wait_until(lambda: ruler.readout_ink(self.app) == ink, 10, f"the readout to show {what}")

    def assert_span_readout(self, plain, length, what):
        """The readout shows a capital delta, a space, the span that `plain` (the columns of a
        readout) shows, and after it the ruler's length that `length` shows ("Δ 300 of 500")."""
        def shown():
            ink = ruler.readout_ink(self.app)
            if len(ink) <= len(plain) + len(length) or ink[-len(length):] != length:
                return None
            at = next((i for i in range(len(ink) - len(plain) + 1)
                       if ink[i:i + len(plain)] == plain), None)
            return (ink, at) if at else None

        ink, at = wait_until(shown, 10, f"the readout to show {DISTANCE_SIGN!r}, {what} and the "
                                        "ruler's length")
        head = ink[:at]
        face = ruler.STYLES[0].face
        blank = [all(px == face for px in column) for column in head]
        gap = len(blank) - next(i for i in range(len(blank), 0, -1) if not blank[i - 1])
        self.assertGreaterEqual(gap, 2, "a space between the sign and the span")
        # The capital delta: a triangle, as wide as it is at its base and narrow at its top.
        glyph = head[:len(head) - gap]
        rows = [[column[y] != face for column in glyph] for y in range(len(glyph[0]))]
        inked = [row for row in rows if any(row)]
        self.assertTrue(all(inked[-1]), f"the sign's base spans it: {inked[-1]}")
        self.assertLessEqual(sum(inked[0]), len(glyph) // 2, f"the sign's apex: {inked[0]}")

    def test_pointer_marker_marks_and_their_span_kept_across_a_restart(self):
        app = self.app
        plain300 = wait_until(lambda: ruler.readout_ink(app), 10, "the readout")
        app.focus()
        self.input.key(*["shift+ctrl+Right"] * 20)
        app.wait_rect(H(100, 200, 500))
        wait_until(lambda: ruler.readout_ink(app) not in ([], plain300), 10, "the readout of 500")
        plain500 = ruler.readout_ink(app)

        # Off by default; switched on in the submenu.
        self.assertEqual(self.checked(MARKS_AND_GUIDES_ENTRY), [GUIDE_ENTRIES[0]])
        self.choose(POINTER_MARKER_ENTRY, submenu=MARKS_AND_GUIDES_ENTRY)
        self.assertEqual(self.checked(MARKS_AND_GUIDES_ENTRY),
                         [POINTER_MARKER_ENTRY, GUIDE_ENTRIES[0]])
        self.point(200)
        self.screenshot("marker-horizontal", app.rect)
        # Moved on, it leaves the face as it was where it stood, its text's box too.
        self.point(260)
        self.assertEqual(ruler.tick_band_mismatches(self.display.screen(app.rect), app.rect,
                                                    ruler.STYLES[0], False, range(190, 255)), [])
        # The ruler moved under the resting pointer: the marker stands at the pointer's new
        # place along it, and goes back with it.
        app.focus()
        self.input.key("ctrl+Right")
        app.wait_rect(H(110, 200, 500))
        ruler.wait_lines(app, ruler.pointer_lines, [250], "the marker at the pointer's new place")
        self.input.key("ctrl+Left")
        app.wait_rect(H(100, 200, 500))
        ruler.wait_lines(app, ruler.pointer_lines, [260], "the marker back where it was")

        # Three marks; with the pointer off the ruler the readout spans the last two, of the
        # ruler's length. Nothing of them crosses the face between the captions and the numbers.
        self.pin([50, 150, 450])
        self.assert_span_readout(plain300, plain500, "300")
        self.assertEqual(ruler.lines_over_bare_face(self.display.screen(app.rect), app.rect), [])
        self.screenshot("marks-horizontal", app.rect)
        app.focus()
        self.input.key("BackSpace")
        ruler.wait_lines(app, ruler.mark_lines, [50, 150], "the marks left")
        self.assertEqual(ruler.tick_band_mismatches(self.display.screen(app.rect), app.rect,
                                                    ruler.STYLES[0], False, [449, 450, 451]), [])
        self.input.key("Delete")
        ruler.wait_lines(app, ruler.mark_lines, [], "no marks")
        self.wait_readout(plain500, "the length again")
        # M with the pointer off the ruler pins nothing; a note says why in place of the
        # readout, and goes again after a moment.
        self.input.key("m")
        wait_until(lambda: len(ruler.readout_ink(app)) > len(plain500), 10, "a note")
        self.wait_readout(plain500, "the length after the note")
        self.assertEqual(ruler.mark_lines(self.display.screen(app.rect), app.rect), [])

        self.pin([120, 380])
        self.assertEqual(app.close(), 0)
        saved = ruler.settings_text(left=100, top=200, width=500, extra={
            "Marks": marks_value([120, 380]), "PointerMarker": 1})
        self.assertEqual(app.read_settings(), saved)

        # Kept: the marks stand where they were, the marker is on.
        self.app = app = self.launch(saved)
        ruler.wait_lines(app, ruler.mark_lines, [120, 380], "the marks kept")
        # The span is a text of the ruler's own: on the Office 2007 style's light blue, where
        # the style's white captions do not read, it is written in a colour that does.
        app.focus()
        self.input.key("s")
        office = ruler.STYLES[1]
        wait_until(lambda: office.face in self.display.screen(app.rect).colours(), 10,
                   "the Office 2007 style")
        self.assertGreaterEqual(self.readout_contrast(office.face), MIN_TEXT_CONTRAST)
        self.input.key("s", "s", "s")
        self.assertEqual(self.checked(MARKS_AND_GUIDES_ENTRY),
                         [POINTER_MARKER_ENTRY, GUIDE_ENTRIES[0]])
        # A flip leaves them behind: they belong to one orientation. The vertical ruler takes
        # marks of its own.
        app.focus()
        self.input.key("f")
        app.wait_rect(V(100, 200, 305))
        ruler.wait_lines(app, ruler.mark_lines, [], "no marks on the vertical ruler", True)
        self.point(100, vertical=True)
        self.screenshot("marker-vertical", app.rect)
        self.pin([40, 100, 250], vertical=True)
        self.screenshot("marks-vertical", app.rect)
        # The offset shares the columns of the captions and the span: beside them it keeps
        # clear of them, with nothing but the face around its box.
        for p in (6, app.rect.height // 2, app.rect.height - 30):
            self.point(p, vertical=True)
            image = self.display.screen(app.rect)
            box = image.box_of(POINTER_TEXT_RGB)
            self.assertEqual(image.around(box), {ruler.STYLES[0].face},
                             f"around the offset at {p}, {box}")
        self.screenshot("marker-beside-the-span", app.rect)
        # Clear Marks in the submenu.
        self.choose(CLEAR_MARKS_ENTRY, submenu=MARKS_AND_GUIDES_ENTRY)
        ruler.wait_lines(app, ruler.mark_lines, [], "no marks", True)


class GuidesAndOpacityTest(MenuTestCase):
    settings = ruler.settings_text(left=100, top=200, width=400)

    def step_guides(self, first, length, vertical):
        """From guides `first` on, G through all five; each stands at its places."""
        start = GUIDES.index(first)
        for guides in GUIDES[start + 1:] + GUIDES[:start + 1]:
            with self.subTest(guides=guides, vertical=vertical):
                self.input.key("g")
                ruler.wait_lines(self.app, ruler.guide_lines, guide_positions(guides, length),
                                 f"the guides {guides}", vertical)
                self.screenshot(f"guides-{guides}-{'vertical' if vertical else 'horizontal'}",
                                self.app.rect)

    def test_guides_follow_the_grip_and_opacity_sets_the_windows_property(self):
        app = self.app
        self.choose(GUIDE_ENTRIES[GUIDES.index("thirds")], submenu=MARKS_AND_GUIDES_ENTRY)
        ruler.wait_lines(app, ruler.guide_lines, guide_positions("thirds", 400), "thirds")
        self.assertEqual(ruler.lines_over_bare_face(self.display.screen(app.rect), app.rect), [])
        grip = grip_point(app.rect, False)
        self.input.drag(grip, (grip[0] + 150, grip[1] + 20), until=lambda: app.rect.width == 550)
        app.wait_rect(H(100, 200, 550))
        ruler.wait_lines(app, ruler.guide_lines, guide_positions("thirds", 550),
                         "thirds of the new length")
        app.focus()
        self.step_guides("thirds", 550, vertical=False)

        self.input.key("f")
        app.wait_rect(V(100, 200, 305))
        grip = grip_point(app.rect, True)
        self.input.drag(grip, (grip[0] + 30, grip[1] + 100), until=lambda: app.rect.height == 405)
        app.wait_rect(V(100, 200, 405))
        ruler.wait_lines(app, ruler.guide_lines, guide_positions("thirds", 405),
                         "thirds of the vertical ruler", True)
        app.focus()
        self.step_guides("thirds", 405, vertical=True)

        # Opaque as made: no property until the user picks a level.
        self.assertIsNone(ruler.window_opacity(app))
        self.input.key("o")
        wait_until(lambda: ruler.window_opacity(app) == ruler.opacity_value(85), 10,
                   lambda: f"the window 85 % opaque (now {ruler.window_opacity(app)})")
        for caption, value in (("55 %", ruler.opacity_value(55)), ("100 %", None)):
            with self.subTest(caption):
                self.choose(caption, submenu=OPACITY_ENTRY)
                wait_until(lambda: ruler.window_opacity(app) == value, 10,
                           lambda: f"_NET_WM_WINDOW_OPACITY {value} (now "
                                   f"{ruler.window_opacity(app)})")
                self.assertEqual(self.checked(OPACITY_ENTRY), [caption])

        self.assertEqual(app.close(), 0)
        self.assertEqual(app.read_settings(), ruler.settings_text(
            left=100, top=200, width=550, height=405, direction=1,
            extra={"Guides": "thirds", "Opacity": 100}))



class SnapToEdgesTest(MenuTestCase):
    """Marks that snap to what lies under the ruler: the measure tool's pattern below it."""
    settings = ruler.settings_text(left=M.SNAP_RULER.left, top=M.SNAP_RULER.top,
                                   width=M.SNAP_RULER.width)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.display.show_on_root(M.pattern_ppm(SCREEN.width, SCREEN.height), "snap-pattern")

    def test_m_snaps_to_the_edges_below_the_ruler_and_alt_m_pins_at_the_pointer(self):
        app = self.app
        self.choose(SNAP_TO_EDGES_ENTRY, submenu=MARKS_AND_GUIDES_ENTRY)
        self.choose(POINTER_MARKER_ENTRY, submenu=MARKS_AND_GUIDES_ENTRY)
        self.assertEqual(self.checked(MARKS_AND_GUIDES_ENTRY),
                         [POINTER_MARKER_ENTRY, SNAP_TO_EDGES_ENTRY, GUIDE_ENTRIES[0]])
        pinned = []
        for along, marker, alt, at in M.SNAP_CASES:
            with self.subTest(along=along, alt=alt):
                r = app.rect
                self.input.move(r.left + along, r.top + 45)
                ruler.wait_lines(app, ruler.pointer_lines, [marker], "the marker")
                if marker != along and not alt:
                    image = self.display.screen(app.rect)
                    self.assertIn(tcolor_rgb(0x00006400), image.colours(),
                                  "the offset on dark green where it snapped")
                    self.screenshot("snapped-marker", app.rect.resized(0, 40))
                app.focus()
                self.input.key("alt+m" if alt else "m")
                pinned.append(at)
                # Off the ruler: the marker's line stands over a mark where the pointer is.
                self.input.move(*AWAY)
                ruler.wait_lines(app, ruler.mark_lines, sorted(set(pinned)), "the marks")
        self.assertEqual(app.close(), 0)
        saved = app.read_settings().decode()
        self.assertIn(f"Marks={marks_value(pinned)}", saved)
        self.assertIn("SnapToEdges=1", saved)


if __name__ == "__main__":
    unittest.main()
