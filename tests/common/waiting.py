"""Waiting for something to become true.

Every wait polls a condition until it holds or a timeout passes; no test sleeps for a fixed
time. What is slower than usual (a loaded machine, a 32-bit Windows program under qemu-i386)
waits through a Pace, which stretches timeouts by a factor; polling intervals stay.

SPANLET_E2E_TRACE set: every wait says on standard error how long it took.
"""

import os
import sys
import time


class WaitTimeout(AssertionError):
    pass


def wait_until(condition, timeout=10.0, message="condition", interval=0.02):
    """Polls condition() until it returns something true and returns that value. message
    may be a function, called at the timeout to describe what was seen then. The timeout is
    taken as it is; a Pace stretches it."""
    if not callable(message) and not isinstance(message, str):
        raise TypeError(f"message must be text or a function, not {message!r}")
    started = time.monotonic()
    deadline = started + timeout
    try:
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() >= deadline:
                raise WaitTimeout(f"timed out after {timeout:g} s waiting for {_text(message)} "
                                  f"(last value: {value!r})")
            time.sleep(interval)
    finally:
        if os.environ.get("SPANLET_E2E_TRACE"):
            print(f"  waited {time.monotonic() - started:.2f} s for {_text(message)[:60]}",
                  file=sys.stderr)


def wait_settled(read, timeout=10.0, message="a steady reading", other_than=None):
    """Polls read() until it gives the same twice in a row, and something other than
    `other_than`, and returns that: a picture that a paint may still be changing, say."""
    last = [None]

    def same_twice():
        now = read()
        same, last[0] = now == last[0], now
        return same and now != other_than and now

    return wait_until(same_twice, timeout, message)


def _text(message):
    return message() if callable(message) else message


class Pace:
    """How much longer than usual everything may take: timeouts are stretched by the factor,
    polling intervals are not."""

    def __init__(self, factor=1.0):
        self.factor = factor

    @classmethod
    def from_environment(cls, default=1.0):
        """The factor SPANLET_E2E_SLOWER gives, or `default`."""
        return cls(float(os.environ.get("SPANLET_E2E_SLOWER") or default))

    def seconds(self, seconds):
        """seconds, stretched by the factor."""
        return seconds * self.factor

    def wait_until(self, condition, timeout=10.0, message="condition", interval=0.02):
        """wait_until with the timeout stretched by the factor."""
        return wait_until(condition, self.seconds(timeout), message, interval)

    def wait_settled(self, read, timeout=10.0, message="a steady reading", other_than=None):
        """wait_settled with the timeout stretched by the factor."""
        return wait_settled(read, self.seconds(timeout), message, other_than)

    def __repr__(self):
        return f"Pace({self.factor:g})"


# The pace of whatever is not slowed down.
UNSCALED = Pace()
