"""The measure tool as both suites check it: a pattern of boxes with known gaps to lay under it,
where to point and drag on it and what the tool reads there, the colours it draws in, and how
its picture and beams are checked against the pattern, pixel for pixel.

The pattern, on white (screen coordinates):
  a yellow frame with a hole of 240 x 36 at (160, 120): yellow differs from white in the blue
      channel alone;
  a dark frame with a hole of 240 x 80 at (160, 340), split by a faint grey column at x = 250
      that differs from white by 40: an edge at the default tolerance (30), none from 40 on;
  a dark box of 180 x 120 at (600, 300).
"""

from .geometry import Rect, tcolor_rgb

MEASURE_TITLE = "Spanlet Measure"  # the tool's window name, on both platforms
MEASURE_ENTRY = "Measure..."

WHITE = (255, 255, 255)
YELLOW = (255, 255, 0)
DARK = (40, 60, 90)
FAINT = (215, 215, 215)

# What the tool draws (core/measure_tool/measurement.h).
BEAM_RGB = tcolor_rgb(0x00008CFF)
KEPT_RGB = tcolor_rgb(0x00E0C000)
LABEL_BACK_RGB = tcolor_rgb(0x00302820)
LABEL_OFFSET = 16  # from the pointer to its label's box
BEAM_CAP = 3  # the bars across a beam's ends reach this far either side of it

DEFAULT_TOLERANCE = 30
TOLERANCE_STEP = 5

SPACING_HOLE = Rect(160, 120, 240, 36)
FAINT_HOLE = Rect(160, 340, 240, 80)
FAINT_COLUMN = 250
BOX = Rect(600, 300, 180, 120)

# Boxes painted in this order over white.
_BOXES = [(Rect(60, 60, 440, 160), YELLOW), (SPACING_HOLE, WHITE),
          (Rect(60, 300, 440, 160), DARK), (FAINT_HOLE, WHITE),
          (Rect(FAINT_COLUMN, FAINT_HOLE.top, 1, FAINT_HOLE.height), FAINT), (BOX, DARK)]

# Where to point, and the span the beams find there (left, top, width, height).
SPACING_AT = (280, 138)
FAINT_AT = (300, 380)
FAINT_SPAN = Rect(FAINT_COLUMN + 1, FAINT_HOLE.top, FAINT_HOLE.right - FAINT_COLUMN - 1,
                  FAINT_HOLE.height)  # right of the faint column: 149 x 80
# A drag from just inside the box's top-left corner to just inside its bottom-right one: let go,
# the rectangle's sides snap to the box's border (without snapping: 176 x 116).
BOX_DRAG = ((602, 303), (777, 418))
BOX_DRAG_UNSNAPPED = Rect.from_edges(602, 303, 778, 419)


def pattern_rgb(x, y):
    """The pattern's colour at screen point (x, y)."""
    for rect, colour in reversed(_BOXES):
        if rect.contains(x, y):
            return colour
    return WHITE


def pattern_ppm(width, height):
    """The pattern from (0, 0) to (width, height) as a binary PPM."""
    body = bytearray()
    for y in range(height):
        row = bytearray(bytes(WHITE) * width)
        for rect, colour in _BOXES:
            if rect.top <= y < rect.bottom:
                left, right = max(0, rect.left), min(width, rect.right)
                row[3 * left:3 * right] = bytes(colour) * (right - left)
        body += row
    return f"P6\n{width} {height}\n255\n".encode() + bytes(body)


def beam_faults(image, at, span):
    """Where the beams from `at` over `span` (a Rect) are not drawn in the beam colour, or the
    pattern just beyond the span's ends is covered, as (point, got, expected)."""
    x, y = at
    expected = {}
    for bx in range(span.left, span.right):
        expected[(bx, y)] = BEAM_RGB
    for by in range(span.top, span.bottom):
        expected[(x, by)] = BEAM_RGB
    for point in ((span.left - 1, y), (span.right, y), (x, span.top - 1), (x, span.bottom)):
        expected[point] = pattern_rgb(*point)
    return [(p, image.pixel(*p), rgb) for p, rgb in expected.items()
            if image.rect.contains(*p) and image.pixel(*p) != rgb]


def picture_faults(image, pattern, covered):
    """The rows of `image` (the whole screen) where a pixel differs from `pattern` (its PPM)
    outside the `covered` rectangles (what the tool draws over the picture): [(y, first x)], at
    most 10 of them. An empty list: the picture is the pattern, pixel for pixel."""
    body = pattern[pattern.index(b"255\n") + 4:]
    width = image.width
    faults = []
    for y in range(image.height):
        start = y * width * 3
        got, want = image.rgb[start:start + width * 3], body[start:start + width * 3]
        if got == want:
            continue
        holes = [r for r in covered if r.top <= y < r.bottom]
        for x in range(width):
            if got[3 * x:3 * x + 3] != want[3 * x:3 * x + 3] and \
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
