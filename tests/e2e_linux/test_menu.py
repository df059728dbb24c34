"""The popup menu: its entries in order with their radio bullets, their captions and the keys
shown beside two of them, and what choosing each one does to the ruler and to the check marks.

The screenshots "menu.png", "menu-marks-and-guides.png" and "menu-opacity.png" show them."""

import unittest

import ruler
from harness import MenuTestCase, wait_until

from common.model import ABOUT_TITLE, MENU_ENTRIES, MENU_ROWS

H = ruler.horizontal_rect
V = ruler.vertical_rect


class EntriesTest(MenuTestCase):
    settings = ruler.settings_text(left=100, top=200)

    def test_entries_separators_check_marks_captions_and_keys_after_start(self):
        rect, rows = self.open_menu()
        self.screenshot("menu", rect)
        self.assertEqual(len([row for row in rows if not row.separator]), len(MENU_ENTRIES))
        self.assertEqual(len([row for row in rows if row.separator]), MENU_ROWS.count(None))
        self.assertEqual([row.caption for row in rows if row.checked],
                         ["Pixels", "Horizontal (H)", "Default Style"])
        # The captions as they always were; Z beside Loupe, and in a submenu Del beside Clear
        # Marks, in a column right of the captions; no other entry shows a key.
        self.assert_every_menu_shows_captions_and_keys(rect, rows)

    def test_the_menu_key_opens_the_menu_at_the_windows_top_left_corner(self):
        self.app.focus()
        self.input.key("Menu")
        rect = wait_until(self.app.menu, 10, "the menu from the keyboard")
        self.assertEqual((rect.left, rect.top), (self.app.rect.left, self.app.rect.top))
        self.input.key("Escape")
        wait_until(lambda: not self.app.menu(), 10, "the menu to close")

    def test_a_right_click_on_exit_opens_the_menu_and_closes_nothing(self):
        r = self.app.rect
        self.open_menu(at=(r.right - 20, r.top + 8))
        self.input.key("Escape")
        wait_until(lambda: not self.app.menu(), 10, "the menu to close")
        self.assertTrue(self.app.alive())
        self.assertTrue(self.app.viewable())


class LoadedStateTest(MenuTestCase):
    settings = ruler.settings_text(left=100, top=200, style=2, direction=1)

    def test_the_loaded_orientation_and_style_are_checked(self):
        self.assertEqual(self.checked(), ["Pixels", "Vertical (V)", "Gray Style"])
        self.app.focus()
        self.input.key("f")
        self.app.wait_rect(H(100, 200, 500))
        self.assertEqual(self.checked(), ["Pixels", "Horizontal (H)", "Gray Style"])


class ChoosingTest(MenuTestCase):
    settings = ruler.settings_text(left=100, top=200)

    def test_orientation_entries_flip_whichever_is_chosen(self):
        # The checked entry loses its check and still flips.
        self.choose("Horizontal (H)")
        self.app.wait_rect(V(100, 200, 305))
        self.assertEqual(self.checked(), ["Pixels", "Default Style"])
        # The other one then gains it and flips back.
        self.choose("Vertical (V)")
        self.app.wait_rect(H(100, 200, 500))
        self.assertEqual(self.checked(), ["Pixels", "Vertical (V)", "Default Style"])
        # F now follows the check marks: Vertical is checked, so it checks Horizontal.
        self.app.focus()
        self.input.key("f")
        self.app.wait_rect(V(100, 200, 305))
        self.assertEqual(self.checked(), ["Pixels", "Horizontal (H)", "Default Style"])

    def test_style_entries_and_pixels(self):
        self.choose("Gray Style")
        ruler.wait_face(self, self.app, 2, vertical=False)
        self.assertEqual(self.checked(), ["Pixels", "Horizontal (H)", "Gray Style"])
        # The checked style again: no style keeps a check, the colours stay.
        self.choose("Gray Style")
        self.assertEqual(self.checked(), ["Pixels", "Horizontal (H)"])
        ruler.wait_face(self, self.app, 2, vertical=False)
        # S then goes on from the current style.
        self.app.focus()
        self.input.key("s")
        ruler.wait_face(self, self.app, 3, vertical=False)
        self.assertEqual(self.checked(), ["Pixels", "Horizontal (H)", "Orange Style"])
        self.input.key("s")
        ruler.wait_face(self, self.app, 0, vertical=False)
        self.choose("Pixels")
        self.assertEqual(self.checked(), ["Pixels", "Horizontal (H)", "Default Style"])
        self.app.wait_rect(H(100, 200, 500))

    def test_about_minimize_and_exit(self):
        self.choose("About")
        wait_until(lambda: self.display.windows_named(ABOUT_TITLE, pid=self.app.pid), 10,
                   "the About window")
        self.choose("Minimize To TrayBar")
        wait_until(lambda: not self.app.viewable() and self.display.tray_icons(), 10,
                   "the ruler hidden to the notification area")
        icon = self.display.tray_icons()[0]
        self.input.click(*icon.rect.center)
        wait_until(self.app.viewable, 10, "the ruler back")
        self.choose("Exit")
        self.assertEqual(self.app.wait_exit(), 0)
        self.assertEqual(self.app.read_settings(), ruler.settings_text(left=100, top=200))


if __name__ == "__main__":
    unittest.main()
