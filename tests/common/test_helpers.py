"""The shared helpers where a fault would make every suite hang or pass wrongly: an X server
that never says its display, waits called with their arguments in another order, rectangles
read from Win32 edges, the model's points on the face, which must stay clear of the labels
for every length (a soak that pressed a label instead of the face lost the ruler), and the
reading of a popup menu, which must not take a key that is cut, crowded against its caption
or missing for one that is shown."""

import shutil
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from common import measure_tool as M  # noqa: E402
from common.geometry import SCREEN, Image, Rect  # noqa: E402
from common.menu import KEY_GAP, labelled, read_rows, read_texts  # noqa: E402
from common.model import (GRIP_FREE_FROM, MARKS_AND_GUIDES_ENTRY, MIN_LENGTH,  # noqa: E402
                          Monitor, RulerModel, about_first_place, face_point, grip_box,
                          grip_point, horizontal_rect, label_boxes, vertical_rect)
from common.waiting import Pace, WaitTimeout, wait_until  # noqa: E402
from common.xserver import start_x_server  # noqa: E402


class XServerStartTest(unittest.TestCase):
    """start_x_server with stand-ins for the server, which get the descriptor to say their
    display on as their second argument (after -displayfd)."""

    def server(self, body):
        folder = Path(tempfile.mkdtemp(prefix="fake-x-"))
        self.addCleanup(shutil.rmtree, folder, True)
        script = folder / "server"
        script.write_text(f"#!{sys.executable}\nimport os, sys, time\nfd = int(sys.argv[2])\n"
                          + body)
        script.chmod(0o755)
        return str(script)

    def start(self, body, timeout):
        started = time.monotonic()
        try:
            server, display = start_x_server([self.server(body)], timeout=timeout)
        except RuntimeError as e:
            return None, str(e), time.monotonic() - started
        self.addCleanup(server.wait)
        self.addCleanup(server.kill)
        return display, None, time.monotonic() - started

    def test_the_display_the_server_says_once_it_accepts_clients(self):
        display, error, _ = self.start('os.write(fd, b"42\\n")\ntime.sleep(30)\n', 10)
        self.assertEqual((display, error), (":42", None))

    def test_a_server_that_never_answers_or_ends_fails_in_time(self):
        cases = [
            # the server's body, what the error says, the longest the start may take
            ("time.sleep(30)\n", "did not start within 0.5 s", 5),
            ("sys.exit(3)\n", "ended at start-up", 5),
            ('os.write(fd, b"4")\ntime.sleep(30)\n', "did not start within 0.5 s", 5),
        ]
        for body, said, longest in cases:
            with self.subTest(body=body):
                display, error, took = self.start(body, 0.5)
                self.assertIsNone(display)
                self.assertIn(said, error)
                self.assertLess(took, longest)


class WaitTest(unittest.TestCase):
    def test_a_number_where_the_message_goes_is_refused(self):
        # wait_until(condition, timeout, message, interval): an interval passed third, as an
        # older order had it, must not pass as the message.
        with self.assertRaises(TypeError):
            wait_until(lambda: True, 1, 0.1)

    def test_a_pace_stretches_the_timeout_and_the_failure_says_what_was_awaited(self):
        started = time.monotonic()
        with self.assertRaisesRegex(WaitTimeout, "after 0.3 s waiting for the thing"):
            Pace(3).wait_until(lambda: False, 0.1, lambda: "the thing", interval=0.01)
        self.assertGreaterEqual(time.monotonic() - started, 0.3)


