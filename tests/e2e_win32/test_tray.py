"""Hiding the ruler to the notification area and bringing it back, with real clicks on Wine's
taskbar: "Minimize To TrayBar", Esc, the "Minimize" caption and the length readout each hide
the ruler and its taskbar button and show the tray icon; a left click on the icon brings the
ruler back exactly as it was, in front and taking keys, and removes the icon; a right click
on the icon does nothing."""

import unittest

from harness import WM_NULL, MenuTestCase

from ruler import TRAY_ICON_ID, TRAY_WINDOW_CLASS, caption_boxes, ruler_settings

# How the ruler is hidden, and a ruler to hide that way: the captions are found on a
# horizontal ruler; the other ways also show that a vertical ruler comes back vertical.
HIDE_WAYS = [
    ("menu entry", ruler_settings(left=300, top=60, height=350, direction=1, style=3)),
    ("Esc", ruler_settings(left=300, top=60, height=350, direction=1, style=3)),
    ("Minimize caption", ruler_settings(left=150, top=200, width=420, style=2)),
    ("length readout", ruler_settings(left=150, top=200, width=420, style=2)),
]


class TrayTestCase(MenuTestCase):
    start_app = False

    def start(self, settings, name="app"):
        self.app = self.launch(settings, folder_name=name)
        self.app.wait_foreground(15)
        return self.app

    def icon_shown(self):
        holders = self.app.windows(cls=TRAY_WINDOW_CLASS)
        self.assertEqual(len(holders), 1, "one hidden window holds the tray icon")
        return self.probe.tray_icon_exists(holders[0].hwnd, TRAY_ICON_ID)

    def window_buttons(self):
        """The taskbar's window buttons: its visible children but the Start button."""
        taskbar = self.session.taskbar()
        return [b for b in self.probe.windows(parent=taskbar.hwnd, visible=True)
                if b.rect.left != taskbar.rect.left]

    def hide(self, way):
        if way == "menu entry":
            self.choose("Minimize To TrayBar")
        elif way == "Esc":
            self.input.key("Escape")
        else:
            name = "Minimize" if way == "Minimize caption" else "readout"
            self.input.click(*caption_boxes(self.probe, self.app.rect)[name].center)

    def wait_hidden(self):
        """Waits for the ruler to be hidden with its icon in the tray and its taskbar button
        gone; returns where the icon is drawn."""
        self.wait_until(lambda: not self.app.window().visible, 10, message="the ruler to hide")
        self.wait_until(self.icon_shown, 10, message="the tray icon")
        self.wait_until(lambda: self.window_buttons() == [], 10,
                        message="the ruler's taskbar button to go")
        icons = self.wait_until(self.session.tray_icons, 10, message="the tray icon to be drawn")
        self.assertEqual(len(icons), 1, icons)
        return icons[0]

    def wait_back(self, rect):
        """Waits for the ruler to be back at rect, in front, with its taskbar button and no
        tray icon."""
        self.wait_until(lambda: self.app.window().visible, 10, message="the ruler to come back")
        self.app.wait_rect(rect, 15)
        self.app.wait_painted(15)
        self.app.wait_foreground(15)
        self.wait_until(lambda: not self.icon_shown(), 10, message="the tray icon to go")
        self.wait_until(lambda: len(self.window_buttons()) == 1, 10,
                        message="the ruler's taskbar button to come back")
        self.wait_until(lambda: self.session.tray_icons() == [], 10,
                        message="the notification area to be empty")


class HideAndRestoreTest(TrayTestCase):
    def test_each_way_of_hiding_then_a_click_on_the_icon_brings_the_same_ruler_back(self):
        for way, settings in HIDE_WAYS:
            with self.subTest(way=way):
                self.start(settings, name=way.replace(" ", "-"))
                self.wait_until(lambda: len(self.window_buttons()) == 1, 10,
                                message="the ruler's taskbar button")
                rect, face = self.app.rect, self.face()
                self.hide(way)
                icon = self.wait_hidden()
                if way == "menu entry":
                    self.screenshot("hidden-to-tray")
                self.input.click(*icon.center)
                self.wait_back(rect)
                # Place, length, orientation and style, captions in their plain look.
                self.assertEqual(self.face().rgb, face.rgb)
                self.app.kill()

    def test_keys_reach_the_ruler_after_it_comes_back(self):
        for way in ("menu entry", "Esc"):
            with self.subTest(hidden_by=way):
                self.start(ruler_settings(), name=way.replace(" ", "-"))
                rect = self.app.rect
                self.hide(way)
                self.input.click(*self.wait_hidden().center)
                self.wait_back(rect)
                self.app.nudge()
                self.app.kill()


