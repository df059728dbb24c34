"""What the ruler shows over its scale, with the real pointer, keys and submenus: the pointer
marker (switched on in the "Marks and Guides" submenu) is a hairline across the tick band at
the pointer's pixel with its offset beside it, white on dark magenta, and goes when the pointer
leaves; a ruler moved by Ctrl+Right under the resting pointer takes the marker to the pointer's
new place along it, and M pins a mark there; M pins marks where the pointer is and the readout
measures "Δ <span> of <length>" between them, Backspace takes the last away and Delete all,
and they come back after a restart; M with the pointer off the ruler, or a 17th mark, says why
in place of the readout for 1.5 s; guides stand at their fractions of the length, also after
the grip changed it, dashed in cyan from the ticked edge in; marks, guides and the marker keep
to the tick band and leave every pixel of the captions, the readout and the numbers as it was;
the ruler's own texts read on a light style too; O and the "Opacity" submenu blend the window
(WS_EX_LAYERED with the level's alpha, an ordinary window again at 100 %). Each of these keys
reaches the settings file only once the user touched it.

The screenshots "pointer-marker-*", "marks-*", "note-*", "guides-*", "over-the-readout" and
"opacity-55-*" show each in both orientations. Xvfb has no compositor: a layered window shows
as opaque there."""

import time
import unittest

from harness import POINTER_PARK, MenuTestCase, Rect

from common import measure_tool as M
from common.geometry import tcolor_rgb
from common.menu import background_of
from common.model import (CLEAR_MARKS_ENTRY, DISTANCE_SIGN, GUIDE_ENTRIES, GUIDES, MARK_RGB,
                          MARKS_AND_GUIDES_ENTRY, MAX_MARKS, NOTE_MARKS_FULL,
                          NOTE_POINT_AT_RULER, OPACITY_ENTRY, OPACITY_LEVELS,
                          POINTER_MARKER_ENTRY, POINTER_RGB, POINTER_TEXT_RGB,
                          SNAP_TO_EDGES_ENTRY, STYLES, TICK_BAND, grip_point, guide_dash,
                          guide_positions, horizontal_rect, marks_value, tick_band_lines)
from ruler import (NUMBER_FONT, assert_face, ink_box, read_pieces, readout_area,
                   reported_pixels_per_metre, ruler_settings, settings_text, vertical_rect,
                   wait_readout)

LEFT, TOP, WIDTH, HEIGHT = 100, 300, 500, 400  # the rulers' place and both lengths
LWA_ALPHA = 0x2
WS_EX_LAYERED = 0x00080000
WHITE = (255, 255, 255)
NOTE_SECONDS = 1.5  # how long a note stands in place of the readout
EARLY = 0.05  # how much earlier than asked a timer may elapse: a tick of the system clock


def saved(direction=0, left=LEFT, width=WIDTH, height=HEIGHT, **extra):
    """options.ini as the ruler leaves it, as read back (LF line ends)."""
    return settings_text(left=left, top=TOP, width=width, height=height, direction=direction,
                         eol="\n", extra=extra).decode()


def span(pixels, length):
    """The readout between marks on a ruler graduated in pixels."""
    return f"{DISTANCE_SIGN}{pixels} of {length}"


def alpha_of(percent):
    """The layered window's alpha for an opacity level."""
    return (percent * 255 + 50) // 100