class GeometryTest(unittest.TestCase):
    def test_win32_edges_become_left_top_width_height(self):
        r = Rect.from_edges(10, 20, 110, 80)
        self.assertEqual(r, (10, 20, 100, 60))
        self.assertEqual((r.right, r.bottom, r.center), (110, 80, (60, 50)))
        self.assertTrue(r.clip(Rect(200, 0, 10, 10)).empty)
        self.assertEqual(r.clip(Rect(0, 0, 50, 50)), Rect.from_edges(10, 20, 50, 50))

    def test_a_crop_reaching_outside_the_image_is_refused(self):
        image = Image(100, 200, 4, 3, bytes(range(36)))
        self.assertEqual(image.crop(Rect(101, 201, 2, 1)).rgb, bytes(range(15, 21)))
        self.assertEqual(image.pixel(103, 202), (33, 34, 35))
        for outside in (Rect(99, 200, 2, 1), Rect(102, 201, 3, 1), Rect(100, 202, 1, 2)):
            with self.subTest(outside=outside), self.assertRaises(IndexError):
                image.crop(outside)


def on_screen(rect, box):
    return box.moved(rect.left, rect.top)


class ModelTest(unittest.TestCase):
    def test_the_face_point_is_clear_of_the_labels_and_the_grip_at_every_length(self):
        for vertical in (False, True):
            for length in range(MIN_LENGTH, 801):
                rect = (vertical_rect if vertical else horizontal_rect)(100, 50, length)
                point = face_point(rect, vertical)
                boxes = {**label_boxes(rect, vertical), "grip": grip_box(rect, vertical)}
                hit = [name for name, box in boxes.items()
                       if on_screen(rect, box).contains(*point)]
                if hit or not rect.contains(*point):
                    self.fail(f"the face point {point} of a {length} pixels long "
                              f"{'vertical' if vertical else 'horizontal'} ruler lies on "
                              f"{hit or 'no part of the ruler'}")

    def test_the_grip_point_is_on_the_grip_and_the_readout_covers_it_only_on_short_rulers(self):
        for vertical in (False, True):
            for length in range(MIN_LENGTH, 801):
                rect = (vertical_rect if vertical else horizontal_rect)(100, 50, length)
                point = grip_point(rect, vertical)
                self.assertTrue(on_screen(rect, grip_box(rect, vertical)).contains(*point))
                covered = on_screen(rect, label_boxes(rect, vertical)["measure"]).contains(*point)
                if length >= GRIP_FREE_FROM:
                    self.assertFalse(covered, f"the readout covers the grip at {length}")
                elif length < 70 and not vertical:
                    self.assertTrue(covered, f"the readout leaves the grip free at {length}")

    def test_each_orientation_keeps_its_length_and_the_keys_stop_at_the_shortest(self):
        model = RulerModel(horizontal_rect(100, 50, 500))
        steps = [
            # what is done, the rectangle then
            (lambda: model.resized(10), horizontal_rect(100, 50, 510)),
            (model.flip, vertical_rect(100, 50, 305)),
            (lambda: model.resized(-300), vertical_rect(100, 50, MIN_LENGTH)),
            (model.flip, horizontal_rect(100, 50, 510)),
            (model.flip, vertical_rect(100, 50, MIN_LENGTH)),
        ]
        for i, (step, expected) in enumerate(steps):
            with self.subTest(step=i):
                model.rect = step()
                self.assertEqual(model.rect, expected)
        short = RulerModel(horizontal_rect(0, 0, 10))
        self.assertEqual(short.resized(-1), horizontal_rect(0, 0, 10))
        self.assertEqual(short.resized(1), horizontal_rect(0, 0, 11))

    def test_the_about_window_first_stands_centred_and_never_left_of_or_above_the_monitor(self):
        work = Rect(640, 0, 384, 738)  # a taskbar along the bottom changes nothing
        monitor = Monitor(Rect(640, 0, 384, 768), work)
        cases = [
            # the About window's outer size, where it first stands
            ((200, 300), (640 + 192 - 100, 384 - 150)),
            ((421, 300), (640, 384 - 150)),
            ((200, 800), (640 + 192 - 100, 0)),
        ]
        for (width, height), expected in cases:
            with self.subTest(size=(width, height)):
                self.assertEqual(about_first_place(monitor, Rect(0, 0, width, height)),
                                 expected)


