"""The ruler's mouse commands, with real presses and drags: a left drag on the face moves the
window by the pointer's travel, a left drag on the grip moves the far edge (right edge of a
horizontal ruler, bottom edge of a vertical one) and the readout follows, never below 20 pixels.
Right and middle presses start neither, and a left press on a caption label does not move the
ruler.

Where a press must start nothing, the ruler is then sent a plain Right, which moves it by one
pixel: input is handled in order, so once that move shows, the press before it has been
handled, and the rectangle tells whether it did anything besides."""

import contextlib
import unittest

from harness import POINTER_PARK, Rect

from common.model import MIN_LENGTH, grip_point
from ruler import KeyTestCase, differences, moved

LEFT, MIDDLE, RIGHT = 1, 2, 3


class MouseTestCase(KeyTestCase):
    start_app = False

    def drag_and_wait(self, start, travel, expected, app=None):
        """A left drag from start by travel; waits until the window is at expected."""
        self.input.drag(start, (start[0] + travel[0], start[1] + travel[1]))
        (app or self.app).wait_rect(expected, 10)
        self.input.move(*POINTER_PARK)

    def assert_nothing_started(self, before):
        """The press before this started no move and no resize: after a Right, which moves
        the ruler by one pixel, only that pixel shows."""
        self.app.wait_foreground()
        self.input.key("Right")
        self.app.wait_rect(moved(before, 1), 10)

    def assert_face_equals(self, app, want, name):
        """The ruler's face, readout included, equals `want`, a fresh ruler's face."""
        app.wait_painted()
        got = self.face(app)
        self.assertEqual((got.width, got.height), (want.width, want.height))
        if got.rgb != want.rgb:
            self.screenshot(name)
            self.fail("the face after the drag differs from a ruler started at that length "
                      f"(readout included): {differences(got, want)} differ; see {name}.png")


class FaceDragTest(MouseTestCase):
    def test_left_drag_on_the_face_moves_the_ruler_by_the_pointer_travel(self):
        rulers = [
            ("horizontal", dict(left=200, top=300, width=500, direction=0), (100, 45)),
            ("vertical", dict(left=300, top=100, height=305, direction=1), (60, 80)),
        ]
        for name, ruler, (px, py) in rulers:
            with self.subTest(ruler=name), self.ruler(name, **ruler) as app:
                for travel in ((137, 61), (-150, -90), (0, 7)):
                    with self.subTest(travel=travel):
                        before = app.rect
                        self.drag_and_wait((before.left + px, before.top + py), travel,
                                           moved(before, *travel))


class GripDragTest(MouseTestCase):
    def test_grip_drag_moves_the_far_edge_and_the_readout_follows(self):
        # Two rulers side by side; each one's grip is dragged to the other's length, and its
        # face must then be the other's face as it was at start. The lengths are ones where the
        # readout kept centred by its anchor and the readout centred afresh round alike.
        pairs = [
            ("horizontal", dict(left=200, top=300, width=500, direction=0),
             dict(left=200, top=450, width=650, direction=0)),
            ("vertical", dict(left=200, top=100, height=305, direction=1),
             dict(left=500, top=100, height=405, direction=1)),
            # A hand-edited direction byte lays the ruler out as vertical; so does the grip.
            ("direction 2", dict(left=200, top=100, height=305, direction=2),
             dict(left=500, top=100, height=385, direction=1)),
        ]
        for name, first, second in pairs:
            horizontal = first["direction"] == 0
            with contextlib.ExitStack() as stack:
                stack.enter_context(self.subTest(ruler=name))
                a = stack.enter_context(self.ruler(f"{name} a", **first))
                b = stack.enter_context(self.ruler(f"{name} b", **second))
                a.wait_painted()
                fresh = {a.hwnd: (a.rect, self.face(a)), b.hwnd: (b.rect, self.face(b))}
                for app, other in ((a, b), (b, a)):
                    before = app.rect
                    target, want = fresh[other.hwnd]
                    if horizontal:
                        expected = Rect.from_edges(before.left, before.top,
                                                   before.left + target.width, before.bottom)
                    else:
                        expected = Rect.from_edges(before.left, before.top, before.right,
                                                   before.top + target.height)
                    travel = (expected.right - before.right, expected.bottom - before.bottom)
                    lengths = (f"{max(before.width, before.height)} to "
                               f"{max(expected.width, expected.height)}")
                    with self.subTest(lengths=lengths):
                        self.drag_and_wait(grip_point(before, not horizontal), travel,
                                           expected, app)
                        self.assert_face_equals(app, want,
                                                f"{name} {lengths}".replace(" ", "-"))

    def test_grip_drag_stops_at_the_shortest_length(self):
        for name, ruler in (("horizontal", dict(width=500, direction=0)),
                            ("vertical", dict(top=100, height=305, direction=1))):
            with self.subTest(ruler=name):
                horizontal = ruler["direction"] == 0
                with self.ruler(name, **ruler) as app:
                    before = app.rect
                    if horizontal:
                        expected = Rect.from_edges(before.left, before.top,
                                                   before.left + MIN_LENGTH, before.bottom)
                        vector = (-(before.width + 100), 0)
                    else:
                        expected = Rect.from_edges(before.left, before.top, before.right,
                                                   before.top + MIN_LENGTH)
                        vector = (0, -(before.height + 50))
                    self.drag_and_wait(grip_point(before, not horizontal), vector, expected)


class PressesThatStartNothingTest(MouseTestCase):
    def test_right_and_middle_presses_start_no_move_and_no_resize(self):
        # Each drag ends on the ruler: a move would carry the window along, a resize would
        # shorten it, and the right button's release there opens the popup menu.
        with self.ruler("horizontal", width=500, direction=0) as app:
            for button in (RIGHT, MIDDLE):
                for place, travel in (("face", (60, -25)), ("grip", (-60, 25))):
                    with self.subTest(button=button, place=place):
                        before = app.rect
                        start = (grip_point(before, False) if place == "grip"
                                 else (before.left + 100, before.top + 45))
                        self.input.drag(start, (start[0] + travel[0], start[1] + travel[1]),
                                        button=button)
                        if button == RIGHT:
                            self.wait_until(self.probe.open_menu, 10, message="the popup menu")
                            self.input.key("Escape")  # taken by the menu, which closes
                            self.wait_until(lambda: self.probe.open_menu() is None, 10,
                                            message="the popup menu to close")
                        self.assert_nothing_started(before)

    def test_left_drag_from_a_caption_label_does_not_move_the_ruler(self):
        # Presses on the readout and on "Spanlet" (offsets in the window); each drag ends off
        # the label, on the face, so that no label click runs.
        rulers = [
            ("horizontal", dict(width=500, direction=0),
             [("readout", (249, 9), (30, 35)), ("Spanlet", (20, 9), (60, 36))]),
            ("vertical", dict(top=100, height=305, direction=1),
             [("readout", (20, 152), (40, 60))]),
        ]
        for name, ruler, labels in rulers:
            with self.subTest(ruler=name), self.ruler(name, **ruler) as app:
                for label, (px, py), travel in labels:
                    with self.subTest(label=label):
                        before = app.rect
                        start = (before.left + px, before.top + py)
                        self.input.drag(start, (start[0] + travel[0], start[1] + travel[1]))
                        self.input.move(*POINTER_PARK)
                        self.assert_nothing_started(before)
                        self.assertTrue(app.window().visible)
                        self.assertEqual(app.windows(cls="TfrmAbout", visible=True), [])


if __name__ == "__main__":
    unittest.main()