class OverlayTestCase(MenuTestCase):
    settings = ruler_settings(left=LEFT, top=TOP, width=WIDTH, height=HEIGHT)

    def vertical(self):
        r = self.app.rect
        return r.height > r.width

    def point_at(self, position):
        """A point on the scale, `position` pixels along the ruler from its near end, clear of
        the captions and the readout."""
        r = self.app.rect
        return (r.left + 60, r.top + position) if self.vertical() else (r.left + position,
                                                                        r.top + 45)

    def face(self):
        return self.probe.pixels_of(self.app.rect)

    def flip(self):
        """F, and the ruler in the other orientation at the same corner, painted."""
        r, vertical = self.app.rect, self.vertical()
        self.input.key("f")
        self.app.wait_rect(horizontal_rect(r.left, r.top, WIDTH) if vertical else
                           vertical_rect(r.left, r.top, HEIGHT), 10)
        self.app.wait_painted()

    def lines(self, colour_at):
        """Positions along the ruler where a line crosses the tick band (tick_band_lines)."""
        return tick_band_lines(self.face(), self.app.rect, self.vertical(), colour_at)

    def wait_lines(self, colour_at, expected, what):
        self.wait_until(lambda: self.lines(colour_at) == expected, 10,
                        message=lambda: f"{what} at {expected} (they are at "
                                        f"{self.lines(colour_at)})")

    # The text off the tick band ---------------------------------------------------------------
    def off_band(self):
        """The ruler's pixels off its tick band: its captions, its readout and its numbers."""
        r = self.app.rect
        return self.probe.pixels_of(Rect(r.left, r.top, r.width - TICK_BAND, r.height)
                                    if self.vertical() else
                                    Rect(r.left, r.top, r.width, r.height - TICK_BAND))

    def assert_off_band_as(self, bare, what, readout=False, over_face=None):
        """Fails unless every pixel off the tick band is as in `bare` (off_band of the ruler
        without marks, guides or marker, wherever it stood): nothing is drawn over the
        captions, the readout or the numbers. With `readout`, but the readout's band (whose
        text changes: read it whole); but the box `over_face` (a Rect on the screen), where
        `bare` shows only the face."""
        now, r = self.off_band(), self.app.rect
        allowed = [box.moved(-r.left, -r.top) for box in
                   ([readout_area(self.app, self.vertical(), longer=True)] if readout else []) +
                   ([over_face] if over_face else [])]
        changed = [(x, y) for y in range(now.height) for x in range(now.width)
                   if now.pixel(now.left + x, now.top + y) != bare.pixel(bare.left + x,
                                                                         bare.top + y)
                   and not any(box.contains(x, y) for box in allowed)]
        self.assertEqual(changed[:8], [], f"{what} changed {len(changed)} pixels off the tick "
                                          "band (in the ruler's coordinates)")
        if over_face:
            box = over_face.clip(bare.rect.moved(r.left - bare.left, r.top - bare.top))
            under = {bare.pixel(x - r.left + bare.left, y - r.top + bare.top)
                     for y in range(box.top, box.bottom) for x in range(box.left, box.right)}
            self.assertLessEqual(under, {background_of(bare, bare.rect)},
                                 f"{what} covers text off the tick band")


