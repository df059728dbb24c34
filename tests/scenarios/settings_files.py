"""Hand-made settings files and what the ruler must make of them, for the end-to-end tests of
every front-end: the cases as plain data, and the few rules that turn a case into what a test
expects (no test machinery).

A case gives the file's bytes, what the ruler reads from it (None: the key's default), and the
file it writes after Right has moved it one pixel ({left} and {top} stand for its place then),
or None where the test works that out from the window (a place the window system chose).
Lines are CR LF unless a case says otherwise."""

from collections import namedtuple

from common.model import DEFAULT_HEIGHT, DEFAULT_WIDTH, horizontal_rect, vertical_rect

KEYS = ("Style", "Left", "Top", "Width", "Height", "Direction")
Read = namedtuple("Read", KEYS)
D = None  # the key's default
Case = namedtuple("Case", "name data read written")

# Lines that are not the ruler's, around its own; all of them must survive a save.
HEAD = [b"; Spanlet settings, edited by hand", b"[Other]", b"Left=1", b"Name=Ma\xdfe \xe9t\xe9",
        b"", b"[Global]", b"Unknown=keep me", b"; where the ruler goes"]
TAIL = [b"", b"[Tail]", b"Key=value"]


def lines(items, eol=b"\r\n"):
    return b"".join(item + eol for item in items)


def framed(own, eol=b"\r\n"):
    """A file: the foreign lines, the given lines at the end of [Global], more foreign lines."""
    return lines(HEAD + list(own) + TAIL, eol)


def keys(*values, names=KEYS):
    return [f"{k}={v}".encode("latin-1") for k, v in zip(names, values)]


def six(style=0, width=500, height=305, direction=0):
    """The six lines written after Right, in their order."""
    return keys(style, "{left}", "{top}", width, height, direction)


CASES = [
    Case("empty file", b"", Read(D, D, D, D, D, D), lines([b"[Global]"] + six())),
    # Its first line ends with LF alone (byte 10), so new lines do too.
    Case("binary bytes and no line end", bytes(range(256)) * 4, Read(D, D, D, D, D, D),
         bytes(range(256)) * 4 + b"\n" + lines([b"[Global]"] + six(), eol=b"\n")),
    Case("a megabyte line", lines([b";" + b"x" * (1 << 20)]) + framed(keys(1, 100, 120)),
         Read(1, 100, 120, D, D, D),
         lines([b";" + b"x" * (1 << 20)]) + framed(six(style=1))),
    Case("no line end after the last key", b"[Global]\r\nLeft=100\r\nTop=120",
         Read(D, 100, 120, D, D, D),
         lines([b"[Global]", b"Left={left}", b"Top={top}", b"Style=0", b"Width=500",
                b"Height=305", b"Direction=0"])),
    Case("byte-order mark", b"\xef\xbb\xbf" + framed(keys(2, 100, 120)), Read(2, 100, 120, D, D, D),
         b"\xef\xbb\xbf" + framed(six(style=2))),
    Case("saved as UTF-16", b"\xff\xfe" + "[Global]\r\nStyle=3\r\nLeft=100\r\nTop=120\r\n"
         .encode("utf-16-le"), Read(3, 100, 120, D, D, D),
         b"\xff\xfe" + "[Global]\r\nStyle=3\r\nLeft={left}\r\nTop={top}\r\nWidth=500\r\n"
         "Height=305\r\nDirection=0\r\n".encode("utf-16-le")),
    Case("duplicate sections and keys: the first counts",
         lines([b"[Global]", b"Left=100", b"Left=300", b"Top=120", b"[Global]", b"Style=2",
                b"Top=300"]),
         Read(D, 100, 120, D, D, D),
         lines([b"[Global]", b"Left={left}", b"Left=300", b"Top={top}", b"Style=0",
                b"Width=500", b"Height=305", b"Direction=0", b"[Global]", b"Style=2",
                b"Top=300"])),
    Case("number forms", framed(keys("$1", "0x64", "x78", "0X1C2", "+00333", "-$FFFFFFFF")),
         Read(1, 100, 120, 450, 333, 1), framed(six(style=1, width=450, height=333, direction=1))),
    Case("values that are no numbers take their defaults",
         framed(keys("abc", "1 00", "120.0", "", "2147483648", "--1")),
         Read(D, D, D, D, D, D), framed(six())),
    Case("blanks and quotes", framed([b"Style = 2 ", b'Left="100"', b"Top='120'",
                                      b'\tWidth\t=\t450\t', b'Height=" 90 "']),
         Read(2, 100, 120, 450, D, D),
         framed([b"Style=2", b"Left={left}", b"Top={top}", b"Width=450", b"Height=305",
                 b"Direction=0"])),
    Case("a style outside the table shows the first and is kept", framed(keys(7, 100, 120)),
         Read(7, 100, 120, D, D, D), framed(six(style=7))),
    Case("a direction of 257 is vertical and written as 1", framed(keys(0, 100, 120, 500, 305,
                                                                        257)),
         Read(0, 100, 120, 500, 305, 257), framed(six(direction=1))),
    Case("a direction of 2 lies vertically and is kept", framed(keys(0, 100, 120, 500, 305, 2)),
         Read(0, 100, 120, 500, 305, 2), framed(six(direction=2))),
    Case("lengths beyond what a window can be", framed(keys(0, 100, 120, 0, 100000)),
         Read(0, 100, 120, 0, 100000, D), None),
    Case("a place far off the screen", framed(keys(0, -5000, 90000)),
         Read(0, -5000, 90000, D, D, D), None),
]


def resolved(read, place):
    """What the ruler takes from a file that reads as `read`: the defaults in place of None
    (`place`: where a first start puts the ruler)."""
    defaults = Read(0, *place, DEFAULT_WIDTH, DEFAULT_HEIGHT, 0)
    return Read(*(d if v is None else v for v, d in zip(read, defaults)))


def direction_byte(direction):
    """The orientation the ruler takes from a Direction value: its low byte, 0 horizontal."""
    return (0 if direction is None else direction) & 0xFF


def rect_of(values):
    """The window a ruler of these values (a resolved Read) fills: vertical for any direction
    byte but 0."""
    if direction_byte(values.Direction):
        return vertical_rect(values.Left, values.Top, values.Height)
    return horizontal_rect(values.Left, values.Top, values.Width)


def filled(written, left, top):
    """A written file with its place filled in for {left} and {top}, in one-byte text or in
    UTF-16 LE, as the file is."""
    for encoding in ("latin-1", "utf-16-le"):
        written = written.replace("{left}".encode(encoding), str(left).encode(encoding))
        written = written.replace("{top}".encode(encoding), str(top).encode(encoding))
    return written


def expected_file(case, values, end):
    """The file the ruler must write for `case` once Right has moved it to `end` (its window's
    Rect then); values: what it read (resolved). Where the case leaves it to the window, the
    place and the live length the window really had are written."""
    written = case.written
    if written is None:
        vertical = bool(direction_byte(values.Direction))
        written = framed(six(values.Style, values.Width if vertical else end.width,
                             end.height if vertical else values.Height, values.Direction))
    return filled(written, end.left, end.top)


def first_difference(got, expected):
    """Where two files first differ: for a failure message that shows the place."""
    return next((i for i, (a, b) in enumerate(zip(got, expected)) if a != b),
                min(len(got), len(expected)))
