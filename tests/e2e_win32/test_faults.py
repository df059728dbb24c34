"""Saving the settings when things go wrong around the ruler.

- Another program holds options.ini open: without sharing (the probe's lock), so that even
  reading it fails, or sharing reading and writing (the probe's lock again; a command prompt
  appending to it, which shares even its deletion), so that the read works and the
  replacement of the file is what fails. Either way a close shows the box
  "Unable to write to <path>.", the ruler stays and takes keys, the file keeps its bytes and
  no temporary file is left; once the file is free, the next close saves.
- options.ini is read-only: the same box, and the file stays as it was, read-only.
- A close saves past what is only in the way, keeping the file as Windows keeps it: a hidden
  options.ini stays hidden; a folder that takes no new file but lets options.ini be written
  gets the file written where it stands; a read-only options.ini.tmp left behind, or a folder
  of that name, does not block the save. A file that truly cannot be written (neither it nor
  its folder may change) gets the box and keeps its bytes.
- The program is killed (SIGKILL to its Linux process) at random moments around a close,
  cycle after cycle: the file is always one whole version, the one before or the one after,
  and stray temporary files do not pile up. The moments are random from a seed that is
  printed; set SPANLET_E2E_SEED to repeat a run.
"""

import contextlib
import os
import random
import signal
import stat
import subprocess
import time
import unittest

from harness import WM_CLOSE, ProbeError, log, run_wine, start_wine, wine64_loader, windows_path

from ruler import SettingsTestCase

# Lines that are not the ruler's; every version of the file keeps them.
FOREIGN_HEAD = b"; kept by hand\r\n[Other]\r\nName=value\r\n\r\n"
FOREIGN_TAIL = b"\r\n[Tail]\r\nKey=value\r\n"


def settings_file(style, left, top=100, width=500, height=305, direction=0, bulk=b""):
    return (FOREIGN_HEAD + b"[Global]\r\nUnknown=keep me\r\n"
            + (f"Style={style}\r\nLeft={left}\r\nTop={top}\r\nWidth={width}\r\n"
               f"Height={height}\r\nDirection={direction}\r\n").encode()
            + FOREIGN_TAIL + bulk)


TEMPORARY = "options.ini.tmp"  # the name the ruler writes a new file under before the swap


def temporary_files(app):
    """Files in the program's folder besides the program and its settings."""
    return sorted(p.name for p in app.folder.iterdir()
                  if p.name not in ("spanlet.exe", "options.ini"))


def temporary_file_states(app):
    """Each temporary file's name, inode, size and time of change: a save that writes over a
    file left by an earlier kill changes them."""
    states = set()
    for name in temporary_files(app):
        try:
            st = os.stat(app.folder / name)
        except FileNotFoundError:  # renamed meanwhile
            continue
        states.add((name, st.st_ino, st.st_size, st.st_mtime_ns))
    return states


@contextlib.contextmanager
def held_open_for_appending(test, path):
    """A Wine command prompt that has the file open for appending, as a log tool may, while
    the with-block runs; it shares the file for reading, writing and even deleting. `set /p`
    waits for a line on its standard input, which comes only at the end; nothing is written to
    the file."""
    command = [wine64_loader(), "cmd", "/c", f"set /p unused= 2>>{windows_path(path)}"]
    proc = None

    def held():
        nonlocal proc
        if proc is None or proc.poll() is not None:
            # Started again if it ended: its open fails if it came while the probe looked.
            proc = start_wine(command, test.session.env, test.out / "cmd.log", "cmd",
                              lambda _: None, stdin=subprocess.PIPE)
            return False
        # The probe's lock shares nothing, so it fails while another handle is open.
        try:
            with test.probe.locked(path):
                return False
        except ProbeError:
            return True

    try:
        test.wait_until(held, 60, "a command prompt to hold the file open", interval=0.5)
        yield
    finally:
        if proc is not None:
            try:
                proc.stdin.write(b"\r\n")
                proc.stdin.close()
                proc.wait(30)
            except (OSError, subprocess.TimeoutExpired):
                proc.kill()
                proc.wait()


