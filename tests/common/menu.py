"""The ruler's popup menu as both end-to-end suites read and drive it.

Windows and Qt draw a popup menu alike: entries of text one under another on one background,
separators as lines across, a bullet left of a checked entry's caption, a submenu's arrow at
the right end, and a key (Loupe's Z) in a column of its own right of the captions. So the
rows are read from the pixels one way, labelled with the model's entries (MENU_ROWS,
SUBMENU_ROWS: a position is always looked up by its entry), and captions and keys are read by
comparing their ink with the same text drawn as the platform draws a menu's.

MenuMixin is the one vocabulary of both suites' MenuTestCase: open_menu, open_submenu,
close_menus, checked, choose, menu_texts, assert_captions_and_keys and
assert_every_menu_shows_captions_and_keys. A suite's MenuTestCase adds what only its platform
can tell (see MenuMixin).
"""

from collections import Counter, namedtuple

from .geometry import Rect
from .model import (MENU_ENTRIES, MENU_KEYS, MENU_ROWS, SUBMENU_ROWS, face_point,
                    is_vertical)

# The widest gap between the words of a caption is well under this; a caption's key stands
# further off, in a column of its own.
KEY_GAP = 12

# How a platform draws a popup menu: the frame around its rows, and the column left of the
# captions where a checked entry's bullet stands, in pixels from the menu's edge.
MenuLook = namedtuple("MenuLook", "frame check_column")


class MenuRow(namedtuple("MenuRow", "caption top bottom checked")):
    """One row of an open menu: the model's caption (None for a separator), the pixel rows
    its ink takes (bottom exclusive) and whether a bullet or check mark stands before it."""

    __slots__ = ()

    @property
    def separator(self):
        return self.caption is None

    @property
    def middle(self):
        return (self.top + self.bottom) // 2


# What an entry shows, read from its ink: its caption and its key ("" for none; a piece of
# ink that is no text of the menu reads "?"), and the boxes their ink takes on the screen.
MenuText = namedtuple("MenuText", "caption key caption_box key_box")


def menu_rows(submenu=None):
    """The rows that the menu, or its submenu captioned `submenu`, must have."""
    return SUBMENU_ROWS[submenu] if submenu else MENU_ROWS


def menu_keys(submenu=None):
    """(caption, key) of each entry of the menu or of a submenu, as the model says it shows
    them: the key beside the entries that have one, "" beside every other."""
    return [(caption, MENU_KEYS.get(caption, "")) for caption in menu_rows(submenu) if caption]


def menu_texts_to_draw():
    """Every text a menu of the ruler shows: the captions of all its rows and their keys."""
    rows = MENU_ROWS + [row for rows in SUBMENU_ROWS.values() for row in rows]
    return sorted({text for text in rows if text} | set(MENU_KEYS.values()))


# ---- reading the pixels ------------------------------------------------------------------

def inner_area(rect, frame):
    """A menu's area inside its frame, `frame` pixels wide on each side."""
    return Rect.from_edges(rect.left + frame, rect.top + frame, rect.right - frame,
                           rect.bottom - frame)


def background_of(image, area):
    """The colour most of an area shows: a menu's background."""
    return Counter(image.pixel(x, y) for y in range(area.top, area.bottom)
                   for x in range(area.left, area.right)).most_common(1)[0][0]


def read_rows(image, rect, frame, check_column):
    """The rows of the menu at `rect`, top to bottom, as (is a separator, top, bottom,
    checked), read inside its frame: pixel rows with ink (anything but the background) and no
    blank row between them make an entry; a pixel row whose ink is one colour across more
    than half the menu is a separator line; an entry is checked when it has ink less than
    `check_column` pixels from the menu's left edge."""
    area = inner_area(rect, frame)
    background = background_of(image, area)
    xs = range(area.left, area.right)
    rows = []
    for y in range(area.top, area.bottom):
        ink = [x for x in xs if image.pixel(x, y) != background]
        if not ink:
            continue
        separator = (len(ink) > area.width // 2 and
                     len({image.pixel(x, y) for x in ink}) == 1)
        if rows and rows[-1][0] == separator and rows[-1][2] == y:
            rows[-1][2] = y + 1
            rows[-1][3] = min(rows[-1][3], ink[0])
        else:
            rows.append([separator, y, y + 1, ink[0]])
    return [(separator, top, bottom, not separator and first < rect.left + check_column)
            for separator, top, bottom, first in rows]


