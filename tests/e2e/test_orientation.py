"""The ruler's two orientations: the flip by the F key and by the popup menu turns a
500 x 60 ruler into a 110 x 305 one with its top-left corner where it was, and each
orientation keeps the length it last had; the face is painted for the new orientation at
once, the length readout shows the bare length after every size change, and the grip's
pointer points along the ruler.

The helpers at the top (reading the face's ticks, the readout's digits and the popup menu's
check marks) are shared with test_settings.
"""

import unittest

from harness import POINTER_PARK, SCREEN, E2ETestCase, Rect, rgb

from test_menu import checked_entries_of, choose_in_menu

BLACK = (0, 0, 0)
WHITE = rgb(0xFFFFFF)
SILVER = rgb(0xC0C0C0)
GREY = rgb(0x808080)

# Background and the two tick colours of the built-in styles, as they show on the screen.
STYLE_FACES = {
    0: (BLACK, SILVER, WHITE),                         # Default
    1: (rgb(0xA6CAF0), rgb(0x0000A0), WHITE),          # Office 2007
    2: (GREY, WHITE, WHITE),                           # Gray
    3: (rgb(0xD26900), rgb(0xFFA042), WHITE),          # Orange
}



def horizontal_rect(left, top, length):
    return Rect(left, top, left + length, top + 60)


def vertical_rect(left, top, length):
    return Rect(left, top, left + 110, top + length)


# ---- the face ------------------------------------------------------------------------------

def face(test, app):
    """The ruler's pixels on the screen (only the part that lies on it)."""
    r = app.rect
    visible = r.clip(SCREEN)
    if visible.empty:
        raise AssertionError(f"the ruler at {r!r} lies wholly off the screen")
    return test.probe.pixels_of(visible)


def tick_line(image, rect, vertical):
    """The pixels that every tick crosses, by position along the ruler: the row two above the
    bottom edge of a horizontal ruler, the column two left of the right edge of a vertical
    one. Only positions on the screen are returned; labels and the grip never reach there."""
    if vertical:
        x = rect.right - 2
        if not image.x <= x < image.x + image.width:
            return {}
        return {y - rect.top: image.pixel(x, y)
                for y in range(max(rect.top, image.y), min(rect.bottom, image.y + image.height))}
    y = rect.bottom - 2
    if not image.y <= y < image.y + image.height:
        return {}
    return {x - rect.left: image.pixel(x, y)
            for x in range(max(rect.left, image.x), min(rect.right, image.x + image.width))}


def expected_ticks(positions, style):
    """The colour each position shows on the tick line: the built-in styles draw the ticks at
    multiples of 4 in their first tick colour, the other even ones in their second, and leave
    the odd positions in the background."""
    back, tick1, tick2 = STYLE_FACES[style]
    return {p: back if p % 2 else (tick1 if p % 4 == 0 else tick2) for p in positions}


def assert_face(test, app, vertical, style):
    """Fails unless the ruler's face shows the ticks of `style` along the edge that the
    orientation puts them on, and not along the other one."""
    rect = app.rect
    image = face(test, app)
    along = tick_line(image, rect, vertical)
    test.assertTrue(along, f"the ticks' edge of {rect!r} lies off the screen")
    expected = expected_ticks(along, style)
    wrong = [(p, along[p], expected[p]) for p in sorted(along) if along[p] != expected[p]]
    if wrong:
        test.fail(f"ticks along the {'right' if vertical else 'bottom'} edge of {rect!r} in "
                  f"style {style}: {len(wrong)} positions wrong, the first (position, seen, "
                  f"expected): {wrong[:4]}")
    across = tick_line(image, rect, not vertical)
    if across:  # else that edge lies off the screen
        test.assertNotEqual(across, expected_ticks(across, style),
                            f"the {'bottom' if vertical else 'right'} edge of {rect!r} carries "
                            "ticks too: the face is painted for the other orientation")


# ---- the length readout --------------------------------------------------------------------

def readout_area(app, vertical):
    """A screen area that holds the length readout and nothing else: a box 69 x 18 centred
    across a horizontal ruler at its top, or at the left of a vertical one, halfway down."""
    r = app.rect
    if vertical:
        middle = (r.top + r.bottom) // 2
        area = Rect(r.left, middle - 22, r.left + 64, middle + 22)
    else:
        middle = (r.left + r.right) // 2
        area = Rect(middle - 40, r.top, middle + 40, r.top + 21)
    return area.clip(SCREEN)


