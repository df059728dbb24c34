#!/usr/bin/env python3
"""Soak: thousands of random real inputs at one running ruler, under Wine, with its resources
sampled as it goes.

usage: soak.py [--inputs N] [--sample-every K] [--seed S] [--build WINDOWS_BUILD]

The inputs are drawn from the ruler's own tables: arrow keys with and without Ctrl, Shift and
Alt; F, Space, S, T, B, L, R; Esc, then a click on the tray icon to bring the ruler back; F1,
then Esc on the About window; the popup menu (right click, an entry chosen with Down and Enter,
or Esc); drags of the face (one move from press to release: see do_face_drag) and of the
grip. The ruler is kept on the screen: when it wanders
off or grows too long, T, L or Shift+Ctrl+arrows bring it back (these count as inputs too).
Every input is checked against a model of the ruler (its rectangle, orientation, remembered
lengths; its style at each sample), so a key that is lost or does the wrong thing is counted.

Every K inputs a sample: the process alive, no error box, Windows private memory (summed from
the address space by the probe), the Linux resident set and open descriptors of the Wine
process, the program's top-level windows, and GDI/USER objects (which Wine 8 does not count:
always 0). The table of samples ends with a verdict against fixed bounds (see BOUNDS).

The display: SPANLET_E2E_STATE names a display that is up (scripts/e2e-display.sh up); with
none there, one is brought up for this run and taken down at the end. Output (the program's
copy, its log and a screenshot of anything that went wrong) goes to SPANLET_E2E_OUT.
"""

import argparse
import collections
import os
import random
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e_win32"))
import ruler  # noqa: E402  (tests/e2e_win32/ruler.py, which puts tests/ on the path)
from common.geometry import SCREEN, Rect  # noqa: E402
from common.model import MENU_ENTRIES, STYLE_ENTRIES, RulerModel  # noqa: E402
from common.process import open_descriptors, resident_kib  # noqa: E402

# The bounds of the verdict. Growth is measured from the first sample at or after WARM_UP
# inputs (fonts, the About window's button and the shell library are made on first use) to
# the last sample.
WARM_UP = 1000
BOUNDS = {
    "private memory growth": 1 << 20,   # bytes
    "resident set growth": 4 << 20,     # bytes; the Wine process also maps shared pages
    "descriptor growth": 2,             # open files, sockets and pipes of the Wine process
    "window growth": 0,                 # top-level windows of the process
}

ARROWS = {"Left": (-1, 0), "Right": (1, 0), "Up": (0, -1), "Down": (0, 1)}
MODIFIERS = ["", "ctrl+", "alt+", "ctrl+alt+"]
SNAPS = "tblr"
MIN_LENGTH, MARGIN = 150, 8  # the soak keeps the ruler at least this long, this far inside

# How often each kind of input is drawn.
WEIGHTS = {
    "arrow": 30, "shift arrow": 14, "flip": 6, "style": 6, "snap": 6, "other key": 3,
    "hide and restore": 2, "about": 2, "menu": 7, "face drag": 6, "grip drag": 5,
}


class Mismatch(Exception):
    pass


