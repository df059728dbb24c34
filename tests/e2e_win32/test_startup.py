"""The ruler's first start, with no settings file beside it: a borderless, topmost, active
window titled "Spanlet", 500 x 60, placed from the work area as if it were still 600 wide,
painted black with the Default style's ticks and numbers, with one taskbar button."""

import unittest

from harness import (E2ETestCase, Rect, WS_CAPTION, WS_EX_TOOLWINDOW, WS_EX_TOPMOST, WS_POPUP,
                     WS_THICKFRAME, rgb)

BLACK = (0, 0, 0)
SILVER = rgb(0xC0C0C0)
WHITE = rgb(0xFFFFFF)


class FirstStartTest(E2ETestCase):
    settings = None  # no options.ini: every value takes its default

    def face(self):
        """The ruler's pixels, read from the screen."""
        return self.probe.pixels_of(self.app.rect)

    def test_window_is_a_borderless_topmost_popup_titled_spanlet(self):
        window = self.app.window()
        self.assertEqual(window.title, "Spanlet")
        self.assertTrue(window.has_style(WS_POPUP), hex(window.style))
        self.assertEqual(window.style & WS_CAPTION, 0, hex(window.style))
        self.assertEqual(window.style & WS_THICKFRAME, 0, hex(window.style))
        self.assertTrue(window.has_exstyle(WS_EX_TOPMOST), hex(window.exstyle))
        self.assertEqual(window.client, window.rect, "the client area is the whole window")

    def test_size_and_place_come_from_the_work_area_and_the_loaded_width(self):
        work = self.probe.work_area()
        self.assertLess(work.height, 768, "the taskbar must shrink the work area")
        left, top = (work.width - 600) // 2, (work.height - 60) // 2
        self.assertEqual(self.app.rect, Rect.from_edges(left, top, left + 500, top + 60))

    def test_window_is_active_after_start(self):
        self.app.wait_foreground()

    def test_face_shows_the_default_ticks_on_black(self):
        face = self.face()
        x0, y0 = face.left, face.top
        self.screenshot("first-start")
        # (column, colour of its tick, first row of the tick); rows above it, down to the
        # number row's lower edge, are background. Odd columns carry no tick.
        columns = [(0, SILVER, 41), (2, WHITE, 51), (4, SILVER, 51), (10, WHITE, 46),
                   (20, SILVER, 41), (30, WHITE, 46), (40, SILVER, 41), (498, WHITE, 51),
                   (1, None, 60), (19, None, 60), (21, None, 60), (499, None, 60)]
        for x, colour, first in columns:
            with self.subTest(x=x):
                column = [face.pixel(x0 + x, y0 + y) for y in range(40, 60)]
                expected = [BLACK] * (first - 40) + [colour] * (60 - first)
                self.assertEqual(column, expected)

    def test_face_between_captions_and_numbers_is_black(self):
        face = self.face()
        # Rows 21 to 26 lie below the caption labels and above the numbers; the grip takes
        # the last four columns.
        band = face.crop(Rect(face.left, face.top + 21, 496, 6))
        self.assertEqual(band.colours(), {BLACK})

    def test_numbers_alternate_silver_and_white_above_the_ticks(self):
        face = self.face()
        # Smoothed text shows many greys; a fully covered pixel shows the number's colour.
        for p, colour in ((20, SILVER), (40, WHITE), (60, SILVER)):
            with self.subTest(number=p):
                box = face.crop(Rect(face.left + p - 8, face.top + 27, 17, 14))
                self.assertNotEqual(box.colours() - {BLACK}, set(),
                                    f"no digits of {p} in rows 27 to 40")
                self.assertEqual(max(box.colours()), colour)

    def test_one_taskbar_button(self):
        # The rule the taskbar follows: visible, unowned top-level windows that are not
        # tool windows get a button.
        buttons = [w for w in self.app.windows(visible=True)
                   if w.owner == 0 and not w.has_exstyle(WS_EX_TOOLWINDOW)]
        self.assertEqual([w.title for w in buttons], ["Spanlet"])
        # And Wine's taskbar itself: the Start button and one window button. It follows the
        # windows a moment later, so let it catch up.
        taskbar = self.session.taskbar()
        self.wait_until(lambda: len(self.probe.windows(parent=taskbar.hwnd, visible=True)) == 2,
                        message="the Start button and one window button on the taskbar")

    def test_wm_close_ends_the_process(self):
        hwnd = self.app.hwnd
        self.app.close()  # fails unless the process ends
        self.wait_until(lambda: not self.probe.window_exists(hwnd), message="the window to go")


if __name__ == "__main__":
    unittest.main()
