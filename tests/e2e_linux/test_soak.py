"""A short soak: one running ruler driven by random real input (arrow keys with every
modifier, flips, styles, snaps, hiding to the tray and back, the menu, About, drags of the face
and the grip), each input checked against a model of where the ruler must be, and the process
sampled before and after. SPANLET_SOAK_INPUTS sets the number of inputs, SPANLET_E2E_SEED the
random sequence (printed)."""

import os
import random
import unittest

import ruler
from harness import WORK_AREA_WITH_TRAY, E2ETestCase, wait_until

from common.model import ABOUT_TITLE, GRIP_FREE_FROM, RulerModel
from common.process import open_descriptors, resident_kib

INPUTS = int(os.environ.get("SPANLET_SOAK_INPUTS", "120"))
AREA = WORK_AREA_WITH_TRAY


def inside(r):
    """Wholly in the work area: the window manager then leaves every place and size as asked."""
    return r.within(AREA)


class SoakTest(E2ETestCase):
    settings = ruler.settings_text(left=200, top=200, width=400, height=305)

    def process_sample(self):
        pid = self.app.pid
        windows = len(self.display.windows_named("Spanlet", pid=pid, visible=False))
        return resident_kib(pid), open_descriptors(pid), windows

    def test_random_input(self):
        seed = int(os.environ.get("SPANLET_E2E_SEED", random.randrange(1 << 30)))
        print(f"soak: {INPUTS} inputs, SPANLET_E2E_SEED={seed}")
        rng = random.Random(seed)
        app = self.app
        model = RulerModel(app.rect, vertical=False)
        # Warm up what a first use loads (the menu, the tray icon, About), then sample.
        self.menu_and_escape(None, model)
        self.tray_trip(None, model)
        self.about_and_back(None, model)
        first = self.process_sample()
        done = 0
        while done < INPUTS:
            action = rng.choice(self.actions)
            if action(self, rng, model):
                done += 1
                app.wait_rect(model.rect, what=f"input {done} ({action.__name__}, seed {seed})")
                self.assertIsNone(app.error_box(), "an error box")
        last = self.process_sample()
        print(f"soak: resident {first[0]} KiB -> {last[0]} KiB, descriptors {first[1]} -> "
              f"{last[1]}, windows {first[2]} -> {last[2]}")
        self.assertTrue(app.alive())
        self.assertLess(last[0] - first[0], 8 * 1024, "resident memory grew by over 8 MiB")
        self.assertLessEqual(last[1] - first[1], 2, "descriptors leak")
        self.assertEqual(last[2], first[2], "windows leak")
        self.assertEqual(app.close(), 0)

    # Each action changes the model and returns True, or returns False when it would take the
    # ruler out of the work area (where the window manager would place it its own way).
    def arrow(self, rng, model):
        key = rng.choice(["Left", "Right", "Up", "Down"])
        mods = rng.choice(["", "ctrl+", "alt+", "alt+ctrl+", "shift+", "shift+ctrl+"])
        step = 10 if "ctrl" in mods else 1
        sign = -1 if key in ("Left", "Up") else 1
        if "shift" in mods:
            along = key in (("Up", "Down") if model.vertical else ("Left", "Right"))
            want = model.resized(sign * step) if along else model.rect
            if along and (want.width > 700 or want.height > 700):
                return False
        else:
            horizontal = key in ("Left", "Right")
            want = model.moved(sign * step if horizontal else 0, 0 if horizontal else sign * step)
        if not inside(want):
            return False
        self.app.focus()
        self.input.key(mods + key)
        model.rect = want
        return True

    def flip(self, rng, model):
        want = model.flipped()
        if not inside(want):
            return False
        self.app.focus()
        self.input.key(rng.choice(["f", "F", "space"]))
        model.flip()
        return True

    def style(self, rng, model):
        self.app.focus()
        self.input.key(rng.choice(["s", "S"]))
        return True

    def snap(self, rng, model):
        key = rng.choice("tblr")
        self.app.focus()
        self.input.key(key)
        model.rect = model.snapped(key, AREA)
        return True

    def tray_trip(self, rng, model):
        self.app.focus()
        self.input.key("Escape")
        wait_until(lambda: not self.app.viewable() and self.display.tray_icons(), 10, "hidden")
        self.input.click(*self.display.tray_icons()[0].rect.center)
        wait_until(self.app.viewable, 10, "back from the tray")
        return True

    def menu_and_escape(self, rng, model):
        self.input.click(*model.face_point(), button=3)
        wait_until(self.app.menu, 10, "the menu")
        self.input.key("Escape")
        wait_until(lambda: not self.app.menu(), 10, "the menu closed")
        return True

    def about_and_back(self, rng, model):
        self.app.focus()
        self.input.key("F1")
        wid = wait_until(lambda: (self.display.windows_named(ABOUT_TITLE) or [None])[0], 10,
                         "About")
        wait_until(lambda: self.display.focused() == wid, 10, "About active")
        self.input.key("Escape")
        wait_until(lambda: not self.display.windows_named(ABOUT_TITLE), 10, "About hidden")
        return True

    # The ruler hands a drag to the window manager at the pointer's first move; the window then
    # follows the moves after that one. A drag needs some: at least one pixel for each of the
    # drag's steps (a drag of 1 pixel moves the pointer once, and nothing follows it).
    SHORTEST_DRAG = 12

    def drag_face(self, rng, model):
        dx, dy = rng.randint(-120, 120), rng.randint(-120, 120)
        want = model.moved(dx, dy)
        if not inside(want) or max(abs(dx), abs(dy)) < self.SHORTEST_DRAG:
            return False
        grab = model.face_point()
        self.input.drag(grab, (grab[0] + dx, grab[1] + dy), until=lambda: self.app.rect == want)
        model.rect = want
        return True

    def drag_grip(self, rng, model):
        d = rng.randint(-80, 80)
        want = model.resized(d)
        if not inside(want) or abs(d) < self.SHORTEST_DRAG or \
                max(want.width, want.height) > 700 or \
                min(model.length(), model.length(want)) < GRIP_FREE_FROM:
            return False
        grip = model.grip_point()
        end = (grip[0], grip[1] + d) if model.vertical else (grip[0] + d, grip[1])
        self.input.drag(grip, end, until=lambda: self.app.rect == want)
        model.rect = want
        return True

    actions = [arrow, arrow, arrow, arrow, flip, style, snap, tray_trip, menu_and_escape,
               about_and_back, drag_face, drag_grip]


if __name__ == "__main__":
    unittest.main()
