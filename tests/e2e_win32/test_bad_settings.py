"""Settings files that a person, an editor or a broken disk may leave beside the ruler, each run
through the real program: it starts (its window exists, perhaps off the screen), answers a key,
and closes writing a file that keeps every line it does not own (other sections, comments,
unknown keys, odd bytes) and holds the six keys of [Global] with the values it used.

How a value is read: the profile read returns at most 2047 characters, trimmed of blanks and of
one pair of matching quotes; then an integer in decimal ("+" or "-" allowed) or hexadecimal
("$", "x", "X", "0x" or "0X", a "-" before the marker allowed, a 32-bit pattern) gives its
value, and anything else (fractions, blanks inside, out of range) the key's default. Only the
first [Global] section and the first key of a name count. Direction keeps its low byte.

Each case types Right, which moves the ruler one pixel, and the file must then hold Left one
higher. A ruler that lies wholly off the screen cannot get X keys under Wine (it maps no X
window for it), so such a ruler is sent the key messages that T, L and Right would give.

The cases that every front-end's tests run are in tests/scenarios/settings_files.py, with the
file's frame of foreign lines (`framed`) and its key lines (`keys`).
"""

import random
import unittest

from harness import SCREEN, Rect

import ruler
from ruler import SettingsTestCase
from scenarios.settings_files import (CASES, KEYS, D, Read, direction_byte, expected_file,
                                      filled, first_difference, framed, rect_of, resolved)
from scenarios.settings_files import keys as key_lines

WM_KEYDOWN, WM_KEYUP, WM_CHAR = 0x0100, 0x0101, 0x0102
VK_RIGHT = 0x27


class BadSettingsTestCase(SettingsTestCase):
    def resolve(self, read):
        return resolved(read, self.default_place())

    def start_case(self, name, data):
        app = self.launch(data, folder_name=name.replace(" ", "-"))
        self.assertTrue(self.answers_messages(app, timeout_ms=10000),
                        "the ruler does not answer messages")
        return app

    def on_screen(self, rect):
        return not rect.clip(SCREEN).empty

    def nudge(self, app):
        """Types Right and waits for its one-pixel move; a ruler wholly off the screen is
        first brought to the top-left corner with T and L, sent as messages (X keys cannot
        reach a window that Wine has not mapped)."""
        before = app.rect
        if self.on_screen(before):
            app.wait_foreground(10)
            self.input.key("Right")
            self.wait_until(lambda: app.rect.left == before.left + 1 and app.rect.top == before.top,
                            10, message=lambda: f"Right to move {before!r} (now {app.rect!r})")
            return app.rect
        for char in "tl":
            self.probe.post(app.hwnd, WM_CHAR, ord(char))
        self.wait_until(lambda: app.rect[:2] == (0, 0), 10,
                        message=lambda: f"T and L to bring the ruler to (0, 0) (now {app.rect!r})")
        self.probe.post(app.hwnd, WM_KEYDOWN, VK_RIGHT, 1)
        self.probe.post(app.hwnd, WM_KEYUP, VK_RIGHT, 0xC0000001)
        self.wait_until(lambda: app.rect[:2] == (1, 0), 10,
                        message=lambda: f"Right to move the ruler to (1, 0) (now {app.rect!r})")
        return app.rect

    def close(self, app):
        app.close(30)
        self.assertEqual(app.proc.returncode, 0)
        self.assertEqual(self.folder_listing(app), ["options.ini", "spanlet.exe"],
                         "a temporary file was left behind")
        return app.settings_path.read_bytes()

    def run_case(self, name, data, read, written, face_style=None):
        """Starts the ruler on `data`: its window must be where `read` puts it and its face
        in the style read (or `face_style`); after Right, the file it writes must be
        `written`, where {left} and {top} stand for the place after Right (or
        written(the window's rectangle after Right))."""
        want = self.resolve(read)
        app = self.start_case(name, data)
        self.assertEqual(app.rect, rect_of(want), "the ruler's window at start")
        ruler.assert_face(self, app, vertical=bool(direction_byte(want.Direction)),
                          style=want.Style if face_style is None else face_style)
        end = self.nudge(app)
        self.assertEqual(end[:2], (want.Left + 1, want.Top))
        got = self.close(app)
        self.assert_file(got, written(end) if callable(written) else
                         filled(written, end.left, end.top))

    def assert_file(self, got, expected):
        if got != expected:
            at = first_difference(got, expected)
            self.fail(f"the file written differs from byte {at} on: {got[at:at + 200]!r} "
                      f"instead of {expected[at:at + 200]!r}")

    def six_lines_written(self, read):
        """The six lines of [Global] after Right, for the values read."""
        want = self.resolve(read)
        return key_lines(want.Style, "{left}", "{top}", want.Width, want.Height,
                         direction_byte(want.Direction))


