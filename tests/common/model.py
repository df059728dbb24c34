"""What the ruler must be, worked out without the program, for the tests of every front-end
and both soaks: its settings text, its rectangles in both orientations, its first place and
its About window's, its styles' colours and the colours its ticks show, its units and where
their numbered ticks stand, its menu, the points on it that a pointer may press, and
RulerModel, which follows a ruler through the inputs a soak gives it.

The Windows and the Linux ruler are one ruler, so one model serves both; what only one
front-end can tell (how its pixels are read, how its windows are found) stays with its suite.
"""

from collections import namedtuple

from .geometry import Rect, tcolor_rgb

HORIZONTAL_THICKNESS = 60   # the height of a horizontal ruler
VERTICAL_THICKNESS = 110    # the width of a vertical one
DEFAULT_WIDTH, DEFAULT_HEIGHT = 500, 305  # the two lengths without settings
DESIGN_CLIENT = (600, 60)   # the size the window is loaded with, before the settings apply
MIN_LENGTH, MAX_LENGTH = 20, 32767  # the bounds of a length that the keys and the grip keep
# The length readout lies above the grip: on a shorter ruler it may cover grip_point, and a
# press there goes to the readout (a horizontal ruler of 69 pixels or less has all of its grip
# under the readout). From this length on, in either orientation, grip_point is free.
GRIP_FREE_FROM = 80


# ---- the settings file ---------------------------------------------------------------------

def settings_text(style=0, left=0, top=0, width=DEFAULT_WIDTH, height=DEFAULT_HEIGHT,
                  direction=0, eol="\r\n", unit=None, calibrations=None, extra=None):
    """options.ini as the ruler writes it: [Global] and its six keys, as bytes; then, as the
    ruler adds them once the user chose a unit or calibrated a monitor, Unit (a token of
    UNIT_TOKENS), more [Global] keys ({key: value}, as Marks, Guides, Opacity, PointerMarker)
    and a [Calibration] section ({monitor: device pixels per metre})."""
    lines = ["[Global]", f"Style={style}", f"Left={left}", f"Top={top}", f"Width={width}",
             f"Height={height}", f"Direction={direction}"]
    if unit is not None:
        lines.append(f"Unit={unit}")
    lines += [f"{k}={v}" for k, v in (extra or {}).items()]
    if calibrations:
        lines += ["[Calibration]", *(f"{k}={v}" for k, v in calibrations.items())]
    return "".join(line + eol for line in lines).encode()


def settings_values(text):
    """The key = value pairs of an options.ini text."""
    return dict(line.split("=", 1) for line in text.splitlines() if "=" in line)


# ---- rectangles ----------------------------------------------------------------------------

def horizontal_rect(left, top, length):
    return Rect(left, top, length, HORIZONTAL_THICKNESS)


def vertical_rect(left, top, length):
    return Rect(left, top, VERTICAL_THICKNESS, length)


moved = Rect.moved
resized = Rect.resized


def default_place(work, scale=1.0):
    """Where a first start puts the ruler: centred in the primary monitor's work area by the
    size the window is loaded with (600 x 60, scaled with the screen), halves truncated."""
    work = Rect(*work)
    width, height = (round(v * scale) for v in DESIGN_CLIENT)
    return work.left + (work.width - width) // 2, work.top + (work.height - height) // 2


def snapped(rect, key, work):
    """Where T, B, L or R (either case) put a ruler at rect: flush against that edge of the
    work area of its monitor; only one coordinate changes."""
    key = key.lower()
    if key == "t":
        return rect._replace(top=work.top)
    if key == "b":
        return rect._replace(top=work.bottom - rect.height)
    if key == "l":
        return rect._replace(left=work.left)
    return rect._replace(left=work.right - rect.width)


# A monitor: its whole rectangle and its work area (without the taskbar).
Monitor = namedtuple("Monitor", "rect work")


