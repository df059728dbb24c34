"""The loupe with real keys, moves and pixels, in one start of the ruler: Z shows it beside
the pointer, clear of the pointer and of the area it shows, on the pointer's monitor (on the
left near the right edge, moved up near the bottom); it follows moves that xdotool makes both
ways (a warp of the pointer and a relative XTest move), which reach the program through its
low-level mouse hook; its picture is the screen around the pointer magnified at each zoom that
+, =, - and the wheel over the ruler step to, pixel for pixel as the loupe's rules make it
(grid from zoom 8, two rings around the pointer's pixel, the dark grey of nothing beyond the
screen); the strip's swatch shows the pointer's colour and Ctrl+C puts it on the clipboard as
"#RRGGBB"; the loupe never takes the keyboard nor shows in the taskbar; while the pointer
rests the program uses no processor time; Z takes it away; Esc hides it with the ruler and
the tray icon brings both back.

The screenshots "loupe-zoom-<n>.png" show the loupe over the ruler's face at each zoom."""

import os
import time
import unittest
from pathlib import Path

from harness import SCREEN, Image, Rect, log, save_screenshot

from common.clipboard import clipboard_text
from common.loupe import (LOUPE_SIZE, NOTHING_RGB, expected_picture, loupe_place, place_faults,
                          source_rect)
from common.process import cpu_ticks
from ruler import TRAY_ICON_ID, TRAY_WINDOW_CLASS, KeyTestCase, differences, ruler_settings

LOUPE_CLASS = "SpanletLoupe"
NOTHING = NOTHING_RGB  # what the loupe shows beyond the screen
STRIP_BACK = (0x20, 0x20, 0x30)    # the strip's band

# The ruler in the Orange style: an orange face, white and light orange ticks, blue numbers,
# black captions, over the desktop's blue: colours whose channels differ, on a face whose
# ticks differ in length and colour from one position to the next.
RULER = dict(left=100, top=300, width=600, style=3)
ON_NUMBERS = (258, 331)  # on the ruler, amid the blue digits of "160"


def as_image(rows, left=0, top=0):
    return Image(left, top, len(rows[0]), len(rows), b"".join(bytes(c) for row in rows
                                                               for c in row))


def strip_top(shown):
    """The first row of the strip along the loupe's bottom: its band's colour fills the
    leftmost column from there down, and nothing above it does."""
    top = LOUPE_SIZE
    while top > 0 and shown.pixel(shown.left, shown.top + top - 1) == STRIP_BACK:
        top -= 1
    return top


