"""Real keyboard and mouse input through the X server (XTEST), via xdotool."""

import subprocess


class XInput:
    """Keys and pointer on the X display of env. before_keys, when given, is called before
    each key is sent (to put the keyboard focus right first)."""

    def __init__(self, env, before_keys=None, timeout=30):
        self.env = env
        self.timeout = timeout
        self._before_keys = before_keys or (lambda: None)

    def xdotool(self, *args, check=True):
        done = subprocess.run(["xdotool", *map(str, args)], env=self.env,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              timeout=self.timeout)
        if check and done.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(map(str, args))} failed "
                               f"({done.returncode}): {done.stderr.strip()}")
        return done.stdout

    def key(self, *combos, delay_ms=30):
        """Taps each combination in turn, e.g. key("shift+ctrl+Right", "Escape")."""
        self._before_keys()
        self.xdotool("key", "--delay", delay_ms, *combos)

    def key_down(self, key):
        self._before_keys()
        self.xdotool("keydown", key)

    def key_up(self, key):
        self._before_keys()
        self.xdotool("keyup", key)

    def type(self, text, delay_ms=30):
        self._before_keys()
        self.xdotool("type", "--delay", delay_ms, text)

    def move(self, x, y):
        # Not --sync: it waits for a motion event, which never comes when the pointer is
        # already there, and comes late while a menu holds the pointer.
        self.xdotool("mousemove", x, y)

    def click(self, x, y, button=1, count=1):
        self.xdotool("mousemove", x, y, "click", "--repeat", count, button)

    def press(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "mousedown", button)

    def release(self, button=1):
        self.xdotool("mouseup", button)


def pointer_at(display):
    """Where the X server has the pointer (on XWayland: known while it is over one of its
    windows); `display` runs the X tools on its display."""
    out = display.run("xdotool", "getmouselocation", "--shell", check=False)
    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return (int(values["X"]), int(values["Y"])) if "X" in values else None
