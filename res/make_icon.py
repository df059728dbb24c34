#!/usr/bin/env python3
"""Draws Spanlet's icon, a small yellow ruler, and writes it as res/spanlet.ico.

The file holds three images, 48 x 48, 32 x 32 and 16 x 16, each 4 bits per pixel with its own
16-entry palette, stored the classic way (BMP header, palette, XOR bitmap, AND mask) so that
every Windows version down to 7 shows it. The output is the same bytes on every run.

Usage: python3 res/make_icon.py [output path]
"""

import os
import struct
import sys

# Palette entries as (red, green, blue). Index 0 must stay black: transparent pixels are
# black in the XOR bitmap and set in the AND mask, which leaves the background untouched.
TRANSPARENT = 0
OUTLINE = 1
BODY = 2
HIGHLIGHT = 3
SHADE = 4
TICK = 5
PALETTE = [
    (0, 0, 0),
    (72, 48, 8),  # outline: dark brown reads on light and dark task bars alike
    (250, 200, 40),  # body: ruler yellow
    (255, 234, 140),  # highlight along the top edge
    (214, 150, 20),  # shade along the bottom edge
    (24, 16, 8),  # ticks
] + [(0, 0, 0)] * 10
assert len(PALETTE) == 16

# Per image size: the ruler's rows (top, bottom, inclusive), the first tick's column, the tick
# spacing, and the lengths of the short, medium and long ticks, which hang from the top edge.
# Every fourth tick is long and every second one in between is medium, like the ruler's face.
LAYOUTS = {
    48: dict(top=12, bottom=35, first_tick=4, spacing=4, lengths=(5, 8, 13), bevel=True),
    32: dict(top=8, bottom=23, first_tick=3, spacing=3, lengths=(3, 5, 9), bevel=True),
    16: dict(top=3, bottom=12, first_tick=2, spacing=2, lengths=(2, 4, 6), bevel=True),
}


def draw_ruler(size):
    """Returns the picture as rows of palette indexes, top row first."""
    layout = LAYOUTS[size]
    top, bottom = layout["top"], layout["bottom"]
    left, right = 0, size - 1
    pixels = [[TRANSPARENT] * size for _ in range(size)]

    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            on_edge = y in (top, bottom) or x in (left, right)
            pixels[y][x] = OUTLINE if on_edge else BODY
    # Round the corners off by one pixel so the bar does not read as a plain rectangle.
    for x, y in ((left, top), (right, top), (left, bottom), (right, bottom)):
        pixels[y][x] = TRANSPARENT
    if layout["bevel"]:
        for x in range(left + 1, right):
            pixels[top + 1][x] = HIGHLIGHT
            pixels[bottom - 1][x] = SHADE

    short, medium, long_ = layout["lengths"]
    x = layout["first_tick"]
    index = 0
    while x < right - 1:
        length = long_ if index % 4 == 0 else medium if index % 2 == 0 else short
        for y in range(top + 1, top + 1 + length):
            pixels[y][x] = TICK
        x += layout["spacing"]
        index += 1
    return pixels


def padded_row(data):
    return data + b"\0" * (-len(data) % 4)


def xor_bitmap(pixels):
    rows = []
    for row in reversed(pixels):  # DIB rows run bottom-up
        packed = bytes((row[i] << 4) | (row[i + 1] if i + 1 < len(row) else 0)
                       for i in range(0, len(row), 2))
        rows.append(padded_row(packed))
    return b"".join(rows)


def and_mask(pixels):
    rows = []
    for row in reversed(pixels):
        bits = bytearray((len(row) + 7) // 8)
        for x, index in enumerate(row):
            if index == TRANSPARENT:
                bits[x // 8] |= 0x80 >> (x % 8)
        rows.append(padded_row(bytes(bits)))
    return b"".join(rows)


def icon_image(size):
    pixels = draw_ruler(size)
    xor = xor_bitmap(pixels)
    mask = and_mask(pixels)
    # BITMAPINFOHEADER; the height counts the XOR bitmap and the AND mask together.
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask),
                         0, 0, len(PALETTE), 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + xor + mask


def icon_file(sizes):
    images = [icon_image(size) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, image in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", size, size, len(PALETTE), 0, 1, 4, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "spanlet.ico")
    path = sys.argv[1] if len(sys.argv) > 1 else default
    with open(path, "wb") as out:
        out.write(icon_file([48, 32, 16]))


if __name__ == "__main__":
    main()
