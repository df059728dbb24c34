"""The loupe with real keys, moves and pixels, in one start of the ruler: Z shows it beside
the pointer, clear of the pointer and of the area it shows, on the pointer's monitor (on the
left near the right edge, moved up near the bottom), and with the pointer on the ruler off the
ruler (above it, and left of it once F has turned it under the resting pointer); it follows
moves that xdotool makes both ways (a warp of the pointer and a relative XTest move), which
reach the program through its low-level mouse hook, and a screen that another program changed
under the resting pointer within a second; its picture is the screen around the pointer
magnified at each zoom that +, =, - and the wheel over the ruler step to, pixel for pixel as
the loupe's rules make it (grid from zoom 8, two rings around the pointer's pixel, the dark
grey of nothing beyond the screen, a frame of one pixel round the whole and a white outline
round the strip); the strip's swatch and text show the pointer's colour, and Ctrl+C puts the
colour under the pointer at that moment on the clipboard as "#RRGGBB" while the strip says
"Copied #RRGGBB" for 1.5 s; the loupe hides while the ruler's menu is open, never takes the
keyboard nor shows in the taskbar; while the pointer rests the program uses under 2 % of one
core; Z takes it away; Esc hides it with the ruler and the tray icon brings both back.

The screenshots "loupe-zoom-<n>.png" show the loupe over the ruler's face at each zoom,
"loupe-vertical.png" beside a vertical ruler and "loupe-copied.png" the note in its strip."""

import os
import time
import unittest
from pathlib import Path

from harness import SCREEN, Image, Rect, log, save_screenshot

from common.clipboard import clipboard_text
from common.loupe import (LOUPE_SIZE, NOTHING_RGB, colour_text, expected_picture, loupe_place,
                          place_faults, source_rect)
from common.process import cpu_ticks
from ruler import (LOUPE_CLASS, NUMBER_FONT, TRAY_ICON_ID, TRAY_WINDOW_CLASS, KeyTestCase,
                   differences, ink_box, read_pieces, ruler_settings, vertical_rect)

NOTHING = NOTHING_RGB  # what the loupe shows beyond the screen
STRIP_BACK = (0x20, 0x20, 0x30)    # the strip's band
WHITE = (255, 255, 255)            # the strip's text and its outline
# The ruler's processor time at rest with the loupe on, in seconds in 10: it looks at the
# screen ten times a second, which must take under 2 % of one core. An emulated program's time
# is its emulator's as well: under qemu-i386 the bound grows by the session's pace, as the
# waits do.
AT_REST = 0.2

# The ruler in the Orange style: an orange face, white and light orange ticks, blue numbers,
# black captions, over the desktop's blue: colours whose channels differ, on a face whose
# ticks differ in length and colour from one position to the next. Room on the left for the
# loupe beside it turned vertical.
RULER = dict(left=300, top=300, width=600, style=3)
ON_NUMBERS = (358, 331)  # on the ruler, amid the blue digits of "60"; on it turned vertical too
ON_DESKTOP = (600, 150)
CHANGED = Rect(590, 140, 21, 21)   # what another program paints round it
CHANGED_RGB = (0x1A, 0x2B, 0x3C)


def as_image(rows, left=0, top=0):
    return Image(left, top, len(rows[0]), len(rows), b"".join(bytes(c) for row in rows
                                                               for c in row))


def strip_top(shown):
    """The first row of the strip along the loupe's bottom, its outline's: the band's colour
    fills the column inside the outline from the row below it down, and nothing above it."""
    top = LOUPE_SIZE - 1
    while top > 1 and shown.pixel(shown.left + 1, shown.top + top - 1) == STRIP_BACK:
        top -= 1
    return top - 1


def strip_outline(shown, top):
    """The colours of the strip's edge: its first and last rows, its first and last columns."""
    band = Rect(shown.left, shown.top + top, LOUPE_SIZE, LOUPE_SIZE - top)
    inside = Rect(band.left + 1, band.top + 1, band.width - 2, band.height - 2)
    return {shown.pixel(x, y) for y in range(band.top, band.bottom)
            for x in range(band.left, band.right) if not inside.contains(x, y)}