class IconClickTest(TrayTestCase):
    def test_right_click_on_the_icon_does_nothing(self):
        self.start(ruler_settings())
        rect = self.app.rect
        self.hide("Esc")
        icon = self.wait_hidden()
        self.input.click(*icon.center, button=3)
        # The taskbar handles clicks in order and passes each to the icon's owner before the
        # next: once the Start menu, clicked next, is open, the right click has been passed
        # on, and a message sent to the holder now arrives after it.
        taskbar = self.session.taskbar()
        start_button = next(b for b in self.probe.windows(parent=taskbar.hwnd, visible=True)
                            if b.rect.left == taskbar.rect.left)
        self.input.click(*start_button.rect.center)
        self.wait_until(self.probe.open_menu, 10, message="the Start menu")
        self.input.key("Escape")
        self.wait_until(lambda: self.probe.open_menu() is None, 10,
                        message="the Start menu to close")
        holder = self.app.windows(cls=TRAY_WINDOW_CLASS)[0]
        self.probe.send(holder.hwnd, WM_NULL)
        self.assertFalse(self.app.window().visible, "the right click brought the ruler back")
        self.assertTrue(self.icon_shown())
        self.assertEqual(self.app.windows(cls="#32768", visible=True), [])
        # The left button still works.
        self.input.click(*icon.center)
        self.wait_back(rect)


class ShellRestartTest(TrayTestCase):
    def test_the_icon_comes_back_when_the_notification_area_is_made_again(self):
        # A restarted shell has forgotten every icon and then broadcasts "TaskbarCreated".
        self.start(ruler_settings())
        rect = self.app.rect
        self.hide("Esc")
        self.wait_hidden()
        holder = self.app.windows(cls=TRAY_WINDOW_CLASS)[0]
        self.assertTrue(self.probe.ask("tray_forget", holder.hwnd, TRAY_ICON_ID)["removed"])
        self.assertFalse(self.icon_shown())
        self.probe.ask("broadcast", "TaskbarCreated")
        self.wait_until(self.icon_shown, 15, message="the ruler to add its icon again")
        icon = self.wait_until(self.session.tray_icons, 10, message="the icon to be drawn")[0]
        self.input.click(*icon.center)
        self.wait_back(rect)

    def test_a_shown_ruler_adds_no_icon_when_the_notification_area_is_made_again(self):
        self.start(ruler_settings())
        self.probe.ask("broadcast", "TaskbarCreated")
        holder = self.app.windows(cls=TRAY_WINDOW_CLASS)[0]
        self.probe.send(holder.hwnd, WM_NULL)  # after the broadcast has been handled
        self.assertFalse(self.icon_shown())
        self.assertEqual(self.session.tray_icons(), [])


class IconRefusedTest(TrayTestCase):
    def test_the_ruler_stays_when_the_icon_cannot_be_added(self):
        # The shell refuses a second icon of the same window and id: take the ruler's place.
        self.start(ruler_settings())
        rect = self.app.rect
        holder = self.app.windows(cls=TRAY_WINDOW_CLASS)[0]
        self.assertTrue(self.probe.ask("tray_claim", holder.hwnd, TRAY_ICON_ID)["added"])
        self.input.key("Escape")
        box = self.wait_until(lambda: self.app.windows(cls="#32770", visible=True), 15,
                              message="the error box")[0]
        self.assertEqual(box.title, "Spanlet")
        self.screenshot("icon-refused")
        self.assertTrue(self.app.window().visible, "the ruler hid with no icon to come back by")
        self.input.key("Return")  # OK
        self.wait_until(lambda: not self.app.windows(cls="#32770", visible=True), 15,
                        message="the error box to close")
        self.assertEqual(self.app.rect, rect)
        # Once the shell lets it, hiding works as ever.
        self.probe.ask("tray_forget", holder.hwnd, TRAY_ICON_ID)
        self.app.wait_foreground(15)
        self.input.key("Escape")
        self.input.click(*self.wait_hidden().center)
        self.wait_back(rect)


if __name__ == "__main__":
    unittest.main()