def _glyphs(image, background):
    """The characters of a text as ink bitmaps, cut apart at the blank columns. Ink is what
    differs from the background by at least half the largest difference in the image."""
    difference = {}
    for y in range(image.y, image.y + image.height):
        for x in range(image.x, image.x + image.width):
            difference[x, y] = max(abs(a - b) for a, b in zip(image.pixel(x, y), background))
    strongest = max(difference.values(), default=0)
    if strongest < 64:
        return []
    ink = {p for p, d in difference.items() if 2 * d >= strongest}
    text_top = min(y for _, y in ink)
    runs = []
    for x in sorted({x for x, _ in ink}):
        if runs and runs[-1][-1] == x - 1:
            runs[-1].append(x)
        else:
            runs.append([x])
    glyphs = []
    for run in runs:
        rows = [y for x, y in ink if x in run]
        top, bottom = min(rows), max(rows)
        # Where it starts below the text's top tells "-" from "_", and digits from letters.
        glyphs.append((top - text_top, tuple("".join("#" if (x, y) in ink else "." for x in run)
                                             for y in range(top, bottom + 1))))
    return glyphs


class ReadoutReader:
    """Reads the digits of the length readout of a ruler in the Default style.

    The digits are learnt once per module from two rulers whose readouts show 10345 and
    26789, which covers 0 to 9; a glyph that is not a learnt digit (a unit, a letter, a stray
    mark) reads as "?"."""

    _digits = None
    CALIBRATION = ((10345, -4838), (26789, -13060))  # length, left: readout near x = 300

    @classmethod
    def digits(cls, test):
        """The learnt digits; the first call starts the two rulers, which take the keyboard,
        so make it before the test's own ruler starts."""
        if cls._digits is None:
            digits = {}
            for length, left in cls.CALIBRATION:
                app = test.launch(f"[Global]\nLeft={left}\nTop=100\nWidth={length}\n",
                                  folder_name=f"readout-{length}")
                shown = _glyphs(test.probe.pixels_of(readout_area(app, False)), BLACK)
                text = str(length)
                if len(shown) != len(text):
                    raise AssertionError(f"the readout of a ruler {length} long shows "
                                         f"{len(shown)} characters, not the {len(text)} digits "
                                         "of its length")
                for glyph, digit in zip(shown, text):
                    if digits.setdefault(glyph, digit) != digit:
                        raise AssertionError(f"{digit} and {digits[glyph]} look alike")
                app.kill()
            cls._digits = digits
        return cls._digits

    @classmethod
    def read(cls, test, app, vertical):
        digits = cls.digits(test)
        image = test.probe.pixels_of(readout_area(app, vertical))
        return "".join(digits.get(g, "?") for g in _glyphs(image, BLACK))


def wait_readout(test, app, vertical, text, timeout=10):
    return test.wait_until(lambda: ReadoutReader.read(test, app, vertical) == text, timeout,
                           message=lambda: f"the readout to show {text!r} (it shows "
                                           f"{ReadoutReader.read(test, app, vertical)!r})")


# ---- the tests -----------------------------------------------------------------------------