class PointerMarkerTest(OverlayTestCase):
    settings = ruler_settings(left=LEFT, top=TOP, width=WIDTH, height=HEIGHT, direction=1)

    def wait_marker(self, position):
        """Waits for the marker's line at `position` alone, and checks its offset: the
        position, white on dark magenta, beside the line (right of it in the tick band of a
        horizontal ruler; below or above it, left of the numbers, on a vertical one). Returns
        the offset's box."""
        self.wait_lines(lambda d: POINTER_RGB, [position], "the marker's line")
        image, r = self.face(), self.app.rect
        box = image.box_of(POINTER_TEXT_RGB)
        self.assertIsNotNone(box, "the box of the offset")
        text = ink_box(image, box, POINTER_TEXT_RGB)
        self.assertEqual(read_pieces(self.probe, image, [text], POINTER_TEXT_RGB, NUMBER_FONT,
                                     {str(position)}, [WHITE])[0].text, str(position),
                         "the offset, white")
        if self.vertical():
            self.assertTrue(box.top > r.top + position or box.bottom <= r.top + position,
                            f"the offset {box} beside the line, not across it")
            self.assertLessEqual(box.right, r.right - TICK_BAND, "the offset in the tick band")
        else:
            self.assertGreater(box.left, r.left + position, "the offset right of the line")
            self.assertGreaterEqual(box.top, r.bottom - TICK_BAND, "the offset in the tick band")
        return box

    def test_marker_follows_the_pointer_and_the_ruler_and_keeps_off_the_text(self):
        self.choose(POINTER_MARKER_ENTRY, submenu=MARKS_AND_GUIDES_ENTRY)
        # On a vertical ruler the offset shares the columns of the captions and the readout:
        # beside them it keeps clear of them.
        for orientation, positions in (("vertical", (150, 97, HEIGHT // 2, 6, HEIGHT - 30)),
                                       ("horizontal", (233, 301))):
            with self.subTest(orientation):
                if orientation == "horizontal":
                    self.flip()
                self.input.move(*POINTER_PARK)
                self.app.wait_painted()
                bare = self.off_band()
                for p in positions:
                    self.input.move(*self.point_at(p))
                    box = self.wait_marker(p)
                    self.assert_off_band_as(bare, "the marker", over_face=box)
                self.screenshot(f"pointer-marker-{orientation}")

        # The ruler moved under the resting pointer: the marker goes to the pointer's place
        # along it, and M pins a mark there.
        self.input.key("ctrl+Right")
        self.app.wait_rect(horizontal_rect(LEFT + 10, TOP, WIDTH), 10)
        self.wait_marker(291)
        self.input.key("m")
        wait_readout(self, self.app, False, span(0, WIDTH))

        # The center guide, a mark and the marker right through the readout's columns: the
        # readout reads whole, and not a pixel off the tick band changed but the readout's own.
        self.input.key("g")
        self.input.move(*self.point_at(255))
        self.wait_marker(255)
        wait_readout(self, self.app, False, span(36, WIDTH))
        self.wait_lines(lambda d: MARK_RGB, [291], "the mark")
        self.wait_lines(guide_dash, [WIDTH // 2], "the center guide")
        self.assert_off_band_as(bare, "the guide, the mark and the marker", readout=True)
        self.screenshot("over-the-readout")

        self.input.move(*POINTER_PARK)
        self.wait_until(lambda: POINTER_RGB not in self.face().colours(), 10,
                        message="the marker to go with the pointer")
        self.assertEqual(self.checked(MARKS_AND_GUIDES_ENTRY), [POINTER_MARKER_ENTRY, "Center"])

        # Chosen again, it is off: the pointer over the ruler shows none.
        self.choose(POINTER_MARKER_ENTRY, submenu=MARKS_AND_GUIDES_ENTRY)
        self.input.move(*self.point_at(150))
        self.app.nudge()  # the move has been handled once the key after it has
        self.app.wait_painted()
        self.assertNotIn(POINTER_RGB, self.face().colours())
        self.app.close()
        self.assertEqual(self.app.read_settings(),
                         saved(0, left=LEFT + 11, Marks=marks_value([291]), Guides="center",
                               PointerMarker=0))


class MarksTestCase(OverlayTestCase):
    def wait_marks(self, marks):
        self.wait_lines(lambda d: MARK_RGB, marks, "marks")

    def pin(self, *positions):
        """M with the pointer at each position in turn."""
        pinned = self.lines(lambda d: MARK_RGB)
        for p in positions:
            self.input.move(*self.point_at(p))
            self.input.key("m")
            pinned = sorted(pinned + [p])
            self.wait_marks(pinned)

    def assert_note(self, note, then, name):
        """M, where no mark can go: the readout says `note` for 1.5 s, then `then` again.
        Returns the note's TextLines; the screenshot "note-<name>" shows it."""
        typed = time.monotonic()
        self.input.key("m")
        lines = wait_readout(self, self.app, self.vertical(), note)
        self.screenshot(f"note-{name}")
        wait_readout(self, self.app, self.vertical(), then)
        self.assertGreaterEqual(time.monotonic() - typed, NOTE_SECONDS - EARLY,
                                f"{note!r} stood under {NOTE_SECONDS} s")
        return lines


class MarksTest(MarksTestCase):
    def test_m_pins_marks_the_readout_spans_them_and_they_outlast_a_restart(self):
        self.app.wait_foreground()
        bare = self.off_band()
        self.assert_note(NOTE_POINT_AT_RULER, str(WIDTH), "horizontal")  # the pointer is away
        self.pin(60, 140, 250, 377)  # one right through the readout
        wait_readout(self, self.app, False, span(0, WIDTH))  # from the last mark to the pointer
        self.input.move(*self.point_at(400))
        wait_readout(self, self.app, False, span(23, WIDTH))
        self.input.move(*POINTER_PARK)  # between the last two
        wait_readout(self, self.app, False, span(127, WIDTH))
        self.assert_off_band_as(bare, "the marks", readout=True)
        self.screenshot("marks-horizontal")
        self.input.key("BackSpace")
        self.wait_marks([60, 140, 250])
        wait_readout(self, self.app, False, span(110, WIDTH))

        # A flip leaves the marks behind: they belong to one orientation.
        self.flip()
        self.wait_marks([])
        wait_readout(self, self.app, True, str(HEIGHT))
        bare = self.off_band()
        self.pin(50, 120, 333)
        self.input.move(*POINTER_PARK)
        # Beside the numbers the span goes on over more lines.
        lines = wait_readout(self, self.app, True, span(213, HEIGHT))
        self.assertGreater(len(lines), 1, "the span on one line")
        self.assert_off_band_as(bare, "the marks", readout=True)
        self.screenshot("marks-vertical")
        self.assertGreater(len(self.assert_note(NOTE_POINT_AT_RULER, span(213, HEIGHT),
                                                "vertical")), 1, "the note on one line")
        self.app.close()
        self.assertEqual(self.app.read_settings(),
                         saved(1, Marks=marks_value([50, 120, 333], vertical=True)))

        self.app.start()
        self.app.wait_foreground()
        self.wait_marks([50, 120, 333])
        wait_readout(self, self.app, True, span(213, HEIGHT))
        self.input.key("Delete")
        self.wait_marks([])
        wait_readout(self, self.app, True, str(HEIGHT))
        self.pin(250)
        self.choose(CLEAR_MARKS_ENTRY, submenu=MARKS_AND_GUIDES_ENTRY)
        self.wait_marks([])
        self.app.close()
        self.assertEqual(self.app.read_settings(), saved(1, Marks=marks_value([], vertical=True)))


class FullOfMarksTest(MarksTestCase):
    """Sixteen marks on a vertical ruler in centimetres, in the Office 2007 style, whose light
    blue face bears white captions and a white length: the ruler's own texts, a span and a
    note, are black on it."""

    MARKS = [20 * k for k in range(1, MAX_MARKS + 1)]
    settings = settings_text(style=1, left=LEFT, top=TOP, width=WIDTH, height=HEIGHT,
                             direction=1, unit="cm",
                             extra={"Marks": marks_value(MARKS, vertical=True)})

    def centimetres(self, pixels):
        return f"{pixels / (reported_pixels_per_metre(self.probe) / 100):.1f} cm"

    def span(self, pixels):
        return f"{DISTANCE_SIGN}{self.centimetres(pixels)} of {self.centimetres(HEIGHT)}"

    def test_a_17th_mark_is_refused_and_the_texts_of_the_ruler_s_own_read_on_a_light_face(self):
        self.app.wait_foreground()
        self.wait_marks(self.MARKS)
        black = {(0, 0, 0)}
        # Between the last two marks, and from the last to the pointer.
        lines = wait_readout(self, self.app, True, self.span(20))
        self.assertEqual({line.colour for line in lines}, black, "the span's colour")
        self.input.move(*self.point_at(100))
        pointed = self.span(220)
        wait_readout(self, self.app, True, pointed)
        lines = self.assert_note(NOTE_MARKS_FULL, pointed, "light-face")
        self.assertEqual({line.colour for line in lines}, black, "the note's colour")
        self.wait_marks(self.MARKS)
        self.app.close()
        self.assertEqual(self.app.read_settings(), self.settings.decode().replace("\r\n", "\n"))


class GuidesTest(OverlayTestCase):
    def assert_guides_after_resize(self, orientation, travel):
        """The grip makes the ruler `travel` pixels longer with the guides on; then G steps to
        no guides, and from there through every guide, each at its places on the new length,
        dashed across the tick band and nowhere else. The guides that were on when the length
        changed show as they do when chosen anew."""
        vertical = orientation == "vertical"
        start = self.app.rect
        grip = grip_point(start, vertical)
        self.input.drag(grip, (grip[0] + (0 if vertical else travel),
                               grip[1] + (travel if vertical else 0)))
        self.app.wait_rect(start.resized(*((0, travel) if vertical else (travel, 0))), 10)
        self.input.move(*POINTER_PARK)
        self.app.wait_painted()
        resized, length = self.face(), (start.height if vertical else start.width) + travel
        self.input.key(*["g"] * (len(GUIDES) - GUIDES.index(self.current_guides)))
        self.app.nudge()  # every G has been handled once the key after them has
        self.app.wait_painted()
        bare = self.off_band()
        for guides in GUIDES[1:]:
            with self.subTest(orientation=orientation, guides=guides):
                self.input.key("g")
                self.wait_lines(guide_dash, guide_positions(guides, length), f"{guides} guides")
                self.app.wait_painted()
                self.assert_off_band_as(bare, f"{guides} guides")
                self.screenshot(f"guides-{guides}-{orientation}")
                if guides == self.current_guides:
                    self.assertEqual(self.face().rgb, resized.rgb,
                                     "the guides as the length changed under them")
        self.current_guides = GUIDES[-1]

    def test_guides_stand_at_their_fractions_of_the_length_the_grip_gave(self):
        thirds = GUIDE_ENTRIES[GUIDES.index("thirds")]
        self.choose(thirds, submenu=MARKS_AND_GUIDES_ENTRY)
        self.assertEqual(self.checked(MARKS_AND_GUIDES_ENTRY), [thirds])
        self.current_guides = "thirds"
        self.assert_guides_after_resize("horizontal", -63)
        self.flip()
        self.assert_guides_after_resize("vertical", 31)
        self.app.close()
        self.assertEqual(self.app.read_settings(),
                         saved(1, left=LEFT + 2, width=WIDTH - 63, height=HEIGHT + 31,
                               Guides=GUIDES[-1]))


class OpacityTest(OverlayTestCase):
    def layered(self):
        return self.probe.layered(self.app.hwnd)

    def wait_opacity(self, percent):
        expected = None if percent == 100 else (alpha_of(percent), LWA_ALPHA)
        self.wait_until(lambda: self.layered() == expected, 10,
                        message=lambda: f"opacity {percent} %: (alpha, flags) {expected} "
                                        f"(now {self.layered()})")

    def test_o_and_the_submenu_blend_the_window_and_a_ruler_left_alone_writes_no_new_keys(self):
        # Pointer moves, and Backspace and Delete without marks, touch nothing that is kept.
        self.assertIsNone(self.layered())
        ordinary = self.app.window().exstyle
        for p in (200, 300):
            self.input.move(*self.point_at(p))
        self.input.key("BackSpace", "Delete")
        self.input.move(*POINTER_PARK)
        self.app.nudge()
        self.app.wait_painted()
        opaque_face = self.face()
        self.app.close()
        self.assertEqual(self.app.read_settings(), saved(left=LEFT + 1))

        self.app.start()
        self.app.wait_foreground()
        self.input.key("o")
        self.wait_opacity(OPACITY_LEVELS[1])
        self.choose("55 %", submenu=OPACITY_ENTRY)
        self.wait_opacity(55)
        self.assertEqual(self.checked(OPACITY_ENTRY), ["55 %"])
        self.app.wait_painted()
        self.screenshot("opacity-55-horizontal")
        # Opaque again, it is the window it was, face and all.
        self.choose("100 %", submenu=OPACITY_ENTRY)
        self.input.move(*POINTER_PARK)  # off the captions, which the pointer would light up
        self.wait_opacity(100)
        self.assertEqual(self.app.window().exstyle, ordinary)
        self.app.wait_painted()
        self.assertEqual(self.face().rgb, opaque_face.rgb)

        self.input.key("o", "o", "o")
        self.wait_opacity(55)
        self.flip()
        self.screenshot("opacity-55-vertical")
        self.app.close()
        self.assertEqual(self.app.read_settings(), saved(1, left=LEFT + 1, Opacity=55))

        # Blended from the first frame on, and painted as ever.
        self.app.start()
        self.assertEqual(self.layered(), (alpha_of(55), LWA_ALPHA))
        self.assertTrue(self.app.window().has_exstyle(WS_EX_LAYERED))
        assert_face(self, self.app, True, 0)


class SnapToEdgesTest(OverlayTestCase):
    """Marks that snap to what lies under the ruler: the measure tool's pattern painted below it
    (not over it: the pattern's field reaches up behind the ruler)."""
    settings = ruler_settings(left=M.SNAP_RULER.left, top=M.SNAP_RULER.top,
                              width=M.SNAP_RULER.width)

    def test_m_snaps_to_the_edges_below_the_ruler_and_alt_m_pins_at_the_pointer(self):
        self.app.wait_foreground()
        self.choose(POINTER_MARKER_ENTRY, submenu=MARKS_AND_GUIDES_ENTRY)
        self.app.wait_foreground()
        # Laid after the menu closed, which has the desktop repaint where it stood; E reads it.
        below = M.SNAP_RULER.bottom
        for rect, colour in M.PATTERN:
            if rect.bottom > below:
                top = max(rect.top, below)
                self.probe.fill(Rect(rect.left, top, rect.width, rect.bottom - top), colour)
        self.input.key("e")
        self.assertEqual(self.checked(MARKS_AND_GUIDES_ENTRY),
                         [POINTER_MARKER_ENTRY, SNAP_TO_EDGES_ENTRY, GUIDE_ENTRIES[0]])
        pinned = []
        for along, marker, alt, at in M.SNAP_CASES:
            with self.subTest(along=along, alt=alt):
                self.input.move(*self.point_at(along))
                self.wait_lines(lambda d: POINTER_RGB, [marker], "the marker")
                if marker != along and not alt:
                    self.assertIn(tcolor_rgb(0x00006400), self.face().colours(),
                                  "the offset on dark green where it snapped")
                    self.screenshot(f"snapped-marker-{along}")
                self.app.wait_foreground()
                self.input.key("alt+m" if alt else "m")
                pinned.append(at)
                # Off the ruler: the marker's line stands over a mark where the pointer is.
                self.input.move(*POINTER_PARK)
                self.wait_lines(lambda d: MARK_RGB, sorted(set(pinned)), "the marks")
        self.app.close()
        saved = self.app.read_settings()
        self.assertIn(f"Marks={marks_value(pinned)}", saved)
        self.assertIn("SnapToEdges=1", saved)


if __name__ == "__main__":
    unittest.main()
