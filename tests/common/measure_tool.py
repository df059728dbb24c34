"""The measure tool as every suite sees it: a pattern of rectangles with known gaps to lay on
the screen, what the tool must read over it, the colours it draws in, and where its label
stands and what of it is text. Pure geometry and pixels: each suite draws the pattern and
reads the label's text its own way (the Windows suite through its probe)."""

from common.geometry import Image, Rect, tcolor_rgb

# Its colours (core/measure_tool/measurement.h): beams and rectangles, kept ones, the labels.
BEAM_RGB = tcolor_rgb(0x00008CFF)
KEPT_RGB = tcolor_rgb(0x00E0C000)
LABEL_BACK = tcolor_rgb(0x00302820)
LABEL_TEXT = (255, 255, 255)
# The label stands this far right of and below the pointer, where the picture has room.
LABEL_OFFSET = 16

DEFAULT_TOLERANCE = 30
TOLERANCE_KEY = "MeasureTolerance"

# The pattern, laid in this order on a screen of at least 1024 x 768, away from its top (where
# the ruler stands): a white field; two dark boxes 240 pixels apart; between them two bars 36
# pixels apart; right of the second box a faint bar, 35 from the white in each channel, that a
# beam stops at with the usual tolerance of 30 and runs through from 35 on.
FIELD = Rect(200, 380, 600, 300)
BOX_A = Rect(250, 380, 110, 120)
BOX_B = Rect(600, 380, 110, 120)
BAR_UP = Rect(360, 400, 240, 20)
BAR_DOWN = Rect(360, 456, 240, 20)
FAINT = Rect(780, 380, 10, 300)
PATTERN = [(FIELD, (255, 255, 255)), (BOX_A, (40, 40, 120)), (BOX_B, (120, 40, 40)),
           (BAR_UP, (40, 120, 40)), (BAR_DOWN, (40, 120, 40)), (FAINT, (220, 220, 220))]

# Points of the pattern and the span their beams find (left, top, width, height):
# in the gap between the boxes and the bars, and right of box B, up to the faint bar.
IN_GAP = (480, 437)
GAP_SPAN = Rect(360, 420, 240, 36)
BY_FAINT = (740, 437)
FAINT_SPAN = Rect(710, 380, 70, 300)  # with the faint bar as an edge
PAST_FAINT_SPAN = Rect(710, 380, 90, 300)  # through it, to the field's end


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


def beam_faults(image, span, pointer, rgb=BEAM_RGB):
    """Where the beams from `pointer` do not cover exactly `span` along its row and column:
    each beam's end pixels in `rgb`, the pixels just past them not. [] when they do."""
    x, y = pointer
    faults = []
    for end, past in (((span.left, y), (span.left - 1, y)),
                      ((span.right - 1, y), (span.right, y)),
                      ((x, span.top), (x, span.top - 1)),
                      ((x, span.bottom - 1), (x, span.bottom))):
        if image.pixel(*end) != rgb:
            faults.append(f"{end} is {image.pixel(*end)}, not the beam's {rgb}")
        if image.pixel(*past) == rgb:
            faults.append(f"the beam reaches past its edge to {past}")
    return faults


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
