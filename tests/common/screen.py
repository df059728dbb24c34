"""Pictures of the X screen, through ImageMagick's import."""

import subprocess

from .geometry import Image


def grab_screen(env, rect=None, timeout=60):
    """The X root (or the part of it in rect) as it is now, as an Image."""
    crop = ["-crop", f"{rect.width}x{rect.height}+{rect.left}+{rect.top}"] if rect else []
    data = subprocess.run(["import", "-window", "root", *crop, "-depth", "8", "ppm:-"],
                          env=env, capture_output=True, check=True, timeout=timeout).stdout
    left, top = (rect.left, rect.top) if rect else (0, 0)
    try:
        image, = Image.from_ppms(data, left, top)
    except ValueError as e:
        raise RuntimeError(f"unexpected screenshot format: {e}") from None
    if rect and (image.width, image.height) != (rect.width, rect.height):
        raise RuntimeError(f"a grab of {rect!r} gave {image.width} x {image.height} pixels")
    return image


def save_screenshot(env, path, rect=None):
    """Saves the screen (or the part in rect) as a PNG for people to look at; returns path."""
    return grab_screen(env, rect).save_png(path)
