"""What the tests know about the Linux ruler's pixels: its face checked tick by tick and number
by number, and where the longest ticks of a scale in other units stand, against the model of
the ruler (tests/common/model.py), whose names test modules take from here too
(`ruler.horizontal_rect`, `ruler.settings_text`, ...)."""

from harness import Rect, wait_until

from common.model import (CALIBRATION_TITLE, STYLES, UNIT_ENTRIES, UNIT_TOKENS,  # noqa: F401
                          default_place, expected_tick_band, horizontal_rect,
                          numbered_tick_positions, long_tick_spacing, number_colour,
                          pixels_per_metre, settings_text, vertical_rect)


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


def wait_long_ticks(app, spacing, vertical=False, rect=None):
    """Waits until the ruler's longest ticks stand `spacing` device pixels apart (each within a
    pixel of its place, as the ruler rounds it) in the default style, and returns their
    positions."""
    rect = Rect(*(rect or app.rect))
    want = numbered_tick_positions(spacing, rect.height if vertical else rect.width)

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
