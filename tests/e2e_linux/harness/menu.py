"""The ruler's popup menu (Qt's Fusion style), read from its pixels, and a test case that opens
it and its submenus and chooses their entries."""

from collections import namedtuple

from common.model import MENU_ENTRIES, SUBMENU_ROWS

from .environment import wait_until
from .testcase import E2ETestCase

MenuRow = namedtuple("MenuRow", "top bottom bullet")


def read_menu(image, rect, indicator_width=24):
    """The entries of a popup menu, top to bottom: the rows their captions take and whether a
    radio bullet stands left of the caption; and the number of separators (lines across the
    menu between entries)."""
    def dark(x, y):
        return sum(image.pixel(x, y)) < 300

    entries, separators, run = [], 0, None
    for y in range(rect.top + 1, rect.bottom - 1):
        text = any(dark(x, y) for x in range(rect.left + indicator_width, rect.right - 2))
        line = not text and sum(1 for x in range(rect.left + indicator_width, rect.right - 8)
                                if image.pixel(x, y) != image.pixel(rect.right - 3, y)) > \
            (rect.width - indicator_width) // 2
        if line:
            separators += 1
        if text and run is None:
            run = [y, y]
        elif text:
            run[1] = y
        elif run is not None and y - run[1] > 3:
            entries.append(run)
            run = None
    if run is not None:
        entries.append(run)
    rows = []
    for top, bottom in entries:
        bullet = any(dark(x, y) for y in range(top, bottom + 1)
                     for x in range(rect.left + 2, rect.left + indicator_width))
        rows.append(MenuRow(top, bottom, bullet))
    return rows, separators


class MenuTestCase(E2ETestCase):
    """Opens the menu of the test's ruler (self.app) with a right click, reads its check marks
    and chooses its entries by caption, those of its submenus too."""

    def open_menu(self, at=None):
        app = self.app
        r = app.rect
        at = at or (r.left + min(150, r.width // 2), r.top + min(45, r.height // 2))
        self.input.click(*at, button=3)
        wid, rect = wait_until(app.menu, 10, "the popup menu")
        # Wait for it to be drawn: as many captions as entries.
        rows = wait_until(lambda: self.rows_if_drawn(rect), 10, "the menu drawn")
        self.menu_window, self.menu_rect = wid, rect
        return rows

    def rows_if_drawn(self, rect, entries=MENU_ENTRIES):
        rows, separators = read_menu(self.display.screen(rect), rect)
        return (rows, separators) if len(rows) == len(entries) else None

    def open_submenu(self, submenu):
        """Opens the menu, then the submenu captioned `submenu` with a click on its entry;
        returns the submenu's rows once it is drawn, its rectangle in self.submenu_rect."""
        rows, _ = self.open_menu()
        row = rows[MENU_ENTRIES.index(submenu)]
        self.input.click(self.menu_rect.left + 60, (row.top + row.bottom) // 2)
        _, rect = wait_until(lambda: next((m for m in self.app.menus()
                                           if m[0] != self.menu_window), None), 10,
                             f"the submenu {submenu!r}")
        entries = [caption for caption in SUBMENU_ROWS[submenu] if caption]
        rows, _ = wait_until(lambda: self.rows_if_drawn(rect, entries), 10,
                             f"the submenu {submenu!r} drawn")
        self.submenu_rect = rect
        return rows

    def close_menus(self):
        """Esc until no menu is open (a submenu first, then the menu it opened from)."""
        for _ in range(len(self.app.menus())):
            self.input.key("Escape")
        wait_until(lambda: not self.app.menus(), 10, "the menu to close")

    def checked(self, submenu=None):
        """The captions of the entries of the menu, or of one of its submenus, that carry a
        bullet or a check mark; the menu is closed again."""
        if submenu:
            rows = self.open_submenu(submenu)
            entries = [caption for caption in SUBMENU_ROWS[submenu] if caption]
        else:
            rows, _ = self.open_menu()
            entries = MENU_ENTRIES
        names = [entries[i] for i, r in enumerate(rows) if r.bullet]
        self.close_menus()
        return names

    def choose(self, caption, submenu=None):
        """Clicks the entry `caption` of the menu, or of its submenu `submenu`."""
        if submenu:
            rows = self.open_submenu(submenu)
            entries = [c for c in SUBMENU_ROWS[submenu] if c]
            rect = self.submenu_rect
        else:
            rows, _ = self.open_menu()
            entries, rect = MENU_ENTRIES, self.menu_rect
        row = rows[entries.index(caption)]
        self.input.click(rect.left + 60, (row.top + row.bottom) // 2)
        wait_until(lambda: not self.app.menus(), 10, "the menu to close")
