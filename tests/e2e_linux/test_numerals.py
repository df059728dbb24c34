"""The scale's numbers whole at every scale Qt offers (QT_SCALE_FACTOR 1 to 3,
QT_SCREEN_SCALE_FACTORS 1.5): each number is, pixel for pixel, what the ruler draws at 100 % in
the same size, in the cell where the scale puts it, in pixels and in centimetres (the zero and
the last number whole, moved in from the ends) on both orientations, in per cent to its 100, after a full paint and after the pointer marker repainted strips across it. On a
horizontal ruler nothing else lies in the numbers' row: the captions keep above it. One ruler
started at each scale. What the ruler draws at 100 % comes from tests/unit_linux's
spanlet_number_pictures (SPANLET_NUMBER_PICTURES names it)."""

import os
import subprocess
import unittest
from collections import namedtuple
from pathlib import Path

import ruler
from harness import E2ETestCase, Rect, wait_until
from harness.environment import ROOT

H = ruler.horizontal_rect
V = ruler.vertical_rect

TOOL = Path(os.environ.get("SPANLET_NUMBER_PICTURES",
                           ROOT / "build/native/tests/unit_linux/spanlet_number_pictures"))
SCALES = [  # (what, Qt's scale of the screen, the environment that asks for it)
    ("100 %", 1, {}),
    ("QT_SCALE_FACTOR=1.25", 1.25, {"QT_SCALE_FACTOR": "1.25"}),
    ("QT_SCALE_FACTOR=1.5", 1.5, {"QT_SCALE_FACTOR": "1.5"}),
    ("QT_SCALE_FACTOR=2", 2, {"QT_SCALE_FACTOR": "2"}),
    ("QT_SCALE_FACTOR=3", 3, {"QT_SCALE_FACTOR": "3"}),
    ("QT_SCREEN_SCALE_FACTORS=1.5", 1.5, {"QT_SCREEN_SCALE_FACTORS": "1.5"}),
]
LENGTH, CROSS_LENGTH = 500, 305
FACE = ruler.STYLES[0].face
# Number cells start 33 pixels above a horizontal ruler's ticked edge and end 25 pixels before
# a vertical one's; the ticks take the 20 nearest the edge.
NUMBERS_FROM_EDGE = {False: 33, True: 25}
TICK_BAND = 20
# On a vertical ruler the captions stand left of this column, where no number of three digits
# reaches; they may lie over the numbers near them.
CAPTION_COLUMN = 60

Picture = namedtuple("Picture", "width height ink")  # ink: (x, y) from the cell's top-left
Cell = namedtuple("Cell", "text left top picture")


