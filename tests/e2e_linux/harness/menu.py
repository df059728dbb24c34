"""The ruler's popup menu (Qt's Fusion style), read from its pixels."""

from collections import namedtuple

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
