"""A short soak of the ruler (scripts/soak.py drives the long one): one input of every kind,
then a few hundred random real inputs (keys from the ruler's tables, the popup menu, About,
hiding to the tray and coming back, drags of the grip), each checked against
a model of the ruler; then the process must be alive, no error box shown, and its memory and
descriptors no larger than after the first input of each kind. The table of samples is
printed. The inputs come from a fixed seed; SPANLET_E2E_SEED picks another.

Also here: inputs that came in quick succession in a soak and went wrong.
"""

import os
import sys
import unittest

import harness
from harness import REPO, E2ETestCase, log

from ruler import tray_icon_shown

sys.path.insert(0, str(REPO / "scripts"))
import soak  # noqa: E402  (scripts/soak.py)

INPUTS = 400
# Face drags are left to test_mouse and to the long soak: under Wine 8 the window system's own
# move loop now and then carries the window past the pointer when the machine is busy, which
# the long soak reports and a short check must not trip over.
WEIGHTS = {kind: weight for kind, weight in soak.WEIGHTS.items() if kind != "face drag"}


class ShortSoakTest(E2ETestCase):
    settings = ("[Global]\nStyle=0\nLeft=200\nTop=300\nWidth=500\nHeight=305\n"
                "Direction=0\n")

    def test_a_few_hundred_random_inputs_leave_the_ruler_working_and_no_larger(self):
        self.app.wait_foreground(15)
        seed = int(os.environ.get("SPANLET_E2E_SEED") or 20240611)
        log(f"short soak: {INPUTS} inputs from seed {seed}")
        samples, driven = soak.run(harness, self.session, self.app, INPUTS, 100, seed,
                                   say=log, weights=WEIGHTS)
        passed, lines = soak.verdict(samples, driven, warm_up=samples[1]["inputs"])
        for line in lines:
            log(line)
        self.assertTrue(passed, f"seed {seed}:\n" + "\n".join(lines))


class QuickSuccessionTest(E2ETestCase):
    settings = ShortSoakTest.settings

    def icon_shown(self):
        return tray_icon_shown(self.probe, self.app)

    def hide(self):
        self.app.wait_foreground(15)
        self.input.key("Escape")
        self.wait_until(lambda: not self.app.window().visible, 15, message="the ruler to hide")
        self.wait_until(self.icon_shown, 15, message="the tray icon")

    def test_a_click_on_the_tray_icon_right_after_the_last_one_brings_the_ruler_back(self):
        # Hidden again as soon as it is back, the ruler's icon sits where the last click was:
        # a click there within the double-click time reaches the icon as a double click's
        # second press, and it still is a click on the icon.
        rect = self.app.rect
        self.hide()
        icon = self.wait_until(self.session.tray_icons, 15, message="the tray icon to be drawn")[-1]
        for round_trip in (1, 2, 3):
            with self.subTest(round_trip=round_trip):
                self.input.click(*icon.center)
                self.wait_until(lambda: self.app.window().visible, 15,
                                message="a click on the tray icon to bring the ruler back")
                self.app.wait_rect(rect)
                self.hide()


if __name__ == "__main__":
    unittest.main()
