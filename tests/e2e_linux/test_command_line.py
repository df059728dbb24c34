"""The command line: `spanlet --measure`, `--measure=MODE`, `--toggle` and `--loupe` act on the
ruler already running for the user on this display (the second start says nothing, shows
nothing and ends at once with 0; a mode that is no mode's is named on the error output), and
start a ruler that does it where none runs; a socket left behind by a
ruler that ended is taken over, and what is not a request is ignored by the running ruler;
`--help` prints the options and ends with 0, with no display; an argument that names no option
is named on the error output and the ruler starts as always."""

import re
import shutil
import socket
import tempfile
import unittest
from pathlib import Path

import ruler
from common.command_line import (HANDED_ON_SECONDS, MODE_SAVED, MODE_STEPS, OPTIONS, STEPS,
                                 UNKNOWN_MODE_NOTE)
from common.model import settings_values
from harness import SCREEN, SLOWER, E2ETestCase, wait_until

SETTINGS = ruler.settings_text(left=100, top=200, width=500)
RULER_RECT = ruler.horizontal_rect(100, 200, 500)


def answer(connection):
    """What the ruler answers before it closes the connection (reset or not)."""
    try:
        return connection.recv(16)
    except ConnectionResetError:
        return b""


class CommandLineTest(E2ETestCase):
    start_app = False

    def setUp(self):
        super().setUp()
        # The user's runtime folder, where the running ruler listens; the same for every start
        # of a test, and short enough for a socket's path.
        self.runtime = Path(tempfile.mkdtemp(prefix="spanlet-cli-"))
        self.runtime.chmod(0o700)
        self.addCleanup(shutil.rmtree, self.runtime, ignore_errors=True)
        self.env = {"XDG_RUNTIME_DIR": str(self.runtime)}

    def start(self, *args):
        """A ruler started with args, its window found (and, without args, shown)."""
        app = self.launch(SETTINGS, args=args, wait=not args)
        if args:
            # With the measure tool open at once, the ruler may never be shown before it.
            app.wait_window(visible=False)
        else:
            app.wait_rect(RULER_RECT)
        return app

    def again(self, app, option, stderr=""):
        """The program started once more with `option`, which a running ruler answers: the
        start ends at once with 0 and says nothing (but `stderr`)."""
        done = app.run_again(option)
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, "", stderr), option)
        self.assertLess(done.seconds, HANDED_ON_SECONDS * SLOWER, f"{option} took {done.seconds:.1f} s")

    def wait_tool(self, app):
        wait_until(lambda: (app.measure_tool() or (0, None))[1] == SCREEN, 10,
                   lambda: f"the measure tool over the screen (now {app.measure_tool()})")
        # The running ruler's own tool, and no second ruler anywhere.
        self.assertEqual(self.owner(app.measure_tool()[0]), app.pid)
        self.assertEqual(self.rulers(), [app.wid])

    def owner(self, wid):
        """The process id that a window names."""
        found = re.search(r"_NET_WM_PID\(CARDINAL\) = (\d+)", self.display.props(wid, "_NET_WM_PID"))
        return int(found.group(1)) if found else None

    def rulers(self):
        """The ruler windows on the display, shown or not."""
        return [w for w in self.display.windows_named("Spanlet", visible=False)
                if "_NET_WM_WINDOW_TYPE_NORMAL" in self.display.props(w, "_NET_WM_WINDOW_TYPE")]

    def socket_path(self):
        found = list(self.runtime.glob("spanlet-*.socket"))
        self.assertEqual(len(found), 1, f"one socket in the runtime folder: {found}")
        return found[0]

    def test_each_option_acts_on_the_running_ruler(self):
        app = self.start()
        states = {
            "tool open": lambda: (app.measure_tool() or (0, None))[1] == SCREEN,
            "ruler shown": lambda: (app.viewable() and app.rect == RULER_RECT and
                                    app.measure_tool() is None),
            "ruler hidden": lambda: not app.viewable() and self.display.tray_icons(),
            "loupe on": app.loupe,
            "loupe off": lambda: app.loupe() is None,
        }
        for option, state in STEPS + MODE_STEPS:
            with self.subTest(option=option, state=state):
                self.again(app, option, UNKNOWN_MODE_NOTE if option == "--measure=lines" else "")
                wait_until(states[state], 10, f"{state} after {option}")
                if state == "tool open":
                    # The running ruler's own tool, and no second ruler anywhere.
                    self.assertEqual(self.owner(app.measure_tool()[0]), app.pid)
                    self.screenshot("measure-tool")
        self.assertEqual(self.rulers(), [app.wid])
        self.assertTrue(app.alive())
        # The mode named last is kept.
        self.assertEqual(app.close(), 0)
        key, value = MODE_SAVED
        self.assertEqual(settings_values(app.read_settings().decode()).get(key), value)

    def test_what_is_not_a_request_is_ignored_by_the_running_ruler(self):
        app = self.start()
        path = str(self.socket_path())
        # A word that names no request, one too long for any, and a sender that says nothing:
        # none is answered, and the ruler carries on.
        for sent in (b"hide\n", b"m" * 4096, b"measure", b""):
            with self.subTest(sent=sent[:16]), socket.socket(socket.AF_UNIX) as s:
                s.settimeout(5 * SLOWER)
                s.connect(path)
                s.sendall(sent)
                if sent.endswith(b"\n") or len(sent) > 64:
                    self.assertEqual(answer(s), b"", "no answer, the connection closed")
        self.assertTrue(app.alive())
        self.assertIsNone(app.measure_tool())
        self.again(app, "--loupe")
        wait_until(app.loupe, 10, "the loupe on")

    def test_measure_starts_a_ruler_with_the_tool_open_where_none_runs(self):
        app = self.start("--measure")
        self.wait_tool(app)
        self.input.key("Escape")
        wait_until(app.viewable, 10, "the ruler shown as the tool closes")
        app.wait_rect(RULER_RECT)
        # It listens for later starts like any ruler.
        self.again(app, "--toggle")
        wait_until(lambda: not app.viewable(), 10, "the ruler hidden")

    def test_toggle_starts_a_shown_ruler_where_none_runs(self):
        app = self.start("--toggle")
        wait_until(app.viewable, 10, "the ruler shown")
        app.wait_rect(RULER_RECT)
        self.assertEqual(self.display.tray_icons(), [])

    def test_a_socket_left_behind_is_taken_over(self):
        # What a ruler that was killed leaves: a socket file nobody listens on.
        first = self.start()
        path = self.socket_path()
        first.kill()
        self.assertTrue(path.exists())
        app = self.start()
        self.again(app, "--loupe")
        wait_until(app.loupe, 10, "the loupe on")

    def test_a_second_plain_start_is_a_second_ruler_and_the_first_keeps_answering(self):
        first = self.start()
        second = self.launch(SETTINGS, folder="second")
        self.assertNotEqual(first.pid, second.pid)
        self.again(second, "--loupe")
        wait_until(lambda: first.loupe() is not None, 10, "the first ruler's loupe on")
        self.assertEqual(self.owner(first.loupe()[0]), first.pid)

    def test_help_prints_the_options_without_a_display(self):
        app = self.start()
        for option in ("--help", "-h"):
            with self.subTest(option=option):
                done = app.run_again(option, "--foo", env={"DISPLAY": None})
                self.assertEqual((done.returncode, done.stderr), (0, ""))
                self.assertTrue(done.stdout.startswith("Usage: spanlet [option]\n"), done.stdout)
                for name in (*OPTIONS, "--measure=MODE", "--help"):
                    self.assertIn(f"\n  {name} ", done.stdout)
        # The help asks nothing of the running ruler.
        self.assertIsNone(app.loupe())
        self.assertIsNone(app.measure_tool())

    def test_an_argument_that_names_no_option_is_named_and_ignored(self):
        app = self.start("--foo", "options.ini")
        wait_until(app.viewable, 10, "the ruler shown")
        app.wait_rect(RULER_RECT)
        lines = app.log_text().splitlines()
        self.assertEqual([line for line in lines if "ignoring" in line],
                         ['spanlet: ignoring "--foo"', 'spanlet: ignoring "options.ini"'])
        # On the error output, beside an option that is handed on all the same.
        done = app.run_again("--bar", "--loupe")
        self.assertEqual((done.returncode, done.stdout, done.stderr),
                         (0, "", 'spanlet: ignoring "--bar"\n'))
        wait_until(app.loupe, 10, "the loupe on")


if __name__ == "__main__":
    unittest.main()
