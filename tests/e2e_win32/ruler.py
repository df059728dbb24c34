"""What the end-to-end tests know about the Windows ruler, in one place for every test module
and for scripts/soak.py: how its face, its readout, its numbers and other texts and its caption
labels read from the pixels, its calibration dialog, its notification icon and its About
window, and the base test cases that several modules stand on (KeyTestCase,
SettingsTestCase). What the ruler must be on every front-end (its settings, rectangles,
styles, menu, first places) is the model in tests/common/model.py, whose names test modules
take from here too; the menu is read and driven by MenuTestCase (harness.menu, on
tests/common/menu.py).
"""

import collections
import contextlib

from harness import SCREEN, WM_NULL, App, E2ETestCase, MenuTestCase, Rect, windows_path

from common.menu import background_of, ink_box, ink_runs, reads_as, text_colour  # noqa: F401

from common.model import (ABOUT_TITLE, CALIBRATE_ENTRY, MENU_ENTRIES, MENU_ROWS,  # noqa: F401
                          METRES_PER_INCH, STYLES, SUBMENU_ROWS, TICK_BAND, UNITS, Monitor,
                          about_first_place, default_place, expected_ticks, horizontal_rect,
                          moved, numbered_tick_positions, resized, settings_text,
                          settings_values, vertical_rect)

# ---- the settings file ---------------------------------------------------------------------

def ruler_settings(left=100, top=40, width=500, height=305, direction=0, style=0, unit=None):
    """An options.ini that puts the ruler where the pointer and the menu have room, clear of
    the About window in the middle of the screen (LF line ends, as text); with `unit` (a
    token of UNITS), graduated in that unit."""
    text = settings_text(style, left, top, width, height, direction, eol="\n").decode()
    return text + (f"Unit={unit}\n" if unit else "")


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
    shown = image.rect
    if vertical:
        x = rect.right - 2
        if not shown.left <= x < shown.right:
            return {}
        return {y - rect.top: image.pixel(x, y)
                for y in range(max(rect.top, shown.top), min(rect.bottom, shown.bottom))}
    y = rect.bottom - 2
    if not shown.top <= y < shown.bottom:
        return {}
    return {x - rect.left: image.pixel(x, y)
            for x in range(max(rect.left, shown.left), min(rect.right, shown.right))}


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


TICK_REACH = 24  # no tick of any unit reaches further in from its edge


def tick_reaches(test, app, vertical):
    """How far in from the ticked edge (the bottom of a horizontal ruler, the right of a
    vertical one) the tick at each position along the ruler reaches, in pixels that differ
    from the face: a tick n long shows n - 1 of them, and a position without a tick 0. Only
    positions on the screen are returned."""
    rect = app.rect
    visible = rect.clip(Rect(*test.probe.metrics()["virtual_screen"]))  # every monitor
    if vertical:
        band = Rect.from_edges(max(rect.right - TICK_REACH, visible.left), visible.top,
                               visible.right, visible.bottom)
    else:
        band = Rect.from_edges(visible.left, max(rect.bottom - TICK_REACH, visible.top),
                               visible.right, visible.bottom)
    image = test.probe.pixels_of(band)
    # Ticks stand at least two pixels apart: most of the band is the face.
    face_colour = collections.Counter(image.rgb[i:i + 3] for i in range(0, len(image.rgb), 3))
    face_colour = tuple(face_colour.most_common(1)[0][0])
    reaches = {}
    for p in range(band.height if vertical else band.width):
        reach = 0
        while reach < TICK_REACH and image.pixel(
                *((band.right - 1 - reach, band.top + p) if vertical else
                  (band.left + p, band.bottom - 1 - reach))) != face_colour:
            reach += 1
        reaches[p + (band.top - rect.top if vertical else band.left - rect.left)] = reach
    return reaches


