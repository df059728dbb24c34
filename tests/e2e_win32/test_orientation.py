"""The ruler's two orientations: the flip by the F key and by the popup menu turns a
500 x 60 ruler into a 110 x 305 one with its top-left corner where it was, and each
orientation keeps the length it last had; the face is painted for the new orientation at
once, the length readout shows the bare length after every size change, and the grip's
pointer points along the ruler.
"""

import unittest

from harness import POINTER_PARK, MenuTestCase

from ruler import assert_face, face, horizontal_rect, readout_text, vertical_rect, wait_readout


class FlipTest(MenuTestCase):
    settings = "[Global]\nStyle=0\nLeft=100\nTop=80\nWidth=500\nHeight=305\nDirection=0\n"

    HORIZONTAL = horizontal_rect(100, 80, 500)
    VERTICAL = vertical_rect(100, 80, 305)

    def flip_with_key(self, expected):
        self.input.key("f")
        self.app.wait_rect(expected, 10)
        self.app.wait_painted()

    def test_f_key_turns_500x60_into_110x305_at_the_same_corner_and_back(self):
        self.app.wait_foreground()
        assert_face(self, self.app, vertical=False, style=0)
        self.assertEqual(readout_text(self, self.app, False, "500"), "500")
        before = face(self, self.app)

        self.flip_with_key(self.VERTICAL)
        self.screenshot("vertical")
        assert_face(self, self.app, vertical=True, style=0)
        self.assertEqual(readout_text(self, self.app, True, "305"), "305")

        self.flip_with_key(self.HORIZONTAL)
        self.assertEqual(readout_text(self, self.app, False, "500"), "500")
        self.assertEqual(face(self, self.app).rgb, before.rgb,
                         "two flips must bring back the same picture")

    def test_menu_orientation_items_flip_the_ruler(self):
        steps = [
            # the orientation checked, the entry chosen, the ruler then, its readout
            ("Horizontal (H)", "Vertical (V)", self.VERTICAL, "305"),
            ("Vertical (V)", "Horizontal (H)", self.HORIZONTAL, "500"),
        ]
        for checked, entry, rect, readout in steps:
            vertical = rect == self.VERTICAL
            self.assertEqual(self.checked(), ["Pixels", checked, "Default Style"])
            self.choose(entry)
            self.app.wait_rect(rect, 10)
            self.app.wait_painted()
            assert_face(self, self.app, vertical=vertical, style=0)
            self.assertEqual(readout_text(self, self.app, vertical, readout), readout)

    def test_each_orientation_comes_back_with_the_length_it_had(self):
        self.app.wait_foreground()
        self.input.key("shift+ctrl+Right")
        self.app.wait_rect(horizontal_rect(100, 80, 510))
        self.flip_with_key(self.VERTICAL)
        self.input.key("shift+ctrl+Down", "shift+Down")
        self.app.wait_rect(vertical_rect(100, 80, 316))
        self.flip_with_key(horizontal_rect(100, 80, 510))
        wait_readout(self, self.app, False, "510")
        self.flip_with_key(vertical_rect(100, 80, 316))
        wait_readout(self, self.app, True, "316")
        # Closing takes the live length into the orientation's remembered length too.
        self.app.close()
        self.assertEqual(self.app.read_settings(),
                         "[Global]\nStyle=0\nLeft=100\nTop=80\nWidth=510\nHeight=316\n"
                         "Direction=1\n")

    def test_grip_pointer_points_along_the_ruler(self):
        cursor = self.session.cursor
        r = self.app.rect
        cases = [
            # orientation, where the pointer goes, the shape expected there
            ("horizontal", (r.right - 2, r.top + 12), "sizewe"),   # the grip at the right end
            ("horizontal", (r.left + 150, r.top + 45), "arrow"),   # the scale
            ("vertical", (r.left + 40, r.top + 305 - 2), "sizens"),  # the grip at the bottom
            ("vertical", (r.left + 40, r.top + 60), "arrow"),
        ]
        for orientation, (x, y), shape in cases:
            if orientation == "vertical" and self.app.rect != self.VERTICAL:
                self.flip_with_key(self.VERTICAL)
            with self.subTest(orientation=orientation, shape=shape):
                self.input.move(x, y)
                self.wait_until(lambda: cursor.shape() == shape, 10,
                                message=lambda: f"the {shape} pointer at ({x}, {y}), not "
                                                f"{cursor.shape()!r}")

    def test_readout_follows_every_size_change(self):
        self.app.wait_foreground()
        steps = [
            # what the user does, the ruler's rectangle afterwards
            ("shift+Right", horizontal_rect(100, 80, 501)),
            ("shift+ctrl+Right", horizontal_rect(100, 80, 511)),
            ("shift+Left", horizontal_rect(100, 80, 510)),
            ("shift+ctrl+Left", horizontal_rect(100, 80, 500)),
            ("grip", None),
            ("f", vertical_rect(100, 80, 305)),
            ("shift+Down", vertical_rect(100, 80, 306)),
            ("shift+ctrl+Up", vertical_rect(100, 80, 296)),
            ("grip", None),
        ]
        for action, expected in steps:
            with self.subTest(action=action):
                r = self.app.rect
                vertical = r.width == 110
                if action == "grip":
                    # The window system's own resize: the far edge follows the pointer.
                    grip = (r.left + 30, r.bottom - 2) if vertical else (r.right - 2, r.top + 12)
                    end = (grip[0], grip[1] + 37) if vertical else (grip[0] + 37, grip[1])
                    self.input.drag(grip, end)
                    self.wait_until(lambda: self.app.rect != r, 10, message="the grip to resize")
                    self.input.move(*POINTER_PARK)
                else:
                    self.input.key(action)
                    self.app.wait_rect(expected, 10)
                r = self.app.rect
                vertical = r.width == 110
                length = r.height if vertical else r.width
                wait_readout(self, self.app, vertical, str(length))


if __name__ == "__main__":
    unittest.main()
