"""The command line: `spanlet --measure`, `--measure=MODE`, `--toggle` and `--loupe` act on the
ruler already running on the desktop (the second start shows nothing and ends at once with 0),
and start a ruler that does it where none runs; --help, which a window program has no console
to answer on, and any other argument are ignored, with no box, and the ruler starts as always
(as a mode that is no mode's measures spacing without a word)."""

import unittest

from harness import SCREEN, E2ETestCase

from common.command_line import HANDED_ON_SECONDS, MODE_SAVED, MODE_STEPS, STEPS
from ruler import (LOUPE_CLASS, RULER_CLASS, TOOL_CLASS, ruler_settings, settings_values,
                   tray_icon_shown)

RULER = dict(left=200, top=300, width=500)


class CommandLineTest(E2ETestCase):
    settings = ruler_settings(**RULER)
    start_app = False

    def start(self, *args):
        """A ruler started with args, its window there (and, without args, shown)."""
        app = self.new_app(self.settings, args=args)
        try:
            app.start(visible=not args)
        except BaseException:
            self._save_failure_evidence()
            raise
        self.app = app
        return app

    def again(self, option):
        """The program started once more with `option`, which the running ruler answers: the
        start ends at once with 0."""
        code, seconds = self.app.run_again(option)
        self.assertEqual(code, 0, option)
        self.assertLess(seconds, self.pace.seconds(HANDED_ON_SECONDS) + self.start_up,
                        f"{option} took {seconds:.1f} s")

    @property
    def start_up(self):
        """What starting a program under Wine takes here, beyond the program's own work."""
        return self.app.started_in or 0

    def shown(self, cls):
        return self.app.windows(cls=cls, visible=True)

    def tool_open(self):
        tools = self.shown(TOOL_CLASS)
        return bool(tools) and tools[0].rect == SCREEN and not self.app.window().visible

    def test_each_option_acts_on_the_running_ruler(self):
        app = self.start()
        ruler_rect = app.rect
        states = {
            "tool open": self.tool_open,
            "ruler shown": lambda: (app.window().visible and app.rect == ruler_rect and
                                    not self.shown(TOOL_CLASS)),
            "ruler hidden": lambda: (not app.window().visible and
                                     tray_icon_shown(self.probe, app)),
            "loupe on": lambda: self.shown(LOUPE_CLASS),
            "loupe off": lambda: not self.shown(LOUPE_CLASS),
        }
        for option, state in STEPS + MODE_STEPS:
            with self.subTest(option=option, state=state):
                self.again(option)
                self.wait_until(states[state], 10, f"{state} after {option}")
                if state == "tool open":
                    self.wait_in_front(self.shown(TOOL_CLASS)[0].hwnd, 10,
                                       "the measure tool in front")
                    self.screenshot("measure-tool")
        # One ruler all along.
        self.assertEqual([w.hwnd for w in self.probe.windows(cls=RULER_CLASS)], [app.hwnd])
        self.assertTrue(app.alive())
        # The mode named last is kept.
        self.assertEqual(app.close(), 0)
        key, value = MODE_SAVED
        self.assertEqual(settings_values(app.read_settings()).get(key), value)

    def test_measure_starts_a_ruler_with_the_tool_open_where_none_runs(self):
        app = self.start("--measure")
        self.wait_until(self.tool_open, 15, "the measure tool over the screen")
        self.input.key("Escape")
        self.wait_until(lambda: app.window().visible and not self.shown(TOOL_CLASS), 10,
                        "the ruler shown as the tool closes")
        app.wait_foreground(10)

    def test_help_and_other_arguments_are_ignored(self):
        app = self.start("--help", "--foo", "options.ini")
        app.wait_foreground(10)
        # The ruler and nothing else: no box about the arguments.
        self.assertEqual([w.hwnd for w in app.windows(visible=True)], [app.hwnd])


if __name__ == "__main__":
    unittest.main()