def labelled(read, captions):
    """The rows read from a menu as MenuRows with the captions of `captions` (None for a
    separator), or None while they do not have that shape."""
    if len(read) != len(captions) or any(separator != (caption is None)
                                         for (separator, *_), caption in zip(read, captions)):
        return None
    return [MenuRow(caption, *row[1:]) for caption, row in zip(captions, read)]


def ink_box(image, area, background):
    """The smallest box of `area` that holds every pixel other than the background, or None."""
    inked = [(x, y) for y in range(area.top, area.bottom) for x in range(area.left, area.right)
             if image.pixel(x, y) != background]
    if not inked:
        return None
    return Rect.from_edges(min(x for x, _ in inked), min(y for _, y in inked),
                           max(x for x, _ in inked) + 1, max(y for _, y in inked) + 1)


def ink_runs(image, area, background, by_rows, gap=1):
    """The boxes of the ink in `area`, piece by piece: rows with ink (`by_rows`; else columns)
    that no `gap` blank ones part make a piece, whose box holds its ink."""
    along = range(area.top, area.bottom) if by_rows else range(area.left, area.right)
    across = range(area.left, area.right) if by_rows else range(area.top, area.bottom)
    inked = [a for a in along if any(image.pixel(*((c, a) if by_rows else (a, c))) != background
                                      for c in across)]
    runs = []
    for a in inked:
        if runs and a - runs[-1][1] < gap:
            runs[-1][1] = a + 1
        else:
            runs.append([a, a + 1])
    return [ink_box(image, Rect.from_edges(area.left, start, area.right, end) if by_rows else
                    Rect.from_edges(start, area.top, end, area.bottom), background)
            for start, end in runs]


def ink_pieces(image, area, background):
    """The ink of an area as boxes, left to right, one where KEY_GAP blank columns or more
    part it from the next."""
    return ink_runs(image, area, background, by_rows=False, gap=KEY_GAP)


def text_colour(image, area, background):
    """The colour of a menu's text: of its ink, the one furthest from the background."""
    return max(image.colours(area), key=lambda c: sum(abs(a - b) for a, b in zip(c, background)))


def reads_as(image, box, pictures, background):
    """The text whose picture (pictures: {text: Image of it drawn as the menu draws text, on
    the same background}) has ink exactly like `box` of image, or "?"."""
    shown = image.crop(box).rgb
    for text, picture in pictures.items():
        drawn = ink_box(picture, picture.rect, background)
        if drawn and (drawn.width, drawn.height) == (box.width, box.height) and \
                picture.crop(drawn).rgb == shown:
            return text
    return "?"


