"""What the ruler shows over its scale, with the real pointer, keys and submenus: the pointer
marker (switched on in the "Marks and Guides" submenu) is a hairline across the tick band at
the pointer's pixel with its offset beside it, and goes when the pointer leaves; M pins marks
where the pointer is and the readout measures "Δ <span>" between them, Backspace takes the
last away and Delete all, and they come back after a restart; guides stand at their fractions
of the length, also after the grip changed it; O and the "Opacity" submenu blend the window
(WS_EX_LAYERED with the level's alpha, an ordinary window again at 100 %). Each of these keys
reaches the settings file only once the user touched it.

The screenshots "pointer-marker-*", "marks-*", "guides-*" and "opacity-55-*" show each in
both orientations. Xvfb has no compositor: a layered window shows as opaque there."""

import unittest

from harness import POINTER_PARK, MenuTestCase, Rect

from common.model import (CLEAR_MARKS_ENTRY, DISTANCE_SIGN, GUIDE_ENTRIES, GUIDES, MARK_RGB,
                          MARKS_AND_GUIDES_ENTRY, OPACITY_ENTRY, OPACITY_LEVELS,
                          POINTER_MARKER_ENTRY, POINTER_RGB, grip_point, guide_positions,
                          marks_value)
from ruler import (ReadoutReader, assert_face, ruler_settings, settings_text, vertical_rect,
                   wait_readout)

LEFT, TOP, WIDTH, HEIGHT = 100, 300, 500, 400  # the rulers' place and both lengths
BAND = 20       # the tick band along the ticked edge, where the pointer marker stands
CLEAR_ROW = 22  # a row of a horizontal ruler between its captions and its numbers
LWA_ALPHA = 0x2
WS_EX_LAYERED = 0x00080000
SIGN = DISTANCE_SIGN.strip()  # the readout reader does not read the space after it


def saved(direction=0, left=LEFT, width=WIDTH, height=HEIGHT, **extra):
    """options.ini as the ruler leaves it, as read back (LF line ends)."""
    return settings_text(left=left, top=TOP, width=width, height=height, direction=direction,
                         eol="\n", extra=extra).decode()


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
        self.input.key("f")
        self.app.wait_rect(vertical_rect(self.app.rect.left, TOP, HEIGHT), 10)
        self.app.wait_painted()

    def positions_where(self, image, across, colour):
        """Positions along the ruler whose pixel `across` pixels in from the near side (the
        top of a horizontal ruler, the left of a vertical one) has `colour`."""
        r, vertical = self.app.rect, self.vertical()
        length = r.height if vertical else r.width
        return [p for p in range(length)
                if image.pixel(*((r.left + across, r.top + p) if vertical else
                                 (r.left + p, r.top + across))) == colour]


class PointerMarkerTest(OverlayTestCase):
    def marker_lines(self):
        """Positions along the ruler where the marker's colour crosses the whole tick band."""
        r, vertical = self.app.rect, self.vertical()
        image = self.face()
        return [p for p in range(r.height if vertical else r.width)
                if all(image.pixel(*((r.right - 1 - a, r.top + p) if vertical else
                                     (r.left + p, r.bottom - 1 - a))) == POINTER_RGB
                       for a in range(BAND))]

    def offset_box(self, position):
        """Where the marker's offset stands beside its line: right of it in the tick band of a
        horizontal ruler, below it left of the band of a vertical one."""
        r = self.app.rect
        if self.vertical():
            return Rect.from_edges(r.right - BAND - 40, r.top + position + 1, r.right - BAND,
                                   r.top + position + 20)
        return Rect.from_edges(r.left + position + 1, r.bottom - BAND, r.left + position + 40,
                               r.bottom)

    def test_marker_follows_the_pointer_across_the_tick_band_and_goes_when_it_leaves(self):
        self.choose(POINTER_MARKER_ENTRY, submenu=MARKS_AND_GUIDES_ENTRY)
        for orientation, positions in (("horizontal", (233, 301)), ("vertical", (150, 97))):
            with self.subTest(orientation):
                if orientation == "vertical":
                    self.flip()
                for p in positions:
                    self.input.move(*self.point_at(p))
                    self.wait_until(lambda: self.marker_lines() == [p], 10,
                                    message=lambda: f"the marker's line at {p} alone (it is at "
                                                    f"{self.marker_lines()})")
                    self.assertIn(POINTER_RGB, self.probe.pixels_of(self.offset_box(p)).colours(),
                                  "the box of the offset beside the line")
                self.screenshot(f"pointer-marker-{orientation}")
                self.input.move(*POINTER_PARK)
                self.wait_until(lambda: POINTER_RGB not in self.face().colours(), 10,
                                message="the marker to go with the pointer")
        self.assertEqual(self.checked(MARKS_AND_GUIDES_ENTRY),
                         [POINTER_MARKER_ENTRY, GUIDE_ENTRIES[0]])

        # Chosen again, it is off: the pointer over the ruler shows none.
        self.choose(POINTER_MARKER_ENTRY, submenu=MARKS_AND_GUIDES_ENTRY)
        self.input.move(*self.point_at(150))
        self.app.nudge()  # the move has been handled once the key after it has
        self.app.wait_painted()
        self.assertNotIn(POINTER_RGB, self.face().colours())
        self.app.close()
        self.assertEqual(self.app.read_settings(), saved(1, left=LEFT + 1, PointerMarker=0))


