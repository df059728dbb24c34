"""The About window, opened and closed for real: F1, the "About" menu entry and the "Spanlet"
caption each show the one About window (415 x 444 inside, white, titled "About Spanlet" with
no icon, centred on the ruler's monitor on its first showing, with an "Ok"
button that has the focus); Esc, Enter, Ok and the close box hide it; it comes back where the
user left it; showing it again only brings it to the front; the ruler stays usable beside it,
and closing the ruler ends the program with it. Its two links show the hand and a click on
them leaves the program as it was.

The ruler is placed above the About window's centred place, so that neither covers the
other, and right of where Wine puts a new window of another program (the top-left corner):
Wine draws that window over the ruler, although the ruler is always on top, and takes the
clicks there."""

import unittest

from harness import WS_CAPTION, WS_THICKFRAME, MenuTestCase

from ruler import (ABOUT_CLASS, ABOUT_TITLE, about_first_place, caption_boxes, monitor_holding,
                   ruler_settings, settings_values, title_bar_shows_an_icon)

CLIENT_SIZE = (415, 444)
WHITE = (255, 255, 255)
LINK_COLOUR = (0, 128, 192)
WS_MINIMIZEBOX = 0x00020000
WS_MAXIMIZEBOX = 0x00010000
WS_SYSMENU = 0x00080000
# The pointer's shape over a link; Wine shows the system's hand as the X cursor "hand2".
HAND_SHAPES = ("hand", "hand2")

# Points on the texts of the window, in client coordinates: a little inside each label.
WEB_LINK = (114, 131)
MAIL_LINK = (114, 155)
DEVELOPER = (40, 107)
MAKER_NAME = (114, 107)
HELP_LINE = (40, 280)
TITLE = (40, 30)


class AboutTestCase(MenuTestCase):
    settings = ruler_settings(left=500, top=40)

    def setUp(self):
        super().setUp()
        self.app.wait_foreground(15)

    def about_windows(self, **filters):
        return self.app.windows(cls=ABOUT_CLASS, **filters)

    def about(self):
        windows = self.about_windows()
        self.assertEqual(len(windows), 1, "one About window")
        return windows[0]

    def show(self, way="F1"):
        """Shows the About window and waits until it is visible and in front."""
        if way == "F1":
            self.input.key("F1")
        elif way == "menu entry":
            self.choose("About")
        else:
            self.input.click(*caption_boxes(self.probe, self.app.rect)["Spanlet"].center)
        about = self.wait_until(lambda: self.about_windows(visible=True), 10,
                                message="the About window")[0]
        self.wait_in_front(about.hwnd, 10, "the About window in front")
        return self.about()

    def wait_painted(self, about):
        """Waits until the About window has no repaint pending and its pixels have settled."""
        self.wait_window_painted(about.hwnd, 15, interval=0.05, what="the About window")

    def wait_hidden(self, about):
        self.wait_until(lambda: not self.probe.window(about.hwnd).visible, 10,
                        message="the About window to hide")

    def client_point(self, about, point):
        return about.client.left + point[0], about.client.top + point[1]

    def caption_bar_point(self, about):
        """A point on the title bar, clear of the icon and the close box."""
        return about.rect.left + 120, (about.rect.top + about.client.top) // 2

    def close_box_point(self, about):
        return about.client.right - 8, (about.rect.top + about.client.top) // 2 + 1


class ShowTest(AboutTestCase):
    def test_each_way_shows_the_one_centred_white_about_window(self):
        monitor = monitor_holding(self.probe, self.app.rect)
        for way in ("F1", "menu entry", "Spanlet caption"):
            with self.subTest(way=way):
                self.app.wait_foreground(15)
                about = self.show(way)
                if way == "F1":
                    self.wait_painted(about)
                    self.screenshot("about")
                    self.assertFalse(title_bar_shows_an_icon(self.probe, about),
                                     "a dialog frame has no icon in its title bar")
                self.assertEqual(about.title, ABOUT_TITLE)
                self.assertEqual((about.client.width, about.client.height), CLIENT_SIZE)
                self.assertTrue(about.has_style(WS_CAPTION | WS_SYSMENU), hex(about.style))
                self.assertEqual(about.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
                                 0, hex(about.style))
                self.assertEqual((about.rect.left, about.rect.top),
                                 about_first_place(monitor, about.rect))
                buttons = self.probe.windows(parent=about.hwnd, visible=True)
                self.assertEqual([(b.title, b.cls) for b in buttons], [("Ok", "Button")])
                ok = buttons[0].rect
                self.assertEqual((ok.left - about.client.left, ok.top - about.client.top,
                                  ok.width, ok.height), (332, 411, 75, 25))
                self.assertTrue(self.app.window().visible, "the ruler stays")
                self.input.key("Escape")
                self.wait_hidden(about)

    def test_window_shows_black_text_and_blue_links_on_white(self):
        about = self.show()
        self.wait_painted(about)
        c = about.client
        # A strip down the left margin and one to the right of the help lines are blank.
        self.assertEqual(self.probe.pixels(c.left, c.top, 30, c.height - 40).colours(), {WHITE})
        self.assertEqual(self.probe.pixels(c.left + 300, c.top + 290, 100, 110).colours(),
                         {WHITE})

        def colours(point, width=60):
            x, y = self.client_point(about, point)
            return self.probe.pixels(x - 8, y - 8, width, 16).colours()

        for name, point in (("web link", WEB_LINK), ("mail link", MAIL_LINK)):
            with self.subTest(text=name):
                self.assertIn(LINK_COLOUR, colours(point))
        for name, point in (("Developer", DEVELOPER), ("maker", MAKER_NAME),
                            ("help line", HELP_LINE), ("title", TITLE)):
            with self.subTest(text=name):
                found = colours(point)
                self.assertIn((0, 0, 0), found)
                self.assertNotIn(LINK_COLOUR, found)


