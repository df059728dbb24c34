"""The ruler's popup menu, opened with the real right button and driven with the pointer and
the keyboard: it opens at the pointer with all its rows, leaves the ruler as it was when
dismissed, and each entry does its command with the check marks moving as radio items do
(a checked entry chosen again loses its mark, and still acts).

The menu is read from its pixels (tests/common/menu.py): a separator is a line of one colour
across the menu, an entry a band of ink between blank rows, and an entry is checked when its
band has the bullet's ink left of the text. Captions and keys read as the texts whose ink,
drawn by the probe in the menu font, they match pixel for pixel. The screenshots
"menu-open.png", "menu-marks-and-guides.png" and "menu-opacity.png" show them."""

import unittest

from harness import MenuTestCase, Rect

from ruler import (CAPTION_ROWS, MENU_ENTRIES, STYLES, caption_boxes, ruler_settings,
                   settings_values)

WHITE = (255, 255, 255)


class RulerMenuTestCase(MenuTestCase):
    settings = ruler_settings()


class OpeningTest(RulerMenuTestCase):
    def test_right_click_on_the_scale_opens_the_menu_at_the_pointer_with_captions_and_keys(self):
        point = self.face_point()
        rect, rows = self.open_menu(point)
        self.screenshot("menu-open")
        self.assertEqual((rect.left, rect.top), point)
        menu = self.probe.windows(cls="#32768", visible=True)
        self.assertEqual([w.pid for w in menu], [self.app.pid])
        self.assertEqual([row.caption for row in rows if row.checked],
                         ["Pixels", "Horizontal (H)", "Default Style"])
        # The captions as they always were; Z beside Loupe, and in a submenu Del beside Clear
        # Marks, in a column right of the captions; no other entry shows a key.
        self.assert_every_menu_shows_captions_and_keys(rect, rows)

    def test_esc_closes_the_menu_and_leaves_the_ruler_as_it_was(self):
        before_rect, before_face = self.app.rect, self.face()
        self.open_menu()
        self.close_menus()
        # The Esc went to the menu, not to the ruler, which would have hidden to the tray.
        self.app.nudge()
        self.assertTrue(self.app.window().visible)
        r = self.app.rect
        self.assertEqual(r, Rect.from_edges(before_rect.left + 1, before_rect.top,
                                            before_rect.right + 1, before_rect.bottom))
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
        self.close_menus()
        self.app.nudge()
        self.assertTrue(self.app.alive())
        self.assertTrue(self.app.window().visible)


class EntriesTest(RulerMenuTestCase):
    def assert_scale_colours(self, face, background, ticks):
        """The face colour between the captions and the numbers, and the colour of the long
        ticks at 0 and 20 and of the short tick at 2 (both tick colours)."""
        r = self.app.rect
        band = face.crop(Rect(r.left, r.top + CAPTION_ROWS, r.width - 4, 6))
        self.assertEqual(band.colours(), {background})
        for x, first_row in ((0, 41), (2, 51), (20, 41)):
            column = {face.pixel(r.left + x, r.top + y) for y in range(first_row, 60)}
            self.assertEqual(column, {ticks}, f"tick at {x}")

    def test_gray_style_paints_a_grey_face_with_white_ticks_and_takes_the_mark(self):
        self.choose("Gray Style")
        grey, ticks = STYLES[2].face, WHITE
        self.wait_until(lambda: self.probe.pixel(self.app.rect.left + 150,
                                                 self.app.rect.top + 23) == grey,
                        10, message="the face to turn grey")
        self.assert_scale_colours(self.face(), grey, ticks)
        box = caption_boxes(self.probe, self.app.rect)["Exit"]
        captions = self.probe.pixels_of(box)
        self.assertIn(STYLES[2].caption, captions.colours(), "captions are light grey")
        self.assertEqual(self.checked(), ["Pixels", "Horizontal (H)", "Gray Style"])

    def test_checked_style_chosen_again_loses_its_mark_and_changes_no_colour(self):
        before = self.face()
        self.choose("Default Style")
        self.assertEqual(self.checked(), ["Pixels", "Horizontal (H)"])
        self.assertEqual(self.face().rgb, before.rgb)

    def test_vertical_flips_the_ruler_and_takes_the_mark(self):
        left, top = self.app.rect.left, self.app.rect.top
        self.choose("Vertical (V)")
        self.app.wait_rect(Rect.from_edges(left, top, left + 110, top + 305), 15)
        self.assertEqual(self.checked(), ["Pixels", "Vertical (V)", "Default Style"])
        # The ruler has the keyboard again once the menu is gone.
        self.app.nudge()

    def test_checked_horizontal_still_flips_and_leaves_no_orientation_marked(self):
        left, top = self.app.rect.left, self.app.rect.top
        self.choose("Horizontal (H)")
        self.app.wait_rect(Rect.from_edges(left, top, left + 110, top + 305), 15)
        self.assertEqual(self.checked(), ["Pixels", "Default Style"])
        # Vertical, unchecked, then takes the mark and flips back.
        self.choose("Vertical (V)")
        self.app.wait_rect(Rect.from_edges(left, top, left + 500, top + 60), 15)
        self.assertEqual(self.checked(), ["Pixels", "Vertical (V)", "Default Style"])

    def test_pixels_changes_nothing_and_keeps_its_mark(self):
        before_rect, before_face = self.app.rect, self.face()
        self.choose("Pixels")
        # Reading the menu again means the choice has been handled.
        self.assertEqual(self.checked(), ["Pixels", "Horizontal (H)", "Default Style"])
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


class KeyboardTest(RulerMenuTestCase):
    def test_down_up_and_enter_choose_from_the_open_menu(self):
        rect, _ = self.open_menu()
        # From the top: Down to Orange Style, Up back to Gray Style, Enter.
        self.input.key(*["Down"] * (MENU_ENTRIES.index("Orange Style") + 1), "Up", "Return")
        self.wait_until(lambda: self.probe.open_menu() is None, 10, message="the menu to close")
        self.wait_until(lambda: self.probe.pixel(self.app.rect.left + 150,
                                                 self.app.rect.top + 23) == STYLES[2].face,
                        10, message="the face to turn grey")
        self.assertEqual(self.checked(), ["Pixels", "Horizontal (H)", "Gray Style"])

    def test_keyboard_choice_of_vertical_flips_the_ruler(self):
        left, top = self.app.rect.left, self.app.rect.top
        self.choose("Vertical (V)", by="keyboard")
        self.app.wait_rect(Rect.from_edges(left, top, left + 110, top + 305), 15)


if __name__ == "__main__":
    unittest.main()
