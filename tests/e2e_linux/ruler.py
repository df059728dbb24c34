"""What the ruler should look like and where it should be, worked out independently of the
program: the four styles, the default place, the layout of both orientations, and the checks
of a face on real pixels."""

from harness import Rect, rgb_of_tcolor, wait_until

# Style name, BackColor, TickColor1, TickColor2, TextColor1, TextColor2, LabelColor,
# LabelHoverColor, as 0x00BBGGRR values.
STYLES = [
    ("Default", -1, 0xC0C0C0, 0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0xFFFFFF, 0xF0CAA6),
    ("Office 2007", 0xF0CAA6, 0xA00000, 0xFFFFFF, 0xA00000, 0xFF8000, 0xFFFFFF, 0xA00000),
    ("Gray", 0x808080, 0xFFFFFF, 0xFFFFFF, 0xDBDBDB, 0xF4F4F4, 0xDBDBDB, 0xFFFFFF),
    ("Orange", 0x0069D2, 0x42A0FF, 0xFFFFFF, 0xA00000, 0xFF8000, 0x000000, 0x000000),
]


class Style:
    def __init__(self, index):
        (self.name, back, tick1, tick2, text1, text2, label, hover) = STYLES[index]
        self.back, self.tick1, self.tick2 = map(rgb_of_tcolor, (back, tick1, tick2))
        self.text1, self.text2 = map(rgb_of_tcolor, (text1, text2))
        self.label, self.hover = map(rgb_of_tcolor, (label, hover))


HORIZONTAL_THICKNESS = 60
VERTICAL_THICKNESS = 110
DESIGN_CLIENT = (600, 60)


def default_place(work_area, scale=1.0):
    """Where a first start puts the ruler: centred in the primary work area by the size the
    window is loaded with (600 x 60 design pixels, scaled with the screen), halves truncated."""
    x, y, w, h = work_area
    cw, ch = (round(v * scale) for v in DESIGN_CLIENT)
    return x + (w - cw) // 2, y + (h - ch) // 2


def horizontal_rect(left, top, length):
    return Rect(left, top, length, HORIZONTAL_THICKNESS)


def vertical_rect(left, top, length):
    return Rect(left, top, VERTICAL_THICKNESS, length)


def tick_length(p):
    return 20 if p % 20 == 0 else 15 if p % 10 == 0 else 10


def expected_tick_band(style, length, thickness):
    """For every position along the ruler, the colours of the 20 pixels nearest the ticked edge,
    outermost last: ticks at even positions cover t - 1 pixels (leaving out the end pixel);
    colours alternate by tick, TickColor1 at multiples of 4."""
    rows = []
    for p in range(length):
        band = [style.back] * 20
        if p % 2 == 0:
            t = tick_length(p)
            colour = style.tick1 if (p // 2) % 2 == 0 else style.tick2
            for i in range(20 - (t - 1), 20):
                band[i] = colour
        rows.append(band)
    return rows


def tick_band_mismatches(image, rect, style, vertical, positions=None):
    """Pixels of the tick band that differ from a correct face, as (position, depth, got,
    expected), at most 10 of them; `positions` limits the check to some positions along the
    ruler (where large text lies over the ticks)."""
    length = rect.height if vertical else rect.width
    thickness = rect.width if vertical else rect.height
    expected = expected_tick_band(style, length, thickness)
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


def number_colour(image, cell, style):
    """The number's colour: its most distant pixel from the background."""
    def distance(c):
        return sum(abs(a - b) for a, b in zip(c, style.back))
    best = max((image.pixel(x, y) for y in range(cell.top, cell.bottom)
                for x in range(cell.left, cell.right)), key=distance)
    return best if distance(best) > 0 else None


def check_face(test, image, rect, style_index, vertical, positions=None):
    """Ticks exact to the pixel and numbers at every 20th position in alternating colours."""
    style = Style(style_index)
    wrong = tick_band_mismatches(image, rect, style, vertical, positions)
    test.assertEqual(wrong, [], f"ticks of a {'vertical' if vertical else 'horizontal'} ruler "
                                f"in {style.name} (position, depth, got, expected)")
    length = rect.height if vertical else rect.width
    for p in range(20, min(length - 12, 200), 20):
        if positions and p not in positions:
            continue
        cell = number_cell(rect, p, vertical)
        want = style.text1 if (p // 20) % 2 == 1 else style.text2
        test.assertEqual(number_colour(image, cell, style), want,
                         f"the colour of the number {p} in {style.name}")


def wait_face(test, app, style_index, vertical, rect=None, positions=None):
    """Waits until the ruler's face is painted as it should be, then checks it."""
    rect = Rect(*(rect or app.rect))
    style = Style(style_index)

    def wrong():
        return tick_band_mismatches(app.d.screen(rect), rect, style, vertical, positions)

    wait_until(lambda: not wrong(), 10, lambda: f"a {style.name} face: {wrong()[:3]!r}")
    check_face(test, app.d.screen(rect), rect, style_index, vertical, positions)


def settings_text(style=0, left=0, top=0, width=500, height=305, direction=0, eol="\r\n"):
    lines = ["[Global]", f"Style={style}", f"Left={left}", f"Top={top}", f"Width={width}",
             f"Height={height}", f"Direction={direction}"]
    return "".join(line + eol for line in lines).encode()
