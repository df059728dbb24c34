"""What the tests know about the Linux ruler's pixels: its face checked tick by tick and number
by number, where the longest ticks of a scale in other units stand, and the marks, guides and
pointer marker over it, against the model of the ruler (tests/common/model.py), whose names
test modules take from here too (`ruler.horizontal_rect`, `ruler.settings_text`, ...)."""

import re

from harness import Rect, wait_until

from common.model import (CALIBRATE_ENTRY, CALIBRATION_TITLE, GUIDE_RGB,  # noqa: F401
                          MARK_RGB, POINTER_RGB, POINTER_TEXT_RGB, STYLES, TICK_BAND,
                          UNIT_ENTRIES, UNIT_TOKENS, default_place, expected_tick_band,
                          horizontal_rect, numbered_tick_positions, long_tick_spacing,
                          number_colour, pixels_per_metre, settings_text, vertical_rect)


def tick_band_mismatches(image, rect, style, vertical, positions=None):
    """Pixels of the tick band that differ from a correct face, as (position, depth, got,
    expected), at most 10 of them; `positions` limits the check to some positions along the
    ruler (where large text lies over the ticks)."""
    length = rect.height if vertical else rect.width
    thickness = rect.width if vertical else rect.height
    expected = expected_tick_band(style, length)
    wrong = []
    for p in positions or range(length):
        for i in range(20):
            depth = thickness - 20 + i  # from the far edge inwards: 40..59 of a 60-high ruler
            x, y = ((rect.left + depth, rect.top + p) if vertical else
                    (rect.left + p, rect.top + depth))
            got = image.pixel(x, y)
            if got != expected[p][i]:
                wrong.append((p, depth, got, expected[p][i]))
                if len(wrong) >= 10:
                    return wrong
    return wrong


def number_cell(rect, p, vertical):
    """The area where the number of position p stands (a little wider than any cell)."""
    if vertical:
        # Right-aligned before column Width - 25; the labels lie further left.
        return Rect(rect.left + rect.width - 40, rect.top + p - 7, 15, 14)
    # Centred on its tick; the numbers either side come no closer than 8 pixels.
    return Rect(rect.left + p - 7, rect.top + rect.height - 33, 15, 12)


def shown_number_colour(image, cell, style):
    """The colour a number shows: its pixel most distant from the face's colour."""
    def distance(c):
        return sum(abs(a - b) for a, b in zip(c, style.face))
    best = max((image.pixel(x, y) for y in range(cell.top, cell.bottom)
                for x in range(cell.left, cell.right)), key=distance)
    return best if distance(best) > 0 else None


def check_face(test, image, rect, style_index, vertical, positions=None):
    """Ticks exact to the pixel and numbers at every 20th position in alternating colours."""
    style = STYLES[style_index]
    wrong = tick_band_mismatches(image, rect, style, vertical, positions)
    test.assertEqual(wrong, [], f"ticks of a {'vertical' if vertical else 'horizontal'} ruler "
                                f"in {style.name} (position, depth, got, expected)")
    length = rect.height if vertical else rect.width
    for p in range(20, min(length - 12, 200), 20):
        if positions and p not in positions:
            continue
        cell = number_cell(rect, p, vertical)
        test.assertEqual(shown_number_colour(image, cell, style), number_colour(style, p),
                         f"the colour of the number {p} in {style.name}")


def wait_face(test, app, style_index, vertical, rect=None, positions=None):
    """Waits until the ruler's face is painted as it should be, then checks it."""
    rect = Rect(*(rect or app.rect))
    style = STYLES[style_index]

    def wrong():
        return tick_band_mismatches(app.d.screen(rect), rect, style, vertical, positions)

    wait_until(lambda: not wrong(), 10, lambda: f"a {style.name} face: {wrong()[:3]!r}")
    check_face(test, app.d.screen(rect), rect, style_index, vertical, positions)