def attributes(test, path, *changes):
    """Wine's own `attrib` on path: makes the changes ("+h"), or with none returns the letters
    of the attributes it lists ("A", "H", "R", ...), as a Windows program sees them."""
    log_path = test.out / "attrib.log"
    log_path.unlink(missing_ok=True)
    run_wine([wine64_loader(), "attrib", *changes, windows_path(path)], test.session.env,
             log_path, "attrib", 60)
    if changes:
        return None
    line = next((line for line in log_path.read_text(errors="replace").splitlines()
                 if line.rstrip().lower().endswith(windows_path(path).lower())), None)
    test.assertIsNotNone(line, f"attrib listed no {path}: {log_path.read_text()!r}")
    return "".join(sorted(line[:line.lower().index("z:\\")].split()))


def immutable(test, *paths):
    """Nothing may be created, renamed, removed or written in these folders or files, not even
    by root (chattr +i), until the test's cleanup; root ignores the ordinary rights."""
    for path in paths:
        done = subprocess.run(["chattr", "+i", str(path)], capture_output=True, text=True)
        if done.returncode != 0:
            test.skipTest(f"chattr +i is not possible here: {done.stderr.strip()}")
        test.addCleanup(subprocess.run, ["chattr", "-i", str(path)], check=True)


class FaultTestCase(SettingsTestCase):
    def change_something(self, app):
        """Style and place, by keys: s, then Right; once Right moved it, s was handled."""
        app.wait_foreground(10)
        app.nudge("s", timeout=10)

    def assert_close_refused(self, app, saved):
        """A close shows the box and leaves everything as it was, the ruler open and taking
        keys, the file's bytes unchanged and no temporary file beside it."""
        self.probe.post(app.hwnd, WM_CLOSE)
        box = self.wait_error_box(app)
        self.assert_unable_to_write_box(app, box)
        self.assertTrue(app.window().visible, "the ruler hid behind the box")
        self.assertEqual(app.settings_path.read_bytes(), saved)
        self.assertEqual(temporary_files(app), [])
        self.dismiss(app, box)
        self.assertTrue(app.alive(), "the ruler ended although nothing was saved")
        self.assert_answers_keys(app)


class FileInUseTest(FaultTestCase):
    def test_file_held_by_another_program_keeps_its_bytes_and_the_ruler_stays(self):
        holders = [
            # how the file is held, and what a close finds: sharing nothing, the ruler cannot
            # even read the file; sharing more, the ruler reads it and then cannot put a new
            # file in its place, nor write in place what another program has open for writing.
            ("locked without sharing", lambda app: self.probe.locked(app.settings_path)),
            ("open sharing reading and writing",
             lambda app: self.probe.locked(app.settings_path, share="rw")),
            ("open for appending", lambda app: held_open_for_appending(self, app.settings_path)),
        ]
        for name, hold in holders:
            with self.subTest(name):
                saved = settings_file(style=0, left=200)
                app = self.start(saved, folder_name=name.replace(" ", "-"))
                self.change_something(app)
                with hold(app):
                    for attempt in (1, 2):  # every close tries again
                        with self.subTest(attempt=attempt):
                            self.assert_close_refused(app, saved)
                # Right was typed three times: once to change, once after each box.
                app.close(30)
                self.assertEqual(app.settings_path.read_bytes(),
                                 settings_file(style=1, left=203))
                self.assertEqual(temporary_files(app), [])

    def test_read_only_file_keeps_its_bytes_and_the_ruler_stays(self):
        saved = settings_file(style=2, left=200)
        app = self.start(saved, folder_name="Maße ✓ линейка")  # the box names it as it is
        os.chmod(app.settings_path, 0o444)  # Wine shows the file as read-only
        self.addCleanup(os.chmod, app.settings_path, 0o644)
        self.change_something(app)
        self.assert_close_refused(app, saved)
        self.assertFalse(os.stat(app.settings_path).st_mode & stat.S_IWUSR,
                         "the file lost its read-only mark")
        os.chmod(app.settings_path, 0o644)
        app.close(30)
        self.assertEqual(app.settings_path.read_bytes(), settings_file(style=3, left=202))


