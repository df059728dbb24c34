"""Waiting for something to become true, and saying what happens.

Every wait polls a condition until it holds or a timeout passes; no test sleeps for a fixed
time. A 32-bit program under test that runs under qemu-i386 is slower at everything, so the
waits that concern it grow by a factor (see Session); the display's own waits do not.
"""

import sys
import time

# How much longer every wait may take when the program under test is emulated; Session sets it.
_time_factor = 1.0


def set_time_factor(factor):
    global _time_factor
    _time_factor = factor


class WaitTimeout(AssertionError):
    pass


def slower(seconds):
    """seconds, stretched for a program under test that runs under qemu-i386."""
    return seconds * _time_factor


def wait_until(condition, timeout=10.0, interval=0.02, message="condition"):
    """Polls condition() until it returns something true and returns that value. message
    may be a function, called at the timeout to describe what was seen then. The timeout
    grows by the session's factor when the program under test is emulated."""
    timeout = slower(timeout)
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


def log(text):
    print(f"[e2e] {text}", file=sys.stderr, flush=True)