class NumberFormsTest(BadSettingsTestCase):
    def test_every_integer_form_is_read_and_anything_else_takes_the_default(self):
        cases = [
            # name, the six raw values (Style, Left, Top, Width, Height, Direction), what is read
            ("decimal with signs and zeros", ("+2", "0120", "-0", "+00450", "00305", "+0"),
             Read(2, 120, 0, 450, 305, 0)),
            ("hexadecimal markers", ("$3", "0x78", "0X64", "x1c2", "X131", "$0"),
             Read(3, 120, 100, 450, 305, 0)),
            ("signed hexadecimal", ("+$1", "-0x10", "+0x50", "$000001C2", "-$FFFFFECF",
                                    "-$FFFFFFFF"),
             Read(1, -16, 80, 450, 305, 1)),
            ("32-bit patterns and long zeros", ("$FFFFFFFF", "0x00000000000000C8",
                                                "$000000000064", "x000001F4", "0X00000131",
                                                "$101"),
             Read(-1, 200, 100, 500, 305, 257)),
            ("out of range", ("2147483648", "-2147483649", "4294967296", "$100000000",
                              "-$100000000", "99999999999999999999"),
             Read(D, D, D, D, D, D)),
            ("fractions and exponents", ("1.0", "100.5", "1e2", "450.", ".305", "0.0"),
             Read(D, D, D, D, D, D)),
            ("lone markers and stray signs", ("$", "0x", "-", "x", "0x1G", "--1"),
             Read(D, D, D, D, D, D)),
        ]
        for name, raw, read in cases:
            with self.subTest(name):
                # A style outside the table shows the first one.
                self.run_case(name, framed(key_lines(*raw)), read,
                              framed(self.six_lines_written(read)),
                              face_style=0 if read.Style == -1 else None)

    def test_blanks_and_quotes_around_values(self):
        cases = [
            # name, the lines of [Global], what is read
            ("blanks", [b"Style = 2 ", b"Left=+ 100", b"Top=1 00", b"\tWidth\t=\t450\t",
                        b"Height=", b"Direction= "],
             Read(2, D, D, 450, 305, D)),
            # A matching pair of quotes goes, blanks inside stay: " 90 " ends in a blank.
            ("quotes", [b"Style='1'", b'Left="150"', b'Top=" 90 "', b'Width="450',
                        b"Height='300\"", b'Direction=""'],
             Read(1, 150, D, 500, 305, D)),
        ]
        for name, lines, read in cases:
            with self.subTest(name):
                self.run_case(name, framed(lines), read, framed(self.six_lines_written(read)))

    def test_values_longer_than_the_profile_read_returns(self):
        cases = [
            # name, the lines of [Global], what is read, the lines written
            # 2047 characters are read whole; a 2048th is cut off (12 from 0...0123).
            ("2047 characters", [b"Left=" + b"0" * 2044 + b"123", b"Top=" + b"0" * 2045 + b"123"],
             Read(D, 123, 12, D, D, D),
             [b"Left={left}", b"Top={top}", b"Style=0", b"Width=500", b"Height=305",
              b"Direction=0"]),
            ("a megabyte of digits or blanks",
             [b"Width=" + b"5" * (1 << 20), b"Height=300" + b" " * (1 << 20)],
             Read(D, D, D, D, 300, D),
             [b"Width=500", b"Height=300", b"Style=0", b"Left={left}", b"Top={top}",
              b"Direction=0"]),
        ]
        for name, lines, read, written in cases:
            with self.subTest(name):
                self.run_case(name, framed(lines), read, framed(written))