class SaveTest(FaultTestCase):
    def assert_close_saves(self, app):
        """A close request ends the program, having saved, with no error box on the way."""
        def ended_or_refused():
            return "ended" if not app.alive() else app.windows(cls="#32770", visible=True)

        self.probe.post(app.hwnd, WM_CLOSE)
        outcome = self.wait_until(ended_or_refused, 30, message="the ruler to end")
        if outcome != "ended":
            texts = [w.title for w in self.probe.windows(parent=outcome[0].hwnd, cls="Static")]
            self.fail(f"the close was refused: {texts}")
        self.assertEqual(app.wait_exit(), 0)

    def test_close_saves_past_what_is_only_in_the_way_and_keeps_the_files_attributes(self):
        def read_only_leftover(app):
            (app.folder / TEMPORARY).write_bytes(b"left by a save that was cut short")
            os.chmod(app.folder / TEMPORARY, 0o444)  # Wine shows it as read-only

        cases = [
            # what stands in the way of the close; what is left beside options.ini after it
            ("hidden file", lambda app: attributes(self, app.settings_path, "+h"), []),
            ("folder that takes no new file but lets the file be written",
             lambda app: immutable(self, app.folder), []),
            ("read-only temporary file left behind", read_only_leftover, []),
            ("folder named like the temporary file",
             lambda app: (app.folder / TEMPORARY).mkdir(), [TEMPORARY]),
        ]
        for name, in_the_way, left in cases:
            with self.subTest(name):
                app = self.start(settings_file(style=0, left=200),
                                 folder_name=name.replace(" ", "-"))
                in_the_way(app)
                before = attributes(self, app.settings_path)
                self.change_something(app)
                self.assert_close_saves(app)
                self.assertEqual(app.settings_path.read_bytes(), settings_file(style=1, left=201))
                after = attributes(self, app.settings_path)
                self.assertEqual(after, before, "the file's attributes changed")
                self.assertNotIn("R", after)
                self.assertEqual(temporary_files(app), left)

    def test_file_that_truly_cannot_be_written_keeps_its_bytes_and_the_ruler_stays(self):
        saved = settings_file(style=1, left=200)
        app = self.start(saved)
        immutable(self, app.folder, app.settings_path)
        self.change_something(app)
        self.assert_close_refused(app, saved)
        for path in (app.settings_path, app.folder):
            subprocess.run(["chattr", "-i", str(path)], check=True)
        self.assert_close_saves(app)
        self.assertEqual(app.settings_path.read_bytes(), settings_file(style=2, left=202))