class Soak:
    """Drives one ruler with random inputs and keeps a model of what it must look like."""

    def __init__(self, harness, session, app, rng, say=print, weights=None):
        self.h, self.session, self.app, self.rng, self.say = harness, session, app, rng, say
        self.weights = weights or WEIGHTS
        self.probe, self.input = session.probe, session.input
        self.pace = session.pace
        self.wait_until = self.pace.wait_until  # at the session's pace, as a test waits
        self.work = self.probe.work_area()
        self.model = RulerModel(app.rect)
        self.inputs = 0
        self.counts = {kind: 0 for kind in self.weights}
        self.anomalies = []
        self.recent = collections.deque(maxlen=8)  # what came before an anomaly

    # ---- the model ---------------------------------------------------------------------
    def room(self):
        """The longest the ruler may be where it stands."""
        r = self.model.rect
        return (self.work.bottom - MARGIN - r.top) if self.model.vertical else \
            (SCREEN.right - MARGIN - r.left)

    # ---- input ------------------------------------------------------------------------
    def count(self, n=1):
        self.inputs += n

    def key(self, *combos):
        self.input.key(*combos)
        self.count(len(combos))

    def expect(self, rect, what, timeout=15):
        rect = Rect(*rect)
        try:
            self.wait_until(lambda: self.app.rect == rect, timeout)
        except self.h.WaitTimeout:
            raise Mismatch(f"{what}: expected {rect!r}, the window is {self.app.rect!r}")
        self.model.rect = rect

    def wait_foreground(self, what):
        try:
            self.app.wait_foreground(15)
        except self.h.WaitTimeout:
            raise Mismatch(f"{what}: the ruler is not the foreground window "
                           f"({self.probe.foreground()})")

    # ---- one random input -------------------------------------------------------------
    def exercise_each_kind(self):
        """One input of every kind, so that what the program makes on first use is made."""
        for kind in self.weights:
            self.step(kind)

    def step(self, kind=None):
        self.keep_on_screen()
        kind = kind or self.rng.choices(list(self.weights), weights=list(self.weights.values()))[0]
        self.counts[kind] += 1
        what = kind
        try:
            what = getattr(self, "do_" + kind.replace(" ", "_"))()
        except Mismatch as e:
            self.anomaly(what, str(e))
        self.recent.append(f"{self.inputs}: {what} -> {self.model.rect!r}")

    def do_arrow(self):
        arrow, (dx, dy) = self.rng.choice(list(ARROWS.items()))
        modifiers = self.rng.choice(MODIFIERS)
        step = 10 if "ctrl" in modifiers else 1
        r = self.model.moved(dx * step, dy * step)
        self.key(modifiers + arrow)
        self.expect(r, modifiers + arrow)
        return modifiers + arrow

    def do_shift_arrow(self):
        arrow = self.rng.choice(list(ARROWS))
        modifiers = "shift+" + self.rng.choice(MODIFIERS)
        step = 10 if "ctrl" in modifiers else 1
        along = ("Up", "Down") if self.model.vertical else ("Left", "Right")
        if arrow in along:
            shorter_ok = self.model.length() - step >= MIN_LENGTH
            longer_ok = self.model.length() + step <= self.room()
            if arrow == along[0] and not shorter_ok and longer_ok:
                arrow = along[1]
            elif arrow == along[1] and not longer_ok and shorter_ok:
                arrow = along[0]
            if (shorter_ok if arrow == along[0] else longer_ok):
                r = self.model.resized(-step if arrow == along[0] else step)
            else:  # no room either way: an arrow across the ruler, which changes nothing
                arrow = "Up" if along[0] == "Left" else "Left"
                r = self.model.rect
        else:
            r = self.model.rect
        self.key(modifiers + arrow)
        # A key that changes nothing shows it by the Right after it.
        if r == self.model.rect:
            self.key("Right")
            r = self.model.moved(1, 0)
        self.expect(r, modifiers + arrow)
        return modifiers + arrow

    def do_flip(self):
        key = self.rng.choice(["f", "F", "space"])
        r = self.model.flip()
        self.key(key)
        self.expect(r, key)
        return key

    def do_style(self):
        key = self.rng.choice(["s", "S"])
        self.model.next_style()
        self.key(key)
        return key

    def do_snap(self):
        key = self.rng.choice(SNAPS)
        self.key(key)
        self.expect(self.model.snapped(key, self.work), key)
        return key

    def do_other_key(self):
        key = self.rng.choice(["h", "v", "x", "ctrl+f", "alt+s", "Home", "F2", "Tab",
                               "Return", "shift+t"])
        if key == "shift+t":  # a capital T snaps too
            self.key(key)
            self.expect(self.model.snapped("t", self.work), key)
            return key
        self.key(key, "Right")
        self.expect(self.model.moved(1, 0), key)
        return key

    def do_hide_and_restore(self):
        how = self.rng.choice(["Escape", "menu"])
        if how == "Escape":
            self.key("Escape")
        else:
            self.menu_choose("Minimize To TrayBar")
        self.restore_from_tray(how)
        return f"hide by {how} and restore"

    def restore_from_tray(self, what):
        app = self.app
        try:
            self.wait_until(lambda: not app.window().visible, 15)
            icons = self.wait_until(self.session.tray_icons, 15)
        except self.h.WaitTimeout:
            raise Mismatch(f"{what}: the ruler did not hide to the tray")
        self.input.click(*icons[-1].center)
        self.count()
        self.input.move(*self.h.POINTER_PARK)
        try:
            self.wait_until(lambda: app.window().visible, 15)
        except self.h.WaitTimeout:
            raise Mismatch(f"{what}: a click on the tray icon did not bring the ruler back")
        self.expect(self.model.rect, f"{what}: back from the tray")
        self.wait_foreground(f"{what}: back from the tray")

    def do_about(self):
        if self.rng.random() < 0.5:
            self.key("F1")
            what = "F1"
        else:
            self.menu_choose("About")
            what = "menu About"
        try:
            about = self.wait_until(lambda: self.app.windows(cls="TfrmAbout", visible=True),
                                    15)[0]
            self.h.wait_in_front(self.pace, self.probe, about.hwnd, 15,
                                 "the About window in front")
        except self.h.WaitTimeout:
            raise Mismatch(f"{what}: the About window did not come to the front")
        self.key("Escape")
        try:
            self.wait_until(lambda: not self.app.windows(cls="TfrmAbout", visible=True), 15)
        except self.h.WaitTimeout:
            raise Mismatch(f"{what}: Esc did not close the About window")
        self.wait_foreground(f"{what}: after the About window")
        return what

    def do_menu(self):
        choice = self.rng.choice(["Pixels", "Horizontal (H)", "Vertical (V)", *STYLE_ENTRIES,
                                  "Escape"])
        if choice == "Escape":
            self.open_menu()
            self.key("Escape")
            self.wait_until(lambda: self.probe.open_menu() is None, 15)
            self.key("Right")
            self.expect(self.model.moved(1, 0), "Esc on the menu")
            return "menu Esc"
        self.menu_choose(choice)
        if choice in ("Horizontal (H)", "Vertical (V)"):
            # Either entry flips the ruler, checked or not.
            self.expect(self.model.flip(), f"menu {choice}")
        elif choice in STYLE_ENTRIES:
            self.model.style = STYLE_ENTRIES.index(choice)
        else:
            self.key("Right")
            self.expect(self.model.moved(1, 0), f"menu {choice}")
        return f"menu {choice}"

    def open_menu(self):
        self.input.click(*self.model.face_point(), button=3)
        self.count()
        try:
            menu = self.wait_until(self.probe.open_menu, 15)
            last = [None]

            def drawn():
                image = self.probe.pixels(menu.left, menu.top, menu.width, menu.height)
                same, last[0] = image.rgb == last[0], image.rgb
                return same and len(image.colours()) > 2

            self.wait_until(drawn, 15, interval=0.05)
        except self.h.WaitTimeout:
            raise Mismatch("a right click on the face did not open the menu")

    def menu_choose(self, caption):
        self.open_menu()
        self.key(*["Down"] * (MENU_ENTRIES.index(caption) + 1), "Return")
        try:
            self.wait_until(lambda: self.probe.open_menu() is None, 15)
        except self.h.WaitTimeout:
            raise Mismatch(f"the menu did not close after choosing {caption}")

    def do_face_drag(self):
        r, (px, py) = self.model.rect, self.model.face_point()
        dx = self.travel(MARGIN - r.left, SCREEN.right - MARGIN - r.right)
        dy = self.travel(MARGIN - r.top, self.work.bottom - MARGIN - r.bottom)
        what = f"face drag by ({dx}, {dy})"
        # One move from the press to the end: Wine 8 maps a pointer event to the screen
        # with the window's place when it handles the event, not when the event came, so
        # events that queue up while the window moves under the pointer carry it too far.
        self.drag((px, py), (px + dx, py + dy), steps=1)
        self.expect(self.model.moved(dx, dy), what)
        self.wait_foreground("face drag")
        return what

    def drag(self, start, end, steps):
        self.input.drag(start, end, steps=steps)
        self.count()

    def travel(self, lowest, highest):
        """A random travel between the two, or none where they leave no room."""
        return self.rng.randint(lowest, highest) if lowest <= highest else 0

    def do_grip_drag(self):
        length = self.model.length()
        grow = self.travel(MIN_LENGTH - length, self.room() - length)
        start = self.model.grip_point()
        end = (start[0], start[1] + grow) if self.model.vertical else (start[0] + grow, start[1])
        what = f"grip drag by {grow}"
        self.drag(start, end, steps=10)  # the left and top edges stay, so no such drift
        self.expect(self.model.resized(grow), what)
        self.input.move(*self.h.POINTER_PARK)
        self.wait_foreground("grip drag")
        return what

    def keep_on_screen(self):
        """T, L and Shift+Ctrl+arrows while the ruler reaches beyond the screen."""
        while self.model.length() > 700:
            self.key("shift+ctrl+Up" if self.model.vertical else "shift+ctrl+Left")
            self.expect(self.model.resized(-10), "shortening a ruler that grew too long")
        r = self.model.rect
        if r.left < 0 or r.right > SCREEN.right:
            self.key("l")
            self.expect(self.model.moved(-r.left, 0), "L to bring the ruler back")
        r = self.model.rect
        if r.top < 0 or r.bottom > self.work.bottom:
            self.key("t")
            self.expect(self.model.moved(0, -r.top), "T to bring the ruler back")

    def anomaly(self, what, text):
        self.anomalies.append((self.inputs, what, text))
        self.say(f"!! input {self.inputs} ({what}): {text}")
        self.say("   before it: " + "; ".join(self.recent))
        self.screenshot(f"anomaly-{len(self.anomalies)}")
        # Carry on from what the ruler really shows.
        if self.probe.open_menu():
            self.input.key("Escape")
        if not self.app.window().visible and self.session.tray_icons():
            self.input.click(*self.session.tray_icons()[-1].center)
            self.wait_until(lambda: self.app.window().visible, 15)
        self.model.follow(self.app.rect)
        if (self.probe.foreground() or {}).get("hwnd") != self.app.hwnd:
            self.input.click(*self.model.face_point())  # a press on the face activates it
            self.input.move(*self.h.POINTER_PARK)

    def screenshot(self, name):
        try:
            self.h.save_screenshot(self.session.env, Path(self.app.folder).parent / f"{name}.png")
        except Exception as e:  # evidence only; never stop the soak for it
            self.say(f"   (no screenshot: {e})")

    # ---- samples ------------------------------------------------------------------------
    def face_style_ok(self):
        """Whether the ticks show the model's style (waits a while for a repaint)."""
        try:
            self.wait_until(lambda: self.face_style_ok_for(self.model.style), 15)
            return True
        except self.h.WaitTimeout:
            return False

    def sample(self, started):
        app = self.app
        alive = app.alive()
        row = {"inputs": self.inputs, "seconds": round(time.monotonic() - started),
               "alive": alive}
        if not alive:
            return row
        boxes = app.windows(cls="#32770", visible=True)
        resources = app.resources()
        row.update({
            "error boxes": len(boxes),
            "private": resources["private_committed"],
            "rss": resident_kib(app.proc.pid) * 1024,
            "fds": open_descriptors(app.proc.pid),
            "windows": len(app.windows()),
            "gdi": resources["gdi_objects"],
            "user": resources["user_objects"],
            "style ok": self.face_style_ok(),
            "anomalies": len(self.anomalies),
        })
        if not row["style ok"]:
            self.anomaly("sample", f"the face does not show style {self.model.style}")
            self.model.style = next((s for s in range(4) if self.face_style_ok_for(s)),
                                    self.model.style)
        return row

    def face_style_ok_for(self, style):
        image = ruler.face(self, self.app)
        line = ruler.tick_line(image, self.app.rect, self.model.vertical)
        return line == ruler.expected_ticks(line, style)