def assert_numbered_ticks(test, app, vertical, pixels_apart):
    """Fails unless the longest ticks (20 long: the numbered ones) stand `pixels_apart` device
    pixels apart from the near end, each within a pixel of its place, and no other tick is as
    long."""
    reaches = tick_reaches(test, app, vertical)
    longest = [p for p, reach in sorted(reaches.items()) if reach == 19]
    expected = [p for p in numbered_tick_positions(pixels_apart, app.rect.height if vertical
                                                   else app.rect.width) if p in reaches]
    if len(longest) != len(expected) or any(abs(a - b) > 1 for a, b in zip(longest, expected)):
        test.fail(f"the numbered ticks of {app.rect!r} stand at {longest}, not every "
                  f"{pixels_apart:.3f} pixels ({expected})")


def differences(got, want):
    """How many pixels of two equally sized images differ, and the box that holds them
    (left, top, right, bottom, in the images' own coordinates), for a failure message."""
    pixels = [i // 3 for i in range(0, len(got.rgb), 3) if got.rgb[i:i + 3] != want.rgb[i:i + 3]]
    if not pixels:
        return "none"
    xs = [p % got.width for p in pixels]
    ys = [p // got.width for p in pixels]
    return f"{len(pixels)} pixels in ({min(xs)}, {min(ys)}, {max(xs) + 1}, {max(ys) + 1})"


def monitor_key(probe):
    """The primary monitor's key in [Calibration]: without an EDID, its device's name and its
    resolution."""
    monitor = probe.monitors()[0]
    device = monitor["device"].rsplit("\\", 1)[-1]
    return f"{device}-{monitor['rect'].width}x{monitor['rect'].height}"


def reported_pixels_per_metre(probe):
    """Device pixels per metre of the primary monitor, as its device context reports its width
    in millimetres: what the ruler measures centimetres and inches by, uncalibrated."""
    monitor = probe.monitors()[0]
    return monitor["rect"].width / (monitor["mm"][0] / 1000)


# ---- the length readout --------------------------------------------------------------------

def readout_area(app, vertical, longer=False):
    """A screen area that holds the length readout and nothing else: a box 69 x 18 centred
    across a horizontal ruler at its top, or at the left of a vertical one, halfway down.
    `longer`: one that holds the readout's longer texts too (a span between marks, a note; on a
    vertical ruler over several lines): the middle 300 columns of a horizontal ruler's top 21
    rows, clear of the captions at either end; 96 rows about the middle of a vertical ruler,
    left of its numbers."""
    r = app.rect
    if vertical:
        middle = (r.top + r.bottom) // 2
        reach, width = (48, 66) if longer else (22, 64)
        area = Rect.from_edges(r.left, middle - reach, r.left + width, middle + reach)
    else:
        middle = (r.left + r.right) // 2
        reach = 150 if longer else 40
        area = Rect.from_edges(max(middle - reach, r.left + 60), r.top,
                               min(middle + reach, r.right - 95), r.top + 21)
    return area.clip(SCREEN)


# ---- text the ruler writes -------------------------------------------------------------------

# The fonts the ruler writes in on a screen of 96 pixels per inch, as the probe takes them
# (face, CreateFont's height): the captions and the readout; the scale's numbers, and the
# pointer marker's offset, which is written in the numbers' font.
READOUT_FONT = ("Trebuchet MS", -13)
NUMBER_FONT = ("Tahoma", -9)

# A piece of text read from the screen: what it says, the box of its ink, its colour.
TextLine = collections.namedtuple("TextLine", "text box colour")

_drawn = {}  # (text, foreground, background, font) -> the probe's picture, for the module


def drawn_text(probe, text, foreground, background, font):
    """`text` as the probe draws it in `font`, in these colours (an Image with a margin)."""
    key = (text, foreground, background, font)
    if key not in _drawn:
        _drawn[key] = probe.text(text, foreground, background, font)
    return _drawn[key]


def word_runs(text):
    """Every run of whole words of `text`: what one line of it, wrapped at spaces, can hold."""
    words = text.split(" ")
    return {" ".join(words[i:j]) for i in range(len(words)) for j in range(i + 1, len(words) + 1)}


def read_pieces(probe, image, boxes, background, font, texts, colours=None):
    """What each box of ink says, as TextLines: the text of `texts` whose picture, drawn by
    the probe in `font` in one of `colours` (else the ink's strongest: small text may have no
    pixel of its own colour) on `background`, has ink exactly like it, and that colour; or
    "?" and the ink's strongest colour."""
    read = []
    for box in boxes:
        strongest = text_colour(image, box, background)
        found = TextLine("?", box, strongest)
        for colour in colours or [strongest]:
            pictures = {text: drawn_text(probe, text, colour, background, font)
                        for text in texts}
            text = reads_as(image, box, pictures, background)
            if text != "?":
                found = TextLine(text, box, colour)
                break
        read.append(found)
    return read


def readout_lines(test, app, vertical, expected):
    """The lines of the readout as TextLines, top to bottom, each read against the runs of
    `expected`'s words (a line like none of them reads "?"), on the face about them."""
    area = readout_area(app, vertical, longer=True)
    image = test.probe.pixels_of(area)
    face_colour = background_of(image, area)
    boxes = ink_runs(image, area, face_colour, by_rows=True)
    return read_pieces(test.probe, image, boxes, face_colour, READOUT_FONT, word_runs(expected))


def numbers_shown(test, app, vertical, texts, style=0):
    """The scale's numbers as TextLines, from the near end on, each read against `texts` in
    the number colours of `style`: the ink between the grip (and the captions) and the tick
    band, rows 27 to 39 of a horizontal ruler and columns 68 to 89 of a vertical one, in
    pieces parted by three blank columns, or by a blank row."""
    r = app.rect
    area = (Rect.from_edges(r.right - 42, r.top, r.right - TICK_BAND, r.bottom) if vertical else
            Rect.from_edges(r.left, r.top + 27, r.right, r.bottom - TICK_BAND)).clip(SCREEN)
    image = test.probe.pixels_of(area)
    face_colour = background_of(image, area)
    boxes = ink_runs(image, area, face_colour, by_rows=vertical, gap=1 if vertical else 3)
    return read_pieces(test.probe, image, boxes, face_colour, NUMBER_FONT, texts,
                       [STYLES[style].text1, STYLES[style].text2])


def joined(lines):
    return " ".join(line.text for line in lines)


def readout_text(test, app, vertical, expected):
    """What the readout says, its lines joined by spaces, read against `expected`."""
    return joined(readout_lines(test, app, vertical, expected))


def wait_readout(test, app, vertical, text, timeout=10):
    """Waits until the readout says `text`, the whole of it; returns its TextLines."""
    last = [[]]

    def says():
        last[0] = readout_lines(test, app, vertical, text)
        return joined(last[0]) == text and last[0]

    return test.wait_until(says, timeout, message=lambda: f"the readout to say {text!r} (it "
                                                          f"says {joined(last[0])!r})")


# ---- the caption labels --------------------------------------------------------------------

CAPTIONS = ("Spanlet", "readout", "Minimize", "Exit")  # left to right on a horizontal ruler
CAPTION_ROWS = 21   # rows 0 to 20 hold the captions; the scale starts lower
GRIP_WIDTH = 4


def caption_boxes(probe, rect):
    """Screen rectangles of the ink of the four captions of a horizontal ruler at rect, by
    name: columns of the top rows that differ from the face, split where a gap of five or
    more pixels lies between them."""
    face = probe.pixel(rect.left + rect.width // 2, rect.top + CAPTION_ROWS + 2)
    image = probe.pixels(rect.left, rect.top, rect.width - GRIP_WIDTH, CAPTION_ROWS)
    rows = range(rect.top, rect.top + CAPTION_ROWS)
    runs = []
    for x in range(rect.left, rect.right - GRIP_WIDTH):
        if any(image.pixel(x, y) != face for y in rows):
            if runs and x - runs[-1][1] < 5:
                runs[-1][1] = x + 1
            else:
                runs.append([x, x + 1])
    if len(runs) != len(CAPTIONS):
        raise AssertionError(f"expected {len(CAPTIONS)} captions on the ruler, found ink at "
                             f"{[(a - rect.left, b - rect.left) for a, b in runs]}")
    boxes = {}
    for name, (x0, x1) in zip(CAPTIONS, runs):
        ink = [y for y in rows if any(image.pixel(x, y) != face for x in range(x0, x1))]
        boxes[name] = Rect.from_edges(x0, ink[0], x1, ink[-1] + 1)
    return boxes


# ---- the calibration dialog ------------------------------------------------------------------

CALIBRATION_CLASS = "SpanletCalibration"


def open_calibration_of(test, app):
    """Chooses "Calibrate..." in the menu of `app` (test: a MenuTestCase) and returns the
    dialog once it is in front and painted."""
    test.choose(CALIBRATE_ENTRY, app=app)
    dialog = test.wait_until(lambda: app.windows(cls=CALIBRATION_CLASS, visible=True), 10,
                             message="the calibration dialog")[0]
    test.wait_in_front(dialog.hwnd, 10, "the dialog in front")
    test.wait_window_painted(dialog.hwnd, what="the dialog")
    return dialog


def wait_calibration_closed(test, app):
    test.wait_until(lambda: not app.windows(cls=CALIBRATION_CLASS, visible=True), 10,
                    message="the calibration dialog to close")


# ---- the notification icon and the About window ------------------------------------------

RULER_CLASS = "TfrmMain"
LOUPE_CLASS = "SpanletLoupe"
TOOL_CLASS = "SpanletMeasureTool"
TRAY_WINDOW_CLASS = "SpanletTrayIconWindow"
TRAY_ICON_ID = 1


def tray_icon_shown(probe, app):
    """Whether the ruler's icon is in the notification area."""
    holders = app.windows(cls=TRAY_WINDOW_CLASS)
    return bool(holders) and probe.tray_icon_exists(holders[0].hwnd, TRAY_ICON_ID)


ABOUT_CLASS = "TfrmAbout"


def monitor_holding(probe, rect):
    """The monitor (its Rect and work area) that holds most of rect."""
    def shared(monitor):
        part = rect.clip(monitor["rect"])
        return 0 if part.empty else part.width * part.height

    monitor = max(probe.monitors(), key=shared)
    return Monitor(monitor["rect"], monitor["work"])


def title_bar_shows_an_icon(probe, window):
    """Whether the left end of a window's title bar shows the program's icon, a yellow ruler:
    the caption's own colours and its text have no pixel that warm."""
    bar = probe.pixels(window.rect.left, window.rect.top, 32, window.client.top - window.rect.top)
    return any(r - b > 60 for r, g, b in bar.colours())


# ---- base test cases -----------------------------------------------------------------------

class KeyTestCase(E2ETestCase):
    """Helpers for typing at the ruler and waiting for what the keys do."""

    # Where a case's ruler stands unless the case says otherwise: with room to move every way.
    usual_place = dict(left=200, top=300)

    def setUp(self):
        super().setUp()
        if self.app:
            self.app.wait_foreground()

    @contextlib.contextmanager
    def ruler(self, name, **ruler):
        """A fresh ruler for one case, ended when the case ends, whatever happened; it is
        self.app meanwhile."""
        outer = self.app
        self.app = self.launch(ruler_settings(**{**self.usual_place, **ruler}),
                               folder_name=name.replace(" ", "-"))
        try:
            self.app.wait_foreground()
            yield self.app
        finally:
            self.app.kill()
            self.app = outer

    def type_and_expect(self, combo, expected, timeout=10):
        self.input.key(combo)
        self.app.wait_rect(expected, timeout)
        return Rect(*expected)

    def assert_keys_do_nothing(self, *combos):
        """Types the keys, then Right; only the one-pixel move of Right may show."""
        self.app.nudge(*combos, timeout=10)

    def face(self, app=None):
        return self.probe.pixels_of((app or self.app).rect)

    def background_band(self):
        """Rows 21 to 26 of a horizontal ruler, left of the grip: between the caption labels
        and the numbers, so nothing but the face colour shows there."""
        r = self.app.rect
        return self.probe.pixels(r.left, r.top + 21, r.width - 4, 6)

    def about_windows(self, app=None):
        return (app or self.app).windows(cls=ABOUT_CLASS, visible=True)

    def tray_icon_shown(self):
        return tray_icon_shown(self.probe, self.app)


class WatchedApp(App):
    """Remembers the window's rectangle at the moment it was first seen visible, so that a
    test can tell what the first frame showed."""

    first_seen = None

    def _find_window(self, visible=True):
        window = super()._find_window(visible)
        if window is not None and self.first_seen is None:
            self.first_seen = window.rect
        return window


class SettingsTestCase(MenuTestCase):
    """Starts the ruler on a settings file of its own and checks what a close leaves: the
    file, the folder beside it and the error box when it cannot be written."""

    start_app = False

    def start(self, settings=None, folder_name="app", watched=False):
        """The ruler in a fresh folder beside its options.ini (text or bytes, or none)."""
        return self.started(self.new_app(settings, folder_name=folder_name,
                                         app_class=WatchedApp if watched else None))

    def default_place(self):
        """Where the ruler goes without a saved place: centred as if it were 600 x 60."""
        return default_place(self.probe.work_area())

    def folder_listing(self, app):
        return sorted(p.name for p in app.folder.iterdir())

    def assert_answers_keys(self, app):
        """The ruler still takes the keyboard: Right moves it one pixel."""
        app.wait_foreground(10)
        app.nudge(timeout=10)

    def answers_messages(self, app, timeout_ms=5000):
        """Whether the ruler's thread handles a message within the time."""
        return self.probe.send(app.hwnd, WM_NULL, timeout_ms=timeout_ms) is not None

    def wait_face(self, app, style, timeout=20):
        """Waits until the ticks on the screen show the colours of `style`."""
        def painted():
            r = app.rect
            line = tick_line(face(self, app), r, r.width == 110)
            return line == expected_ticks(line, style)

        self.wait_until(painted, timeout, message=f"the face to show style {style}")

    # The error box -------------------------------------------------------------------------
    def wait_error_box(self, app):
        def shown():
            if not app.alive():
                raise AssertionError("the ruler ended instead of showing the error box")
            return app.windows(cls="#32770", visible=True)

        boxes = self.wait_until(shown, 15, message="the error box")
        self.assertEqual(len(boxes), 1, boxes)
        return boxes[0]

    def assert_unable_to_write_box(self, app, box):
        self.assertEqual(box.title, "Spanlet")
        texts = [w.title for w in self.probe.windows(parent=box.hwnd, cls="Static") if w.title]
        self.assertEqual(texts, [f"Unable to write to {windows_path(app.settings_path)}."])
        # The error icon is a red disc with a white cross; the other icons have no red.
        icons = [w for w in self.probe.windows(parent=box.hwnd, cls="Static")
                 if w.style & 0x1F == 0x03]  # SS_ICON
        self.assertEqual(len(icons), 1, "one icon in the box")

        def icon_colours():
            return self.probe.pixels_of(icons[0].rect).colours()

        self.wait_until(lambda: any(r > 180 and g < 90 and b < 90 for r, g, b in icon_colours()),
                        10, message=lambda: f"red in the box's icon ({sorted(icon_colours())[:8]})")

    def dismiss(self, app, box):
        buttons = self.probe.windows(parent=box.hwnd, cls="Button")
        self.assertEqual([b.title for b in buttons], ["OK"])
        self.input.click(*buttons[0].rect.center)
        self.wait_until(lambda: not app.windows(cls="#32770", visible=True), 10,
                        message="the error box to close")

    def assert_no_error_box(self, app):
        self.assertEqual(app.windows(cls="#32770"), [], "an error box appeared")
