"""The measure tool as both suites see it: one pattern of rectangles with known gaps to lay on
the screen (the Linux suite as the X root window's picture, pattern_ppm; the Windows suite
painted rectangle by rectangle through its probe, PATTERN), where to point and drag on it and
what the tool must read there, the colours it draws in, and how its beams, its rectangles' sides,
its picture and its labels are found in a screenshot. Pure geometry and pixels: each suite
reads the label's text its own way.

The pattern, on a white field from (160, 380) to (840, 700), below the screen's top where the
ruler and its menu stand and clear of the screen's last row and column (spans of the whole
screen are measured there):
  box A, dark, 180 x 120: the box a drag snaps to;
  right of it, 240 pixels on, box B, yellow; between them a yellow bar above and one below,
      36 pixels apart: the gap, whose yellow edges differ from the white in the blue channel
      alone;
  under them a dark frame with a white hole of 240 x 80, split by a faint grey column 40 from
      the white in each channel: an edge up to a tolerance of 35, none from 40 on (an edge
      differs by more than the tolerance).
"""

from common.geometry import Image, Rect, tcolor_rgb

MEASURE_TITLE = "Spanlet Measure"  # the tool's window name on both platforms

# What the tool draws (core/measure_tool/measurement.h): beams and rectangles, kept ones, the
# labels; the bars across a beam's ends reach BEAM_CAP either side of it; a label stands
# LABEL_OFFSET right of and below the pointer where the picture has room (else on the other
# side).
BEAM_RGB = tcolor_rgb(0x00008CFF)
KEPT_RGB = tcolor_rgb(0x00E0C000)
LABEL_BACK = tcolor_rgb(0x00302820)
LABEL_TEXT = (255, 255, 255)
BEAM_CAP = 3
LABEL_OFFSET = 16

DEFAULT_TOLERANCE = 30
TOLERANCE_STEP = 5  # a notch of the wheel
TOLERANCE_KEY = "MeasureTolerance"

WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)
DARK = (40, 40, 120)
FAINT = (215, 215, 215)

FIELD = Rect(160, 380, 680, 320)
BOX_A = Rect(200, 400, 180, 120)
BOX_B = Rect(620, 400, 100, 120)
BAR_UP = Rect(380, 420, 240, 20)
BAR_DOWN = Rect(380, 476, 240, 20)
FRAME = Rect(280, 560, 280, 120)
FAINT_HOLE = Rect(300, 580, 240, 80)
FAINT_COLUMN = Rect(390, 580, 1, 80)

# Laid in this order, each over the ones before it.
PATTERN = [(FIELD, WHITE), (BOX_A, DARK), (BOX_B, YELLOW), (BAR_UP, YELLOW),
           (BAR_DOWN, YELLOW), (FRAME, DARK), (FAINT_HOLE, WHITE), (FAINT_COLUMN, FAINT)]

# Where to point, and the span the beams find there (left, top, width, height).
IN_GAP = (480, 452)
GAP_SPAN = Rect(380, 440, 240, 36)
IN_HOLE = (460, 610)  # right of the faint column
FAINT_SPAN = Rect.from_edges(FAINT_COLUMN.right, 580, 540, 660)  # up to the column: 149 x 80
PAST_FAINT_SPAN = FAINT_HOLE  # through it

# A drag from just inside box A's top left corner to just inside its bottom right one, within
# reach of its edges: let go, the rectangle's sides snap onto the box; as dragged it is smaller.
BOX_DRAG = ((BOX_A.left + 2, BOX_A.top + 3), (BOX_A.right - 3, BOX_A.bottom - 3))
BOX_DRAGGED = Rect.from_edges(BOX_A.left + 2, BOX_A.top + 3, BOX_A.right - 2, BOX_A.bottom - 2)


# A ruler laid over the pattern with its tick edge on BOX_A's top: the row of pixels just below
# it crosses BOX_A from 100 to 280 along the ruler. With Snap to Edges on, the pointer marker
# stands on the edge nearest the pointer within 6 pixels and M pins there, Alt+M where the
# pointer is: (pointer along the ruler, the marker there, with Alt, pinned at).
SNAP_RULER = Rect(BOX_A.left - 100, BOX_A.top - 60, 500, 60)
SNAP_CASES = [(104, 100, False, 100), (104, 100, True, 104), (277, 280, False, 280),
              (150, 150, False, 150)]


