"""The ruler's keyboard commands, typed for real: arrows move it (1 pixel, 10 with Ctrl, Alt
changes nothing), Shift with the arrows along it changes its length from the far end, Esc hides
it to the tray, F1 shows About, and the character keys flip it (F, Space), step its colour
style (S) and snap it to the work area's edges (T, B, L, R).

A key that must do nothing is followed by a plain Right, which moves the ruler by one pixel:
keys are handled in the order typed, so once that move shows, the key before it has been
handled, and the rectangle tells whether it did anything besides."""

import contextlib
import unittest

from harness import POINTER_PARK, Rect

from common.model import MAX_LENGTH, MIN_LENGTH, snapped
from ruler import (ABOUT_TITLE, STYLES, KeyTestCase, differences, moved, resized,
                   ruler_settings)

BLACK = (0, 0, 0)

# Arrow keys and the move they make without Shift, in pixels per step.
ARROWS = {"Left": (-1, 0), "Right": (1, 0), "Up": (0, -1), "Down": (0, 1)}
# Modifiers besides Shift and the step they give; Alt makes no difference.
STEPS = [("", 1), ("ctrl+", 10), ("alt+", 1), ("ctrl+alt+", 10)]


class ArrowKeysTests:
    """The key-down table for one orientation: `along` is the pair of arrows that change the
    length with Shift, (shorter, longer); Shift with the `across` pair does nothing."""

    horizontal = along = across = None

    def length_change(self, arrow, step):
        """(dwidth, dheight) that Shift+arrow gives for an arrow along the ruler."""
        sign = -1 if arrow == self.along[0] else 1
        return (sign * step, 0) if self.horizontal else (0, sign * step)

    def test_arrows_move_by_one_and_by_ten_with_ctrl_whatever_alt(self):
        for modifiers, step in STEPS:
            for arrow, (dx, dy) in ARROWS.items():
                with self.subTest(key=modifiers + arrow):
                    before = self.app.rect
                    self.type_and_expect(modifiers + arrow, moved(before, dx * step, dy * step))

    def test_shift_arrows_along_the_ruler_change_its_length_from_the_far_end(self):
        for modifiers, step in STEPS:
            for arrow in self.along:
                with self.subTest(key="shift+" + modifiers + arrow):
                    before = self.app.rect
                    self.type_and_expect("shift+" + modifiers + arrow,
                                         resized(before, *self.length_change(arrow, step)))

    def test_shift_arrows_across_the_ruler_neither_resize_nor_move(self):
        for modifiers, _ in STEPS:
            for arrow in self.across:
                with self.subTest(key="shift+" + modifiers + arrow):
                    self.assert_keys_do_nothing("shift+" + modifiers + arrow)

    def test_other_keys_do_nothing(self):
        # Alt and F10 alone would enter menu mode in a window with a menu bar, eating the keys
        # that follow.
        for key in ("Home", "End", "Prior", "Next", "Insert", "Delete", "F2", "F10", "alt",
                    "Tab", "Return", "BackSpace", "ctrl+Home", "shift+Home"):
            with self.subTest(key=key):
                self.assert_keys_do_nothing(key)
                self.assertEqual(self.probe.open_menu(), None, "no menu may open")
                self.assertEqual(self.about_windows(), [])


class HorizontalArrowKeysTest(ArrowKeysTests, KeyTestCase):
    settings = ruler_settings(left=200, top=300, width=500, direction=0)
    horizontal = True
    along, across = ("Left", "Right"), ("Up", "Down")

    def test_holding_ctrl_right_moves_ten_pixels_per_repeat(self):
        before = self.app.rect
        self.input.key_down("ctrl")
        try:
            self.input.hold("Right", 1.5)
        finally:
            self.input.key_up("ctrl")
        # Down marks the end of what the held key sent.
        self.input.key("Down")
        after = self.wait_until(lambda: (r := self.app.rect).top == before.top + 1 and r, 15,
                                message="the Down that follows the held keys")
        travel = after.left - before.left
        self.assertEqual(after, moved(before, travel, 1))
        self.assertEqual(travel % 10, 0, f"moved {travel} pixels: not whole steps of 10")
        self.assertGreaterEqual(travel, 30, "the held key did not repeat")