def read_texts(image, rect, rows, frame, check_column, pictures):
    """What each entry of `rows` (MenuRows of the menu at `rect`) shows, as MenuTexts: the ink
    right of the check-mark column in the entry's band (halfway to its neighbours), in pieces
    parted by KEY_GAP; the first piece is its caption, the next its key, and a submenu's
    entry ends in its arrow, which is left out. A menu's keys stand in one column: where the
    widest caption that has a key reaches nearer to that column than KEY_GAP (as a menu may set
    the column just past it), its ink is parted where the column that other keys show begins."""
    area = inner_area(rect, frame)
    background = background_of(image, area)
    entries = []
    for i, row in enumerate(rows):
        if row.separator:
            continue
        top = (rows[i - 1].bottom + row.top) // 2 if i else area.top
        bottom = (row.bottom + rows[i + 1].top + 1) // 2 if i + 1 < len(rows) else area.bottom
        band = Rect.from_edges(rect.left + check_column, top, area.right, bottom)
        pieces = ink_pieces(image, band, background)
        if row.caption in SUBMENU_ROWS:
            pieces = pieces[:-1]
        entries.append(pieces)
    key_columns = [pieces[1].left for pieces in entries if len(pieces) > 1]
    texts = []
    for pieces in entries:
        caption, keys = (pieces[0], pieces[1:]) if pieces else (None, [])
        column = min(key_columns) if key_columns else None
        if (caption and not keys and column and caption.left < column < caption.right and
                reads_as(image, caption, pictures, background) == "?"):
            caption, keys = (ink_box(image, Rect.from_edges(caption.left, caption.top, column,
                                                            caption.bottom), background),
                             [ink_box(image, Rect.from_edges(column, caption.top, caption.right,
                                                             caption.bottom), background)])
        texts.append(MenuText(reads_as(image, caption, pictures, background) if caption else "",
                              " ".join(reads_as(image, key, pictures, background) for key in keys),
                              caption, keys[0] if keys else None))
    return texts


# ---- driving it --------------------------------------------------------------------------