def pattern_rgb(x, y):
    """The pattern's colour at screen point (x, y); white off the field, as on the root
    window."""
    for rect, colour in reversed(PATTERN):
        if rect.contains(x, y):
            return colour
    return WHITE


def pattern_rows(area):
    """The pattern's RGB pixels over `area` (a Rect), row by row, white off the field."""
    body = bytearray()
    for y in range(area.top, area.bottom):
        row = bytearray(bytes(WHITE) * area.width)
        for rect, colour in PATTERN:
            if rect.top <= y < rect.bottom:
                left, right = max(area.left, rect.left), min(area.right, rect.right)
                if left < right:
                    row[3 * (left - area.left):3 * (right - area.left)] = \
                        bytes(colour) * (right - left)
        body += row
    return bytes(body)


def pattern_ppm(width, height):
    """The pattern from (0, 0) to (width, height) as a binary PPM."""
    return f"P6\n{width} {height}\n255\n".encode() + pattern_rows(Rect(0, 0, width, height))


def beam_faults(image, at, span, rgb=BEAM_RGB):
    """Where the beams from `at` do not cover exactly `span` along its row and column: a pixel
    of them not in `rgb`, or the pattern's pixel just past an end covered (those outside
    `image` are not looked at), as (point, got, expected). [] when they do."""
    x, y = at
    expected = {}
    for bx in range(span.left, span.right):
        expected[(bx, y)] = rgb
    for by in range(span.top, span.bottom):
        expected[(x, by)] = rgb
    for point in ((span.left - 1, y), (span.right, y), (x, span.top - 1), (x, span.bottom)):
        expected[point] = pattern_rgb(*point)
    return [(p, image.pixel(*p), want) for p, want in expected.items()
            if image.rect.contains(*p) and image.pixel(*p) != want]


def side_faults(image, rect, rgb=BEAM_RGB):
    """Where the sides of `rect` are not drawn exactly along its outermost pixels: the middle
    of each side in `rgb`, the pixel just outside it not. [] when they are."""
    mid_x, mid_y = rect.left + rect.width // 2, rect.top + rect.height // 2
    faults = []
    for on, out in (((rect.left, mid_y), (rect.left - 1, mid_y)),
                    ((rect.right - 1, mid_y), (rect.right, mid_y)),
                    ((mid_x, rect.top), (mid_x, rect.top - 1)),
                    ((mid_x, rect.bottom - 1), (mid_x, rect.bottom))):
        if image.pixel(*on) != rgb:
            faults.append(f"{on} is {image.pixel(*on)}, not the side's {rgb}")
        if image.pixel(*out) == rgb:
            faults.append(f"a side lies outside the rectangle at {out}")
    return faults


def picture_faults(image, covered):
    """The rows of `image` (any part of the screen) where a pixel differs from the pattern
    outside the `covered` rectangles (what the tool draws over its picture) and the bar of modes
    at the top of the screen: [(y, first x)], at most 10 of them. []: the picture is the
    pattern, pixel for pixel."""
    covered = list(covered) + [mode_bar_band(image.left + image.width)]
    want_all = pattern_rows(image.rect)
    stride = image.width * 3
    faults = []
    for row in range(image.height):
        got, want = image.rgb[row * stride:(row + 1) * stride], want_all[row * stride:][:stride]
        if got == want:
            continue
        y = image.top + row
        holes = [r for r in covered if r.top <= y < r.bottom]
        for i in range(image.width):
            x = image.left + i
            if got[3 * i:3 * i + 3] != want[3 * i:3 * i + 3] and \
                    not any(r.left <= x < r.right for r in holes):
                faults.append((y, x))
                break
        if len(faults) >= 10:
            break
    return faults


def overlay_of_spacing(at, span, label_size):
    """What a spacing measurement covers: its beams with their end bars, and a label box of at
    most `label_size` (width, height) beside the pointer, on either side."""
    x, y = at
    w, h = label_size
    row = Rect(span.left, y - BEAM_CAP, span.width, 2 * BEAM_CAP + 1)
    column = Rect(x - BEAM_CAP, span.top, 2 * BEAM_CAP + 1, span.height)
    label = Rect(x - LABEL_OFFSET - w, y - LABEL_OFFSET - h, 2 * (LABEL_OFFSET + w),
                 2 * (LABEL_OFFSET + h))
    return [row, column, label]


def label_origin(pointer):
    """The label's top left corner, for a pointer with room right of and below it."""
    return pointer[0] + LABEL_OFFSET, pointer[1] + LABEL_OFFSET


