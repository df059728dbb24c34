#!/usr/bin/env python3
"""Start-up time and memory of the ruler against a floor: the smallest Win32 program that opens
one blank window (tools/floor), built with the same compiler and run under the same Wine on the
same virtual display, alternately, in one run.

usage: startup-bench.py [RUNS] [WINDOWS_BUILD]     (defaults: 11, build/win64)

Time is from starting the process until its window is on the screen, painted and settled
(the same 16 x 16 patch of each window is watched, so the size of the windows does not count);
memory is the process's resident set (Linux's VmRSS of the Wine process) and Windows' private
bytes, both after the window is up. Prints medians and the ratios.
"""

import os
import statistics
import sys
from pathlib import Path

root = Path(__file__).resolve().parents[1]
runs = int(sys.argv[1]) if len(sys.argv) > 1 else 11
build = Path(sys.argv[2] if len(sys.argv) > 2 else root / "build" / "win64").resolve()
sys.path.insert(0, str(root / "tests" / "e2e_win32"))
os.environ["SPANLET_WIN_BUILD"] = str(build)
os.environ.setdefault("SPANLET_E2E_STATE", str(root / "build" / "bench-display"))
out = Path(os.environ.setdefault("SPANLET_E2E_OUT", str(root / "build" / "bench-output")))

import harness  # noqa: E402  (needs the environment above; puts tests/ on the path)
from common.process import resident_kib  # noqa: E402


class BenchApp(harness.App):
    """Waits for the paint the same way for both programs, whatever their window's size: no
    repaint pending, then a 16 x 16 patch of the client area settled on the screen."""

    def wait_painted(self, timeout=10):
        def patch(window):
            c = window.client
            return harness.Rect(c.left, c.top, 16, 16)

        harness.wait_window_painted(self.pace, self.session.probe, self.hwnd, timeout,
                                    area=patch)


def measure(session, name, exe, title, i):
    app = BenchApp(session, exe, out / f"{name}-{i}", title=title)
    app.start()
    result = (app.started_in, resident_kib(app.proc.pid),
              app.resources().get("private_committed", 0))
    app.close()
    return result


session = harness.session()
programs = [("floor", session.floor_exe, "Floor"), ("spanlet", session.exe, "Spanlet")]
samples = {name: [] for name, _, _ in programs}
measure(session, "warm-up", session.exe, "Spanlet", 0)  # page cache and Wine's own start-up
for i in range(runs):
    order = programs if i % 2 == 0 else programs[::-1]
    for name, exe, title in order:
        samples[name].append(measure(session, name, exe, title, i))

print(f"{runs} runs each under Wine, {build.name} build")
print(f"{'':10}{'start-up (ms)':>15}{'resident (KiB)':>16}{'private (KiB)':>15}")
medians = {}
for name, values in samples.items():
    t = statistics.median(v[0] for v in values) * 1000
    rss = statistics.median(v[1] for v in values)
    private = statistics.median(v[2] for v in values) / 1024
    medians[name] = (t, rss, private)
    print(f"{name:10}{t:15.0f}{rss:16.0f}{private:15.0f}")
(ft, frss, fpriv), (st, srss, spriv) = medians["floor"], medians["spanlet"]
print(f"start-up ratio spanlet/floor: {st / ft:.2f} (target <= 1.20)")
print(f"resident difference: {(srss - frss) / 1024:+.2f} MiB (target <= 2 MiB)")
print(f"private difference:  {(spriv - fpriv) / 1024:+.2f} MiB")