def number_pictures(scale, texts):
    """The numbers as the ruler draws them at 100 %, in its numbers' size for `scale`, by text:
    their cells' sizes and the pixels of their ink."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI")}
    lines = subprocess.run([str(TOOL), "--scale", str(scale), *texts], env=env, check=True,
                           capture_output=True, text=True, timeout=60).stdout.splitlines()
    margin = int(lines[0].split()[5])
    pictures, i = {}, 1
    while i < len(lines):
        text, width, height = lines[i].split()
        rows = lines[i + 1:i + 1 + int(height) + 2 * margin]
        pictures[text] = Picture(int(width), int(height), frozenset(
            (x - margin, y - margin) for y, row in enumerate(rows)
            for x, c in enumerate(row) if c == "#"))
        i += 1 + len(rows)
    return pictures


def cell_at(rect, vertical, start, text, picture):
    """The number `text` whose cell starts `start` pixels along the ruler."""
    if vertical:
        left = rect.right - NUMBERS_FROM_EDGE[True] - picture.width
        return Cell(text, left, rect.top + start, picture)
    return Cell(text, rect.left + start, rect.bottom - NUMBERS_FROM_EDGE[False], picture)


def pixel_cells(rect, vertical, pictures):
    """A number at every 20th pixel, centred on its tick, cut at the ends."""
    length = rect.height if vertical else rect.width
    cells = []
    for p in range(0, length + 1, 20):
        picture = pictures[str(p)]
        size = picture.height if vertical else picture.width
        cells.append(cell_at(rect, vertical, p - size // 2, str(p), picture))
    return cells


NUMBER_GAP = 4  # the least room the scale leaves between two numbers


def graduated_cells(image, rect, vertical, pictures, spacing, keep, label=str):
    """The numbers on the longest ticks, `spacing` pixels apart, the k-th reading label(k):
    each centred on its tick, but the first and the last moved in from the ends so that they
    are whole, and one that would then crowd them left out; those that `keep` keeps. None until
    every one of them has its tick."""
    length = rect.height if vertical else rect.width
    last = max(k for k in range(int(length / spacing) + 2) if int(k * spacing + 0.5) <= length)

    def cell(k):
        picture = pictures[label(k)]
        size = picture.height if vertical else picture.width
        start = min(max(int(k * spacing + 0.5) - size // 2, 0), length - size)
        return cell_at(rect, vertical, start, label(k), picture)

    def span(c):
        start = c.top - rect.top if vertical else c.left - rect.left
        return start, start + (c.picture.height if vertical else c.picture.width)

    def crowds(a, b):
        (a0, a1), (b0, b1) = span(a), span(b)
        return a0 < b1 + NUMBER_GAP and b0 < a1 + NUMBER_GAP

    first_cell, last_cell = cell(0), cell(last)
    last_stands = last > 0 and not crowds(first_cell, last_cell)
    wanted = {0} | ({last} if last_stands else set()) | {
        k for k in range(1, last) if not crowds(cell(k), first_cell)
        and not (last_stands and crowds(cell(k), last_cell))}
    wanted = {k for k in wanted if keep(cell(k))}
    ticks = ruler.long_ticks(image, rect, vertical)
    found = {k for p in ticks for k in [round(p / spacing)] if abs(p - k * spacing) <= 1}
    return [cell(k) for k in sorted(wanted)] if wanted <= found else None


def numbers_band(rect, vertical, cells=None):
    """The band where the numbers stand, between the captions and the ticks, along the whole
    ruler or, given cells, from the first to the last."""
    if vertical:
        return Rect.from_edges(rect.left + CAPTION_COLUMN, rect.top, rect.right - TICK_BAND,
                               rect.bottom)
    top, bottom = rect.bottom - NUMBERS_FROM_EDGE[False], rect.bottom - TICK_BAND
    if cells:
        return Rect.from_edges(cells[0].left, top, cells[-1].left + cells[-1].picture.width,
                               bottom)
    return Rect.from_edges(rect.left, top, rect.right, bottom)


def caption_rows(image, rect):
    """The rows of a vertical ruler where a caption lies, and a few either side for the parts
    of its glyphs that reach right of the captions' column alone."""
    rows = {y for y in range(rect.top, rect.bottom)
            if any(image.pixel(x, y) != FACE for x in range(rect.left, rect.left + CAPTION_COLUMN))}
    return {y + d for y in rows for d in range(-4, 5)}


def rows_of(cell):
    return range(cell.top, cell.top + cell.picture.height)


def expected_ink(cells):
    """The pixels the numbers' ink covers: each cell filled with the face, then its text drawn,
    in the scale's order."""
    ink = set()
    for c in cells:
        ink = {(x, y) for x, y in ink
               if not (c.left <= x < c.left + c.picture.width and y in rows_of(c))}
        ink |= {(c.left + x, c.top + y) for x, y in c.picture.ink}
    return ink


def number_mismatches(image, band, cells, rows=None):
    """What differs in `band` (in `rows` of it, if given) from the numbers of `cells` drawn as
    at 100 % and nothing else: for each number, its pixels missing or stray and its colours if
    not one; then any ink of something else. Empty when all is as it should be."""
    inside = [(x, y) for y in range(band.top, band.bottom) if rows is None or y in rows
              for x in range(band.left, band.right)]
    want = expected_ink(cells) & set(inside)
    got = {(x, y) for x, y in inside if image.pixel(x, y) != FACE}
    wrong = []
    claimed = set()
    for c in cells:
        mine = {(x, y) for x, y in want | got
                if c.left <= x < c.left + c.picture.width and y in rows_of(c)}
        claimed |= mine
        missing, stray = len(mine & want - got), len(mine & got - want)
        colours = {image.pixel(x, y) for x, y in mine & got}
        if missing or stray or len(colours) > 1:
            wrong.append(f"{c.text} at ({c.left}, {c.top}): {missing} pixels missing, {stray} "
                         f"stray, {len(colours)} colours")
    other = sorted((got | want) - claimed, key=lambda p: (p[1], p[0]))
    if other:
        wrong.append(f"{len(other)} pixels of something else, from {other[0]} to {other[-1]}")
    return wrong


