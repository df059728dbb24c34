"""The harness's log line, on standard error, which CTest shows beside a failure."""

import sys


def log(text):
    print(f"[e2e] {text}", file=sys.stderr, flush=True)