class ExtremesTest(BadSettingsTestCase):
    """The window system may clamp a position or a size; the ruler must neither hang nor crash,
    and writes back the place and the live length that its window really has."""

    def test_positions_and_lengths_at_the_ends_of_the_integer_range(self):
        cases = [
            # name, the lines of [Global], a check of the window at start
            ("far above and left", [b"Left=-2147483648", b"Top=-2147483648"],
             lambda r: r.right <= 0 and r.bottom <= 0),
            ("far below and right", [b"Left=2147483647", b"Top=2147483647"],
             lambda r: r.left >= 1024 and r.top >= 768),
            ("longest horizontal", [b"Left=0", b"Top=100", b"Width=2147483647"],
             lambda r: (r.left, r.top, r.height) == (0, 100, 60) and r.width > 1024),
            ("most negative width", [b"Left=100", b"Top=100", b"Width=-2147483648"],
             lambda r: (r.left, r.top, r.height) == (100, 100, 60) and r.width >= 0),
            ("longest vertical", [b"Left=100", b"Top=0", b"Height=2147483647", b"Direction=1"],
             lambda r: (r.left, r.top, r.width) == (100, 0, 110) and r.height > 768),
            ("most negative height", [b"Left=100", b"Top=100", b"Height=-2147483648",
                                      b"Direction=1"],
             lambda r: (r.left, r.top, r.width) == (100, 100, 110) and r.height >= 0),
            ("far left and longest", [b"Left=-2147483648", b"Top=100", b"Width=2147483647"],
             lambda r: r.top == 100 and r.height == 60),
        ]
        for name, lines, at_start in cases:
            with self.subTest(name):
                app = self.start_case(name, framed(lines))
                start = app.rect
                self.assertTrue(at_start(start), f"the window at start: {start!r}")
                end = self.nudge(app)
                written = self.close(app)
                given = dict(line.decode().split("=") for line in lines)
                vertical = given.get("Direction") == "1"
                values = {"Style": 0, "Left": end.left, "Top": end.top,
                          "Width": given.get("Width", "500"),
                          "Height": given.get("Height", "305"),
                          "Direction": 1 if vertical else 0}
                values["Height" if vertical else "Width"] = end.height if vertical else end.width
                out = [f"{key}={values[key]}".encode() for key in
                       [line.split(b"=")[0].decode() for line in lines]]
                out += [f"{key}={values[key]}".encode() for key in KEYS
                        if key not in given]
                self.assertEqual(written, framed(out))

    def test_style_and_direction_outside_their_tables(self):
        cases = [
            # name, Style and Direction in the file, keys, the face's style (None: the start
            # shows the default), vertical, the window's change, Style and Direction written
            ("style 7 stepped", "7", "0", ("s", "s"), 1, False, (0, 0), "1", "0"),
            ("style -1 stepped", "-1", "0", ("s", "s"), 1, False, (0, 0), "1", "0"),
            ("largest style kept", "2147483647", "0", (), 0, False, (0, 0), "2147483647", "0"),
            ("smallest style kept", "-2147483648", "0", (), 0, False, (0, 0), "-2147483648",
             "0"),
            ("direction -1", "0", "-1", ("shift+Down", "shift+Right"), 0, True, (0, 0), "0",
             "255"),
            ("direction 2", "0", "2", ("shift+Down",), 0, True, (0, 0), "0", "2"),
            ("direction 256", "0", "256", ("shift+Right",), 0, False, (1, 0), "0", "0"),
            ("direction 257", "0", "257", ("shift+Down",), 0, True, (0, 1), "0", "1"),
            ("direction of the largest integer", "0", "2147483647", (), 0, True, (0, 0), "0",
             "255"),
            ("direction of the smallest integer", "0", "-2147483648", (), 0, False, (0, 0), "0",
             "0"),
        ]
        for name, style, direction, keys, face, vertical, grow, style_out, direction_out in cases:
            with self.subTest(name):
                lines = [f"Style={style}".encode(), b"Left=150", b"Top=100", b"Width=450",
                         b"Height=305", f"Direction={direction}".encode()]
                app = self.start_case(name, framed(lines))
                rect = (ruler.vertical_rect(150, 100, 305) if vertical
                        else ruler.horizontal_rect(150, 100, 450))
                self.assertEqual(app.rect, rect)
                ruler.assert_face(self, app, vertical=vertical, style=0)
                app.wait_foreground(10)
                # The keys, then Right: once it moved, every key before it was handled.
                self.input.key(*keys, "Right")
                dx, dy = grow
                app.wait_rect(Rect.from_edges(rect.left + 1, rect.top, rect.right + 1 + dx,
                                              rect.bottom + dy))
                if face:
                    ruler.assert_face(self, app, vertical=vertical, style=face)
                written = self.close(app)
                width = 450 + dx if direction_out == "0" else 450
                height = 305 + dy if direction_out == "1" else 305
                self.assertEqual(written, framed(key_lines(style_out, 151, 100, width,
                                                           height, direction_out)))


