"""The loupe over a known pattern: Z shows it beside the pointer with the pattern magnified at
each zoom, framed, the strip tells the pixel's colour and Ctrl+C copies it and says so, the
wheel steps the zoom, it stands where the loupe's rule puts it (common.loupe.place_faults, as on
Windows), clear of the pointer at every edge and off the ruler the pointer is on, follows a
pointer a program moved and a screen that changed under a resting pointer, stands aside while
the ruler's menu is open, uses little processor time while the pointer rests, and hides with
the ruler."""

import os
import time
import unittest

import ruler
from common import loupe as L
from common.clipboard import clipboard_text
from common.model import settings_values
from common.process import cpu_ticks
from harness import MenuTestCase, Rect, wait_until

SCREEN_RECT = Rect(0, 0, 1024, 768)


class LoupeTest(MenuTestCase):
    tray = False
    start_app = False

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # The pattern as the root window's background, all over the screen.
        cls.pattern_png = cls.display.show_on_root(
            L.pattern_ppm(SCREEN_RECT.width, SCREEN_RECT.height), "loupe-pattern")
        cls.check_pattern()

    @classmethod
    def show_pattern(cls):
        cls.display.show_png_on_root(cls.pattern_png)
        cls.check_pattern()

    @classmethod
    def check_pattern(cls):
        shown = cls.display.screen(Rect(0, 0, 64, 64))
        assert shown.pixel(5, 7) == (255, 0, 0), "the pattern on the root window"

    def start(self, extra=None):
        # The ruler low on the screen, clear of where the pointer goes.
        app = self.launch(ruler.settings_text(left=100, top=600, width=500, extra=extra))
        app.focus()
        return app

    def wait_loupe(self, app, pointer, zoom):
        """Waits for the loupe to show the pattern around `pointer` at `zoom`; its rect."""
        found = {}

        def shown():
            lp = app.loupe()
            if not lp:
                return False
            found["rect"] = rect = lp[1]
            image = self.display.screen(rect)
            found["wrong"] = L.picture_mismatches(image, rect, L.pattern_rgb, pointer, zoom,
                                                  desktop=SCREEN_RECT)
            return not found["wrong"]
        wait_until(shown, 10, lambda: f"the loupe at {zoom} times around {pointer} "
                                      f"(wrong: {found.get('wrong')})")
        return found["rect"]

    def test_the_pattern_magnified_at_each_zoom_with_its_colour_and_the_clipboard(self):
        app = self.start()
        pointer = (300, 200)  # a white pixel among black ones; (276, 161) is 0x1A2B3C
        L.move_by_hand(self.input, *pointer)
        self.assertIsNone(app.loupe())
        self.input.key("z")
        rect = self.wait_loupe(app, pointer, L.DEFAULT_ZOOM)
        self.assertEqual(L.place_faults(rect, pointer, L.DEFAULT_ZOOM, SCREEN_RECT), [])
        for zoom, key in ((8, "plus"), (16, "equal"), (8, "minus"), (4, "minus"), (2, "minus")):
            self.input.key(key)
            rect = self.wait_loupe(app, pointer, zoom)
            self.screenshot(f"zoom-{zoom}", rect)

        # A coloured pixel: the strip's swatch shows it and Ctrl+C copies it.
        coloured = (64 * 4 + 20, 64 * 2 + 33)
        L.move_by_hand(self.input, *coloured)
        self.input.key("plus")
        rect = self.wait_loupe(app, coloured, 4)
        strip_rect = Rect(rect.left, rect.bottom - 40, rect.width, 40)
        plain_strip = self.settled_screen(strip_rect)
        self.input.key("ctrl+c")
        display = self.display.env["DISPLAY"]
        wait_until(lambda: clipboard_text(display) == "#1A2B3C", 10,
                   lambda: f"#1A2B3C on the clipboard (now {clipboard_text(display)})")
        strip = self.display.screen(strip_rect)
        self.assertIn((0x1A, 0x2B, 0x3C), strip.colours())
        # The strip says it was copied for a moment, then shows the colour again.
        self.assertNotEqual(strip.rgb, plain_strip.rgb, "the strip says it was copied")
        self.screenshot("copied", rect)
        wait_until(lambda: self.display.screen(strip_rect).rgb == plain_strip.rgb, 10,
                   "the strip without the note again")

        # The wheel over the ruler steps it too; the zoom and the loupe are kept.
        L.move_by_hand(self.input, 350, 630)
        self.input.xdotool("click", "4")
        wait_until(lambda: app.loupe() and self.zoom_shown(app, (350, 630)) == 8, 10,
                   "the wheel to zoom in")
        # Over the ruler's own numbers and ticks, what a user sees at each zoom.
        L.move_by_hand(self.input, 221, 632)
        for zoom, key in ((16, "plus"), (8, "minus"), (4, "minus"), (2, "minus")):
            self.input.key(key)
            wait_until(lambda: self.zoom_shown(app, (221, 632)) == zoom, 10, f"{zoom} times")
            self.screenshot(f"ruler-zoom-{zoom}", app.loupe()[1])
        self.assertEqual(app.close(), 0)
        values = settings_values(app.read_settings().decode())
        self.assertEqual((values.get("Loupe"), values.get("LoupeZoom")), ("1", "2"))

    def settled_screen(self, rect):
        """The screen in `rect` once two looks a moment apart find it alike."""
        seen = [None]

        def alike():
            time.sleep(0.2)
            now = self.display.screen(rect)
            settled = seen[0] is not None and now.rgb == seen[0].rgb
            seen[0] = now
            return now if settled else None
        return wait_until(alike, 10, "the picture to settle")

    def zoom_shown(self, app, pointer):
        """The zoom at which the loupe shows the screen around `pointer` now, if any."""
        lp = app.loupe()
        if not lp:
            return None
        image = self.display.screen(lp[1])
        screen = self.display.screen()
        for zoom in L.ZOOMS:
            if not L.picture_mismatches(image, lp[1], lambda x, y: screen.pixel(x, y), pointer,
                                        zoom, rows=60):
                return zoom
        return None

    def test_beside_the_pointer_at_every_edge_idle_at_rest_and_hidden_with_the_ruler(self):
        app = self.start(extra={"Loupe": 1, "LoupeZoom": 2})
        places = {"middle": (500, 300), "left edge": (0, 300), "right edge": (1023, 300),
                  "top edge": (500, 0), "bottom edge": (500, 767), "top left": (0, 0),
                  "top right": (1023, 0), "bottom left": (0, 767), "bottom right": (1023, 767)}
        for where, pointer in places.items():
            with self.subTest(where):
                # A pixel away, then onto it: at an edge the pointer cannot go beyond.
                self.input.xdotool("mousemove", *pointer)
                dx = 1 if pointer[0] == 0 else -1
                self.input.xdotool("mousemove_relative", "--", dx, 0)
                self.input.xdotool("mousemove_relative", "--", -dx, 0)
                rect = self.wait_loupe(app, pointer, 2)
                self.assertEqual(L.place_faults(rect, pointer, 2, SCREEN_RECT), [])
                if where in ("middle", "bottom right"):
                    self.screenshot(f"place-{where.replace(' ', '-')}", SCREEN_RECT)

        # With the pointer on the ruler, off the ruler (above it: its ticks are at the bottom).
        on_ruler = (350, 630)
        L.move_by_hand(self.input, *on_ruler)
        wait_until(lambda: self.zoom_shown(app, on_ruler) == 2, 10, "the loupe over the ruler")
        rect = app.loupe()[1]
        self.assertEqual(L.place_faults(rect, on_ruler, 2, SCREEN_RECT, ruler=app.rect), [])
        self.screenshot("place-on-the-ruler", SCREEN_RECT)

        # A pointer that a program moved (a warp, no move of a pointing device) is followed.
        self.input.xdotool("mousemove", 500, 300)
        self.wait_loupe(app, (500, 300), 2)

        # At rest the loupe only looks again now and then: at most 2 % of one core.
        time.sleep(1)
        before = cpu_ticks(app.pid)
        time.sleep(10)
        used = (cpu_ticks(app.pid) - before) / os.sysconf("SC_CLK_TCK")
        print(f"processor time of the program in 10 s at rest with the loupe on: {used:.2f} s")
        self.assertLessEqual(used, 0.2, "processor time at rest")

        # The ruler's menu open: the loupe stands aside until it closes.
        self.open_menu(app=app)
        wait_until(lambda: not app.loupe(), 10, "the loupe aside while the menu is open")
        self.close_menus(app=app)
        L.move_by_hand(self.input, 500, 300)
        self.wait_loupe(app, (500, 300), 2)

        # The screen changes under the resting pointer: the loupe shows it, and Ctrl+C copies
        # what is there now.
        self.display.run("xsetroot", "-solid", "#FFFF00")
        self.addCleanup(self.show_pattern)
        wait_until(lambda: not L.picture_mismatches(self.display.screen(app.loupe()[1]),
                                                    app.loupe()[1], lambda x, y: (255, 255, 0),
                                                    (500, 300), 2),
                   10, "the loupe to show the yellow screen")
        app.focus()
        self.input.key("ctrl+c")
        display = self.display.env["DISPLAY"]
        wait_until(lambda: clipboard_text(display) == "#FFFF00", 10,
                   lambda: f"#FFFF00 on the clipboard (now {clipboard_text(display)})")

        # Esc hides the ruler and the loupe with it.
        app.focus()
        self.input.key("Escape")
        wait_until(lambda: not app.viewable() and not app.loupe(), 10,
                   "the ruler and the loupe hidden")


if __name__ == "__main__":
    unittest.main()
