#!/usr/bin/env python3
"""Draws Spanlet's icon, a small yellow ruler, for Windows and for Linux desktops.

For Windows it writes res/spanlet.ico: three images, 48 x 48, 32 x 32 and 16 x 16, each 4 bits
per pixel with its own 16-entry palette, stored the classic way (BMP header, palette, XOR
bitmap, AND mask) so that every Windows version down to 7 shows it.

For Linux desktops it writes a hicolor icon theme tree: PNGs of 16, 22, 24, 32, 48, 64, 128 and
256 pixels (DIR/NxN/apps/NAME.png) and a scalable SVG (DIR/scalable/apps/NAME.svg). Each size
up to 64 is drawn for its own pixel grid; 128 and 256 are the 64-pixel picture scaled up by
whole pixels, and the SVG is that same picture as rectangles, so it is sharp at any size.

Every output is the same bytes on every run.

Usage: python3 res/make_icon.py [ICO_PATH]
       python3 res/make_icon.py --hicolor DIR [--name NAME]
"""

import argparse
import os
import struct
import zlib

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
    64: dict(top=16, bottom=47, first_tick=5, spacing=5, lengths=(7, 11, 17), bevel=True),
    48: dict(top=12, bottom=35, first_tick=4, spacing=4, lengths=(5, 8, 13), bevel=True),
    32: dict(top=8, bottom=23, first_tick=3, spacing=3, lengths=(3, 5, 9), bevel=True),
    24: dict(top=6, bottom=17, first_tick=2, spacing=2, lengths=(2, 4, 7), bevel=True),
    22: dict(top=5, bottom=16, first_tick=2, spacing=2, lengths=(2, 4, 7), bevel=True),
    16: dict(top=3, bottom=12, first_tick=2, spacing=2, lengths=(2, 4, 6), bevel=True),
}
ICO_SIZES = [48, 32, 16]
# Each hicolor size and the layout it is drawn from, scaled up by whole pixels.
HICOLOR_SIZES = {16: 16, 22: 22, 24: 24, 32: 32, 48: 48, 64: 64, 128: 64, 256: 64}
SVG_LAYOUT = 64
USED_COLOURS = TICK + 1  # palette entries that the drawing uses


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


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png_file(pixels, scale):
    """An indexed-colour PNG of the picture, each pixel a scale x scale square, index 0 clear.

    No time, text or gamma chunk: nothing but the picture goes into the file."""
    size = len(pixels) * scale
    rows = b"".join(b"\0" + bytes(index for index in row for _ in range(scale))
                    for row in pixels for _ in range(scale))
    header = struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)  # 8-bit palette, no interlace
    palette = b"".join(bytes(rgb) for rgb in PALETTE[:USED_COLOURS])
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"PLTE", palette) +
            png_chunk(b"tRNS", b"\0") + png_chunk(b"IDAT", zlib.compress(rows, 9)) +
            png_chunk(b"IEND", b""))


def rectangles(pixels):
    """The picture as (x, y, width, height, index) rectangles: runs of one colour in a row,
    joined with the same run in the rows below."""
    open_runs = {}  # (x, width, index) -> [x, y, width, height, index]
    done = []
    for y, row in enumerate(pixels):
        runs = set()
        x = 0
        while x < len(row):
            end = x
            while end < len(row) and row[end] == row[x]:
                end += 1
            if row[x] != TRANSPARENT:
                runs.add((x, end - x, row[x]))
            x = end
        for key in list(open_runs):
            if key not in runs:
                done.append(open_runs.pop(key))
        for key in runs:
            if key in open_runs:
                open_runs[key][3] += 1
            else:
                open_runs[key] = [key[0], y, key[1], 1, key[2]]
    done.extend(open_runs.values())
    return sorted(tuple(r) for r in done)


def svg_file(pixels):
    size = len(pixels)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
             f'viewBox="0 0 {size} {size}" shape-rendering="crispEdges">']
    for x, y, width, height, index in sorted(rectangles(pixels), key=lambda r: (r[1], r[0])):
        colour = "#%02x%02x%02x" % PALETTE[index]
        lines.append(f'  <rect x="{x}" y="{y}" width="{width}" height="{height}" '
                     f'fill="{colour}"/>')
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode("ascii")


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def write_hicolor(directory, name):
    for size, layout in HICOLOR_SIZES.items():
        write(os.path.join(directory, f"{size}x{size}", "apps", name + ".png"),
              png_file(draw_ruler(layout), size // layout))
    write(os.path.join(directory, "scalable", "apps", name + ".svg"),
          svg_file(draw_ruler(SVG_LAYOUT)))


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "spanlet.ico")
    parser = argparse.ArgumentParser(description="Draws Spanlet's icon.")
    parser.add_argument("ico", nargs="?", default=default, help="where the Windows icon goes")
    parser.add_argument("--hicolor", metavar="DIR",
                        help="write the hicolor theme's PNGs and SVG under DIR instead")
    parser.add_argument("--name", default="spanlet", help="the icon's name in the theme")
    args = parser.parse_args()
    if args.hicolor:
        write_hicolor(args.hicolor, args.name)
    else:
        write(args.ico, icon_file(ICO_SIZES))


if __name__ == "__main__":
    main()
