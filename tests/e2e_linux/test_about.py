"""The About window: F1, the "Spanlet" label and the menu show it without blocking the ruler;
Ok, Enter, Esc and the close box hide it; the first show centres it on the ruler's monitor and
later shows keep the place the user left it; its links open in the desktop's programs."""

import os
import stat
import unittest

import ruler
from harness import SCREEN, E2ETestCase, wait_until

from common.model import Monitor, about_first_place

H = ruler.horizontal_rect
WEB = "https://spanlet.example.org/"
MAIL = "mailto:hello@spanlet.example.org"


class AboutTestCase(E2ETestCase):
    settings = ruler.settings_text(left=100, top=60)

    def setUp(self):
        # The desktop's opener, standing in for the browser and the mail program: it notes
        # what it was asked to open.
        self.bin = self.out_dir() / "bin"
        self.bin.mkdir(parents=True, exist_ok=True)
        self.opened = self.bin / "opened.txt"
        self.opened.unlink(missing_ok=True)
        opener = self.bin / "xdg-open"
        opener.write_text(f'#!/bin/sh\necho "$@" >> "{self.opened}"\n')
        opener.chmod(opener.stat().st_mode | stat.S_IEXEC)
        self.env = {"PATH": f"{self.bin}:{os.environ['PATH']}"}
        super().setUp()

    def out_dir(self):
        from harness import OUT
        return OUT / type(self).__module__ / f"{type(self).__name__}.{self._testMethodName}.tools"

    def about(self):
        wids = self.display.windows_named("About Spanlet", pid=self.app.pid)
        return wids[0] if wids else None

    def show_with_f1(self):
        self.app.focus()
        self.input.key("F1")
        wid = wait_until(self.about, 10, "the About window")
        wait_until(lambda: self.display.focused() == wid, 10, "the About window active")
        return wid

    def hidden(self, wid):
        wait_until(lambda: not self.about(), 10, "the About window hidden")
        self.assertTrue(self.app.alive())


class ShowAndHideTest(AboutTestCase):
    def test_first_show_is_centred_on_the_monitor_then_the_place_is_kept(self):
        wid = self.show_with_f1()
        frame = self.display.frame(wid)
        client = self.display.window_info(wid).rect
        self.assertEqual((client.width, client.height), (415, 444))
        # Centred on the whole monitor, whatever the tray along the bottom takes.
        monitor = Monitor(SCREEN, self.display.work_area())
        self.assertEqual((frame.left, frame.top), about_first_place(monitor, frame))
        self.screenshot("about")
        # Moved by its title bar, hidden, shown again: where it was left.
        grab = (frame.left + 100, frame.top + 8)
        moved = (frame.left - 150, frame.top + 40)
        self.input.drag(grab, (grab[0] - 150, grab[1] + 40),
                        until=lambda: self.display.frame(wid)[:2] == moved)
        self.input.key("Escape")
        self.hidden(wid)
        wid = self.show_with_f1()
        self.assertEqual(self.display.frame(wid)[:2], moved)

    def test_ok_enter_esc_and_the_close_box_hide_it(self):
        for how in ("Ok", "Return", "Escape", "close box"):
            with self.subTest(how):
                wid = self.show_with_f1()
                client = self.display.window_info(wid).rect
                if how == "Ok":
                    self.input.click(client.left + 332 + 37, client.top + 411 + 12)
                elif how == "close box":
                    frame = self.display.frame(wid)
                    self.input.click(frame.right - 10, frame.top + 9)
                else:
                    self.input.key(how)
                self.hidden(wid)

    def test_the_ruler_stays_usable_and_f1_again_only_brings_it_to_the_front(self):
        wid = self.show_with_f1()
        # A click on the ruler makes it active: its keys work while About stays open.
        self.input.click(self.app.rect.left + 150, self.app.rect.top + 45)
        self.app.wait_focus()
        self.input.key("Down")
        self.app.wait_rect(H(100, 61, 500))
        self.assertTrue(self.about())
        self.input.key("F1")
        wait_until(lambda: self.display.focused() == wid, 10, "About in front again")
        self.assertEqual(self.display.windows_named("About Spanlet", pid=self.app.pid), [wid])
        # The "Spanlet" label and the menu show the same window.
        self.input.click(self.app.rect.left + 20, self.app.rect.top + 8)
        wait_until(lambda: self.display.focused() == wid, 10, "About in front from the label")

    def test_closing_the_ruler_while_about_is_open_ends_the_program(self):
        self.show_with_f1()
        self.input.click(self.app.rect.right - 20, self.app.rect.top + 8)  # "Exit"
        self.assertEqual(self.app.wait_exit(), 0)


class LinksTest(AboutTestCase):
    def test_the_links_open_the_web_site_and_a_mail(self):
        wid = self.show_with_f1()
        client = self.display.window_info(wid).rect
        for where, target in (((104 + 30, 123 + 7), WEB), ((104 + 30, 147 + 7), MAIL)):
            with self.subTest(target):
                self.input.click(client.left + where[0], client.top + where[1])
                wait_until(lambda: self.opened.exists() and target in self.opened.read_text(),
                           10, f"{target} opened")
        # A click on other text does nothing.
        self.input.click(client.left + 40, client.top + 106)  # "Developer"
        self.input.click(client.left + 40, client.top + 207)  # the first help line
        self.assertEqual(self.opened.read_text().split(), [WEB, MAIL])
        self.assertTrue(self.about())


if __name__ == "__main__":
    unittest.main()
