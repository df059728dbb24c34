"""Settings files that a person, an editor or a broken disk may leave: each is run through the
real program, which starts where the file says (or where the window system lets it), answers
a key and closes writing a file that keeps every line it does not own and holds the six keys
with the values it used. The cases are in tests/scenarios/settings_files.py."""

import sys
import unittest
from pathlib import Path

import ruler
from harness import E2ETestCase, SCREEN_H, SCREEN_W, WORK_AREA_WITH_TRAY, wait_until

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from scenarios.settings_files import CASES, framed, keys, six  # noqa: E402


class BadSettingsTest(E2ETestCase):
    start_app = False

    def resolve(self, read):
        left, top = ruler.default_place(WORK_AREA_WITH_TRAY)
        defaults = (0, left, top, 500, 305, 0)
        return [d if v is None else v for v, d in zip(read, defaults)]

    def test_every_case(self):
        for i, case in enumerate(CASES):
            with self.subTest(case.name):
                self.run_case(f"case{i:02d}", case)

    def run_case(self, folder, case):
        style, left, top, width, height, direction = self.resolve(case.read)
        vertical = (direction & 0xFF) != 0
        app = self.launch(case.data, folder=folder)
        rect = app.rect
        if case.written is not None:
            expected = (ruler.vertical_rect(left, top, height) if vertical else
                        ruler.horizontal_rect(left, top, width))
            app.wait_rect(expected)
            shown = style if 0 <= style <= 3 else 0
            ruler.wait_face(self, app, shown, vertical)
        else:
            # The window system gave it a place and size of its own: on the screen, where the
            # ruler can be found.
            self.assertTrue(rect.right > 0 and rect.bottom > 0 and rect.left < SCREEN_W and
                            rect.top < SCREEN_H, f"the ruler is off the screen at {rect}")
        self.screenshot(folder)
        self.input.key("Right")
        app.wait_rect(rect._replace(left=rect.left + 1))
        self.assertEqual(app.close(), 0)
        end = rect._replace(left=rect.left + 1)
        if case.written is not None:
            expected = case.written
        else:
            # The lengths the window really had are written, and the place it had.
            expected = framed(six(style, end.width if not vertical else width,
                                  end.height if vertical else height, direction))
        expected = expected.replace(b"{left}", str(end.left).encode()).replace(
            b"{top}", str(end.top).encode())
        expected = expected.replace("{left}".encode("utf-16-le"),
                                    str(end.left).encode("utf-16-le")).replace(
            "{top}".encode("utf-16-le"), str(end.top).encode("utf-16-le"))
        got = app.read_settings()
        if got != expected:
            at = next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b),
                      min(len(got), len(expected)))
            self.fail(f"{case.name}: the file written differs from byte {at} on: "
                      f"{got[at:at + 120]!r} instead of {expected[at:at + 120]!r}")


if __name__ == "__main__":
    unittest.main()
