"""The ruler's popup menu, opened with the real right button and driven with the pointer and
the keyboard: it opens at the pointer with its thirteen rows, leaves the ruler as it was when
dismissed, and each entry does its command with the check marks moving as radio items do
(a checked entry chosen again loses its mark, and still acts).

The menu is read from its pixels: a separator is a row of one colour across the menu, an
entry a band of text between blank rows, and an entry is checked when its band has the
bullet's ink left of the text. The captions themselves are not read; the screenshot
"menu-open.png" shows them."""

import unittest

from harness import E2ETestCase, Rect

from test_labels import (CAPTION_ROWS, STYLE_COLOURS, caption_boxes, ruler_settings,
                         settings_values)

WHITE = (255, 255, 255)

# The rows of the menu, top to bottom: an entry's caption, or None for a separator.
ROWS = ["Pixels", None, "Horizontal (H)", "Vertical (V)", None, "Default Style",
        "Office 2007 Style", "Gray Style", "Orange Style", None, "About", "Minimize To TrayBar",
        "Exit"]
ENTRIES = [caption for caption in ROWS if caption]
BULLET_ZONE = 18  # the bullet is drawn within this many pixels of the menu's left edge


class MenuRow(tuple):
    """(caption or None, top, bottom, checked) of one row as read from the pixels."""

    caption = property(lambda self: self[0])
    top = property(lambda self: self[1])
    bottom = property(lambda self: self[2])
    checked = property(lambda self: self[3])


def read_menu(image, rect):
    """The rows of the menu at rect, read from image, top to bottom, as (is a separator, top,
    bottom, checked). Only the inner area counts, away from the frame."""
    background = image.pixel(rect.left + 3, rect.top + 3)
    xs = range(rect.left + 3, rect.right - 3)
    rows = []
    for y in range(rect.top + 2, rect.bottom - 2):
        line = [image.pixel(x, y) for x in xs]
        ink = [x for x, colour in zip(xs, line) if colour != background]
        if not ink:
            continue
        separator = len(set(line[6:-6])) == 1
        if rows and rows[-1][0] == separator and not separator and rows[-1][2] == y:
            rows[-1][2] = y + 1
            rows[-1][3].update(ink)
        else:
            rows.append([separator, y, y + 1, set(ink)])
    return [(separator, top, bottom, not separator and min(ink) < rect.left + BULLET_ZONE)
            for separator, top, bottom, ink in rows]


def menu_point(app):
    """A point on the ruler's scale, clear of the captions, where the menu has room below."""
    r = app.rect
    return (r.left + 150, r.top + 45) if r.width > r.height else (r.left + 80, r.top + 100)


def open_menu_of(test, app, at=None):
    """Right-clicks at `at` (default: the scale of `app`), waits for the menu to be painted
    and returns (its rectangle, its rows)."""
    test.wait_until(lambda: test.probe.open_menu() is None, 10, message="no menu to be open")
    test.input.click(*(at or menu_point(app)), button=3)
    rect = test.wait_until(test.probe.open_menu, 10, message="the popup menu to open")
    last = [None]

    def settled():
        rows = read_menu(test.probe.pixels_of(rect), rect)
        same, last[0] = rows == last[0], rows
        return same and len(rows) == len(ROWS) and rows

    rows = test.wait_until(settled, 10, message=lambda: f"the menu's {len(ROWS)} rows to be "
                                                        f"painted (read {last[0]})")
    return rect, [MenuRow((caption,) + tuple(row[1:])) for caption, row in zip(ROWS, rows)]


def close_menu_of(test):
    test.input.key("Escape")
    test.wait_until(lambda: test.probe.open_menu() is None, 10, message="the menu to close")


def checked_entries_of(test, app):
    """The captions that carry a mark, read from a freshly opened menu of `app`, which is then
    closed again with Esc."""
    rect, rows = open_menu_of(test, app)
    close_menu_of(test)
    return [row.caption for row in rows if row.checked]


