"""Every key command on the real program: arrows move (10 with Ctrl, Alt changes nothing),
Shift with the arrows along the ruler resizes it from its far end, F and Space flip, T B L R
send it to the work area's edges, and the keys that must do nothing do nothing."""

import unittest

import ruler
from harness import E2ETestCase, Rect, WORK_AREA_WITH_TRAY, wait_until

H = ruler.horizontal_rect
V = ruler.vertical_rect


class KeysTestCase(E2ETestCase):
    def press(self, keys, expected, what=None):
        """Types `keys` and waits for the ruler's window to be `expected`."""
        self.app.focus()
        self.input.key(*keys.split())
        self.app.wait_rect(expected, what=what or f"the ruler after {keys}")

    def press_nothing(self, keys):
        """Types `keys`, which must change nothing, then Right, which moves the ruler by one:
        the window must end one pixel right of where it was."""
        before = self.app.rect
        self.press(f"{keys} Right", before._replace(left=before.left + 1),
                   what=f"{keys} to do nothing (then Right to move by one)")


class MoveAndResizeTest(KeysTestCase):
    settings = ruler.settings_text(left=100, top=200, width=500, height=305)

    def test_key_down_table_horizontal(self):
        cases = [
            # keys, what the window becomes (left, top, width, height deltas)
            ("Right", (1, 0, 0, 0)),
            ("Left", (-1, 0, 0, 0)),
            ("Down", (0, 1, 0, 0)),
            ("Up", (0, -1, 0, 0)),
            ("ctrl+Right", (10, 0, 0, 0)),
            ("ctrl+Down", (0, 10, 0, 0)),
            ("ctrl+Up", (0, -10, 0, 0)),
            ("ctrl+Left", (-10, 0, 0, 0)),
            ("alt+Right", (1, 0, 0, 0)),
            ("alt+ctrl+Left", (-10, 0, 0, 0)),
            # Shift resizes along the ruler only; the left end stays.
            ("shift+Right", (0, 0, 1, 0)),
            ("shift+ctrl+Right", (0, 0, 10, 0)),
            ("shift+Left", (0, 0, -1, 0)),
            ("shift+ctrl+Left", (0, 0, -10, 0)),
            ("shift+alt+Right", (0, 0, 1, 0)),
        ]
        for keys, (dl, dt, dw, dh) in cases:
            with self.subTest(keys):
                r = self.app.rect
                self.press(keys, Rect(r.left + dl, r.top + dt, r.width + dw, r.height + dh))
        for keys in ("shift+Up", "shift+Down", "shift+ctrl+Up", "F2", "Insert", "h", "v",
                     "ctrl+f", "alt+f", "ctrl+s", "alt+t", "ctrl+b"):
            with self.subTest(keys):
                self.press_nothing(keys)
        self.screenshot("after-the-table")

    def test_key_down_table_vertical(self):
        self.press("f", V(100, 200, 305))
        for keys, (dl, dt, dw, dh) in [("shift+Down", (0, 0, 0, 1)),
                                       ("shift+ctrl+Down", (0, 0, 0, 10)),
                                       ("shift+Up", (0, 0, 0, -1)),
                                       ("shift+ctrl+Up", (0, 0, 0, -10)),
                                       ("ctrl+Right", (10, 0, 0, 0)),
                                       ("Up", (0, -1, 0, 0))]:
            with self.subTest(keys):
                r = self.app.rect
                self.press(keys, Rect(r.left + dl, r.top + dt, r.width + dw, r.height + dh))
        for keys in ("shift+Left", "shift+Right", "shift+ctrl+Right"):
            with self.subTest(keys):
                self.press_nothing(keys)
        ruler.wait_face(self, self.app, 0, vertical=True)

    def test_a_held_key_repeats(self):
        start = self.app.rect
        self.app.focus()
        self.input.key_down("ctrl")
        self.input.key_down("Right")
        try:
            wait_until(lambda: self.app.rect.left >= start.left + 30, 15,
                       "held Ctrl+Right to repeat three times")
        finally:
            self.input.key_up("Right")
            self.input.key_up("ctrl")
        moved = wait_until(lambda: self.stable_left(), 10, "the ruler to stop")
        self.assertEqual((moved - start.left) % 10, 0, "each repeat moves 10 pixels")

    def stable_left(self):
        first = self.app.rect.left
        second = self.app.rect.left
        return second if first == second else None

    def test_the_keys_keep_the_length_within_bounds(self):
        self.press("shift+ctrl+Left " * 47 + "shift+ctrl+Left", H(100, 200, 20),
                   what="the ruler shortened to its shortest, 20 pixels")
        self.press("shift+Left shift+ctrl+Left", H(100, 200, 20), what="no shorter than 20")
        self.press("shift+Right", H(100, 200, 21))


class LengthOutsideBoundsTest(KeysTestCase):
    # Only a hand-edited file gives such a length; the keys never push it further out.
    settings = ruler.settings_text(left=100, top=200, width=10)

    def test_keys_never_push_a_short_ruler_shorter(self):
        self.app.wait_rect(H(100, 200, 10))
        self.press_nothing("shift+Left")
        self.press("shift+Right", H(101, 200, 11))


class FlipTest(KeysTestCase):
    settings = ruler.settings_text(left=100, top=200, width=500, height=305)

    def test_f_space_and_shift_f_flip_and_remember_both_lengths(self):
        self.press("f", V(100, 200, 305))
        self.press("shift+Down", V(100, 200, 306))
        self.press("space", H(100, 200, 500))
        self.press("shift+Right", H(100, 200, 501))
        self.press("F", V(100, 200, 306))  # Shift+F types a capital F
        self.press("shift+f", H(100, 200, 501))
        for keys in ("ctrl+f", "alt+f", "ctrl+space", "alt+space"):
            with self.subTest(keys):
                self.press_nothing(keys)


class SnapTest(KeysTestCase):
    settings = ruler.settings_text(left=100, top=200, width=500, height=800)

    def test_t_b_l_r_put_the_ruler_flush_against_the_work_areas_edges(self):
        x, y, w, h = WORK_AREA_WITH_TRAY
        for keys, rect in [("t", H(100, y, 500)), ("b", H(100, y + h - 60, 500)),
                           ("l", H(x, y + h - 60, 500)), ("r", H(x + w - 500, y + h - 60, 500)),
                           ("T", H(x + w - 500, y, 500)), ("L", H(x, y, 500))]:
            with self.subTest(keys):
                self.press(keys, rect)
        self.screenshot("snapped-top-left")

    def test_b_on_a_ruler_taller_than_the_work_area_gives_a_negative_top(self):
        x, y, w, h = WORK_AREA_WITH_TRAY
        self.press("f", V(100, 200, 800))
        self.press("b", V(100, y + h - 800, 800))
        self.assertLess(self.app.rect.top, 0)
        self.press("r", V(x + w - 110, y + h - 800, 800))


if __name__ == "__main__":
    unittest.main()
