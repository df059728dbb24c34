"""Pictures of the X screen, through ImageMagick's import."""

import re
import subprocess

from .geometry import Image


def grab_screen(env, rect=None, timeout=60):
    """The X root (or the part of it in rect) as it is now, as an Image."""
    crop = ["-crop", f"{rect.width}x{rect.height}+{rect.left}+{rect.top}"] if rect else []
    data = subprocess.run(["import", "-window", "root", *crop, "-depth", "8", "ppm:-"],
                          env=env, capture_output=True, check=True, timeout=timeout).stdout
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    if not match or match.group(3) != b"255":
        raise RuntimeError("unexpected screenshot format")
    width, height = int(match.group(1)), int(match.group(2))
    if rect and (width, height) != (rect.width, rect.height):
        raise RuntimeError(f"a grab of {rect!r} gave {width} x {height} pixels")
    left, top = (rect.left, rect.top) if rect else (0, 0)
    return Image(left, top, width, height, data[match.end():match.end() + width * height * 3])


def save_screenshot(env, path, rect=None):
    """Saves the screen (or the part in rect) as a PNG for people to look at; returns path."""
    return grab_screen(env, rect).save_png(path)