def run(harness, session, app, inputs, sample_every, seed, say=print, weights=None):
    """Drives the ruler with one input of each kind and then random ones, at least `inputs`
    in all; returns (samples, soak). The first sample is taken at the start, the second after
    one input of each kind."""
    soak = Soak(harness, session, app, random.Random(seed), say, weights)
    started = time.monotonic()
    samples = [soak.sample(started)]
    say(table_header())
    say(table_row(samples[-1]))
    soak.exercise_each_kind()
    samples.append(soak.sample(started))
    say(table_row(samples[-1]))
    next_sample = sample_every
    while soak.inputs < inputs and samples[-1]["alive"]:
        try:
            soak.step()
        except Exception as e:  # the probe lost the window, or the like
            if not app.alive():
                say(f"!! the program ended at input {soak.inputs}: {e!r}")
            else:
                soak.anomaly("step", repr(e))
        if soak.inputs >= next_sample or soak.inputs >= inputs or not app.alive():
            samples.append(soak.sample(started))
            say(table_row(samples[-1]))
            next_sample += sample_every
    return samples, soak


COLUMNS = [("inputs", 7), ("seconds", 8), ("alive", 6), ("error boxes", 6), ("private", 10),
           ("rss", 10), ("fds", 5), ("windows", 8), ("gdi", 4), ("user", 5), ("style ok", 6),
           ("anomalies", 9)]
