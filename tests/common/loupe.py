"""The loupe as both suites check it: a pattern to lay under it, what its picture must show
over that pattern at each zoom, and where it stands.

The pattern is a 64-pixel tile, repeated over the whole screen (as the root window's background):
a checkerboard of single pixels, black and white, with a few pixels of plain colours, so that a
picture shifted or scaled by a single pixel shows it.
"""

from .geometry import Rect

LOUPE_TITLE = "Spanlet Loupe"  # the loupe window's name, on both platforms
LOUPE_SIZE = 160
ZOOMS = [2, 4, 8, 16]
DEFAULT_ZOOM = 4
GRID_FROM = 8
POINTER_SIZE = 32  # at 96 pixels per inch
GAP = 8  # how far the loupe keeps from what it must not cover
TILE = 64
# Coloured pixels of the tile: (x, y) -> (r, g, b).
_COLOURED = {(5, 7): (255, 0, 0), (6, 7): (0, 200, 0), (7, 7): (0, 0, 255),
             (20, 33): (0x1A, 0x2B, 0x3C), (40, 10): (255, 200, 0), (41, 11): (128, 0, 128)}


def pattern_rgb(x, y):
    """The pattern's colour at screen point (x, y)."""
    tx, ty = x % TILE, y % TILE
    if (tx, ty) in _COLOURED:
        return _COLOURED[(tx, ty)]
    return (255, 255, 255) if (tx + ty) % 2 == 0 else (0, 0, 0)


def pattern_ppm(width=TILE, height=TILE):
    """The pattern from (0, 0) to (width, height) as a binary PPM."""
    body = bytes(c for y in range(height) for x in range(width) for c in pattern_rgb(x, y))
    return f"P6\n{width} {height}\n255\n".encode() + body


def colour_text(rgb):
    return "#%02X%02X%02X" % tuple(rgb)


def _light(rgb):
    r, g, b = rgb
    return 299 * r + 587 * g + 114 * b > 127 * 1000