def swatch_colour(shown, top):
    """The middle of the colour swatch: a square one text line high at the start of the
    strip's second line (each line and the band's edges 2 pixels apart)."""
    line = (LOUPE_SIZE - top - 3 * 2) // 2
    y = top + 2 + line + 2
    return shown.pixel(shown.left + 2 + line // 2, shown.top + y + line // 2)


def colour_line(probe, shown, top, expected):
    """What the strip's second line says right of the swatch ("#RRGGBB", or a note), read
    against `expected`."""
    line = (LOUPE_SIZE - top - 3 * 2) // 2
    area = Rect.from_edges(shown.left + 2 + line + 1, shown.top + top + 2 + line + 1,
                           shown.left + LOUPE_SIZE - 1, shown.top + LOUPE_SIZE - 1)
    box = ink_box(shown, area, STRIP_BACK)
    if not box:
        return ""
    return read_pieces(probe, shown, [box], STRIP_BACK, NUMBER_FONT, {expected}, [WHITE])[0].text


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

    def vertical(self):
        r = self.app.rect
        return r.height > r.width

    def place(self, pointer, zoom):
        """Where the loupe must stand, off the ruler when the pointer is on it."""
        return loupe_place(pointer, zoom, self.monitor, ruler=self.app.rect,
                           vertical=self.vertical())

    def mismatch(self, pointer, zoom, colour_says=None):
        """What differs from the loupe that should show at `pointer` at `zoom` (its place,
        its picture above the strip with its frame, the strip's outline, its swatch and what it
        says of the colour: "#RRGGBB" unless told), or None when nothing does."""
        window = self.loupe()
        place = self.place(pointer, zoom)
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
        if strip_outline(shown, top) != {WHITE}:
            return f"the strip's outline shows {strip_outline(shown, top)}"
        pointed = source.pixel(*pointer)
        if swatch_colour(shown, top) != pointed:
            return f"the swatch shows {swatch_colour(shown, top)}, not {pointed}"
        says = colour_says or colour_text(pointed)
        if colour_line(self.probe, shown, top, says) != says:
            return f"the strip does not say {says!r}"
        return None

    def wait_loupe(self, pointer, zoom, what, timeout=10, colour_says=None):
        last = [None]

        def shows():
            last[0] = self.mismatch(pointer, zoom, colour_says)
            return last[0] is None

        self.wait_until(shows, timeout, message=lambda: f"{what}: the loupe at zoom {zoom} for "
                                                        f"the pointer at {pointer} ({last[0]})")
        self.assertEqual(place_faults(self.loupe().rect, pointer, zoom, self.monitor,
                                      ruler=self.app.rect, vertical=self.vertical()), [], what)

    def wait_copied(self, rgb):
        """Waits for the colour on the clipboard, as "#RRGGBB"."""
        self.wait_until(lambda: clipboard_text(self.display) == colour_text(rgb), 10,
                        message=lambda: f"{colour_text(rgb)} on the clipboard (it holds "
                                        f"{clipboard_text(self.display)!r})")

    def shot(self, name, pointer, zoom):
        """The loupe and the area it shows, with room around them."""
        both = self.place(pointer, zoom)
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
        self.wait_copied(self.probe.pixel(*pointer))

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

        # Aside while the ruler's menu is open, back once it closed.
        self.input.click(*pointer, button=3)
        self.wait_until(self.app.menus, 10, message="the menu to open")
        self.wait_until(lambda: self.loupe() is None, 10, message="the loupe to stand aside")
        self.input.key("Escape")
        self.wait_until(lambda: not self.app.menus(), 10, message="the menu to close")
        self.wait_loupe(pointer, 4, "the menu closed")

        # The ruler turned under the resting pointer: the loupe looks again, off the ruler, left
        # of it now; and back.
        for rect, what in ((vertical_rect(RULER["left"], RULER["top"], 305), "vertical"),
                           (Rect(RULER["left"], RULER["top"], RULER["width"], 60), "horizontal")):
            self.input.key("f")
            self.app.wait_rect(rect, 10)
            self.wait_loupe(pointer, 4, f"turned {what} under the pointer")
            if what == "vertical":
                self.shot("loupe-vertical", pointer, 4)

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

        # At rest, with the loupe showing, it looks ten times a second and little runs.
        pids = self.program_pids()
        self.app.wait_painted()
        before = cpu_seconds(pids)
        time.sleep(10)
        used = cpu_seconds(pids) - before
        log(f"processor time of the program in 10 s at rest with the loupe on: {used:.2f} s")
        self.assertLessEqual(used, self.pace.seconds(AT_REST),
                             f"the program used {used:.2f} s of processor time in 10 s with the "
                             "pointer at rest")

        # Another program paints the screen under the resting pointer: the loupe shows it
        # within a second, and Ctrl+C copies the colour there now, which the strip says for
        # 1.5 s.
        pointer = ON_DESKTOP
        self.input.move(*pointer)
        self.wait_loupe(pointer, 4, "on the desktop")
        self.addCleanup(self.probe.repaint, CHANGED)
        self.probe.fill(CHANGED, CHANGED_RGB)
        self.wait_loupe(pointer, 4, "the screen changed under the pointer", timeout=1)
        copied = time.monotonic()
        self.input.key("ctrl+c")
        self.wait_copied(CHANGED_RGB)
        self.wait_loupe(pointer, 4, "Ctrl+C", colour_says="Copied " + colour_text(CHANGED_RGB))
        self.shot("loupe-copied", pointer, 4)
        self.wait_loupe(pointer, 4, "the note gone")
        self.assertGreaterEqual(time.monotonic() - copied, 1.4, "the note stood under 1.5 s")
        self.probe.repaint(CHANGED)
        self.wait_loupe(pointer, 4, "the screen as it was again", timeout=1)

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