class VerticalArrowKeysTest(ArrowKeysTests, KeyTestCase):
    settings = ruler_settings(left=200, top=100, height=305, direction=1)
    horizontal = False
    along, across = ("Up", "Down"), ("Left", "Right")


class KeyResizeRepaintTest(KeyTestCase):
    """After Shift+Ctrl+arrow the face, readout included, is that of a ruler started at the new
    length. Two rulers 10 apart start side by side; each is then resized to the other's length
    and compared with the other's face as it was at start. The lengths lie around a number: a
    number's cell reaches half its size before its position, into the part of the window that
    was already there. (They are also lengths where the readout kept centred by its anchor and
    the readout centred afresh at start-up round to the same place.)"""

    start_app = False

    def test_face_after_a_key_resize_matches_a_ruler_started_at_that_length(self):
        # (direction, shorter length, where each of the two rulers stands)
        cases = [
            (0, 500, (200, 200), (200, 400)),  # 500 + 10 keeps the left end
            (0, 515, (200, 200), (200, 400)),  # "520" appears and goes
            (1, 318, (200, 100), (500, 100)),  # "320" appears and goes
        ]
        for direction, length, short_place, long_place in cases:
            name = f"{'vertical' if direction else 'horizontal'}-{length}"
            shorter, longer = ("Left", "Right") if direction == 0 else ("Up", "Down")
            with contextlib.ExitStack() as stack:
                stack.enter_context(self.subTest(ruler=name))
                short = stack.enter_context(
                    self.ruler(f"{name}-short", **self.place(direction, length, short_place)))
                long = stack.enter_context(
                    self.ruler(f"{name}-long", **self.place(direction, length + 10, long_place)))
                short.wait_painted()
                fresh_short, fresh_long = self.face(short), self.face(long)
                # The long one was started last and is active: make it the short one.
                with self.subTest(resize="shorter"):
                    self.resize_and_compare(long, "shift+ctrl+" + shorter, -10, direction,
                                            fresh_short, f"{name}-long")
                # A click on its face makes the other one active: make it the long one.
                r = short.rect
                self.input.click(r.left + 60, r.top + (45 if direction == 0 else 60))
                self.input.move(*POINTER_PARK)
                short.wait_foreground()
                with self.subTest(resize="longer"):
                    self.resize_and_compare(short, "shift+ctrl+" + longer, 10, direction,
                                            fresh_long, f"{name}-short")

    @staticmethod
    def place(direction, length, place):
        left, top = place
        if direction:
            return dict(left=left, top=top, height=length, direction=1)
        return dict(left=left, top=top, width=length, direction=0)

    def resize_and_compare(self, app, keys, change, direction, want, name):
        before = app.rect
        self.input.key(keys)
        app.wait_rect(resized(before, *((0, change) if direction else (change, 0))), 10)
        app.wait_painted()
        got = self.face(app)
        self.assertEqual((got.width, got.height), (want.width, want.height))
        if got.rgb != want.rgb:
            self.screenshot(f"{name}-resized")
            self.fail(f"the face after {keys} differs from a ruler started at that length: "
                      f"{differences(got, want)} differ; see {name}-resized.png")


class LengthBoundsTest(KeyTestCase):
    """Shift with the arrows keeps the length within 20 to 32767, but never pushes a length
    that a settings file put outside those bounds further out."""

    start_app = False

    def test_shift_arrows_stop_at_the_bounds(self):
        # (ruler, [(keys, the length they must give, or None: they do nothing), ...])
        cases = [
            (dict(width=25), [("shift+ctrl+Left", MIN_LENGTH), ("shift+Left", None)]),
            (dict(width=10), [("shift+Left", None), ("shift+Right", 11)]),
            (dict(width=MAX_LENGTH - 3), [("shift+ctrl+Right", MAX_LENGTH),
                                          ("shift+Right", None)]),
            (dict(height=25, direction=1), [("shift+ctrl+Up", MIN_LENGTH),
                                            ("shift+Up", None)]),
            (dict(height=MAX_LENGTH - 3, direction=1), [("shift+ctrl+Down", MAX_LENGTH),
                                                        ("shift+Down", None)]),
        ]
        for i, (ruler, steps) in enumerate(cases):
            vertical = ruler.get("direction") == 1
            with self.subTest(ruler=ruler), self.ruler(f"app{i}", left=200, top=100, **ruler):
                for keys, length in steps:
                    with self.subTest(keys=keys):
                        if length is None:
                            self.assert_keys_do_nothing(keys)
                            continue
                        before = self.app.rect
                        if vertical:
                            expected = resized(before, dheight=length - before.height)
                        else:
                            expected = resized(before, dwidth=length - before.width)
                        self.type_and_expect(keys, expected)