def _background_run(image, left, y):
    """How many pixels of the label's background follow one another from (left, y) on."""
    x = left
    while x < image.left + image.width and image.pixel(x, y) == LABEL_BACK:
        x += 1
    return x - left


def label_boxes(image, origin):
    """The boxes of the label that starts at `origin` and of the note under it, if any, as
    Rects, top to bottom: each box's first row is its padding, background from edge to edge,
    and a box ends where the next one, wider or narrower, begins. [] where no label starts
    there."""
    left, y = origin
    end = image.top + image.height
    boxes = []
    while y < end and image.pixel(left, y) == LABEL_BACK:
        width = _background_run(image, left, y)
        right = left + width
        bottom = y + 1
        while (bottom < end and image.pixel(left, bottom) == LABEL_BACK and
               image.pixel(right - 1, bottom) == LABEL_BACK and
               (right >= image.left + image.width or image.pixel(right, bottom) != LABEL_BACK)):
            bottom += 1
        boxes.append(Rect.from_edges(left, y, right, bottom))
        y = bottom
    return boxes


def label_texts_image(image, boxes):
    """The boxes' text on the label's background alone: one image as wide as the widest box,
    every pixel beyond a box's right edge made background, so that a reader finds the lines of
    text by their ink."""
    left, top = boxes[0].left, boxes[0].top
    width = max(box.width for box in boxes)
    rows = []
    for box in boxes:
        for y in range(box.top, box.bottom):
            rows.append(b"".join(bytes(image.pixel(x, y) if x < box.right else LABEL_BACK)
                                 for x in range(left, left + width)))
    return Image(left, top, width, boxes[-1].bottom - top, b"".join(rows))


# ---- Line and angle modes --------------------------------------------------------------------

MODE_KEY = "MeasureMode"
# The bar of modes at the top of the screen: its cells lie in this band, the chosen one in the
# beams' orange (a band wide enough for the labels' font at twice the scale).
def mode_bar_band(screen_width):
    return Rect(screen_width // 2 - 400, 0, 800, 48)


def chosen_mode_cell(image):
    """The columns (first, last) of the orange cell in the top rows of `image` (the screen's
    top band): where the chosen mode stands in the bar, the widest orange run in its third row
    (a beam that runs up to the top crosses it too, a few pixels wide). None where none is."""
    y = image.top + 2
    runs, start = [], None
    for x in range(image.left, image.left + image.width + 1):
        orange = x < image.left + image.width and image.pixel(x, y) == BEAM_RGB
        if orange and start is None:
            start = x
        elif not orange and start is not None:
            runs.append((start, x - 1))
            start = None
    widest = max(runs, key=lambda r: r[1] - r[0], default=None)
    return widest if widest and widest[1] - widest[0] >= 2 * BEAM_CAP + 4 else None


# Calibrated at 37.8 device pixels a centimetre (96 per inch), as the suites' CALIBRATED files.
PIXELS_PER_CM = 37.8

# A line at an odd angle between two points of the plain white field, no edge within reach of
# either end: clicked, then clicked.
ODD_LINE = ((170, 690), (600, 540))
# ... its label in centimetres, and after the Right arrow key moved its end a pixel on.
ODD_LINE_LABEL = "12.05 cm \u00b7 430 \u00d7 150 px \u00b7 19.2\u00b0"
ODD_LINE_NUDGED_LABEL = "12.07 cm \u00b7 431 \u00d7 150 px \u00b7 19.2\u00b0"
# Lines dragged along a row of the field to 3 pixels short of box A's left side, with the key
# held as each is let go, and their labels: the end snaps onto the side; with Alt it stays.
# (Two rows: a press near a finished line's end would take hold of it.)
SNAP_LINES = [(None, ((170, 450), (197, 450)), "0.79 cm \u00b7 30 \u00d7 0 px \u00b7 0.0\u00b0"),
              ("alt", ((170, 470), (197, 470)), "0.71 cm \u00b7 27 \u00d7 0 px \u00b7 0.0\u00b0")]
# A protractor of three clicks in the white under the frame: the vertex, an arm level to the
# right, an arm up and right at 60.1°.
PROTRACTOR = ((300, 690), (450, 690), (380, 551))
PROTRACTOR_LABEL = "60.1\u00b0 (119.9\u00b0 \u00b7 299.9\u00b0)"


def line_label_point(end):
    """A point inside the label of a line whose last point is `end` (room right of and below
    it): a click there copies the label, with Shift keeps it."""
    left, top = label_origin(end)
    return left + 4, top + 4