class NumeralsTest(E2ETestCase):
    start_app = False

    def wait_numbers(self, app, vertical, what, pictures, spacing=None, label=str):
        """Waits until the numbers (every 20th pixel, or on the longest ticks `spacing` pixels
        apart, the k-th reading label(k)) stand as drawn at 100 % and nothing else lies in their
        band, and says what differs if they never do."""
        rect = app.rect
        image = last = None

        def wrong():
            nonlocal image, last
            image = app.d.screen(rect)
            # On a vertical ruler the captions may lie over the numbers near them: those are
            # left out, and only the rows of the others are read.
            captions = caption_rows(image, rect) if vertical else set()

            def clear(cell):
                return not any(y in captions for y in range(cell.top - 2, cell.top +
                                                            cell.picture.height + 2))

            if spacing is None:
                cells = [c for c in pixel_cells(rect, vertical, pictures) if clear(c)]
                band = numbers_band(rect, vertical)
            else:
                cells = graduated_cells(image, rect, vertical, pictures, spacing, clear, label)
                if not cells:
                    last = [f"the longest ticks {spacing:.2f} pixels apart"]
                    return last
                band = numbers_band(rect, vertical, cells)
            rows = {y for c in cells for y in rows_of(c)} if vertical else None
            last = number_mismatches(image, band, cells, rows)
            return last

        try:
            wait_until(lambda: not wrong(), 10, lambda: f"the numbers whole ({what}): {last}")
        finally:
            if image:
                image.save_png(self.out / f"{what}.png")

    def sweep_pointer_marker(self, app, positions):
        """Moves the pointer over a vertical ruler to each position, then away: the marker's
        text beside the numbers repaints strips across them, left and redrawn. (Qt rounds the
        pointer to its scaled pixels: the marker stands within a few pixels of each.)"""
        r = app.rect

        def near(p):
            return any(abs(line - p) <= 3 for line in ruler.pointer_lines(app.d.screen(r), r, True))

        for p in positions:
            self.input.move(r.left + 60, r.top + p)
            wait_until(lambda: near(p), 10, f"the pointer marker at {p}")
        self.input.move(5, 5)
        wait_until(lambda: not ruler.pointer_lines(app.d.screen(r), r, True), 10,
                   "the pointer marker gone")

    def test_numbers_are_whole_and_in_place_at_every_scale(self):
        if not TOOL.exists():
            self.skipTest(f"E2E-SKIP: no {TOOL}")
        per_metre = ruler.pixels_per_metre(1024, self.display.screen_millimetres()[0])
        cm = ruler.long_tick_spacing("cm", per_metre)
        for what, scale, env in SCALES:
            with self.subTest(what):
                texts = [str(p) for p in range(0, LENGTH + 1, 20)]
                pictures = number_pictures(scale, sorted(
                    {*texts, *(str(k) for k in range(1, 20)), *(str(10 * k) for k in range(11))}))
                app = self.launch(ruler.settings_text(
                    left=100, top=200, width=LENGTH, height=CROSS_LENGTH,
                    extra={"PointerMarker": 1}), env=env, folder=what)
                try:
                    app.wait_rect(H(100, 200, LENGTH))
                    self.wait_numbers(app, False, f"{what} horizontal pixels", pictures)
                    self.input.key("f")
                    app.wait_rect(V(100, 200, CROSS_LENGTH))
                    self.wait_numbers(app, True, f"{what} vertical pixels", pictures)
                    # Partial repaints through "60" and "100" leave them as a full one does.
                    self.sweep_pointer_marker(app, [55, 95])
                    self.wait_numbers(app, True, f"{what} vertical pixels, repainted in strips",
                                      pictures)
                    self.input.key("u", "u")
                    self.wait_numbers(app, True, f"{what} vertical centimetres", pictures, cm)
                    self.input.key("f")
                    app.wait_rect(H(100, 200, LENGTH))
                    self.wait_numbers(app, False, f"{what} horizontal centimetres", pictures, cm)
                    if scale == 1:
                        # Per cent ends with its 100 whole on the far end (inches and points
                        # on the way there).
                        self.input.key("u", "u", "u")
                        self.wait_numbers(app, False, f"{what} horizontal per cent", pictures,
                                          LENGTH / 10, lambda k: str(10 * k))
                finally:
                    app.kill()


if __name__ == "__main__":
    unittest.main()