def swatch_colour(shown, top):
    """The middle of the colour swatch: a square one text line high at the start of the
    strip's second line (each line and the band's edges 2 pixels apart)."""
    line = (LOUPE_SIZE - top - 3 * 2) // 2
    y = top + 2 + line + 2
    return shown.pixel(shown.left + 2 + line // 2, shown.top + y + line // 2)


def cpu_seconds(pids):
    """User and system time of the processes so far, in seconds."""
    return sum(cpu_ticks(pid) for pid in pids) / os.sysconf("SC_CLK_TCK")


class LoupeTest(KeyTestCase):
    settings = ruler_settings(**RULER)

    def setUp(self):
        super().setUp()
        self.monitor = Rect(0, 0, SCREEN.width, SCREEN.height)
        self.display = self.session.env["DISPLAY"]

    # What the loupe shows ----------------------------------------------------------------
    def loupe(self):
        """The loupe's window while it is visible, else None."""
        found = self.app.windows(cls=LOUPE_CLASS, visible=True)
        return found[0] if found else None

    def expected_source(self, pointer, zoom):
        """The screen around the pointer as the loupe should read it: the dark grey of
        nothing where the area reaches beyond the screen."""
        area = source_rect(pointer, zoom)
        seen = area.clip(SCREEN)
        on_screen = self.probe.pixels_of(seen)
        rows = [[on_screen.pixel(x, y) if seen.contains(x, y) else NOTHING
                 for x in range(area.left, area.right)] for y in range(area.top, area.bottom)]
        return as_image(rows, area.left, area.top)

    def mismatch(self, pointer, zoom):
        """What differs from the loupe that should show at `pointer` at `zoom` (its place,
        its picture above the strip, the strip's swatch), or None when nothing does."""
        window = self.loupe()
        place = loupe_place(pointer, zoom, self.monitor)
        if window is None or window.rect != place:
            return f"the loupe at {window and window.rect!r}, not at {place!r}"
        shown = self.probe.pixels_of(place)
        source = self.expected_source(pointer, zoom)
        want = as_image(expected_picture(source.pixel, pointer, zoom), place.left, place.top)
        top = strip_top(shown)
        if not 16 <= LOUPE_SIZE - top <= 50:
            return f"a strip {LOUPE_SIZE - top} rows high"
        band = Rect(place.left, place.top, LOUPE_SIZE, top)
        if shown.crop(band).rgb != want.crop(band).rgb:
            return (f"the picture above the strip: {differences(shown.crop(band), want.crop(band))}"
                    " differ")
        pointed = source.pixel(*pointer)
        if swatch_colour(shown, top) != pointed:
            return f"the swatch shows {swatch_colour(shown, top)}, not {pointed}"
        return None

    def wait_loupe(self, pointer, zoom, what):
        last = [None]

        def shows():
            last[0] = self.mismatch(pointer, zoom)
            return last[0] is None

        self.wait_until(shows, 10, message=lambda: f"{what}: the loupe at zoom {zoom} for the "
                                                   f"pointer at {pointer} ({last[0]})")
        self.assertEqual(place_faults(self.loupe().rect, pointer, zoom, self.monitor), [], what)

    def shot(self, name, pointer, zoom):
        """The loupe and the area it shows, with room around them."""
        both = loupe_place(pointer, zoom, self.monitor)
        area = Rect.from_edges(min(both.left, pointer[0] - 90), both.top - 20,
                               max(both.right, pointer[0] + 90) + 20, both.bottom + 20)
        save_screenshot(self.session.env, self.out / f"{name}.png", area.clip(SCREEN))

    # The program's process ----------------------------------------------------------------
    def program_pids(self):
        """The Linux processes that run the program (Wine's, or qemu's under emulation)."""
        exe = str(self.app.exe).encode()
        pids = []
        for entry in Path("/proc").iterdir():
            try:
                args = (entry / "cmdline").read_bytes().split(b"\0")
            except OSError:
                continue
            if entry.name.isdigit() and exe in args and not args[0].endswith(b".sh"):
                pids.append(int(entry.name))
        self.assertTrue(pids, f"no process runs {self.app.exe}")
        return pids

    def taskbar_buttons(self):
        taskbar = self.session.taskbar()
        return [b.rect for b in self.probe.windows(parent=taskbar.hwnd, visible=True)]

    # The test -----------------------------------------------------------------------------
    def test_loupe(self):
        buttons = self.taskbar_buttons()
        pointer = ON_NUMBERS
        self.input.move(*pointer)
        self.input.key("z")
        self.wait_loupe(pointer, 4, "Z")
        self.shot("loupe-zoom-4", pointer, 4)
        self.app.wait_foreground()
        self.assertEqual(self.taskbar_buttons(), buttons, "the loupe shows in the taskbar")

        # The colour under the pointer, copied.
        self.input.key("ctrl+c")
        r, g, b = self.probe.pixel(*pointer)
        self.wait_until(lambda: clipboard_text(self.display) == f"#{r:02X}{g:02X}{b:02X}", 10,
                        message=lambda: f"#{r:02X}{g:02X}{b:02X} on the clipboard (it holds "
                                        f"{clipboard_text(self.display)!r})")

        # The zoom's steps, by key and by the wheel over the ruler; each picture differs.
        for step, zoom in (("plus", 8), ("equal", 16), ("minus", 8), ("wheel down", 4),
                           ("wheel down", 2), ("wheel up", 4)):
            if step.startswith("wheel"):
                self.input.xdotool("click", 4 if step == "wheel up" else 5)
            else:
                self.input.key(step)
            self.wait_loupe(pointer, zoom, step)
            if zoom != 4:
                self.shot(f"loupe-zoom-{zoom}", pointer, zoom)

        # Beside the pointer wherever it goes, warped there or moved by relative motion.
        moves = [
            ("a warp onto the desktop", "mousemove", (400, 150)),
            ("a relative move", "mousemove_relative", (13, -7)),
            ("near the right edge", "mousemove", (1000, 200)),
            ("near the bottom, relatively", "mousemove_relative", (-300, 550)),
            ("at the bottom right corner, part of the area beyond", "mousemove", (1020, 765)),
            ("back onto the ruler", "mousemove", ON_NUMBERS),
        ]
        for what, how, (x, y) in moves:
            if how == "mousemove":
                pointer = (x, y)
                self.input.xdotool(how, x, y)
            else:
                pointer = (pointer[0] + x, pointer[1] + y)
                self.input.xdotool(how, "--", x, y)
            self.wait_loupe(pointer, 4, what)

        # At rest, with the loupe showing, nothing runs.
        pids = self.program_pids()
        self.app.wait_painted()
        before = cpu_seconds(pids)
        time.sleep(10)
        used = cpu_seconds(pids) - before
        log(f"processor time of the program in 10 s at rest with the loupe on: {used:.2f} s")
        self.assertLessEqual(used, 0.05, f"the program used {used:.2f} s of processor time in "
                                         "10 s with the pointer at rest")

        # Z takes it away, and it no longer follows: once the system has the pointer's move, a
        # key typed after it is handled after anything the move would have set off.
        self.input.key("z")
        self.wait_until(lambda: self.loupe() is None, 10, message="the loupe to go")
        pointer = (600, 200)
        self.input.move(*pointer)
        self.wait_until(lambda: (self.probe.cursor()["x"], self.probe.cursor()["y"]) == pointer,
                        10, message="the pointer's move")
        self.app.nudge()
        self.assertIsNone(self.loupe())
        self.input.key("z")
        self.wait_loupe(pointer, 4, "Z again")

        # Esc hides it with the ruler; the tray icon brings both back.
        self.input.key("Escape")
        self.wait_until(lambda: not self.app.window().visible and self.loupe() is None, 10,
                        message="the ruler and the loupe to hide")
        holder = self.app.windows(cls=TRAY_WINDOW_CLASS)[0]
        self.wait_until(lambda: self.probe.tray_icon_exists(holder.hwnd, TRAY_ICON_ID), 10,
                        message="the tray icon")
        icon = self.wait_until(self.session.tray_icons, 10, message="the tray icon drawn")[0]
        self.input.click(*icon.center)
        self.app.wait_foreground(10)
        # Beside the pointer at once; it showed the icon, which goes only then: the next move
        # shows the screen as it is.
        self.wait_until(lambda: self.loupe() and
                        not place_faults(self.loupe().rect, icon.center, 4, self.monitor), 10,
                        message="the loupe back beside the pointer")
        self.input.move(*ON_NUMBERS)
        self.wait_loupe(ON_NUMBERS, 4, "back from the tray")


if __name__ == "__main__":
    unittest.main()
