"""Real X input through xdotool, on a test module's display."""

from common.xinput import XInput

from .environment import PACE, wait_until


class Input(XInput):
    """Keys and pointer on `display`; a drag moves like a hand and can wait for the window to
    follow before it lets go."""

    def __init__(self, display):
        super().__init__(display.env, timeout=PACE.seconds(20))
        self.d = display

    def drag(self, start, end, steps=12, until=None):
        """Presses at `start`, moves to `end` in steps like a hand would, and releases there.
        `until`, if given, is waited for before the release (the window has followed)."""
        self.press(*start)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.move(x, y)
        if until:
            wait_until(until, 10, "the drag to be followed")
        self.release()