# Made-up glyphs for the menu's texts ("#" ink, "+" a lighter edge of it, "." background).
GLYPHS = {"Pixels": ["#.#.#", "#+#.#", "#.###"], "Loupe": ["##..#", "#...#", "####+"],
          MARKS_AND_GUIDES_ENTRY: ["#.#", "###", "#.#"], "Z": ["###", ".#.", "###"],
          "Del": ["##.#", "#+.#", "##.#"]}
ARROW = ["#.", "##", "#."]
INK = {"#": (0, 0, 0), "+": (160, 160, 160)}
WHITE = (255, 255, 255)


class Canvas:
    """A made-up popup menu on a white background, to read."""

    def __init__(self, rect):
        self.rect = rect
        self.rows = [[WHITE] * rect.width for _ in range(rect.height)]

    def draw(self, x, y, art):
        for dy, line in enumerate(art):
            for dx, c in enumerate(line):
                if c != ".":
                    self.rows[y + dy][x + dx] = INK[c]
        return self

    def image(self):
        return Image(*self.rect, b"".join(bytes(c) for row in self.rows for c in row))


def picture(text):
    """The text's glyphs as the platform draws them, with a margin of background around."""
    art = GLYPHS[text]
    return Canvas(Rect(0, 0, len(art[0]) + 4, len(art) + 4)).draw(2, 2, art).image()


class MenuReadingTest(unittest.TestCase):
    RECT = Rect(100, 50, 80, 30)
    FRAME, CHECK = 1, 8
    CAPTION_AT, KEY_AT, ARROW_AT = 10, 60, 75

    def menu(self, second_row):
        """A checked Pixels, a separator, and a second row drawn by second_row(canvas, y)."""
        canvas = Canvas(self.RECT).draw(3, 3, ["#"]).draw(self.CAPTION_AT, 2, GLYPHS["Pixels"])
        for x in range(self.FRAME, self.RECT.width - self.FRAME):
            canvas.rows[8][x] = (160, 160, 160)
        second_row(canvas, 12)
        return canvas.image()

    def test_rows_separators_and_check_marks(self):
        image = self.menu(lambda c, y: c.draw(self.CAPTION_AT, y, GLYPHS["Loupe"]))
        read = read_rows(image, self.RECT, self.FRAME, self.CHECK)
        self.assertEqual(read, [(False, 52, 55, True), (True, 58, 59, False),
                                (False, 62, 65, False)])
        self.assertIsNone(labelled(read, ["Pixels", "Loupe"]))
        self.assertIsNone(labelled(read, ["Pixels", "Loupe", None]))
        self.assertEqual([row.caption for row in labelled(read, ["Pixels", None, "Loupe"])
                          if row.checked], ["Pixels"])

    def test_captions_and_keys_read_whole_and_apart_or_not_at_all(self):
        key_near = self.CAPTION_AT + len(GLYPHS["Loupe"][0]) + KEY_GAP - 1
        cases = [
            # what the second row shows, its caption, how it reads: (caption, key)
            ("a key in its column", "Loupe",
             lambda c, y: c.draw(self.CAPTION_AT, y, GLYPHS["Loupe"]).draw(self.KEY_AT, y,
                                                                           GLYPHS["Z"]),
             ("Loupe", "Z")),
            ("no key", "Loupe", lambda c, y: c.draw(self.CAPTION_AT, y, GLYPHS["Loupe"]),
             ("Loupe", "")),
            ("a key crowded against the caption", "Loupe",
             lambda c, y: c.draw(self.CAPTION_AT, y, GLYPHS["Loupe"]).draw(key_near, y,
                                                                           GLYPHS["Z"]),
             ("?", "")),
            # Pixels shows Z in a column of its own; the wider Loupe reaches nearer to it.
            ("a key crowded against the widest caption, in the column another key shows",
             "Loupe",
             lambda c, y: c.draw(key_near + 1, 2, GLYPHS["Z"]).draw(
                 self.CAPTION_AT + 2, y, GLYPHS["Loupe"]).draw(key_near + 1, y, GLYPHS["Z"]),
             ("Loupe", "Z"), ("Pixels", "Z")),
            ("a key cut short", "Loupe",
             lambda c, y: c.draw(self.CAPTION_AT, y, GLYPHS["Loupe"]).draw(
                 self.KEY_AT, y, [line[:3] for line in GLYPHS["Del"]]),
             ("Loupe", "?")),
            ("a submenu's arrow", MARKS_AND_GUIDES_ENTRY,
             lambda c, y: c.draw(self.CAPTION_AT, y, GLYPHS[MARKS_AND_GUIDES_ENTRY]).draw(
                 self.ARROW_AT, y, ARROW),
             (MARKS_AND_GUIDES_ENTRY, "")),
        ]
        pictures = {text: picture(text) for text in GLYPHS}
        for what, caption, second_row, expected, *first in cases:
            with self.subTest(what):
                image = self.menu(second_row)
                rows = labelled(read_rows(image, self.RECT, self.FRAME, self.CHECK),
                                ["Pixels", None, caption])
                texts = read_texts(image, self.RECT, rows, self.FRAME, self.CHECK, pictures)
                self.assertEqual([(text.caption, text.key) for text in texts],
                                 [first[0] if first else ("Pixels", ""), expected])