def readout(app, vertical=False):
    """The pixels of the length readout: centred along a horizontal ruler, halfway down a
    vertical one."""
    r = app.rect
    return app.d.screen(Rect(r.left, r.top + r.height // 2 - 13, r.width, 26) if vertical else
                        Rect(r.left + r.width // 2 - 60, r.top + 1, 120, 26)).rgb


# The longest ticks reach 20 pixels in from the ticked edge and shorter ones 16 at most: 17 in,
# only the longest show, clear of the numbers above them at every scale.
LONG_TICK_DEPTH = 17


def long_ticks(image, rect, vertical, face=STYLES[0].face):
    """Where the longest ticks of a face stand along the ruler, from its near end: every
    position whose pixel LONG_TICK_DEPTH in from the ticked edge is not the face's colour."""
    length = rect.height if vertical else rect.width
    thickness = rect.width if vertical else rect.height
    depth = thickness - LONG_TICK_DEPTH
    return [p for p in range(length)
            if image.pixel(*((rect.left + depth, rect.top + p) if vertical else
                             (rect.left + p, rect.top + depth))) != face]


def wait_long_ticks(app, spacing, vertical=False, rect=None, pixels=False):
    """Waits until the ruler's longest ticks stand `spacing` device pixels apart (each within a
    pixel of its place, as the ruler rounds it) in the default style, graduated in Pixels or
    another unit, and returns their positions."""
    rect = Rect(*(rect or app.rect))
    want = numbered_tick_positions(spacing, rect.height if vertical else rect.width, pixels)

    def ticks():
        got = long_ticks(app.d.screen(rect), rect, vertical)
        if len(got) == len(want) and all(abs(g - w) <= 1 for g, w in zip(got, want)):
            return got
        return None

    return wait_until(ticks, 10, lambda: f"the longest ticks {spacing:.2f} pixels apart: "
                                         f"{want[:8]}..., now "
                                         f"{long_ticks(app.d.screen(rect), rect, vertical)[:8]}...")


def spacing_of(ticks):
    """The mean distance between neighbouring ticks."""
    return (ticks[-1] - ticks[0]) / (len(ticks) - 1)


# ---- marks, guides, the pointer marker and opacity ------------------------------------------

# Where the default style's face is bare: below the captions and above the numbers of a
# horizontal ruler (rows 19 to 26), between the numbers and the ticks of a vertical one (columns
# 85 to 89). Nothing is drawn there: no mark, guide or marker crosses it.
BARE_BAND = {False: range(19, 27), True: range(85, 90)}
GRIP_THICKNESS = 4


def _at(rect, vertical, position, depth):
    return (rect.left + depth, rect.top + position) if vertical else \
        (rect.left + position, rect.top + depth)


def _tick_band(rect, vertical):
    thickness = rect.width if vertical else rect.height
    return range(thickness - TICK_BAND, thickness)


def lines_across(image, rect, vertical, colour_at, depths=None):
    """The positions along the ruler whose pixels at every depth across it (of `depths`, the
    tick band unless told) are colour_at(depth), or any colour where it gives None."""
    depths = list(depths or _tick_band(rect, vertical))
    length = rect.height if vertical else rect.width
    return [p for p in range(length)
            if all(colour_at(d) in (None, image.pixel(*_at(rect, vertical, p, d)))
                   for d in depths)]


def mark_lines(image, rect, vertical=False):
    """Where marks stand: green lines across the tick band."""
    return lines_across(image, rect, vertical, lambda d: MARK_RGB)


def guide_lines(image, rect, vertical=False):
    """Where guides stand: lines across the tick band dashed 4 on, 3 off from the ticked edge;
    the ticks and the face show through the gaps."""
    thickness = rect.width if vertical else rect.height
    return lines_across(image, rect, vertical,
                        lambda d: GUIDE_RGB if (thickness - 1 - d) % 7 < 4 else None)


def pointer_lines(image, rect, vertical=False):
    """Where the pointer marker stands: a magenta line across the tick band (its text's box
    beside it covers only part of the band)."""
    return lines_across(image, rect, vertical, lambda d: POINTER_RGB)


def lines_over_bare_face(image, rect, vertical=False):
    """Positions where anything but the face's own colour crosses its bare band (short of a
    horizontal ruler's grip): none, as marks, guides and the marker keep to the tick band."""
    face = STYLES[0].face
    length = rect.height if vertical else rect.width - GRIP_THICKNESS
    return [p for p in range(length)
            if any(image.pixel(*_at(rect, vertical, p, d)) != face for d in BARE_BAND[vertical])]


def wait_lines(app, find, expected, what, vertical=False):
    """Waits until `find` (mark_lines, guide_lines, pointer_lines) sees lines at `expected`."""
    expected = list(expected)
    wait_until(lambda: find(app.d.screen(app.rect), app.rect, vertical) == expected, 10,
               lambda: f"{what} at {expected} (now at "
                       f"{find(app.d.screen(app.rect), app.rect, vertical)})")


def readout_ink(app, vertical=False):
    """The readout's text as columns of pixels (each top to bottom over the readout's rows),
    without the bare columns either side: two texts drawn alike give equal columns wherever
    the readout centres them. On a horizontal ruler, 45 pixels either side of its middle:
    clear of "Minimize" on a ruler 300 pixels long."""
    r = app.rect
    area = (Rect(r.left, r.top + r.height // 2 - 13, 69, 26) if vertical else
            Rect(r.left + r.width // 2 - 45, r.top + 1, 90, 18))
    image = app.d.screen(area)
    face = STYLES[0].face
    columns = [tuple(image.pixel(x, y) for y in range(area.top, area.bottom))
               for x in range(area.left, area.right)]
    inked = [i for i, c in enumerate(columns) if any(px != face for px in c)]
    return columns[inked[0]:inked[-1] + 1] if inked else []


def opacity_value(percent):
    """_NET_WM_WINDOW_OPACITY for an opacity in percent, as Qt writes it."""
    return int(0xffffffff * (percent / 100) + 0.5)


def window_opacity(app):
    """The ruler's _NET_WM_WINDOW_OPACITY, or None where it has none."""
    m = re.search(r"=\s*(\d+)", app.d.props(app.wid, "_NET_WM_WINDOW_OPACITY"))
    return int(m.group(1)) if m else None
