"""Hiding to the notification area and coming back: Esc, the Minimize label and the readout
hide the ruler behind an icon in a real XEmbed tray (trayer); a click on the icon brings it
back as it was. Without a tray the ruler minimizes to the taskbar instead, so it is never
lost."""

import unittest

import ruler
from harness import E2ETestCase, wait_until

H = ruler.horizontal_rect
V = ruler.vertical_rect


class TrayTestCase(E2ETestCase):
    def hidden_to_tray(self):
        app = self.app
        wait_until(lambda: not app.viewable() and len(self.display.tray_icons()) == 1, 10,
                   "the ruler hidden and one icon in the notification area")
        self.assertTrue(app.alive())
        return self.display.tray_icons()[0]

    def come_back(self, icon, rect):
        app = self.app
        self.input.click(*icon.rect.center)
        wait_until(app.viewable, 10, "the ruler back")
        app.wait_rect(rect)
        wait_until(lambda: not self.display.tray_icons(), 10, "the icon to go")
        app.wait_focus()


class TrayTest(TrayTestCase):
    settings = ruler.settings_text(left=100, top=200, style=1, width=450, height=333, direction=1)

    def test_esc_hides_and_a_click_on_the_icon_brings_the_ruler_back_as_it_was(self):
        app = self.app
        rect = V(100, 200, 333)
        app.wait_rect(rect)
        self.input.key("Escape")
        icon = self.hidden_to_tray()
        self.screenshot("hidden")
        self.assertEqual(icon.rect.width > 0, True)
        # The right button does nothing: no menu, the ruler stays hidden.
        self.input.click(*icon.rect.center, button=3)
        self.assertFalse(app.viewable())
        self.come_back(icon, rect)
        ruler.wait_face(self, app, 1, vertical=True)
        # Keys work again, and a second trip works the same.
        self.input.key("f")
        app.wait_rect(H(100, 200, 450))
        self.input.key("Escape")
        self.come_back(self.hidden_to_tray(), H(100, 200, 450))

    def test_a_click_on_the_icon_right_after_the_last_one_brings_the_ruler_back(self):
        # Hidden again as soon as it is back, the ruler's icon sits where the last click was:
        # a click there within the double-click time reaches the icon as a double click, and
        # it still is a click on the icon.
        app = self.app
        rect = V(100, 200, 333)
        app.wait_rect(rect)
        self.input.key("Escape")
        icon = self.hidden_to_tray()
        for round_trip in (1, 2, 3):
            with self.subTest(round_trip=round_trip):
                self.input.click(*icon.rect.center)
                wait_until(app.viewable, 10, "a click on the icon to bring the ruler back")
                app.wait_focus()
                self.input.key("Escape")
                icon = self.hidden_to_tray()
        self.come_back(icon, rect)

    def test_the_minimize_label_and_the_readout_hide_it_too(self):
        app = self.app
        app.focus()
        self.input.key("f")
        rect = H(100, 200, 450)
        app.wait_rect(rect)
        for name, at in (("Minimize", (rect.right - 23 - 8 - 53 - 8 + 20, rect.top + 8)),
                         ("readout", (rect.left + 225, rect.top + 9))):
            with self.subTest(name):
                self.input.click(*at)
                self.come_back(self.hidden_to_tray(), rect)

    def test_the_icon_comes_back_when_the_notification_area_is_made_again(self):
        self.input.key("Escape")
        self.hidden_to_tray()
        self.display.stop_tray()
        self.display.start_tray()
        icon = wait_until(lambda: (self.display.tray_icons() or [None])[0], 20,
                          "the icon in the new notification area")
        self.come_back(icon, V(100, 200, 333))


class NoTrayTest(TrayTestCase):
    tray = False
    settings = ruler.settings_text(left=100, top=200)

    def test_without_a_notification_area_the_ruler_minimizes_to_the_taskbar(self):
        app = self.app
        rect = H(100, 200, 500)
        self.input.key("Escape")
        wait_until(lambda: "Iconic" in app.state() and not app.viewable(), 10,
                   "the ruler minimized")
        self.assertEqual(self.display.tray_icons(), [])
        # The taskbar's click: the window manager activates it.
        self.display.run("xdotool", "windowactivate", str(app.wid), check=False)
        wait_until(app.viewable, 10, "the ruler back from the taskbar")
        app.wait_rect(rect)
        app.wait_focus()
        # It is a ruler again: Esc minimizes it once more, and it comes back once more.
        self.input.key("Right")
        app.wait_rect(H(101, 200, 500))
        self.input.key("Escape")
        wait_until(lambda: "Iconic" in app.state(), 10, "the ruler minimized again")
        self.display.run("xdotool", "windowactivate", str(app.wid), check=False)
        wait_until(app.viewable, 10, "the ruler back again")
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.read_settings(), ruler.settings_text(left=101, top=200))


if __name__ == "__main__":
    unittest.main()
