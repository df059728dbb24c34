"""The compositor's pointer, as far as every compositor's is alike: where XWayland has it,
moving it until XWayland has it there, and a drag that waits for the window to follow."""

from common.xinput import pointer_at
from harness import wait_until

BTN_LEFT = 0x110  # linux/input-event-codes.h


def move_until_there(pointer, x, y):
    """Moves the pointer to (x, y) through the compositor until XWayland has it there too; the
    move is sent again now and then, as a new input device may miss its very first steps."""
    polls = [0]

    def there():
        if polls[0] % 10 == 0:
            pointer.move(x, y)
        polls[0] += 1
        return pointer_at(pointer.d) == (x, y)

    wait_until(there, 10, lambda: f"the pointer at {(x, y)} (now {pointer_at(pointer.d)})",
               interval=0.05)


def drag(pointer, window_rect, start, end, expected, steps=10):
    """Presses at `start`, moves to `end` like a hand would, waits until the window
    (`window_rect()`) is `expected` (a rectangle, or a test of one), and releases.

    The compositor begins its move or resize a moment after the press, when the ruler asks.
    Until the window first follows, the pointer creeps a pixel at a time (KWin and mutter
    anchor the move at the press; sway where the pointer is when the ruler asks, so there the
    window trails by that creep); then it goes the rest of the way in whole-pixel steps.
    Should the last step come too early, the pointer twitches by a pixel and back until the
    window has followed."""
    before = window_rect()
    pointer.press(*start)
    dx, dy = (end[0] > start[0]) - (end[0] < start[0]), (end[1] > start[1]) - (end[1] < start[1])
    at = list(start)

    def creep():
        if window_rect() != before:
            return True
        if abs(at[0] - start[0]) < abs(end[0] - start[0]) // 2:
            at[0] += dx
        if abs(at[1] - start[1]) < abs(end[1] - start[1]) // 2:
            at[1] += dy
        pointer.move(*at)
        return False

    try:
        wait_until(creep, 10, "the window to begin to follow the pointer", interval=0.1)
    except BaseException:
        pointer.release()
        raise
    for i in range(1, steps + 1):
        pointer.move(at[0] + (end[0] - at[0]) * i // steps, at[1] + (end[1] - at[1]) * i // steps)
    twitch = [0]
    arrived = expected if callable(expected) else lambda rect: rect == expected

    def followed():
        if arrived(window_rect()):
            return True
        twitch[0] += 1
        if twitch[0] % 25 == 0:  # every half second or so
            pointer.move(end[0] + 1, end[1])
            pointer.move(*end)
        return False

    try:
        wait_until(followed, 10, lambda: f"the window as expected after the drag "
                                         f"(now {tuple(window_rect() or ())})")
    finally:
        pointer.release()