HEADS = {"error boxes": "boxes", "private": "private KiB", "rss": "RSS KiB", "style ok": "style"}


def table_header():
    return " ".join(f"{HEADS.get(name, name):>{width}}" for name, width in COLUMNS)


def table_row(row):
    cells = []
    for name, width in COLUMNS:
        value = row.get(name, "-")
        if name in ("private", "rss") and isinstance(value, int):
            value = value // 1024
        if isinstance(value, bool):
            value = "yes" if value else "NO"
        cells.append(f"{value:>{width}}")
    return " ".join(cells)


def verdict(samples, soak, warm_up=WARM_UP):
    """(passed, lines): the figures against BOUNDS."""
    lines, passed = [], True
    last = samples[-1]
    checks = [("process alive at the end", last["alive"]),
              ("no error box in any sample", all(s.get("error boxes", 0) == 0 for s in samples)),
              ("every input did what it must (anomalies)", not soak.anomalies)]
    warm = next((s for s in samples if s["inputs"] >= warm_up and s["alive"]), None)
    if last["alive"] and warm is not None and warm is not last:
        for name, key in (("private memory growth", "private"), ("resident set growth", "rss"),
                          ("descriptor growth", "fds"), ("window growth", "windows")):
            growth = last[key] - warm[key]
            bound = BOUNDS[name]
            unit = " bytes" if key in ("private", "rss") else ""
            checks.append((f"{name} from input {warm['inputs']} to {last['inputs']}: "
                           f"{growth:+}{unit} (bound {bound}{unit})", growth <= bound))
    else:
        checks.append((f"no sample after the warm-up of {warm_up} inputs and before the end",
                       False))
    for text, ok in checks:
        lines.append(f"{'ok  ' if ok else 'FAIL'} {text}")
        passed = passed and ok
    lines.append("note GDI and USER objects: Wine 8 does not count them (always 0); "
                 "handle count: the probe cannot read it, the Linux descriptors stand in")
    for at, what, text in soak.anomalies:
        lines.append(f"anomaly at input {at} ({what}): {text}")
    return passed, lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--inputs", type=int, default=5000)
    parser.add_argument("--sample-every", type=int, default=250)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--warm-up", type=int, default=WARM_UP,
                        help="inputs before the growth is measured (default %(default)s)")
    parser.add_argument("--build", default=str(ROOT / "build" / "win64"))
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else time.time_ns() % 2**32

    build = Path(args.build).resolve()
    os.environ["SPANLET_WIN_BUILD"] = str(build)
    os.environ["SPANLET_EXE"] = str(build / "app" / "spanlet.exe")
    os.environ.setdefault("SPANLET_E2E_STATE", str(ROOT / "build" / "soak-display"))
    out = Path(os.environ.setdefault("SPANLET_E2E_OUT", str(ROOT / "build" / "soak-output")))
    import harness

    session = harness.session()
    app = harness.App(session, session.exe, out / "soak" / "app",
                      ruler.ruler_settings(left=200, top=300))
    try:
        app.start()
        app.wait_foreground(15)
        print(f"soak of {session.exe} ({harness.pe_machine(session.exe)}): {args.inputs} inputs,"
              f" a sample every {args.sample_every}, seed {seed}", flush=True)
        started = time.monotonic()
        samples, soak = run(harness, session, app, args.inputs, args.sample_every, seed,
                            say=lambda text: print(text, flush=True))
        took = time.monotonic() - started
        print(f"\n{soak.inputs} inputs in {took:.0f} s ({soak.inputs / took:.1f} per second); "
              f"drawn: " + ", ".join(f"{k} {v}" for k, v in soak.counts.items()))
        passed, lines = verdict(samples, soak, args.warm_up)
        print("\n".join(lines))
        print(f"verdict: {'PASS' if passed else 'FAIL'} (seed {seed})")
        return 0 if passed else 1
    finally:
        app.kill()


if __name__ == "__main__":
    sys.exit(main())