class KilledWhileSavingTest(FaultTestCase):
    CYCLES = 30
    close_time = None  # how long a close takes, from the first cycle ...
    temp_time = None   # ... and how much of it comes after the temporary file appears
    # A file of about 2 MiB takes the program some tens of milliseconds to write, long
    # enough for a kill to land while the temporary file is being written.
    BULK = b"[Bulk]\r\n" + b"".join(b"Line%06d=%s\r\n" % (i, b"x" * 100)
                                     for i in range(20000))

    def test_a_kill_at_any_moment_leaves_one_whole_version_of_the_file(self):
        seed = int(os.environ.get("SPANLET_E2E_SEED") or time.time_ns() % 2**32)
        log(f"kill moments from seed {seed} (SPANLET_E2E_SEED={seed} repeats them)")
        rng = random.Random(seed)

        def version(n):
            """The file after n saves: each save steps the style and moves the ruler right."""
            return settings_file(style=n % 4, left=100 + n, bulk=self.BULK)

        app = self.new_app(version(0))
        saves = 0  # versions saved so far: the file holds version(saves)
        table = []
        for cycle in range(self.CYCLES):
            # The first close is measured; the kills are timed by it.
            mode = "close" if cycle == 0 else rng.choice(
                ["before close", "during close", "during close", "at temp file",
                 "at temp file", "close"])
            finished = False
            with self.subTest(cycle=cycle, mode=mode, seed=seed):
                app.start()
                try:
                    self.assertEqual(app.rect[:2], (100 + saves, 100),
                                     "the ruler did not start where the file says")
                    self.change_something(app)
                    delay, ended_by_itself = self.close_and_kill(app, mode, rng)
                    written = app.settings_path.read_bytes()
                    if written == version(saves + 1):
                        outcome, saves = "new", saves + 1
                    elif written == version(saves):
                        outcome = "old"
                    else:
                        outcome = "damaged"
                    leftovers = temporary_files(app)
                    table.append((cycle, mode, delay, ended_by_itself, outcome, len(leftovers)))
                    log(f"cycle {cycle:2}: {mode:12} delay {delay} ms, "
                        f"{'ended' if ended_by_itself else 'killed'}, file {outcome}, "
                        f"temporary files {leftovers}")
                    self.assertNotEqual(outcome, "damaged",
                                        f"the file is neither version {saves} nor the next: "
                                        f"{len(written)} bytes, starting {written[:120]!r}")
                    if ended_by_itself:
                        self.assertEqual(app.proc.returncode, 0)
                        self.assertEqual(outcome, "new", "the program ended without saving")
                    if mode == "before close":
                        self.assertEqual(outcome, "old")
                    finished = True
                finally:
                    app.kill()  # also when the cycle failed
            if not finished:
                break  # the cycles after a failed one would start from an unknown file
        most = max((row[5] for row in table), default=0)
        log(f"seed {seed}: {sum(row[4] == 'new' for row in table)} saves in {len(table)} "
            f"cycles, {sum(not row[3] for row in table)} kills, most temporary files at once "
            f"{most}")
        # One may be left by the last kill; the saves after it must not let them pile up.
        self.assertLessEqual(most, 1, f"temporary files pile up (seed {seed}): "
                                      f"{temporary_files(app)}")

    def close_and_kill(self, app, mode, rng):
        """Asks the ruler to close (unless the mode is "before close") and kills its Linux
        process at the mode's moment: at once, a random time into a close, a random time
        after the temporary file appears, or not at all ("close"). Returns the delay in ms
        and whether the program ended by itself first."""
        delay = None
        before = temporary_file_states(app)

        def temporary_file_written():
            return temporary_file_states(app) - before or not app.alive()

        started = time.monotonic()
        if mode != "before close":
            self.probe.post(app.hwnd, WM_CLOSE)
        if mode == "during close":
            delay = rng.uniform(0, 1.2 * self.close_time)
            time.sleep(delay)  # the moment of the kill, not a wait for anything
        elif mode == "at temp file":
            seen = self.wait_until(temporary_file_written, 30, "the temporary file",
                                   interval=0.0005)
            delay = rng.uniform(0, self.temp_time)
            if seen is not True:
                time.sleep(delay)
        elif mode == "close":
            self.wait_until(temporary_file_written, 30, "the temporary file", interval=0.0005)
            written_from = time.monotonic()
            app.wait_exit(30)
            if self.close_time is None:
                self.close_time = time.monotonic() - started
                self.temp_time = max(time.monotonic() - written_from, 0.001)
                log(f"a close takes {self.close_time * 1000:.0f} ms, "
                    f"{self.temp_time * 1000:.0f} ms of it after the temporary file appears")
        ended_by_itself = not app.alive()
        if not ended_by_itself:
            os.kill(app.proc.pid, signal.SIGKILL)
        app.kill()  # waits for the process and its window to go
        return None if delay is None else round(delay * 1000, 1), ended_by_itself


if __name__ == "__main__":
    unittest.main()
