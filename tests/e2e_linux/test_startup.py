"""First start and the face: where the ruler comes up, what kind of window it is, and its
scale painted to the pixel in every style and both orientations."""

import subprocess
import unittest

import ruler
from harness import E2ETestCase, WORK_AREA_WITH_TRAY, wait_until


class FirstStartTest(E2ETestCase):
    def test_first_start_without_settings(self):
        app = self.app
        left, top = ruler.default_place(WORK_AREA_WITH_TRAY)
        self.assertEqual((left, top), (212, 339))
        # Horizontal, 500 long, placed by the 600 x 60 it is loaded with: its centre lies 50
        # pixels left of the work area's.
        app.wait_rect(ruler.horizontal_rect(left, top, 500))
        ruler.wait_face(self, app, 0, vertical=False)
        self.screenshot("first-start")
        self.assertFalse(app.settings_path.exists(), "a start must not write the settings")
        self.assertFalse(app.settings_path.parent.exists(), "a start must not make the folder")

    def test_a_frameless_window_above_others_with_one_taskbar_entry(self):
        app = self.app
        props = self.display.props(app.wid, "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE",
                                   "_MOTIF_WM_HINTS", "_NET_WM_NAME", "WM_TRANSIENT_FOR")
        self.assertIn("_NET_WM_STATE_ABOVE", props)
        self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", props)
        self.assertIn('_NET_WM_NAME(UTF8_STRING) = "Spanlet"', props)
        # No frame: the window manager draws nothing around it.
        self.assertEqual(app.rect, self.display.frame(app.wid))
        # One window of the program that a taskbar lists: normal, not transient, not skipped.
        listed = [w for w in self.display.windows_named("Spanlet", pid=app.pid, visible=False)
                  if self.taskbar_lists(w)]
        self.assertEqual(listed, [app.wid])

    def taskbar_lists(self, wid):
        props = self.display.props(wid, "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "WM_TRANSIENT_FOR",
                                   "WM_STATE")
        return ("_NET_WM_WINDOW_TYPE_NORMAL" in props and "SKIP_TASKBAR" not in props and
                "WM_TRANSIENT_FOR(WINDOW)" not in props and "Normal" in props)

    def test_stays_above_a_window_that_is_activated(self):
        app = self.app
        rect = app.rect
        # An ordinary window of another program over the ruler, activated.
        other = subprocess.Popen(
            ["xmessage", "-geometry", f"400x200+{rect.left + 50}+{rect.top - 50}",
             "another program"], env=self.display.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        try:
            wid = wait_until(lambda: self.display.windows_named("xmessage"), 10,
                             "the other program's window")[0]
            self.display.run("xdotool", "windowactivate", "--sync", str(wid))
            wait_until(lambda: self.display.focused() == wid, 10, "the other window active")
            stacking = self.display.stacking()
            self.assertGreater(stacking.index(app.wid), stacking.index(wid),
                               "the ruler must stay above the active window")
            ruler.wait_face(self, app, 0, vertical=False)
        finally:
            other.terminate()
            other.wait(10)


class FaceTest(E2ETestCase):
    settings = ruler.settings_text(style=0, left=40, top=100, width=521, height=333)

    def test_every_style_in_both_orientations(self):
        app = self.app
        for vertical in (False, True):
            rect = (ruler.vertical_rect(40, 100, 333) if vertical
                    else ruler.horizontal_rect(40, 100, 521))
            app.wait_rect(rect)
            for style in range(4):
                with self.subTest(style=style, vertical=vertical):
                    ruler.wait_face(self, app, style, vertical)
                    self.screenshot(f"{'vertical' if vertical else 'horizontal'}-style{style}",
                                    rect)
                app.focus()
                self.input.key("s")  # the next style; after the last, the first again
            self.input.key("f")


if __name__ == "__main__":
    unittest.main()
