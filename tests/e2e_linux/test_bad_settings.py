"""Settings files that a person, an editor or a broken disk may leave: each is run through the
real program, which starts where the file says (or where the window system lets it), answers
a key and closes writing a file that keeps every line it does not own and holds the six keys
with the values it used. The cases are in tests/scenarios/settings_files.py."""

import unittest

import ruler
from harness import SCREEN, WORK_AREA_WITH_TRAY, E2ETestCase

from scenarios.settings_files import (CASES, direction_byte, expected_file, first_difference,
                                      rect_of, resolved)


class BadSettingsTest(E2ETestCase):
    start_app = False

    def test_every_case(self):
        for i, case in enumerate(CASES):
            with self.subTest(case.name):
                self.run_case(f"case{i:02d}", case)

    def run_case(self, folder, case):
        values = resolved(case.read, ruler.default_place(WORK_AREA_WITH_TRAY))
        vertical = direction_byte(values.Direction) != 0
        app = self.launch(case.data, folder=folder)
        rect = app.rect
        if case.written is not None:
            app.wait_rect(rect_of(values))
            shown = values.Style if 0 <= values.Style <= 3 else 0
            ruler.wait_face(self, app, shown, vertical)
        else:
            # The window system gave it a place and size of its own: on the screen, where the
            # ruler can be found.
            self.assertTrue(rect.right > 0 and rect.bottom > 0 and rect.left < SCREEN.width and
                            rect.top < SCREEN.height, f"the ruler is off the screen at {rect}")
        self.screenshot(folder)
        self.input.key("Right")
        app.wait_rect(rect._replace(left=rect.left + 1))
        self.assertEqual(app.close(), 0)
        end = rect._replace(left=rect.left + 1)
        expected = expected_file(case, values, end)
        got = app.read_settings()
        if got != expected:
            at = first_difference(got, expected)
            self.fail(f"{case.name}: the file written differs from byte {at} on: "
                      f"{got[at:at + 120]!r} instead of {expected[at:at + 120]!r}")


if __name__ == "__main__":
    unittest.main()