def _grid(rgb):
    light = _light(rgb)
    return tuple(c - c // 4 if light else c + (255 - c) // 4 for c in rgb)


def source_rect(pointer, zoom):
    """The screen area the loupe shows: LOUPE_SIZE / zoom pixels square, the pointer's pixel at
    its middle (side // 2 from its left and top)."""
    side = LOUPE_SIZE // zoom
    return Rect(pointer[0] - side // 2, pointer[1] - side // 2, side, side)


NOTHING_RGB = (32, 32, 32)  # what the loupe shows off the desktop


def expected_pixel(screen_rgb, pointer, zoom, x, y, desktop=None):
    """What the loupe's picture shows at (x, y) of its window: the screen's pixel under it
    magnified zoom times (a dark grey off `desktop`), from GRID_FROM on each cell's first row
    and column a quarter of the way to the middle grey, the pointer's pixel framed by two rings,
    the inner black on a light pixel and white on a dark one, the outer the other; and round
    the whole a frame of one pixel, black on a light pixel and white on a dark one."""
    last = LOUPE_SIZE - 1
    if x in (0, last) or y in (0, last):
        inside = _unframed_pixel(screen_rgb, pointer, zoom, x, y, desktop)
        return (0, 0, 0) if _light(inside) else (255, 255, 255)
    return _unframed_pixel(screen_rgb, pointer, zoom, x, y, desktop)


def _unframed_pixel(screen_rgb, pointer, zoom, x, y, desktop):
    area = source_rect(pointer, zoom)
    side = area.width
    centre = side // 2
    cell = (centre * zoom, centre * zoom, (centre + 1) * zoom, (centre + 1) * zoom)
    for ring in (1, 2):
        left, top, right, bottom = cell[0] - ring, cell[1] - ring, cell[2] + ring, cell[3] + ring
        on_side = x in (left, right - 1) and top <= y < bottom
        on_edge = y in (top, bottom - 1) and left <= x < right
        if on_side or on_edge:
            inner = (0, 0, 0) if _light(screen_rgb(pointer[0], pointer[1])) else (255, 255, 255)
            return inner if ring == 1 else tuple(255 - c for c in inner)
    sx, sy = area.left + x // zoom, area.top + y // zoom
    rgb = screen_rgb(sx, sy) if desktop is None or desktop.contains(sx, sy) else NOTHING_RGB
    if zoom >= GRID_FROM and (x % zoom == 0 or y % zoom == 0):
        return _grid(rgb)
    return rgb


def expected_picture(screen_rgb, pointer, zoom, desktop=None):
    """The loupe's whole picture, rows of (r, g, b), as expected_pixel gives each point."""
    return [[expected_pixel(screen_rgb, pointer, zoom, x, y, desktop) for x in range(LOUPE_SIZE)]
            for y in range(LOUPE_SIZE)]


def picture_mismatches(image, loupe_rect, screen_rgb, pointer, zoom, rows=None, desktop=None):
    """The points of the loupe's picture (above its strip: the top `rows` rows, three quarters
    of it unless told) that differ from what it must show; at most ten."""
    rows = rows if rows is not None else LOUPE_SIZE * 3 // 4
    wrong = []
    for y in range(rows):
        for x in range(LOUPE_SIZE):
            want = expected_pixel(screen_rgb, pointer, zoom, x, y, desktop)
            got = image.pixel(loupe_rect.left + x, loupe_rect.top + y)
            if tuple(got) != want:
                wrong.append(((x, y), got, want))
                if len(wrong) >= 10:
                    return wrong
    return wrong


def loupe_place(pointer, zoom, monitor, pointer_size=POINTER_SIZE, ruler=None, vertical=False):
    """Where the loupe stands: GAP right of the area it shows and of the pointer's shape,
    centred on the pointer's height, kept on the monitor (the whole monitor that holds the
    pointer); where there is no room, left of them; then below; then above. With the pointer
    on the `ruler` (its rectangle on the screen), off the ruler: above a horizontal one, left of
    a vertical one (across from their ticked edges), else on the other side, clear of the area
    shown and the pointer too, wherever that fits on the monitor."""
    x, y = pointer
    s = source_rect(pointer, zoom)
    clear = Rect.from_edges(min(s.left, x), min(s.top, y), max(s.right, x + pointer_size),
                            max(s.bottom, y + pointer_size))

    def within(wanted, low, high):
        return max(low, min(wanted, high - LOUPE_SIZE))

    top = within(y - LOUPE_SIZE // 2, monitor.top, monitor.bottom)
    left = within(x - LOUPE_SIZE // 2, monitor.left, monitor.right)
    if ruler is not None and ruler.contains(x, y):
        if vertical:
            sides = [Rect(min(ruler.left, clear.left) - GAP - LOUPE_SIZE, top, LOUPE_SIZE,
                          LOUPE_SIZE),
                     Rect(max(ruler.right, clear.right) + GAP, top, LOUPE_SIZE, LOUPE_SIZE)]
        else:
            sides = [Rect(left, min(ruler.top, clear.top) - GAP - LOUPE_SIZE, LOUPE_SIZE,
                          LOUPE_SIZE),
                     Rect(left, max(ruler.bottom, clear.bottom) + GAP, LOUPE_SIZE, LOUPE_SIZE)]
        for side in sides:
            if side.within(monitor):
                return side
    if clear.right + GAP + LOUPE_SIZE <= monitor.right:
        return Rect(clear.right + GAP, top, LOUPE_SIZE, LOUPE_SIZE)
    if clear.left - GAP - LOUPE_SIZE >= monitor.left:
        return Rect(clear.left - GAP - LOUPE_SIZE, top, LOUPE_SIZE, LOUPE_SIZE)
    if clear.bottom + GAP + LOUPE_SIZE <= monitor.bottom:
        return Rect(left, clear.bottom + GAP, LOUPE_SIZE, LOUPE_SIZE)
    return Rect(left, clear.top - GAP - LOUPE_SIZE, LOUPE_SIZE, LOUPE_SIZE)


def place_faults(loupe_rect, pointer, zoom, monitor, pointer_size=POINTER_SIZE, ruler=None,
                 vertical=False):
    """What is wrong with where the loupe stands for the pointer at `pointer`, at `zoom`, on
    `monitor` (beside the `ruler`, a vertical one or not): not where loupe_place puts it, over
    the area it shows, over the pointer's shape, off the
    monitor that holds the pointer, or not its size. Empty when nothing is."""
    faults = []
    place = loupe_place(pointer, zoom, monitor, pointer_size, ruler, vertical)
    shown = source_rect(pointer, zoom)
    shape = Rect(pointer[0], pointer[1], pointer_size, pointer_size)
    if loupe_rect != place:
        faults.append(f"{loupe_rect} is not at {place}")
    if not loupe_rect.clip(shown).empty:
        faults.append(f"{loupe_rect} covers the area it shows, {shown}")
    if not loupe_rect.clip(shape).empty:
        faults.append(f"{loupe_rect} covers the pointer at {pointer}")
    if not loupe_rect.within(monitor):
        faults.append(f"{loupe_rect} is not all on {monitor}")
    if (loupe_rect.width, loupe_rect.height) != (LOUPE_SIZE, LOUPE_SIZE):
        faults.append(f"{loupe_rect} is not {LOUPE_SIZE} square")
    return faults


def move_by_hand(xinput, x, y):
    """Puts the pointer at (x, y) as a hand would: a warp next to it, then a move of one pixel
    through the input device. A warp alone is no move of a pointing device, and the loupe
    follows those."""
    xinput.xdotool("mousemove", x - 1, y)
    xinput.xdotool("mousemove_relative", "--", 1, 0)