class FlipTest(E2ETestCase):
    settings = "[Global]\nStyle=0\nLeft=100\nTop=80\nWidth=500\nHeight=305\nDirection=0\n"
    start_app = False

    def setUp(self):
        super().setUp()
        ReadoutReader.digits(self)  # before the ruler starts, so that it keeps the keyboard
        self.app = self.launch(self.settings)

    HORIZONTAL = horizontal_rect(100, 80, 500)
    VERTICAL = vertical_rect(100, 80, 305)

    def flip_with_key(self, expected):
        self.input.key("f")
        self.app.wait_rect(expected, 10)
        self.app.wait_painted()

    def test_f_key_turns_500x60_into_110x305_at_the_same_corner_and_back(self):
        self.app.wait_foreground()
        assert_face(self, self.app, vertical=False, style=0)
        self.assertEqual(ReadoutReader.read(self, self.app, vertical=False), "500")
        before = face(self, self.app)

        self.flip_with_key(self.VERTICAL)
        self.screenshot("vertical")
        assert_face(self, self.app, vertical=True, style=0)
        self.assertEqual(ReadoutReader.read(self, self.app, vertical=True), "305")

        self.flip_with_key(self.HORIZONTAL)
        self.assertEqual(ReadoutReader.read(self, self.app, vertical=False), "500")
        self.assertEqual(face(self, self.app).rgb, before.rgb,
                         "two flips must bring back the same picture")

    def test_menu_orientation_items_flip_the_ruler(self):
        self.assertEqual(checked_entries_of(self, self.app),
                         ["Pixels", "Horizontal (H)", "Default Style"])
        choose_in_menu(self, self.app, "Vertical (V)")
        self.app.wait_rect(self.VERTICAL, 10)
        self.app.wait_painted()
        assert_face(self, self.app, vertical=True, style=0)
        self.assertEqual(ReadoutReader.read(self, self.app, vertical=True), "305")

        self.assertEqual(checked_entries_of(self, self.app),
                         ["Pixels", "Vertical (V)", "Default Style"])
        choose_in_menu(self, self.app, "Horizontal (H)")
        self.app.wait_rect(self.HORIZONTAL, 10)
        self.app.wait_painted()
        assert_face(self, self.app, vertical=False, style=0)
        self.assertEqual(ReadoutReader.read(self, self.app, vertical=False), "500")

    def test_each_orientation_comes_back_with_the_length_it_had(self):
        self.app.wait_foreground()
        self.input.key("shift+ctrl+Right")
        self.app.wait_rect(horizontal_rect(100, 80, 510))
        self.flip_with_key(self.VERTICAL)
        self.input.key("shift+ctrl+Down", "shift+Down")
        self.app.wait_rect(vertical_rect(100, 80, 316))
        self.flip_with_key(horizontal_rect(100, 80, 510))
        wait_readout(self, self.app, False, "510")
        self.flip_with_key(vertical_rect(100, 80, 316))
        wait_readout(self, self.app, True, "316")
        # Closing takes the live length into the orientation's remembered length too.
        self.app.close()
        self.assertEqual(self.app.read_settings(),
                         "[Global]\nStyle=0\nLeft=100\nTop=80\nWidth=510\nHeight=316\n"
                         "Direction=1\n")

    def test_grip_pointer_points_along_the_ruler(self):
        cursor = self.session.cursor
        r = self.app.rect
        cases = [
            # orientation, where the pointer goes, the shape expected there
            ("horizontal", (r.right - 2, r.top + 12), "sizewe"),   # the grip at the right end
            ("horizontal", (r.left + 150, r.top + 45), "arrow"),   # the scale
            ("vertical", (r.left + 40, r.top + 305 - 2), "sizens"),  # the grip at the bottom
            ("vertical", (r.left + 40, r.top + 60), "arrow"),
        ]
        for orientation, (x, y), shape in cases:
            if orientation == "vertical" and self.app.rect != self.VERTICAL:
                self.flip_with_key(self.VERTICAL)
            with self.subTest(orientation=orientation, shape=shape):
                self.input.move(x, y)
                self.wait_until(lambda: cursor.shape() == shape, 10,
                                message=lambda: f"the {shape} pointer at ({x}, {y}), not "
                                                f"{cursor.shape()!r}")

    def test_readout_follows_every_size_change(self):
        self.app.wait_foreground()
        steps = [
            # what the user does, the ruler's rectangle afterwards
            ("shift+Right", horizontal_rect(100, 80, 501)),
            ("shift+ctrl+Right", horizontal_rect(100, 80, 511)),
            ("shift+Left", horizontal_rect(100, 80, 510)),
            ("shift+ctrl+Left", horizontal_rect(100, 80, 500)),
            ("grip", None),
            ("f", vertical_rect(100, 80, 305)),
            ("shift+Down", vertical_rect(100, 80, 306)),
            ("shift+ctrl+Up", vertical_rect(100, 80, 296)),
            ("grip", None),
        ]
        for action, expected in steps:
            with self.subTest(action=action):
                r = self.app.rect
                vertical = r.width == 110
                if action == "grip":
                    # The window system's own resize: the far edge follows the pointer.
                    grip = (r.left + 30, r.bottom - 2) if vertical else (r.right - 2, r.top + 12)
                    end = (grip[0], grip[1] + 37) if vertical else (grip[0] + 37, grip[1])
                    self.input.drag(grip, end)
                    self.wait_until(lambda: self.app.rect != r, 10, message="the grip to resize")
                    self.input.move(*POINTER_PARK)
                else:
                    self.input.key(action)
                    self.app.wait_rect(expected, 10)
                r = self.app.rect
                vertical = r.width == 110
                length = r.height if vertical else r.width
                wait_readout(self, self.app, vertical, str(length))


if __name__ == "__main__":
    unittest.main()