def choose_in_menu(test, app, caption, by="pointer"):
    """Opens the menu of `app` and chooses the entry: a left click on it, or Down from the top
    until it is selected and then Enter."""
    rect, rows = open_menu_of(test, app)
    if by == "pointer":
        row = next(row for row in rows if row.caption == caption)
        test.input.click(rect.left + 60, (row.top + row.bottom) // 2)
    else:
        test.input.key(*["Down"] * (ENTRIES.index(caption) + 1), "Return")
    test.wait_until(lambda: test.probe.open_menu() is None, 10, message="the menu to close")


class MenuTestCase(E2ETestCase):
    """Opens the menu with the right button and chooses from it."""

    settings = ruler_settings()

    def face_point(self):
        return menu_point(self.app)

    def open_menu(self, at=None):
        return open_menu_of(self, self.app, at)

    def checked_entries(self):
        return checked_entries_of(self, self.app)

    def close_menu(self):
        close_menu_of(self)

    def choose(self, caption, by="pointer"):
        choose_in_menu(self, self.app, caption, by)

    def face(self):
        """The ruler's pixels, once whatever a closed menu uncovered has been repainted."""
        self.app.wait_painted(15)
        return self.probe.pixels_of(self.app.rect)

    def assert_scale_colours(self, face, background, ticks):
        """The face colour between the captions and the numbers, and the colour of the long
        ticks at 0 and 20 and of the short tick at 2 (both tick colours)."""
        r = self.app.rect
        band = face.crop(r.left, r.top + CAPTION_ROWS, r.width - 4, 6)
        self.assertEqual(band.colours(), {background})
        for x, first_row in ((0, 41), (2, 51), (20, 41)):
            column = {face.pixel(r.left + x, r.top + y) for y in range(first_row, 60)}
            self.assertEqual(column, {ticks}, f"tick at {x}")


class OpeningTest(MenuTestCase):
    def test_right_click_on_the_scale_opens_the_menu_at_the_pointer(self):
        point = self.face_point()
        rect, rows = self.open_menu(point)
        self.screenshot("menu-open")
        self.assertEqual((rect.left, rect.top), point)
        menu = self.probe.windows(cls="#32768", visible=True)
        self.assertEqual([w.pid for w in menu], [self.app.pid])
        self.assertEqual([row.caption for row in rows if row.checked],
                         ["Pixels", "Horizontal (H)", "Default Style"])

    def test_esc_closes_the_menu_and_leaves_the_ruler_as_it_was(self):
        before_rect, before_face = self.app.rect, self.face()
        self.open_menu()
        self.close_menu()
        # The Esc went to the menu, not to the ruler, which would have hidden to the tray.
        self.app.nudge()
        self.assertTrue(self.app.window().visible)
        r = self.app.rect
        self.assertEqual(r, Rect(before_rect.left + 1, before_rect.top, before_rect.right + 1,
                                 before_rect.bottom))
        self.assertEqual(self.face().rgb, before_face.rgb)

    def test_click_beside_the_menu_closes_it(self):
        before_rect, before_face = self.app.rect, self.face()
        rect, _ = self.open_menu()
        self.input.click(rect.right + 200, rect.bottom + 100)  # on the desktop
        self.wait_until(lambda: self.probe.open_menu() is None, 10, message="the menu to close")
        self.assertEqual(self.app.rect, before_rect)
        self.assertEqual(self.face().rgb, before_face.rgb)

    def test_right_click_on_the_exit_caption_opens_the_menu_and_keeps_the_ruler(self):
        exit_caption = caption_boxes(self.probe, self.app.rect)["Exit"]
        rect, _ = self.open_menu(exit_caption.center)
        self.assertEqual((rect.left, rect.top), exit_caption.center)
        self.close_menu()
        self.app.nudge()
        self.assertTrue(self.app.alive())
        self.assertTrue(self.app.window().visible)


class EntriesTest(MenuTestCase):
    def test_gray_style_paints_a_grey_face_with_white_ticks_and_takes_the_mark(self):
        self.choose("Gray Style")
        grey, ticks = STYLE_COLOURS[2][0], WHITE
        self.wait_until(lambda: self.probe.pixel(self.app.rect.left + 150,
                                                 self.app.rect.top + 23) == grey,
                        10, message="the face to turn grey")
        self.assert_scale_colours(self.face(), grey, ticks)
        box = caption_boxes(self.probe, self.app.rect)["Exit"]
        captions = self.probe.pixels_of(box)
        self.assertIn(STYLE_COLOURS[2][1], captions.colours(), "captions are light grey")
        self.assertEqual(self.checked_entries(), ["Pixels", "Horizontal (H)", "Gray Style"])

    def test_checked_style_chosen_again_loses_its_mark_and_changes_no_colour(self):
        before = self.face()
        self.choose("Default Style")
        self.assertEqual(self.checked_entries(), ["Pixels", "Horizontal (H)"])
        self.assertEqual(self.face().rgb, before.rgb)

    def test_vertical_flips_the_ruler_and_takes_the_mark(self):
        left, top = self.app.rect.left, self.app.rect.top
        self.choose("Vertical (V)")
        self.app.wait_rect((left, top, left + 110, top + 305), 15)
        self.assertEqual(self.checked_entries(), ["Pixels", "Vertical (V)", "Default Style"])
        # The ruler has the keyboard again once the menu is gone.
        self.app.nudge()

    def test_checked_horizontal_still_flips_and_leaves_no_orientation_marked(self):
        left, top = self.app.rect.left, self.app.rect.top
        self.choose("Horizontal (H)")
        self.app.wait_rect((left, top, left + 110, top + 305), 15)
        self.assertEqual(self.checked_entries(), ["Pixels", "Default Style"])
        # Vertical, unchecked, then takes the mark and flips back.
        self.choose("Vertical (V)")
        self.app.wait_rect((left, top, left + 500, top + 60), 15)
        self.assertEqual(self.checked_entries(), ["Pixels", "Vertical (V)", "Default Style"])

    def test_pixels_changes_nothing_and_keeps_its_mark(self):
        before_rect, before_face = self.app.rect, self.face()
        self.choose("Pixels")
        # Reading the menu again means the choice has been handled.
        self.assertEqual(self.checked_entries(), ["Pixels", "Horizontal (H)", "Default Style"])
        self.assertEqual(self.app.rect, before_rect)
        self.assertEqual(self.face().rgb, before_face.rgb)
        self.assertTrue(self.app.window().visible)
        self.assertEqual(self.app.windows(cls="TfrmAbout", visible=True), [])

    def test_exit_ends_the_program_and_saves_the_settings(self):
        rect = self.app.rect
        self.choose("Exit")
        self.app.wait_exit(15)
        self.assertEqual(settings_values(self.app.read_settings()),
                         {"Style": "0", "Left": str(rect.left), "Top": str(rect.top),
                          "Width": "500", "Height": "305", "Direction": "0"})


class KeyboardTest(MenuTestCase):
    def test_down_up_and_enter_choose_from_the_open_menu(self):
        rect, _ = self.open_menu()
        # From the top: Down to Orange Style, Up back to Gray Style, Enter.
        self.input.key(*["Down"] * (ENTRIES.index("Orange Style") + 1), "Up", "Return")
        self.wait_until(lambda: self.probe.open_menu() is None, 10, message="the menu to close")
        self.wait_until(lambda: self.probe.pixel(self.app.rect.left + 150,
                                                 self.app.rect.top + 23) == STYLE_COLOURS[2][0],
                        10, message="the face to turn grey")
        self.assertEqual(self.checked_entries(), ["Pixels", "Horizontal (H)", "Gray Style"])

    def test_keyboard_choice_of_vertical_flips_the_ruler(self):
        left, top = self.app.rect.left, self.app.rect.top
        self.choose("Vertical (V)", by="keyboard")
        self.app.wait_rect((left, top, left + 110, top + 305), 15)


if __name__ == "__main__":
    unittest.main()
