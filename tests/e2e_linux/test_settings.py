"""The settings file: read at start, written at close, in $XDG_CONFIG_HOME/spanlet/options.ini
(~/.config/spanlet/ without it), its folder made by the first save, every line that is not the
ruler's kept."""

import os
import signal
import stat
import unittest

import ruler
from harness import E2ETestCase, WORK_AREA_WITH_TRAY

H = ruler.horizontal_rect
V = ruler.vertical_rect


class SettingsTest(E2ETestCase):
    start_app = False

    def close(self, app):
        self.assertEqual(app.close(), 0)
        return app.read_settings()

    def test_first_close_writes_the_seven_lines_in_a_new_private_folder(self):
        app = self.launch()
        left, top = ruler.default_place(WORK_AREA_WITH_TRAY)
        self.assertEqual(self.close(app), ruler.settings_text(0, left, top, 500, 305, 0))
        folder = app.settings_path.parent
        self.assertEqual(stat.S_IMODE(folder.stat().st_mode), 0o700)
        self.assertEqual(sorted(os.listdir(folder)), ["options.ini"], "a temporary file was left")

    def test_what_was_saved_comes_back(self):
        app = self.launch(ruler.settings_text(style=2, left=150, top=250, width=480, height=320,
                                              direction=1))
        # The very first frame is already vertical and grey.
        app.wait_rect(V(150, 250, 320))
        ruler.wait_face(self, app, 2, vertical=True)
        self.input.key("shift+ctrl+Down", "f", "shift+Right", "s")
        app.wait_rect(H(150, 250, 481))
        ruler.wait_face(self, app, 3, vertical=False)
        self.assertEqual(self.close(app), ruler.settings_text(3, 150, 250, 481, 330, 0))
        again = self.launch(app.read_settings(), folder="again")
        again.wait_rect(H(150, 250, 481))
        ruler.wait_face(self, again, 3, vertical=False)

    def test_a_vertical_ruler_keeps_its_horizontal_length_under_width(self):
        app = self.launch()
        left, top = ruler.default_place(WORK_AREA_WITH_TRAY)
        self.input.key("f", *["shift+ctrl+Down"] * 9, "shift+Up" * 1)
        app.wait_rect(V(left, top, 394))
        self.assertEqual(self.close(app), ruler.settings_text(0, left, top, 500, 394, 1))

    def test_lines_that_are_not_the_rulers_are_kept_and_line_ends_followed(self):
        for eol in ("\r\n", "\n"):
            with self.subTest(eol=repr(eol)):
                text = eol.join(["; my ruler", "[Other]", "Left=1", "", "[Global]",
                                 "Unknown=keep me", "Top=77", "Style=1", "Left=10", "",
                                 "[Tail]", "Key=value", ""]).encode()
                app = self.launch(text, folder=f"eol{len(eol)}")
                app.wait_rect(H(10, 77, 500))
                self.input.key("Right")
                app.wait_rect(H(11, 77, 500))
                expected = eol.join(["; my ruler", "[Other]", "Left=1", "", "[Global]",
                                     "Unknown=keep me", "Top=77", "Style=1", "Left=11",
                                     "Width=500", "Height=305", "Direction=0", "", "[Tail]",
                                     "Key=value", ""]).encode()
                self.assertEqual(self.close(app), expected)

    def test_the_settings_folder_follows_xdg_config_home(self):
        cases = [
            # XDG_CONFIG_HOME, where the file goes (relative to the app's folder)
            (None, "home/.config/spanlet/options.ini"),
            ("", "home/.config/spanlet/options.ini"),
            ("relative/config", "home/.config/spanlet/options.ini"),
            ("{folder}/elsewhere", "elsewhere/spanlet/options.ini"),
        ]
        for i, (xdg, where) in enumerate(cases):
            with self.subTest(xdg=xdg):
                folder = self.out / f"xdg{i}"
                value = xdg.replace("{folder}", str(folder)) if xdg else xdg
                app = self.launch(env={"XDG_CONFIG_HOME": value}, folder=f"xdg{i}")
                self.input.key("Down")
                self.assertEqual(app.close(), 0)
                written = (folder / where).read_bytes()
                self.assertIn(b"[Global]\r\nStyle=0\r\n", written)
                self.assertFalse((folder / "config").exists())

    def test_the_end_of_the_session_saves_quietly(self):
        for sig in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(sig.name):
                app = self.launch(ruler.settings_text(left=100, top=100), folder=sig.name)
                self.input.key("Right")
                app.wait_rect(H(101, 100, 500))
                os.kill(app.pid, sig)
                self.assertEqual(app.wait_exit(), 0)
                self.assertEqual(app.read_settings(), ruler.settings_text(left=101, top=100))
        # A file that cannot be written: nobody is left to tell, and the program still ends.
        app = self.launch(ruler.settings_text(left=100, top=100), folder="read-only")
        app.settings_path.chmod(0o444)
        self.input.key("Right")
        app.wait_rect(H(101, 100, 500))
        os.kill(app.pid, signal.SIGTERM)
        self.assertEqual(app.wait_exit(), 0)
        self.assertEqual(app.read_settings(), ruler.settings_text(left=100, top=100))
        self.assertEqual(app.error_texts(), [])


if __name__ == "__main__":
    unittest.main()