class FileShapesTest(BadSettingsTestCase):
    def test_odd_files_are_read_and_kept_byte_for_byte(self):
        garbage = random.Random(20240611).randbytes(4096).replace(b"\n", b"\x00")
        garbage = b"\x00" + garbage  # no line end in it, and no section header
        seven = (b"[Global]\r\nStyle=0\r\nLeft={left}\r\nTop={top}\r\nWidth=500\r\n"
                 b"Height=305\r\nDirection=0\r\n")
        binary_global = [b"Blob=\x00\xff=\x80\x01", b"\x00\x00\x00", b"\xfe\xff",
                         b"Style=3", b"Left=150", b"Top=90", b"Width=\x00450", b"Height=305",
                         b"Direction=0"]
        cases = [
            # name, the file, what is read, the file written ({left} and {top} are the place
            # after Right)
            ("empty file", b"", Read(D, D, D, D, D, D), seven),
            ("byte-order mark alone", b"\xef\xbb\xbf", Read(D, D, D, D, D, D),
             b"\xef\xbb\xbf" + seven),
            ("byte-order mark and LF", b"\xef\xbb\xbf[Global]\nStyle=2\nLeft=150\nTop=90\n",
             Read(2, 150, 90, D, D, D),
             b"\xef\xbb\xbf[Global]\nStyle=2\nLeft={left}\nTop={top}\nWidth=500\nHeight=305\n"
             b"Direction=0\n"),
            ("LF line ends", framed(key_lines(1, 150, 90, 450, 305, 0), b"\n"),
             Read(1, 150, 90, 450, 305, 0),
             framed([b"Style=1", b"Left={left}", b"Top={top}", b"Width=450", b"Height=305",
                     b"Direction=0"], b"\n")),
            ("CR LF first, then LF", b"; mine\r\n[Global]\nWidth=450\n\n[Tail]\nKey=value\n",
             Read(D, D, D, 450, D, D),
             b"; mine\r\n[Global]\nWidth=450\nStyle=0\r\nLeft={left}\r\nTop={top}\r\n"
             b"Height=305\r\nDirection=0\r\n\n[Tail]\nKey=value\n"),
            ("no line end after the last key",
             b"[Global]\r\nStyle=1\r\nLeft=150\r\nTop=90\r\nWidth=450\r\nHeight=305\r\n"
             b"Direction=0",
             Read(1, 150, 90, 450, 305, 0),
             b"[Global]\r\nStyle=1\r\nLeft={left}\r\nTop={top}\r\nWidth=450\r\nHeight=305\r\n"
             b"Direction=0\r\n"),
            ("no line end after a foreign key",
             b"[Global]\r\nLeft=150\r\nTop=90\r\nExtra=1",
             Read(D, 150, 90, D, D, D),
             b"[Global]\r\nLeft={left}\r\nTop={top}\r\nExtra=1\r\nStyle=0\r\nWidth=500\r\n"
             b"Height=305\r\nDirection=0\r\n"),
            ("CR alone is no line end", b"[Global]\rLeft=150\rTop=90\r",
             Read(D, D, D, D, D, D),
             b"[Global]\rLeft=150\rTop=90\r\r\nStyle=0\r\nLeft={left}\r\nTop={top}\r\n"
             b"Width=500\r\nHeight=305\r\nDirection=0\r\n"),
            ("duplicate sections: the first counts",
             b"[Global]\r\nLeft=150\r\nTop=90\r\n[Other]\r\nx=1\r\n[GLOBAL]\r\nStyle=2\r\n"
             b"Left=600\r\nWidth=300\r\n",
             Read(D, 150, 90, D, D, D),
             b"[Global]\r\nLeft={left}\r\nTop={top}\r\nStyle=0\r\nWidth=500\r\nHeight=305\r\n"
             b"Direction=0\r\n[Other]\r\nx=1\r\n[GLOBAL]\r\nStyle=2\r\nLeft=600\r\nWidth=300\r\n"),
            ("duplicate keys: the first counts",
             b"[Global]\r\nStyle=1\r\nLeft=150\r\nstyle=3\r\nLEFT=600\r\nTop=90\r\nTOP=5\r\n",
             Read(1, 150, 90, D, D, D),
             b"[Global]\r\nStyle=1\r\nLeft={left}\r\nstyle=3\r\nLEFT=600\r\nTop={top}\r\n"
             b"TOP=5\r\nWidth=500\r\nHeight=305\r\nDirection=0\r\n"),
            ("header spelt loosely", b"  [ gLoBaL ]  notes\r\nLeft=150\r\nTop=90\r\n",
             Read(D, 150, 90, D, D, D),
             b"  [ gLoBaL ]  notes\r\nLeft={left}\r\nTop={top}\r\nStyle=0\r\nWidth=500\r\n"
             b"Height=305\r\nDirection=0\r\n"),
            ("lines that are not keys",
             b"[Global]\r\nLeft=150\r\nTop=90\r\nWidth\r\n=450\r\n; Width=450\r\nWidth450\r\n",
             Read(D, 150, 90, D, D, D),
             b"[Global]\r\nLeft={left}\r\nTop={top}\r\nWidth\r\n=450\r\n; Width=450\r\n"
             b"Width450\r\nStyle=0\r\nWidth=500\r\nHeight=305\r\nDirection=0\r\n"),
            ("binary bytes and NUL",
             b"\x00\x01binary\xff\r\n[Bin\x00ary]\r\nKey=\x00\r\n" + framed(binary_global),
             Read(3, 150, 90, D, 305, 0),
             b"\x00\x01binary\xff\r\n[Bin\x00ary]\r\nKey=\x00\r\n" + framed(
                 binary_global[:4] + [b"Left={left}", b"Top={top}", b"Width=500",
                                      b"Height=305", b"Direction=0"])),
            ("4 KiB of random bytes", garbage, Read(D, D, D, D, D, D),
             garbage + b"\r\n" + seven),
            ("megabyte lines kept whole",
             framed([b"Comment=" + b"x" * (1 << 20), b"Style=2", b"Left=150", b"Top=90"])
             + b"[Huge]\r\n" + b"y" * (1 << 20),
             Read(2, 150, 90, D, D, D),
             framed([b"Comment=" + b"x" * (1 << 20), b"Style=2", b"Left={left}", b"Top={top}",
                     b"Width=500", b"Height=305", b"Direction=0"])
             + b"[Huge]\r\n" + b"y" * (1 << 20)),
        ]
        for name, data, read, written in cases:
            with self.subTest(name):
                self.run_case(name, data, read, written)

    def test_file_saved_as_unicode_is_read_and_stays_unicode(self):
        # Notepad's "Unicode": UTF-16 LE after a byte-order mark. The profile functions read
        # such a file, and write to it in UTF-16 LE again.
        text = "\ufeff; mine\r\n[Global]\r\nStyle=2\r\nLeft=150\r\nTop=90\r\n"
        self.run_case("utf-16", text.encode("utf-16-le"), Read(2, 150, 90, D, D, D),
                      lambda end: (f"\ufeff; mine\r\n[Global]\r\nStyle=2\r\nLeft={end.left}\r\n"
                                   f"Top={end.top}\r\nWidth=500\r\nHeight=305\r\n"
                                   f"Direction=0\r\n").encode("utf-16-le"))


class SharedCasesTest(BadSettingsTestCase):
    def test_the_cases_that_every_front_end_runs(self):
        for i, case in enumerate(CASES):
            with self.subTest(case.name):
                name = f"shared {i:02d}"
                values = self.resolve(case.read)
                if case.written is not None:
                    # A style outside the table shows the first one.
                    self.run_case(name, case.data, case.read, case.written,
                                  face_style=values.Style if 0 <= values.Style <= 3 else 0)
                    continue
                # The window system may place or size it its own way: the place and the live
                # length that its window has are written.
                app = self.start_case(name, case.data)
                end = self.nudge(app)
                self.assert_file(self.close(app), expected_file(case, values, end))


if __name__ == "__main__":
    unittest.main()