class MenuMixin:
    """One vocabulary for the ruler's popup menu on every platform, for a test case with
    self.app (the ruler whose menu it is unless a call names another `app`; its menus() are
    the rectangles of its open menus), self.input (click, key), self.screen(rect),
    self.screenshot(name) and self.wait_until. A suite's MenuTestCase supplies:

      menu_look                   the platform's MenuLook
      draw_menu_texts(texts, foreground, background, app)
                                  {text: Image} of each text drawn as the platform draws a
                                  menu's items, in those colours
    """

    _drawn_texts = {}  # (foreground, background) -> {text: Image}, for the whole module

    def face_point(self, app=None):
        """A point on the ruler's face, clear of its labels, where a right click opens the
        menu."""
        rect = (app or self.app).rect
        return face_point(rect, is_vertical(rect))

    def open_menu(self, at=None, app=None):
        """Right-clicks at `at` (default: face_point), waits for the menu to be painted and
        returns (its rectangle, its MenuRows); the rectangle is self.menu_rect too."""
        app = app or self.app
        self.wait_until(lambda: not app.menus(), 10, message="no menu to be open")
        self.input.click(*(at or self.face_point(app)), button=3)
        self.menu_rect = self.wait_until(lambda: next(iter(app.menus()), None), 10,
                                         message="the popup menu to open")
        return self.menu_rect, self._painted_rows(self.menu_rect, None)

    def open_submenu(self, submenu, app=None):
        """Opens the menu and in it the submenu of the entry `submenu` with a click on its row;
        returns (the submenu's rectangle, its MenuRows) once it is painted; the rectangle is
        self.submenu_rect too."""
        app = app or self.app
        rect, rows = self.open_menu(app=app)
        self._click(rect, rows, submenu)
        self.submenu_rect = self.wait_until(
            lambda: next((r for r in app.menus() if r != rect), None), 10,
            message=f"the submenu {submenu!r} to open")
        return self.submenu_rect, self._painted_rows(self.submenu_rect, submenu)

    def key_beside(self, caption, app=None):
        """The key that `app`'s menu, opened and closed again, shows beside `caption`."""
        rect, rows = self.open_menu(app=app)
        texts = self.menu_texts(rect, rows, app=app)
        self.close_menus(app)
        return next(text.key for text in texts if text.caption == caption)

    def close_menus(self, app=None):
        """Esc until no menu is open: a submenu first, then the menu it opened from."""
        app = app or self.app
        for _ in app.menus():
            self.input.key("Escape")
        self.wait_until(lambda: not app.menus(), 10, message="the menu to close")

    def checked(self, submenu=None, app=None):
        """The captions that carry a bullet or check mark in a freshly opened menu, or in its
        submenu `submenu`, which is then closed again with Esc."""
        _, rows = self.open_submenu(submenu, app) if submenu else self.open_menu(app=app)
        self.close_menus(app)
        return [row.caption for row in rows if row.checked]

    def choose(self, caption, submenu=None, by="pointer", app=None):
        """Opens the menu (and the submenu `submenu`) and chooses the entry `caption`: with a
        left click on it, or by="keyboard" (the menu only) with Down from the top until it is
        selected, then Enter."""
        app = app or self.app
        if by == "keyboard":
            if submenu:
                raise ValueError("the keyboard chooses from the menu only, not a submenu")
            self.open_menu(app=app)
            self.input.key(*["Down"] * (MENU_ENTRIES.index(caption) + 1), "Return")
        else:
            rect, rows = self.open_submenu(submenu, app) if submenu else self.open_menu(app=app)
            self._click(rect, rows, caption)
        self.wait_until(lambda: not app.menus(), 10, message="the menu to close")

    def menu_texts(self, rect, rows, app=None):
        """What the entries of the open menu at `rect` (its MenuRows) show: MenuTexts, their
        captions and keys read against the texts of the ruler's menus drawn as the platform
        draws them."""
        image = self.screen(rect)
        area = inner_area(rect, self.menu_look.frame)
        background = background_of(image, area)
        colours = (text_colour(image, area, background), background)
        if colours not in self._drawn_texts:
            self._drawn_texts[colours] = self.draw_menu_texts(menu_texts_to_draw(), *colours,
                                                              app=app or self.app)
        return read_texts(image, rect, rows, *self.menu_look, self._drawn_texts[colours])

    def assert_captions_and_keys(self, rect, rows, submenu=None):
        """Fails unless the open menu at rect (the submenu `submenu`, if named) shows every
        caption as the model has it, the model's keys beside their entries and no key beside
        any other, each key whole in a column of its own, right of every caption."""
        texts = self.menu_texts(rect, rows)
        self.assertEqual([(text.caption, text.key) for text in texts], menu_keys(submenu),
                         f"(caption, key) of each entry of {submenu or 'the menu'}")
        captions_end = max(text.caption_box.right for text in texts)
        for text in texts:
            if text.key_box:
                self.assertGreater(text.key_box.left, captions_end,
                                   f"the key of {text.caption!r} among the captions")

    def assert_every_menu_shows_captions_and_keys(self, rect, rows):
        """assert_captions_and_keys for the open menu at rect (its rows), which is then closed,
        and for each of its submenus, opened in turn, with a screenshot of each
        ("menu-<submenu>.png")."""
        self.assert_captions_and_keys(rect, rows)
        self.close_menus()
        for submenu in SUBMENU_ROWS:
            with self.subTest(submenu=submenu):
                rect, rows = self.open_submenu(submenu)
                self.screenshot(f"menu-{submenu.lower().replace(' ', '-')}")
                self.assert_captions_and_keys(rect, rows, submenu)
                self.close_menus()

    # ------------------------------------------------------------------------------------
    def _click(self, rect, rows, caption):
        row = next(row for row in rows if row.caption == caption)
        self.input.click(rect.left + 60, row.middle)

    def _painted_rows(self, rect, submenu):
        """The MenuRows of the menu at rect once its pixels read the same twice with the
        model's rows."""
        captions = menu_rows(submenu)
        last = [None]

        def settled():
            rows = read_rows(self.screen(rect), rect, *self.menu_look)
            same, last[0] = rows == last[0], rows
            return same and labelled(rows, captions)

        what = f"the submenu {submenu!r}" if submenu else "the menu"
        return self.wait_until(settled, 10, message=lambda: f"{what}'s {len(captions)} rows "
                                                            f"to be painted (read {last[0]})")
