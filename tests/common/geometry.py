"""Rectangles, colours and pictures of the screen, in screen coordinates.

A Rect is (left, top, width, height): what the X server, Qt, _NET_WORKAREA and the settings
file (Left, Top, Width, Height) speak, and how a ruler reads: its place and its length. A
Win32 RECT (left, top, right, bottom; right and bottom exclusive) becomes one through
Rect.from_edges, once, where it is read.
"""

import re
import struct
import zlib
from collections import namedtuple
from pathlib import Path


class Rect(namedtuple("Rect", "left top width height")):
    """left, top, width, height; right and bottom are exclusive."""

    __slots__ = ()

    @classmethod
    def from_edges(cls, left, top, right, bottom):
        return cls(left, top, right - left, bottom - top)

    @property
    def right(self):
        return self.left + self.width

    @property
    def bottom(self):
        return self.top + self.height

    @property
    def center(self):
        return self.left + self.width // 2, self.top + self.height // 2

    @property
    def empty(self):
        return self.width <= 0 or self.height <= 0

    def contains(self, x, y):
        return self.left <= x < self.right and self.top <= y < self.bottom

    def within(self, other):
        """Whether this rectangle lies wholly inside `other`."""
        return (other.left <= self.left and other.top <= self.top and
                self.right <= other.right and self.bottom <= other.bottom)

    def clip(self, other):
        """The part of this rectangle inside `other` (empty: no width or no height)."""
        left, top = max(self.left, other.left), max(self.top, other.top)
        return Rect.from_edges(left, top, min(self.right, other.right),
                               min(self.bottom, other.bottom))

    def moved(self, dx=0, dy=0):
        return self._replace(left=self.left + dx, top=self.top + dy)

    def resized(self, dwidth=0, dheight=0):
        """The same top-left corner, the far edges moved."""
        return self._replace(width=self.width + dwidth, height=self.height + dheight)


# Every display the tests bring up, and every screen they model, is this size.
SCREEN = Rect(0, 0, 1024, 768)


def rgb(value):
    """(r, g, b) from 0xRRGGBB."""
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255)


def tcolor_rgb(value):
    """(r, g, b) from a 0x00BBGGRR colour as the class library writes it; -1 (no colour of
    its own: the window's, black here) is black."""
    if value < 0:
        return (0, 0, 0)
    return (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


class Image:
    """RGB pixels of a screen area; pixel() and crop() take screen coordinates."""

    def __init__(self, left, top, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise ValueError(f"{len(rgb)} bytes for {width}x{height} pixels")
        self.left, self.top, self.width, self.height, self.rgb = left, top, width, height, rgb

    @property
    def rect(self):
        return Rect(self.left, self.top, self.width, self.height)

    def pixel(self, x, y):
        dx, dy = x - self.left, y - self.top
        if not (0 <= dx < self.width and 0 <= dy < self.height):
            raise IndexError(f"({x}, {y}) lies outside this image")
        i = (dy * self.width + dx) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, rect):
        """The part of the image inside rect, which must lie within it."""
        if not Rect(*rect).within(self.rect):
            raise IndexError(f"{rect!r} reaches outside this image at {self.rect!r}")
        rows = [self.rgb[((y - self.top) * self.width + rect.left - self.left) * 3:]
                [:rect.width * 3] for y in range(rect.top, rect.bottom)]
        return Image(rect.left, rect.top, rect.width, rect.height, b"".join(rows))

    def colours(self, rect=None):
        """The set of distinct colours in the image, or in the part of it inside rect."""
        rgb = self.crop(rect).rgb if rect is not None else self.rgb
        return {tuple(rgb[i:i + 3]) for i in range(0, len(rgb), 3)}

    def box_of(self, colour):
        """The smallest Rect (in screen coordinates) that holds every pixel of `colour`, or
        None where there is none."""
        points = [(x, y) for y in range(self.top, self.top + self.height)
                  for x in range(self.left, self.left + self.width) if self.pixel(x, y) == colour]
        if not points:
            return None
        return Rect.from_edges(min(x for x, _ in points), min(y for _, y in points),
                               max(x for x, _ in points) + 1, max(y for _, y in points) + 1)

    def around(self, rect):
        """The colours of the pixels just outside `rect` that lie in the image."""
        ring = [(x, y) for x in range(rect.left - 1, rect.right + 1)
                for y in (rect.top - 1, rect.bottom)]
        ring += [(x, y) for y in range(rect.top, rect.bottom) for x in (rect.left - 1, rect.right)]
        return {self.pixel(x, y) for x, y in ring if self.rect.contains(x, y)}

    @classmethod
    def from_ppms(cls, data, left=0, top=0):
        """The pictures of binary PPMs (P6, 8 bits a channel) one after another in data, as
        Images at (left, top)."""
        images = []
        while data.strip():
            match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
            if not match or match.group(3) != b"255":
                raise ValueError("not a binary PPM of 8 bits a channel")
            width, height = int(match.group(1)), int(match.group(2))
            end = match.end() + width * height * 3
            images.append(cls(left, top, width, height, data[match.end():end]))
            data = data[end:]
        return images

    def save_png(self, path):
        """Writes the image as a PNG (8-bit RGB, no library needed) and returns the path."""
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        raw = b"".join(b"\0" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
                       for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                         chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
        return path
