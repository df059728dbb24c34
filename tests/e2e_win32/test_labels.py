"""The caption labels on the ruler, with the real pointer: "Spanlet", "Minimize" and "Exit" take
the style's hover colour and an underline while the pointer is over them and lose both when it
leaves; the length readout does not react; a press on a label that is released elsewhere does
nothing and never drags the ruler; a click on "Exit" ends the program and saves the settings.

Where a label sits is read from the pixels: the four captions are the only ink in the top
rows of a horizontal ruler. A test that expects nothing to happen types Right afterwards and
waits for the one-pixel move: input is handled in order, so by then whatever came before it
has been handled too."""

import unittest

from harness import E2ETestCase, Rect

from ruler import CAPTIONS, STYLES, caption_boxes, ruler_settings, settings_values


class CaptionTestCase(E2ETestCase):
    settings = ruler_settings()
    style = 0  # the style that the ruler shows

    def setUp(self):
        super().setUp()
        if self.app:
            self.app.wait_foreground(15)
            self.boxes = caption_boxes(self.probe, self.app.rect)

    def look(self, box):
        """(colours, underlined) of a caption: every colour in its box and three rows below it,
        and whether one row of it is fully covered across the text, as an underline is."""
        face = STYLES[self.style].face
        area = self.probe.pixels(box.left, box.top, box.width, box.height + 3)
        underlined = any(all(area.pixel(x, y) != face for x in range(box.left + 1, box.right - 1))
                         for y in range(area.top, area.top + area.height))
        return area.colours(), underlined

    def wait_look(self, box, colour, underlined):
        """Waits until the caption shows colour (and not the style's other caption colour)
        with or without its underline."""
        plain, hover = STYLES[self.style].caption, STYLES[self.style].hover
        other = {plain, hover} - {colour}

        def shows():
            colours, under = self.look(box)
            return colour in colours and not (other & colours) and under == underlined

        self.wait_until(shows, 10, message=lambda: f"the caption at {box} in {colour} with "
                                                   f"underline={underlined} (now {self.look(box)})")


class HoverTest(CaptionTestCase):
    def test_pointer_over_a_caption_turns_it_pale_blue_and_underlines_it_until_it_leaves(self):
        plain, hover = STYLES[0].caption, STYLES[0].hover
        face_point = (self.app.rect.left + 150, self.app.rect.top + 45)
        for name in ("Spanlet", "Minimize", "Exit"):
            with self.subTest(caption=name):
                box = self.boxes[name]
                self.wait_look(box, plain, False)
                self.input.move(*box.center)
                self.wait_look(box, hover, True)
                if name == "Exit":
                    self.screenshot("exit-hovered")
                self.input.move(*face_point)
                self.wait_look(box, plain, False)

    def test_moving_from_one_caption_straight_to_the_next_moves_the_hover(self):
        plain, hover = STYLES[0].caption, STYLES[0].hover
        minimize, exit_ = self.boxes["Minimize"], self.boxes["Exit"]
        self.input.move(*minimize.center)
        self.wait_look(minimize, hover, True)
        self.input.move(*exit_.center)
        self.wait_look(exit_, hover, True)
        self.wait_look(minimize, plain, False)

    def test_pointer_over_the_readout_changes_nothing(self):
        box = self.boxes["readout"]
        before = self.probe.pixels(box.left, box.top, box.width, box.height + 3)
        self.input.move(*box.center)
        self.app.nudge()  # the pointer stays on the readout: it moves by one pixel
        after = self.probe.pixels(box.left + 1, box.top, box.width, box.height + 3)
        self.assertEqual(after.rgb, before.rgb, "the readout changed under the pointer")

    def test_style_change_under_the_pointer_keeps_the_underline_and_takes_the_plain_colour(self):
        box = self.boxes["Exit"]
        self.input.move(*box.center)
        self.wait_look(box, STYLES[0].hover, True)
        self.input.key("s")  # Default to Office 2007: white captions, dark blue under the pointer
        self.style = 1
        self.wait_look(box, STYLES[1].caption, True)
        # Only leaving and coming back shows the new style's hover colour.
        self.input.move(self.app.rect.left + 150, self.app.rect.top + 45)
        self.wait_look(box, STYLES[1].caption, False)
        self.input.move(*box.center)
        self.wait_look(box, STYLES[1].hover, True)


class HoverInOtherStylesTest(CaptionTestCase):
    start_app = False

    def test_hover_takes_each_styles_own_colours(self):
        # Gray turns light grey captions white; Orange keeps them black and only underlines.
        for style in (2, 3):
            with self.subTest(style=style):
                self.style = style
                self.app = self.launch(ruler_settings(style=style), folder_name=f"app{style}")
                box = caption_boxes(self.probe, self.app.rect)["Exit"]
                plain, hover = STYLES[style].caption, STYLES[style].hover
                self.wait_look(box, plain, False)
                self.input.move(*box.center)
                self.wait_look(box, hover, True)
                self.input.move(self.app.rect.left + 150, self.app.rect.top + 45)
                self.wait_look(box, plain, False)
                self.app.kill()


class PressTest(CaptionTestCase):
    def test_press_on_a_caption_released_elsewhere_does_nothing_and_drags_nothing(self):
        # Released off the ruler, where a drag of the ruler would have followed, or on
        # another caption, whose click it is not either.
        cases = [(name, None) for name in CAPTIONS] + [("Minimize", "Exit"), ("Exit", "Minimize"),
                                                       ("readout", "Spanlet")]
        for name, release_on in cases:
            with self.subTest(pressed=name, released_on=release_on or "off the ruler"):
                boxes = caption_boxes(self.probe, self.app.rect)
                start, (x, y) = self.app.rect, boxes[name].center
                end = boxes[release_on].center if release_on else (x + 40, y + 150)
                self.input.drag((x, y), end)
                self.app.nudge()
                self.assertEqual(self.app.rect, Rect.from_edges(start.left + 1, start.top,
                                                                start.right + 1, start.bottom))
                self.assertTrue(self.app.window().visible, "the ruler went away")
                self.assertEqual(self.app.windows(cls="TfrmAbout", visible=True), [])

    def test_press_and_release_on_the_exit_caption_ends_the_program_and_saves(self):
        self.input.key("Right")  # somewhere else than where it started, to see it saved
        self.app.wait_rect(Rect.from_edges(101, 40, 601, 100), 15)
        rect = self.app.rect
        self.input.click(*caption_boxes(self.probe, rect)["Exit"].center)
        self.app.wait_exit(15)
        self.assertEqual(settings_values(self.app.read_settings()),
                         {"Style": "0", "Left": str(rect.left), "Top": str(rect.top),
                          "Width": "500", "Height": "305", "Direction": "0"})


if __name__ == "__main__":
    unittest.main()