def about_first_place(monitor, about):
    """Where the About window (its outer Rect) stands when first shown: centred on the whole
    monitor that holds the ruler (on one monitor, the middle of the screen, whatever the taskbar
    takes), each half halved on its own, never left of or above it. The About tests of both
    suites take their expectation from here."""
    area = monitor.rect
    return (max(area.left + area.width // 2 - about.width // 2, area.left),
            max(area.top + area.height // 2 - about.height // 2, area.top))


# ---- the labels, the grip and points on the face ---------------------------------------------

def label_boxes(rect, vertical=False):
    """Where the labels stand on a ruler of this rectangle, in the window's coordinates: the
    captions "Spanlet" (about), "Exit" and "Minimize" and the length readout (measure). The
    fonts of both front-ends measure alike: Exit 23, Minimize 53 pixels wide."""
    w, h = rect.width, rect.height
    if vertical:
        return {"about": Rect(8, 1, 46, 14), "exit": Rect(8, h - 14 - 8, 23, 14),
                "minimize": Rect(8, h - 14 - 8 - 14 - 8, 53, 14),
                "measure": Rect(8, (h - 18) // 2, 69, 18)}
    return {"about": Rect(8, 1, 46, 14), "exit": Rect(w - 23 - 8, 1, 23, 14),
            "minimize": Rect(w - 23 - 8 - 53 - 8, 1, 53, 14),
            "measure": Rect((w - 69) // 2, 1, 69, 18)}


def grip_box(rect, vertical):
    """The grip, in the window's coordinates: the 4 columns at the right end of a horizontal
    ruler's top 27 rows, or the 4 rows at the bottom of a vertical ruler's left 68 columns."""
    if vertical:
        return Rect(0, rect.height - 4, 68, 4)
    return Rect(rect.width - 4, 0, 4, 27)


def is_vertical(rect):
    """Whether a ruler of this rectangle stands vertical, as its shape tells: as wide as a
    vertical ruler and not as high as a horizontal one."""
    return rect.width == VERTICAL_THICKNESS and rect.height != HORIZONTAL_THICKNESS


def face_point(rect, vertical):
    """A point on the face clear of the labels, the readout and the grip: right of the labels'
    column on a vertical ruler (the readout sits halfway down it), below their row on a
    horizontal one; a press there drags the ruler, a right click opens its menu."""
    if vertical:
        return rect.left + 85, rect.top + min(40, rect.height // 2)
    return rect.left + min(120, rect.width // 2), rect.top + 50


def grip_point(rect, vertical):
    """A point on the grip (grip_box), on the screen."""
    if vertical:
        return rect.left + 30, rect.bottom - 2
    return rect.right - 2, rect.top + 12


# ---- the styles ------------------------------------------------------------------------------

Style = namedtuple("Style", "name face tick1 tick2 text1 text2 caption hover")

# The built-in styles in the order S steps through them, as the class library writes colours
# (0x00BBGGRR; -1 for the face: the window's own, black): BackColor, TickColor1, TickColor2,
# TextColor1, TextColor2 (the numbers, alternately), LabelColor and LabelHoverColor (the
# captions, and a caption under the pointer).
_STYLE_TABLE = [
    ("Default", -1, 0xC0C0C0, 0xFFFFFF, 0xC0C0C0, 0xFFFFFF, 0xFFFFFF, 0xF0CAA6),
    ("Office 2007", 0xF0CAA6, 0xA00000, 0xFFFFFF, 0xA00000, 0xFF8000, 0xFFFFFF, 0xA00000),
    ("Gray", 0x808080, 0xFFFFFF, 0xFFFFFF, 0xDBDBDB, 0xF4F4F4, 0xDBDBDB, 0xFFFFFF),
    ("Orange", 0x0069D2, 0x42A0FF, 0xFFFFFF, 0xA00000, 0xFF8000, 0x000000, 0x000000),
]
# Each as it shows on the screen: (r, g, b).
STYLES = [Style(name, *map(tcolor_rgb, colours)) for name, *colours in _STYLE_TABLE]


def contrast_ratio(a, b):
    """How well two colours read on each other, as the web's accessibility guidelines measure
    it: 1 (alike) to 21 (black on white)."""
    def luminance(rgb):
        linear = [c / 255 / 12.92 if c / 255 <= 0.03928 else ((c / 255 + 0.055) / 1.055) ** 2.4
                  for c in rgb]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


# The least contrast of a text the ruler writes of its own (a span, a note, the marker's offset,
# the loupe's strip) on what lies behind it.
MIN_TEXT_CONTRAST = 4.5


def tick_length(position):
    """How far a tick at an even position reaches in from the edge: 20, 15 at every 10th, 20
    at every 20th."""
    return 20 if position % 20 == 0 else 15 if position % 10 == 0 else 10


def tick_colour(style, position):
    """The colour of the tick at a position along the ruler, or None: ticks stand at even
    positions, in the first tick colour at multiples of 4 and in the second at the others."""
    if position % 2:
        return None
    return style.tick1 if position % 4 == 0 else style.tick2


def number_colour(style, position):
    """The colour of the number at a multiple of 20: alternately TextColor1 and TextColor2."""
    return style.text1 if (position // 20) % 2 == 1 else style.text2


def expected_ticks(positions, style_index):
    """The colour each position shows on a line that every tick crosses (two pixels in from
    the ticked edge): the tick's, or the face's at an odd position."""
    style = STYLES[style_index]
    return {p: tick_colour(style, p) or style.face for p in positions}


def expected_tick_band(style, length):
    """For every position along the ruler, the colours of the 20 pixels nearest the ticked
    edge, outermost last: a tick covers its length less one pixel, leaving out the end pixel
    nearest the face's inside."""
    rows = []
    for p in range(length):
        band = [style.face] * 20
        colour = tick_colour(style, p)
        if colour:
            for i in range(20 - (tick_length(p) - 1), 20):
                band[i] = colour
        rows.append(band)
    return rows


# ---- the units ---------------------------------------------------------------------------------

# The units in the order of the menu and of the U key: the menu's caption and the settings
# file's value of Unit.
Unit = namedtuple("Unit", "caption token")
UNITS = [Unit("Pixels", "px"), Unit("Logical Pixels", "lpx"), Unit("Centimeters", "cm"),
         Unit("Inches", "in"), Unit("Points", "pt"), Unit("Percent", "%")]
UNIT_ENTRIES = [unit.caption for unit in UNITS]
UNIT_TOKENS = [unit.token for unit in UNITS]
CALIBRATE_ENTRY = "Calibrate..."
METRES_PER_INCH = 0.0254


def pixels_per_metre(pixels, millimetres):
    """A monitor's device pixels per metre from its size as reported: pixels over millimetres."""
    return pixels * 1000 / millimetres


def long_tick_spacing(unit, pixels_per_metre=96 / METRES_PER_INCH, scale=1.0, length=None):
    """Device pixels between the longest ticks of a scale in `unit` (a settings token): every
    20 pixels, every 20 logical pixels, centimetre, inch, 72 points (an inch) and 10 per cent of
    the ruler's `length`. Pixels per metre come from the monitor (96 per inch where it reports
    nothing plausible), logical pixels are `scale` device pixels."""
    return {"px": 20, "lpx": 20 * scale, "cm": pixels_per_metre / 100,
            "in": pixels_per_metre * METRES_PER_INCH, "pt": pixels_per_metre * METRES_PER_INCH,
            "%": (length or 0) / 10}[unit]


def numbered_tick_positions(pixels_apart, length, pixels=False):
    """Where the longest ticks stand on a ruler graduated in a unit other than pixels (every
    centimetre, inch, 20 logical pixels, 72 points or 10 per cent), `pixels_apart` device
    pixels apart: each step rounded half up, from 0 to the last that lies on the ruler; one
    that falls on the far edge stands on the ruler's last pixel. In `pixels`, every 20th pixel
    before the far edge."""
    positions, k = [], 0
    while int(k * pixels_apart + 0.5) <= length - (1 if pixels else 0):
        positions.append(min(int(k * pixels_apart + 0.5), length - 1))
        k += 1
    return positions


# ---- the menu and the About window -------------------------------------------------------------

# The entries that the tests name: the two that open a submenu, and the loupe's.
MARKS_AND_GUIDES_ENTRY = "Marks and Guides"
OPACITY_ENTRY = "Opacity"
LOUPE_ENTRY = "Loupe"
MEASURE_ENTRY = "Measure..."

# The rows of the popup menu, top to bottom: an entry's caption, or None for a separator. The
# two submenus' own rows are in SUBMENU_ROWS.
MENU_ROWS = [*UNIT_ENTRIES, CALIBRATE_ENTRY, None, "Horizontal (H)", "Vertical (V)", None,
             "Default Style", "Office 2007 Style", "Gray Style", "Orange Style", None,
             MARKS_AND_GUIDES_ENTRY, OPACITY_ENTRY, LOUPE_ENTRY, MEASURE_ENTRY, None, "About",
             "Minimize To TrayBar", "Exit"]
MENU_ENTRIES = [caption for caption in MENU_ROWS if caption]
STYLE_ENTRIES = [caption for caption in MENU_ENTRIES if caption.endswith(" Style")]

# ---- marks, guides, the pointer marker and opacity ------------------------------------------

GUIDES = ["none", "center", "thirds", "quarters", "golden"]  # the G key's order, as saved
GUIDE_ENTRIES = ["No Guides", "Center", "Thirds", "Quarters", "Golden Section"]
_GUIDE_FRACTIONS = {"none": [], "center": [1 / 2], "thirds": [1 / 3, 2 / 3],
                    "quarters": [1 / 4, 1 / 2, 3 / 4], "golden": [0.381966011250105,
                                                                 0.618033988749895]}
OPACITY_LEVELS = [100, 85, 70, 55, 40]  # the O key's order
OPACITY_ENTRIES = [f"{level} %" for level in OPACITY_LEVELS]
POINTER_MARKER_ENTRY, CLEAR_MARKS_ENTRY = "Pointer Marker", "Clear Marks"
SNAP_TO_EDGES_ENTRY = "Snap to Edges"
SUBMENU_ROWS = {MARKS_AND_GUIDES_ENTRY: [POINTER_MARKER_ENTRY, SNAP_TO_EDGES_ENTRY,
                                         CLEAR_MARKS_ENTRY, None, *GUIDE_ENTRIES],
                OPACITY_ENTRY: OPACITY_ENTRIES}
# The keys shown beside captions, in a column of their own right of them, by entry (of the
# menu or a submenu): the keys that do what the entries added to the ruler's first menu do.
# Every other entry shows no key.
# The global shortcuts, held unless another program holds them, the first shown beside
# "Measure...".
MEASURE_SHORTCUT = "Ctrl+Alt+Shift+M"
SHOW_HIDE_SHORTCUT = "Ctrl+Alt+Shift+H"
MENU_KEYS = {LOUPE_ENTRY: "Z", CLEAR_MARKS_ENTRY: "Del", SNAP_TO_EDGES_ENTRY: "E",
             MEASURE_ENTRY: MEASURE_SHORTCUT}
MAX_MARKS = 16
# Marks, guides and the pointer marker's line stand across the tick band, this deep from the
# ticked edge; nothing of them crosses the numbers, the readout or the captions.
TICK_BAND = 20
MARK_RGB = tcolor_rgb(0x0000D200)         # a mark's line
POINTER_RGB = tcolor_rgb(0x00E600E6)      # the pointer marker's line
POINTER_TEXT_RGB = tcolor_rgb(0x00A000A0)  # the box its offset is written on, in white
# Guides on the default style's dark face, whose ticks are white and silver: cyan, dashed from
# the ticked edge in, 4 pixels drawn and 3 left out.
GUIDE_RGB = tcolor_rgb(0x00FFC800)
DISTANCE_SIGN = "\u0394 "  # before a span between marks in the readout
# Notes that stand in place of the readout for a moment.
NOTE_POINT_AT_RULER, NOTE_MARKS_FULL = "Point at the ruler to mark", "16 marks at most"


def guide_dash(depth):
    """A guide's colour `depth` pixels in from the ticked edge: dashed, 4 drawn and 3 left out,
    where the face or a tick shows through (None: any colour)."""
    return GUIDE_RGB if depth % 7 < 4 else None


def tick_band_lines(image, rect, vertical, colour_at):
    """The positions along a ruler at `rect` (on the screen, in `image`) where a line crosses
    its tick band: at every depth d in from the ticked edge (0 on the edge) the colour
    colour_at(d), or any colour where that is None."""
    def at(position, depth):
        if vertical:
            return rect.right - 1 - depth, rect.top + position
        return rect.left + position, rect.bottom - 1 - depth

    return [p for p in range(rect.height if vertical else rect.width)
            if all(colour_at(d) in (None, image.pixel(*at(p, d))) for d in range(TICK_BAND))]


def guide_positions(guides, length):
    """Where the guides stand along a ruler `length` pixels long, each at the nearest pixel."""
    return [int(f * length + 0.5) for f in _GUIDE_FRACTIONS[guides]]


def marks_value(marks, vertical=False):
    """The settings file's Marks value: the orientation they belong to, then the positions."""
    return f"{int(vertical)}:" + ",".join(str(m) for m in marks)

ABOUT_TITLE = "About Spanlet"
CALIBRATION_TITLE = "Calibrate"


# ---- a ruler followed through its inputs -------------------------------------------------------

class RulerModel:
    """Where a ruler must be as inputs change it: its rectangle, its orientation, the length
    each orientation remembers and its style. The methods that end in -ed say where an input
    would put it and change nothing; flip() and next_style() record what was done."""

    def __init__(self, rect, vertical=None, style=0):
        self.lengths = {False: DEFAULT_WIDTH, True: DEFAULT_HEIGHT}
        self.follow(rect, vertical)
        self.lengths[self.vertical] = self.length()
        self.style = style

    def follow(self, rect, vertical=None):
        """Takes the ruler's rectangle as the window has it (after an input that went wrong),
        and its orientation from its shape unless told; the remembered lengths stay."""
        self.rect = Rect(*rect)
        self.vertical = is_vertical(self.rect) if vertical is None else vertical

    def length(self, rect=None):
        r = rect or self.rect
        return r.height if self.vertical else r.width

    def moved(self, dx, dy):
        return self.rect.moved(dx, dy)

    def resized(self, change):
        """Longer or shorter along the ruler from its far end, no shorter than MIN_LENGTH (a
        ruler already shorter stays as it is)."""
        if change < 0:
            change = max(change, min(0, MIN_LENGTH - self.length()))
        return self.rect.resized(*((0, change) if self.vertical else (change, 0)))

    def flipped(self):
        """The other orientation at the same corner, at the length it last had."""
        r, length = self.rect, self.lengths[not self.vertical]
        return (horizontal_rect(r.left, r.top, length) if self.vertical else
                vertical_rect(r.left, r.top, length))

    def flip(self):
        """A flip done: the length of the orientation left is remembered. Returns the rect."""
        rect = self.flipped()
        self.lengths[self.vertical] = self.length()
        self.vertical = not self.vertical
        self.rect = rect
        return rect

    def snapped(self, key, work):
        return snapped(self.rect, key, work)

    def next_style(self):
        self.style = (self.style + 1) % len(STYLES)

    def face_point(self):
        return face_point(self.rect, self.vertical)

    def grip_point(self):
        return grip_point(self.rect, self.vertical)
