"""Settings that cannot be written or read, and saves killed half-way: the ruler says so in
the error box (and on its error output), stays open and usable, and never leaves a settings
file half written or loses lines it could not read."""

import os
import random
import shutil
import signal
import time
import unittest

import ruler
from harness import E2ETestCase, wait_until

H = ruler.horizontal_rect
NOBODY = (65534, 65534)


class FaultsTestCase(E2ETestCase):
    start_app = False

    def refused_close(self, app):
        """A close that must fail: the error box names the file, the ruler stays and answers
        keys after the box is dismissed, and the file keeps its bytes."""
        before = app.settings_path.read_bytes() if app.settings_path.is_file() else None
        rect = app.rect
        app.request_close()
        box = wait_until(app.error_box, 10, "the error box")
        wait_until(lambda: app.error_texts(), 10, "the error text on the program's output")
        self.assertEqual(app.error_texts()[-1], f"Unable to write to {app.settings_path}.")
        self.screenshot("error-box")
        wait_until(lambda: self.display.focused() == box, 10, "the box to have the keyboard")
        self.input.key("Return")
        wait_until(lambda: app.error_box() is None, 10, "the box to go")
        self.assertTrue(app.alive(), "the ruler must stay open")
        app.focus()
        self.input.key("Right")
        app.wait_rect(rect._replace(left=rect.left + 1))
        after = app.settings_path.read_bytes() if app.settings_path.is_file() else None
        self.assertEqual(after, before, "the file must keep its bytes")

    def as_nobody(self, folder):
        """A folder for a ruler run by an ordinary user, who owns its home."""
        base = self.out / folder
        for sub in ("", "home", "runtime"):
            (base / sub).mkdir(parents=True, exist_ok=True)
            os.chown(base / sub, *NOBODY)
        return folder


class UnwritableTest(FaultsTestCase):
    def test_a_folder_that_takes_no_file_refuses_until_it_does(self):
        folder = self.as_nobody("nobody")
        config = self.out / folder / "config" / "spanlet"
        config.mkdir(parents=True)  # root's, read-only for the user
        app = self.launch(folder=folder, user=NOBODY)
        self.refused_close(app)
        self.assertEqual(os.listdir(config), [])
        os.chown(config, *NOBODY)
        self.assertEqual(app.close(), 0, "once the folder is writable the close saves")
        self.assertIn(b"[Global]\r\n", app.read_settings())

    def test_a_folder_that_takes_no_file_but_whose_file_is_writable_gets_it_written(self):
        folder = self.as_nobody("in-place")
        config = self.out / folder / "config" / "spanlet"
        config.mkdir(parents=True)
        (config / "options.ini").write_bytes(ruler.settings_text(left=100, top=100) + b"; mine\r\n")
        os.chown(config / "options.ini", *NOBODY)
        app = self.launch(folder=folder, user=NOBODY)
        app.wait_rect(H(100, 100, 500))
        self.input.key("Down")
        app.wait_rect(H(100, 101, 500))
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.read_settings(), ruler.settings_text(left=100, top=101) + b"; mine\r\n")

    def test_a_read_only_file_is_left_alone_even_by_root(self):
        app = self.launch(ruler.settings_text(left=100, top=100))
        app.settings_path.chmod(0o444)
        self.refused_close(app)
        app.settings_path.chmod(0o644)
        self.assertEqual(app.close(), 0)
        self.assertEqual(app.read_settings(), ruler.settings_text(left=101, top=100))
        self.assertEqual(app.settings_path.stat().st_mode & 0o777, 0o644, "permissions kept")

    def test_a_folder_in_place_of_the_file(self):
        app = self.launch()
        app.settings_path.mkdir(parents=True)
        self.refused_close(app)
        app.settings_path.rmdir()
        self.assertEqual(app.close(), 0)

    def test_a_file_that_cannot_be_read_is_not_replaced(self):
        folder = self.as_nobody("unreadable")
        config = self.out / folder / "config" / "spanlet"
        config.mkdir(parents=True)
        os.chown(config, *NOBODY)
        secret = ruler.settings_text(left=100, top=100) + b"[Mine]\r\nKeep=me\r\n"
        (config / "options.ini").write_bytes(secret)
        (config / "options.ini").chmod(0o000)
        app = self.launch(folder=folder, user=NOBODY)
        self.refused_close(app)
        (config / "options.ini").chmod(0o644)
        self.assertEqual((config / "options.ini").read_bytes(), secret)

    def test_leftovers_of_a_killed_save_do_not_block_the_next(self):
        for leftover in ("file", "folder", "read-only file"):
            with self.subTest(leftover):
                app = self.launch(ruler.settings_text(left=100, top=100),
                                  folder=leftover.replace(" ", "-"))
                tmp = app.settings_path.with_name("options.ini.tmp")
                if leftover == "folder":
                    (tmp / "inside").mkdir(parents=True)
                else:
                    tmp.write_bytes(b"half a sav")
                    if leftover == "read-only file":
                        tmp.chmod(0o444)
                self.input.key("Right")
                app.wait_rect(H(101, 100, 500))
                self.assertEqual(app.close(), 0)
                self.assertEqual(app.read_settings(), ruler.settings_text(left=101, top=100))
                names = sorted(os.listdir(app.settings_path.parent))
                self.assertEqual(names, ["options.ini"] + (["options.ini.tmp"]
                                                           if leftover == "folder" else []))


class KilledSavesTest(FaultsTestCase):
    CYCLES = 16

    def test_a_save_killed_at_any_moment_leaves_one_whole_version(self):
        seed = int(os.environ.get("SPANLET_E2E_SEED", random.randrange(1 << 30)))
        print(f"killed saves: SPANLET_E2E_SEED={seed}")
        rng = random.Random(seed)
        # Lines of its own make the file large enough that a save takes a while.
        padding = b"".join(b"; line %06d of a long comment\r\n" % i for i in range(60000))
        data = ruler.settings_text(left=100, top=100) + padding
        first = self.launch(data, folder="cycles")
        folder = first.folder
        path = first.settings_path
        first.kill()
        versions = {100: data}
        left = 100
        outcomes = {"old": 0, "new": 0}
        for cycle in range(self.CYCLES):
            app = self.launch(folder=folder.name)
            app.wait_rect(H(left, 100, 500))
            self.input.key("Right")
            app.wait_rect(H(left + 1, 100, 500))
            versions[left + 1] = ruler.settings_text(left=left + 1, top=100) + padding
            delay = rng.uniform(0, 0.15)
            app.request_close()
            time.sleep(delay)  # the moment of the kill is the test's random input
            app.kill()
            got = path.read_bytes()
            self.assertIn(got, (versions[left], versions[left + 1]),
                          f"cycle {cycle} (kill {delay * 1000:.1f} ms after the close request, "
                          f"seed {seed}): the file is neither the old nor the new version")
            if got == versions[left + 1]:
                left += 1
                outcomes["new"] += 1
            else:
                outcomes["old"] += 1
        print(f"killed saves: {outcomes['old']} left the old version, {outcomes['new']} the new")
        last = self.launch(folder=folder.name)
        self.assertEqual(last.close(), 0)
        self.assertEqual(sorted(os.listdir(path.parent)), ["options.ini"])


if __name__ == "__main__":
    unittest.main()