class MeasurePatternTest(unittest.TestCase):
    """The measure tool's pattern says where the beams must stop; a span written down wrong
    there fails both suites' tool, or passes a wrong one. The spans here are found in the
    pattern's own pixels by the tool's rule: an edge differs from the pointer's pixel by more
    than the tolerance in some channel."""

    @staticmethod
    def span(at, tolerance):
        def edge(x, y):
            start = M.pattern_rgb(*at)
            return max(abs(a - b) for a, b in zip(M.pattern_rgb(x, y), start)) > tolerance

        def run(x, y, dx, dy, limit):
            while (x + dx, y + dy) != limit and not edge(x + dx, y + dy):
                x, y = x + dx, y + dy
            return x if dx else y
        x, y = at
        return Rect.from_edges(run(x, y, -1, 0, (-1, y)), run(x, y, 0, -1, (x, -1)),
                               run(x, y, 1, 0, (SCREEN.right, y)) + 1,
                               run(x, y, 0, 1, (x, SCREEN.bottom)) + 1)

    def test_the_spans_the_suites_expect_are_the_patterns(self):
        cases = [("the gap", M.IN_GAP, 30, M.GAP_SPAN),
                 ("the faint column stops a beam at the default", M.IN_HOLE, 30, M.FAINT_SPAN),
                 ("and one notch on", M.IN_HOLE, 35, M.FAINT_SPAN),
                 ("not at its own difference", M.IN_HOLE, 40, M.PAST_FAINT_SPAN),
                 ("the screen's last row and column are clear", (1020, 764), 30, SCREEN)]
        for what, at, tolerance, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.span(at, tolerance), expected)
        self.assertEqual((M.GAP_SPAN.width, M.GAP_SPAN.height), (240, 36))
        self.assertEqual(self.span(M.BOX_A.center, 30), M.BOX_A, "box A, whole and alone")

    def test_beams_a_pixel_short_or_past_their_edges_are_faults(self):
        """A 9 x 5 fixture at the screen's corner, where the pattern is white: beams over the
        span from (3, 2) exact, one pixel short of an end, and one over the edge pixel."""
        span, at = Rect(1, 1, 6, 3), (3, 2)

        def image(beam):
            return Image(0, 0, 9, 5, b"".join(bytes(M.BEAM_RGB if (x, y) in beam else M.WHITE)
                                              for y in range(5) for x in range(9)))
        row = {(x, 2) for x in range(1, 7)}
        column = {(3, y) for y in range(1, 4)}
        cases = [("exact", row | column, []),
                 ("a pixel short", (row - {(6, 2)}) | column, [(6, 2)]),
                 ("over the edge", row | column | {(3, 4)}, [(3, 4)])]
        for what, beam, faults in cases:
            with self.subTest(what):
                self.assertEqual([p for p, _, _ in M.beam_faults(image(beam), at, span)], faults)

if __name__ == "__main__":
    unittest.main()