class HideAndAboutKeysTest(KeyTestCase):
    start_app = False

    def test_escape_and_shift_escape_hide_the_ruler_to_the_tray(self):
        for combo in ("Escape", "shift+Escape"):
            with self.subTest(key=combo):
                with self.ruler(combo.replace("+", "-")) as app:
                    self.assertFalse(self.tray_icon_shown(), "a tray icon before hiding")
                    self.input.key(combo)
                    self.wait_until(lambda: not app.window().visible, 10,
                                    message="the ruler to be hidden")
                    self.wait_until(self.tray_icon_shown, 10, message="the tray icon")
                    self.assertTrue(app.alive())
                    self.assertEqual(self.about_windows(), [])

    def test_f1_and_shift_f1_show_the_about_window(self):
        for combo in ("F1", "shift+F1"):
            with self.subTest(key=combo):
                with self.ruler(combo.replace("+", "-")) as app:
                    before = app.rect
                    self.input.key(combo)
                    about = self.wait_until(self.about_windows, 10, message="the About window")
                    self.assertEqual([w.title for w in about], [ABOUT_TITLE])
                    self.assertTrue(app.window().visible)
                    self.assertEqual(app.rect, before)

    def test_keys_go_to_the_about_window_while_it_is_active(self):
        with self.ruler("about") as app:
            before = app.rect
            self.input.key("F1")
            about = self.wait_until(self.about_windows, 10, message="the About window")[0]
            self.wait_in_front(about.hwnd, 10, "the About window to be active")
            self.input.key("Right", "ctrl+Down", "shift+Right", "f", "s", "b")
            # Esc closes About; the ruler stays.
            self.input.key("Escape")
            self.wait_until(lambda: not self.about_windows(), 10, message="About to close")
            self.assertTrue(app.window().visible)
            # A click on the face makes the ruler active again and its keys work again.
            self.input.click(before.left + 100, before.top + 45)
            self.input.move(*POINTER_PARK)
            app.wait_foreground()
            self.assert_keys_do_nothing()
            self.assertEqual(app.rect, moved(before, 1))
            app.wait_painted()
            self.assertEqual(self.background_band().colours(), {BLACK}, "the style changed")

    def test_keys_do_nothing_while_the_ruler_is_in_the_tray(self):
        self.app = self.launch(ruler_settings(**self.usual_place))
        self.app.wait_foreground()
        before = self.app.rect
        self.input.key("Escape")
        self.wait_until(lambda: not self.app.window().visible, 10, message="the ruler to be hidden")
        self.wait_until(self.tray_icon_shown, 10, message="the tray icon")
        self.input.key("Right", "ctrl+Down", "shift+Right", "f", "s", "b", "r", "F1")
        self.assertFalse(self.app.window().visible, "the keys showed the ruler")
        # Back from the tray; the keys typed while hidden must have left no trace.
        icons = self.wait_until(self.session.tray_icons, 10, message="the tray icon's pixels")
        self.input.click(*icons[-1].center)
        self.wait_until(lambda: self.app.window().visible, 10, message="the ruler to come back")
        self.input.move(*POINTER_PARK)
        # It comes back active, taking keys again.
        self.app.wait_foreground()
        self.assert_keys_do_nothing()
        self.assertEqual(self.app.rect, moved(before, 1))
        self.assertEqual(self.about_windows(), [])
        self.app.wait_painted()
        self.assertEqual(self.background_band().colours(), {BLACK}, "the style changed")