class MarksTest(OverlayTestCase):
    start_app = False

    def marks_shown(self):
        """Where marks cross the face: on a row between the captions and the numbers of a
        horizontal ruler, on a column clear of the captions of a vertical one."""
        return self.positions_where(self.face(), 30 if self.vertical() else CLEAR_ROW, MARK_RGB)

    def wait_marks(self, marks):
        self.wait_until(lambda: self.marks_shown() == marks, 10,
                        message=lambda: f"marks at {marks} (they are at {self.marks_shown()})")

    def pin(self, *positions):
        """M with the pointer at each position in turn."""
        pinned = self.marks_shown()
        for p in positions:
            self.input.move(*self.point_at(p))
            self.input.key("m")
            pinned = sorted(pinned + [p])
            self.wait_marks(pinned)

    def readout(self):
        return ReadoutReader.read(self, self.app, self.vertical())

    def test_m_pins_marks_the_readout_spans_them_and_they_outlast_a_restart(self):
        ReadoutReader.digits(self)  # before the ruler starts, so that it keeps the keyboard
        self.app = self.launch(self.settings)
        self.app.wait_foreground()
        # Clear of the readout, which a mark's line would cross.
        self.pin(60, 140, 377)
        wait_readout(self, self.app, False, SIGN + "0")  # from the last mark to the pointer
        self.input.move(*self.point_at(400))
        wait_readout(self, self.app, False, SIGN + "23")
        self.input.move(*POINTER_PARK)  # between the last two
        wait_readout(self, self.app, False, SIGN + "237")
        self.screenshot("marks-horizontal")
        self.input.key("BackSpace")
        self.wait_marks([60, 140])
        wait_readout(self, self.app, False, SIGN + "80")

        # A flip leaves the marks behind: they belong to one orientation.
        self.flip()
        self.wait_marks([])
        wait_readout(self, self.app, True, str(HEIGHT))
        self.pin(50, 120, 333)
        self.input.move(*POINTER_PARK)
        wait_readout(self, self.app, True, SIGN + "213")
        self.screenshot("marks-vertical")
        self.app.close()
        self.assertEqual(self.app.read_settings(),
                         saved(1, Marks=marks_value([50, 120, 333], vertical=True)))

        self.app.start()
        self.app.wait_foreground()
        self.wait_marks([50, 120, 333])
        wait_readout(self, self.app, True, SIGN + "213")
        self.input.key("Delete")
        self.wait_marks([])
        wait_readout(self, self.app, True, str(HEIGHT))
        self.pin(250)
        self.choose(CLEAR_MARKS_ENTRY, submenu=MARKS_AND_GUIDES_ENTRY)
        self.wait_marks([])
        self.app.close()
        self.assertEqual(self.app.read_settings(), saved(1, Marks=marks_value([], vertical=True)))


class GuidesTest(OverlayTestCase):
    def lines_between(self, bare, now):
        """Positions along the ruler where two pictures of its face differ anywhere across."""
        width, vertical = bare.width, self.vertical()
        pixels = (i // 3 for i in range(0, len(bare.rgb), 3)
                  if bare.rgb[i:i + 3] != now.rgb[i:i + 3])
        return sorted({p // width if vertical else p % width for p in pixels})

    def assert_guides_after_resize(self, orientation, travel):
        """The grip makes the ruler `travel` pixels longer with the guides on; then G steps to
        no guides, and from there through every guide, each at its places on the new length.
        The guides that were on when the length changed show as they do when chosen anew."""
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
        bare = self.face()
        for guides in GUIDES[1:]:
            with self.subTest(orientation=orientation, guides=guides):
                self.input.key("g")
                expected = guide_positions(guides, length)
                self.wait_until(lambda: self.lines_between(bare, self.face()) == expected, 10,
                                message=lambda: f"{guides} guides at {expected} (lines at "
                                f"{self.lines_between(bare, self.face())})")
                self.app.wait_painted()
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


if __name__ == "__main__":
    unittest.main()
