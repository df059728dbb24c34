"""Waiting for something to become true, and saying what happens.

Every wait polls a condition until it holds or a timeout passes; no test sleeps for a fixed
time. A 32-bit program under test that runs under qemu-i386 is slower at everything, so the
waits that concern it grow by a factor: each module's Session owns a Pace with that factor,
and its probe, its programs and its tests wait through it. The display's own waits, before
any session, are not stretched: wait_until waits as long as it is told.
"""

import sys
import time


class WaitTimeout(AssertionError):
    pass


def wait_until(condition, timeout=10.0, interval=0.02, message="condition"):
    """Polls condition() until it returns something true and returns that value. message
    may be a function, called at the timeout to describe what was seen then. The timeout is
    taken as it is; what waits for the program under test waits through its session's Pace."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            text = message() if callable(message) else message
            raise WaitTimeout(f"timed out after {timeout:g} s waiting for {text} "
                              f"(last value: {value!r})")
        time.sleep(interval)


class Pace:
    """How much longer than usual everything around the program under test may take: 1, or
    a factor when it runs under qemu-i386. Timeouts are stretched; polling intervals are not."""

    def __init__(self, factor=1.0):
        self.factor = factor

    def seconds(self, seconds):
        """seconds, stretched by the factor."""
        return seconds * self.factor

    def wait_until(self, condition, timeout=10.0, interval=0.02, message="condition"):
        """wait_until with the timeout stretched by the factor."""
        return wait_until(condition, self.seconds(timeout), interval, message)

    def __repr__(self):
        return f"Pace({self.factor:g})"


# The pace of whatever has no session: the display's own processes.
UNSCALED = Pace()


def log(text):
    print(f"[e2e] {text}", file=sys.stderr, flush=True)
