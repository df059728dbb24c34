"""The mouse on the ruler: a drag of the face moves it, a drag of the grip resizes it from its
far end, presses on the labels start nothing, and the labels light up under the pointer."""

import unittest

import ruler
from harness import E2ETestCase, Rect, wait_until

from common.model import label_boxes

H = ruler.horizontal_rect
V = ruler.vertical_rect


def on_screen(rect, box):
    return Rect(rect.left + box.left, rect.top + box.top, box.width, box.height)


def count(image, box, colour):
    return sum(1 for y in range(box.top, box.bottom) for x in range(box.left, box.right)
               if image.pixel(x, y) == colour)


class DragTest(E2ETestCase):
    settings = ruler.settings_text(left=100, top=200, width=500, height=305)

    def test_dragging_the_face_moves_the_ruler(self):
        app = self.app
        start = app.rect
        grab = (start.left + 120, start.top + 50)
        self.input.drag(grab, (grab[0] + 150, grab[1] + 90),
                        until=lambda: app.rect[:2] == (start.left + 150, start.top + 90))
        app.wait_rect(start._replace(left=start.left + 150, top=start.top + 90))
        ruler.wait_face(self, app, 0, vertical=False)

    def test_dragging_the_grip_changes_the_length_from_the_far_end(self):
        app = self.app
        start = app.rect
        readout = on_screen(start, label_boxes(start)["measure"])
        before = self.display.screen(readout).rgb
        grip = (start.right - 2, start.top + 10)
        self.input.drag(grip, (grip[0] + 100, grip[1] + 30),
                        until=lambda: app.rect.width == 600)
        app.wait_rect(H(100, 200, 600), what="the ruler 100 pixels longer, its left end still")
        ruler.wait_face(self, app, 0, vertical=False)
        moved = on_screen(app.rect, label_boxes(app.rect)["measure"])
        self.assertNotEqual(self.display.screen(moved).rgb, before, "the readout follows")
        self.screenshot("lengthened-by-the-grip")
        # No shorter than 20 pixels, however far the grip goes.
        grip = (app.rect.right - 2, app.rect.top + 10)
        self.input.drag(grip, (app.rect.left - 50, grip[1]), until=lambda: app.rect.width == 20)
        app.wait_rect(H(100, 200, 20))

    def test_the_grip_of_a_vertical_ruler_resizes_downwards(self):
        app = self.app
        app.focus()
        self.input.key("f")
        app.wait_rect(V(100, 200, 305))
        grip = (app.rect.left + 30, app.rect.bottom - 2)
        self.input.drag(grip, (grip[0] + 40, grip[1] + 95), until=lambda: app.rect.height == 400)
        app.wait_rect(V(100, 200, 400))
        ruler.wait_face(self, app, 0, vertical=True)

    def test_presses_that_start_nothing(self):
        app = self.app
        start = app.rect
        measure = on_screen(start, label_boxes(start)["measure"])
        # A left press on the readout, released elsewhere: no move, and no click either.
        x, y = measure.left + 5, measure.top + 8
        self.input.drag((x, y), (x + 80, y + 60))
        # Right and middle drags of the face and the grip move and resize nothing; the right
        # button's menu is closed again with Esc.
        for button in (2, 3):
            for at in ((start.left + 120, start.top + 50), (start.right - 2, start.top + 10)):
                self.input.press(*at, button=button)
                self.input.move(at[0] + 60, at[1] + 40)
                self.input.release(button)
                if button == 3:
                    wait_until(app.menu, 10, "the menu opened by the right button")
                    self.input.key("Escape")
                    wait_until(lambda: not app.menu(), 10, "the menu to close")
        app.focus()
        self.input.key("Right")
        app.wait_rect(start._replace(left=start.left + 1))
        self.assertTrue(app.viewable())


class HoverTest(E2ETestCase):
    settings = ruler.settings_text(left=100, top=200, width=500, height=305)

    def look(self, box):
        return self.display.screen(box)

    def test_labels_take_the_hover_colour_and_an_underline(self):
        app = self.app
        boxes = label_boxes(app.rect)
        style = ruler.STYLES[0]
        for name in ("about", "exit", "minimize"):
            with self.subTest(name):
                box = on_screen(app.rect, boxes[name])
                area = Rect(box.left, box.top, box.width, box.height + 3)
                wait_until(lambda: count(self.look(area), area, style.caption) > 0, 10,
                           f"{name} in the label colour")
                self.input.move(box.left + box.width // 2, box.top + 7)
                wait_until(lambda: count(self.look(area), area, style.hover) > 0 and
                           count(self.look(area), area, style.caption) == 0, 10,
                           f"{name} in the hover colour")
                self.assertTrue(self.underlined(self.look(area), area, style.hover),
                                f"{name} underlined")
                self.screenshot(f"hover-{name}", Rect(app.rect.left, app.rect.top, 500, 30))
                self.input.move(app.rect.left + 150, app.rect.top + 45)
                wait_until(lambda: count(self.look(area), area, style.hover) == 0, 10,
                           f"{name} back in the label colour")
                self.assertFalse(self.underlined(self.look(area), area, style.caption))

    def underlined(self, image, area, colour):
        """A row under the text that the colour crosses from end to end."""
        for y in range(area.top + 10, area.bottom):
            run = sum(1 for x in range(area.left, area.right)
                      if sum(abs(a - b) for a, b in zip(image.pixel(x, y), colour)) < 60)
            if run >= area.width - 4:
                return True
        return False

    def test_the_readout_does_not_react_and_a_style_change_keeps_the_underline(self):
        app = self.app
        boxes = label_boxes(app.rect)
        measure = on_screen(app.rect, boxes["measure"])
        before = self.look(measure).rgb
        self.input.move(measure.left + 30, measure.top + 8)
        self.input.move(measure.left + 31, measure.top + 9)
        self.assertEqual(self.look(measure).rgb, before, "the readout does not react")
        # On "Exit", S gives the label the next style's label colour and keeps the underline.
        box = on_screen(app.rect, boxes["exit"])
        area = Rect(box.left, box.top, box.width, box.height + 3)
        self.input.move(box.left + 10, box.top + 7)
        wait_until(lambda: count(self.look(area), area, ruler.STYLES[0].hover) > 0, 10, "hover")
        self.input.key("s")
        office = ruler.STYLES[1]
        wait_until(lambda: count(self.look(area), area, office.caption) > 0 and
                   self.underlined(self.look(area), area, office.caption), 10,
                   "the new label colour, still underlined")


if __name__ == "__main__":
    unittest.main()
