"""Hand-made settings files and what the ruler must make of them, for the end-to-end tests of
every front-end: plain data, no test machinery.

A case gives the file's bytes, what the ruler reads from it (None: the key's default), and the
file it writes after Right has moved it one pixel ({left} and {top} stand for its place then),
or None where the test works that out from the window (a place the window system chose).
Lines are CR LF unless a case says otherwise."""

from collections import namedtuple

KEYS = ("Style", "Left", "Top", "Width", "Height", "Direction")
Read = namedtuple("Read", KEYS)
D = None  # the key's default
Case = namedtuple("Case", "name data read written")

# Lines that are not the ruler's, around its own; all of them must survive a save.
HEAD = [b"; Spanlet settings, edited by hand", b"[Other]", b"Left=1", b"Name=Ma\xdfe \xe9t\xe9",
        b"", b"[Global]", b"Unknown=keep me"]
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
