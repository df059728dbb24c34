"""Rectangles and pixels in screen coordinates.

The X root and the Wine desktop share one coordinate system: the desktop window sits at X
(0, 0) with the screen's size, so Win32 screen coordinates are X coordinates, and a rectangle
or an image taken from either means the same place.
"""

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768


class Rect(tuple):
    """left, top, right, bottom; right and bottom exclusive, as in Win32."""

    def __new__(cls, left, top, right, bottom):
        return super().__new__(cls, (left, top, right, bottom))

    left = property(lambda self: self[0])
    top = property(lambda self: self[1])
    right = property(lambda self: self[2])
    bottom = property(lambda self: self[3])
    width = property(lambda self: self[2] - self[0])
    height = property(lambda self: self[3] - self[1])
    center = property(lambda self: ((self[0] + self[2]) // 2, (self[1] + self[3]) // 2))

    def contains(self, x, y):
        return self.left <= x < self.right and self.top <= y < self.bottom

    def clip(self, other):
        """The part of this rectangle inside `other` (empty: no width or no height)."""
        return Rect(max(self.left, other.left), max(self.top, other.top),
                    min(self.right, other.right), min(self.bottom, other.bottom))

    @property
    def empty(self):
        return self.width <= 0 or self.height <= 0

    def __repr__(self):
        return f"Rect({self.left}, {self.top}, {self.right}, {self.bottom})"


SCREEN = Rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)


class Image:
    """RGB pixels of a screen area; pixel() takes screen coordinates."""

    def __init__(self, x, y, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise ValueError(f"{len(rgb)} bytes for {width}x{height} pixels")
        self.x, self.y, self.width, self.height, self.rgb = x, y, width, height, rgb

    def pixel(self, x, y):
        dx, dy = x - self.x, y - self.y
        if not (0 <= dx < self.width and 0 <= dy < self.height):
            raise IndexError(f"({x}, {y}) lies outside this image")
        i = (dy * self.width + dx) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        rows = [self.rgb[((y - self.y + r) * self.width + x - self.x) * 3:][:width * 3]
                for r in range(height)]
        return Image(x, y, width, height, b"".join(rows))

    def colours(self):
        """The set of distinct colours in the image."""
        return {tuple(self.rgb[i:i + 3]) for i in range(0, len(self.rgb), 3)}


def rgb(value):
    """(r, g, b) from 0xRRGGBB."""
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255)