class HideTest(AboutTestCase):
    def test_esc_enter_ok_and_the_close_box_hide_it(self):
        for way in ("Esc", "Enter", "Ok", "close box"):
            with self.subTest(way=way):
                self.app.wait_foreground(15)
                about = self.show()
                if way == "Esc":
                    self.input.key("Escape")
                elif way == "Enter":
                    self.input.key("Return")
                elif way == "Ok":
                    ok = self.probe.windows(parent=about.hwnd, visible=True)[0]
                    self.input.click(*ok.rect.center)
                else:
                    self.input.click(*self.close_box_point(about))
                self.wait_hidden(about)
                self.assertEqual(len(self.about_windows()), 1)
                self.assertTrue(self.app.alive() and self.app.window().visible)

    def test_moved_window_comes_back_where_it_was_left(self):
        about = self.show()
        start = self.caption_bar_point(about)
        self.input.drag(start, (start[0] - 150, start[1] + 60))
        moved = about.rect.left - 150, about.rect.top + 60
        moved_rect = self.wait_until(lambda: (r := self.probe.window(about.hwnd).rect)[:2] == moved
                                     and r, 10, message=f"the About window at {moved}")
        self.input.key("Escape")
        self.wait_hidden(about)
        self.app.wait_foreground(15)
        self.assertEqual(self.show().rect, moved_rect)


class BesideTheRulerTest(AboutTestCase):
    def test_showing_it_while_open_brings_it_to_the_front_and_opens_no_second(self):
        about = self.show()
        # Another program comes in front, then the ruler; F1 and the menu bring About back.
        other = self.launch(exe=self.session.floor_exe, title="Floor", folder_name="floor")
        other.wait_foreground(15)
        for way in ("F1", "menu entry"):
            with self.subTest(way=way):
                self.input.click(*self.face_point())
                self.app.wait_foreground(15)
                self.assertEqual(self.show(way).hwnd, about.hwnd)
                self.assertEqual(len(self.about_windows()), 1)
                order = [w.hwnd for w in self.probe.windows(visible=True)]
                self.assertLess(order.index(about.hwnd), order.index(other.hwnd),
                                "About is above the other program")

    def test_ruler_takes_clicks_and_keys_while_it_is_open(self):
        about = self.show()
        self.input.click(*self.face_point())
        self.app.wait_foreground(15)
        self.app.nudge()
        self.assertTrue(self.probe.window(about.hwnd).visible, "About stays open")

    def test_closing_the_ruler_while_it_is_open_ends_the_program(self):
        about = self.show()
        rect = self.app.rect
        self.input.click(*caption_boxes(self.probe, rect)["Exit"].center)
        self.app.wait_exit(15)
        self.wait_until(lambda: not self.probe.window_exists(about.hwnd), 10,
                        message="the About window to go")
        self.assertEqual(settings_values(self.app.read_settings())["Left"], str(rect.left))


class LinksTest(AboutTestCase):
    def test_links_show_the_hand_and_the_other_texts_the_arrow(self):
        about = self.show()
        cases = [("web link", WEB_LINK, HAND_SHAPES), ("mail link", MAIL_LINK, HAND_SHAPES),
                 ("Developer", DEVELOPER, ("arrow",)), ("maker", MAKER_NAME, ("arrow",)),
                 ("help line", HELP_LINE, ("arrow",))]
        for name, point, shapes in cases:
            with self.subTest(text=name):
                self.input.move(*self.client_point(about, point))
                self.wait_until(lambda: self.session.cursor.shape() in shapes, 10,
                                message=lambda: f"one of the pointers {shapes} "
                                                f"(now {self.session.cursor.name()!r})")

    def test_clicks_on_links_and_texts_leave_the_program_as_it_was(self):
        about = self.show()
        before = {w.hwnd for w in self.probe.windows(visible=True)}
        for point in (WEB_LINK, MAIL_LINK, DEVELOPER, MAKER_NAME, HELP_LINE):
            self.input.click(*self.client_point(about, point))
        # About still has the keyboard: Esc, typed after the clicks, hides it.
        self.input.key("Escape")
        self.wait_hidden(about)
        self.assertTrue(self.app.alive() and self.app.window().visible)
        self.assertEqual(self.app.windows(cls="#32770", visible=True), [], "an error box")
        new = [w for w in self.app.windows(visible=True) if w.hwnd not in before]
        self.assertEqual(new, [])
        self.assertEqual(len(self.about_windows()), 1)


if __name__ == "__main__":
    unittest.main()