class CharacterKeysTest(KeyTestCase):
    settings = ruler_settings(left=200, top=300, width=500, height=305, direction=0)

    def test_f_shift_f_and_space_flip_the_ruler_and_flip_it_back(self):
        horizontal = Rect.from_edges(200, 300, 700, 360)
        vertical = Rect.from_edges(200, 300, 310, 605)
        self.assertEqual(self.app.rect, horizontal)
        for combo in ("f", "F", "shift+f", "space"):
            with self.subTest(key=combo):
                self.type_and_expect(combo, vertical)
                self.type_and_expect(combo, horizontal)

    def test_characters_with_ctrl_or_alt_and_unbound_letters_do_nothing(self):
        for combo in ("ctrl+f", "alt+f", "alt+space", "ctrl+s", "alt+s",
                      "ctrl+b", "alt+r", "h", "v", "H", "V", "x", "1", "minus"):
            with self.subTest(key=combo):
                self.assert_keys_do_nothing(combo)
                self.assertEqual(self.probe.open_menu(), None, "no menu may open")
                self.app.wait_foreground()
                self.app.wait_painted()
                self.assertEqual(self.background_band().colours(), {BLACK},
                                 "the style changed")

    def test_s_steps_through_the_four_styles_and_wraps_to_the_first(self):
        self.assertEqual(self.background_band().colours(), {BLACK})
        presses = ["s", "S", "shift+s", "s"]
        expected = [(style.name, style.face) for style in STYLES[1:] + STYLES[:1]]
        for combo, (name, colour) in zip(presses, expected):
            with self.subTest(key=combo, style=name):
                self.input.key(combo)
                self.wait_until(lambda: self.background_band().colours() == {colour}, 10,
                                message=lambda: f"the {name} face {colour} "
                                                f"(now {sorted(self.background_band().colours())})")
        self.assertEqual(self.app.rect, Rect.from_edges(200, 300, 700, 360))


class SnapKeysTest(KeyTestCase):
    """T, B, L and R put the ruler against the work area's edges (Wine's taskbar lies along
    the bottom, so the work area starts at the screen's corner); only one coordinate moves."""

    start_app = False

    def snap_table(self, rect, work):
        """(key, expected rectangle) in an order where every key moves the ruler."""
        steps, r = [], rect
        for key in ("b", "R", "t", "L", "B", "r", "T", "l"):
            r = snapped(r, key, work)
            steps.append((key, r))
        return steps

    def test_t_b_l_r_snap_to_the_work_area_edges(self):
        work = self.probe.work_area()
        self.assertEqual((work.left, work.top), (0, 0), "the taskbar is expected at the bottom")
        rulers = [
            ("horizontal", dict(left=200, top=300, width=500, direction=0)),
            # Taller than the work area: B gives a negative top.
            ("tall vertical", dict(left=200, top=20, height=900, direction=1)),
        ]
        for name, ruler in rulers:
            with self.subTest(ruler=name), self.ruler(name, **ruler) as app:
                for key, expected in self.snap_table(app.rect, work):
                    with self.subTest(key=key):
                        self.type_and_expect(key, expected)
                        if key == "B" and name == "tall vertical":
                            self.assertLess(expected.top, 0)


class HandEditedDirectionKeysTest(KeyTestCase):
    """A direction byte of 2 lays the ruler out as vertical, but Shift with the arrows knows
    only 0 and 1, so it changes no length until a flip makes the ruler truly vertical."""

    settings = ruler_settings(left=200, top=100, width=500, height=305, direction=2)

    def test_laid_out_vertical_and_shift_arrows_change_nothing(self):
        self.assertEqual(self.app.rect, Rect.from_edges(200, 100, 310, 405))
        for modifiers in ("shift+", "shift+ctrl+"):
            for arrow in ARROWS:
                with self.subTest(key=modifiers + arrow):
                    self.assert_keys_do_nothing(modifiers + arrow)
        # Plain arrows still move it.
        before = self.app.rect
        self.type_and_expect("ctrl+Down", moved(before, 0, 10))

    def test_flip_makes_it_vertical_and_shift_arrows_then_resize(self):
        before = self.app.rect
        # The first flip turns a stray direction into vertical, keeping the vertical length.
        self.assert_keys_do_nothing("f")
        self.type_and_expect("shift+Down", resized(moved(before, 1), dheight=1))


if __name__ == "__main__":
    unittest.main()
