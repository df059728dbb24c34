"""The settings file "options.ini" beside the executable: the ruler starts at the place, with
the lengths, orientation and style that it holds, and writes them back when it is closed (or
when Windows ends the session), as one replacement of the file that keeps every line it does
not own. A file that cannot be written leaves the ruler open with an error box (a file held
open by another program or marked read-only: test_faults); values that only a hand-edited
file can hold neither crash nor hang it.
"""

import os
import time
import unittest

from harness import POINTER_PARK, WM_CLOSE

import ruler
from ruler import SettingsTestCase

WM_QUERYENDSESSION = 0x0011
WM_ENDSESSION = 0x0016


# The whole file that a first close writes: seven_lines(style, left, top, width, height,
# direction).
seven_lines = ruler.settings_text


def saved_values(app):
    """The key=value lines of the settings file, by key."""
    return ruler.settings_values(app.read_settings())


def face_outside_readout(test, app, vertical):
    """The face's pixels, but for the readout's box: a resize moves the readout by its
    anchor's rounding, which can differ by a pixel from where a fresh layout puts it."""
    image = ruler.face(test, app)
    readout = ruler.readout_area(app, vertical)
    return [image.pixel(x, y) for y in range(image.top, image.top + image.height)
            for x in range(image.left, image.left + image.width) if not readout.contains(x, y)]


class FirstCloseTest(SettingsTestCase):
    def test_first_close_writes_the_seven_lines_beside_the_executable(self):
        # The program starts in another folder, which holds a settings file of its own.
        working_dir = self.out / "app-cwd"
        working_dir.mkdir()
        decoy = seven_lines(3, 0, 0, 200, 200, 1)
        (working_dir / "options.ini").write_bytes(decoy)

        app = self.start()
        self.assertFalse(app.settings_path.exists(), "the settings file is written at start")
        left, top = self.default_place()
        self.assertEqual(app.rect, ruler.horizontal_rect(left, top, 500))
        app.close()
        self.assertEqual(app.settings_path.read_bytes(),
                         seven_lines(0, left, top, 500, 305, 0))
        self.assertEqual(self.folder_listing(app), ["options.ini", "spanlet.exe"],
                         "a temporary file was left behind")
        self.assertEqual([p.name for p in working_dir.iterdir()], ["options.ini"])
        self.assertEqual((working_dir / "options.ini").read_bytes(), decoy)


class SavedRulerTest(SettingsTestCase):
    def test_first_frame_is_already_vertical_and_grey_at_the_saved_place(self):
        saved = seven_lines(2, 300, 120, 480, 305, 1)
        app = self.start(saved, watched=True)
        expected = ruler.vertical_rect(300, 120, 305)
        self.assertEqual(app.first_seen, expected, "the first visible frame")
        self.assertEqual(app.rect, expected)
        self.screenshot("vertical-grey")
        ruler.assert_face(self, app, vertical=True, style=2)
        self.assertEqual(self.checked(app=app), ["Pixels", "Vertical (V)", "Gray Style"])
        app.close()
        self.assertEqual(app.settings_path.read_bytes(), saved)

    def test_ruler_comes_back_as_it_was_closed(self):
        cases = [
            # name, what the user does, then the ruler's place, orientation and style
            ("horizontal", ["Right", "Right", "ctrl+Down", "shift+ctrl+Right", "s"],
             ruler.horizontal_rect(202, 210, 510), False, 1),
            ("vertical", ["f", "shift+ctrl+Down", "shift+Up", "ctrl+Left", "s", "s", "s"],
             ruler.vertical_rect(190, 200, 314), True, 3),
        ]
        for name, keys, rect, vertical, style in cases:
            with self.subTest(name):
                first = self.start(seven_lines(0, 200, 200, 500, 305, 0),
                                   folder_name=f"{name}-1")
                first.wait_foreground()
                self.input.key(*keys)
                first.wait_rect(rect, 10)
                self.wait_face(first, style)
                first.wait_painted()
                closed_face = face_outside_readout(self, first, vertical)
                first.close()
                saved = first.settings_path.read_bytes()
                length = rect.height if vertical else rect.width
                self.assertEqual(saved, seven_lines(style, rect.left, rect.top,
                                                    500 if vertical else length,
                                                    length if vertical else 305,
                                                    int(vertical)))

                second = self.start(saved, folder_name=f"{name}-2")
                self.assertEqual(second.rect, rect)
                restarted_face = face_outside_readout(self, second, vertical)
                self.assertEqual(sum(a != b for a, b in zip(restarted_face, closed_face)), 0,
                                 "pixels that differ after a restart")
                second.kill()

    def test_settings_live_beside_an_executable_in_a_folder_of_any_name(self):
        saved = seven_lines(3, 150, 90, 420, 305, 0)
        app = self.start(saved, folder_name="Maße ✓ линейка")
        self.assertEqual(app.rect, ruler.horizontal_rect(150, 90, 420))
        ruler.assert_face(self, app, vertical=False, style=3)
        app.wait_foreground()
        self.input.key("f")
        app.wait_rect(ruler.vertical_rect(150, 90, 305))
        app.close()
        self.assertEqual(app.settings_path.read_bytes(), seven_lines(3, 150, 90, 420, 305, 1))
        self.assertEqual(self.folder_listing(app), ["options.ini", "spanlet.exe"])

    def test_close_updates_a_hand_edited_file_in_place(self):
        # As an editor may leave it: a byte-order mark, lower-case names, blanks around "=",
        # other sections and keys, comments, LF line ends, keys missing from the section and
        # no line end on the last line.
        edited = (b"\xef\xbb\xbf; my ruler\n"
                  b"[Other]\n"
                  b"Left=1\n"
                  b"\n"
                  b"[global]\n"
                  b"style=2\n"
                  b"; where it goes\n"
                  b"Left = 120\n"
                  b"Top=80\n"
                  b"Extra=keep me\n"
                  b"Width=400\n"
                  b"\n"
                  b"[Tail]\n"
                  b"Key=value")
        app = self.start(edited)
        self.assertEqual(app.rect, ruler.horizontal_rect(120, 80, 400))
        ruler.assert_face(self, app, vertical=False, style=2)
        before = os.stat(app.settings_path)
        app.wait_foreground()
        self.input.key("Down", "shift+Right")
        app.wait_rect(ruler.horizontal_rect(120, 81, 401))
        app.close()
        self.assertEqual(app.settings_path.read_bytes(),
                         b"\xef\xbb\xbf; my ruler\n"
                         b"[Other]\n"
                         b"Left=1\n"
                         b"\n"
                         b"[global]\n"
                         b"style=2\n"
                         b"; where it goes\n"
                         b"Left=120\n"
                         b"Top=81\n"
                         b"Extra=keep me\n"
                         b"Width=401\n"
                         b"Height=305\n"
                         b"Direction=0\n"
                         b"\n"
                         b"[Tail]\n"
                         b"Key=value")
        # Written to a new file that then took the old one's place, not rewritten in place.
        self.assertNotEqual(os.stat(app.settings_path).st_ino, before.st_ino,
                            "the file was rewritten in place: a failure could leave half of it")
        self.assertEqual(self.folder_listing(app), ["options.ini", "spanlet.exe"])

    def test_close_keeps_what_another_program_wrote_meanwhile_but_its_own_keys(self):
        app = self.start(seven_lines(0, 200, 200, 500, 305, 0))
        app.settings_path.write_bytes(b"; added while it ran\r\n"
                                      + seven_lines(3, 1, 2, 3, 4, 1)
                                      + b"[Mine]\r\nX=1\r\n")
        app.close()
        self.assertEqual(app.settings_path.read_bytes(),
                         b"; added while it ran\r\n" + seven_lines(0, 200, 200, 500, 305, 0)
                         + b"[Mine]\r\nX=1\r\n")

    def test_values_are_read_in_any_integer_form_and_written_back_in_decimal(self):
        left, top = self.default_place()
        cases = [
            # name, the file's values, the ruler's rectangle and style, the values written back
            ("hexadecimal and signs",
             "Style=0X2\nLeft=$64\nTop=+0050\nWidth=0x1C2\nHeight=-0x10\nDirection=x0",
             ruler.horizontal_rect(100, 50, 450), 2,
             "Style=2\nLeft=100\nTop=50\nWidth=450\nHeight=-16\nDirection=0"),
            ("invalid values take the defaults",
             "Style=two\nLeft=2147483648\nTop=12 px\nWidth=5e2\nHeight=\nDirection=1.0",
             ruler.horizontal_rect(left, top, 500), 0,
             f"Style=0\nLeft={left}\nTop={top}\nWidth=500\nHeight=305\nDirection=0"),
        ]
        for name, values, rect, style, written in cases:
            with self.subTest(name):
                app = self.start(f"[Global]\n{values}\n", folder_name=name.replace(" ", "-"))
                self.assertEqual(app.rect, rect)
                ruler.assert_face(self, app, vertical=False, style=style)
                app.close()
                self.assertEqual(app.read_settings(), f"[Global]\n{written}\n")


class UnwritableFileTest(SettingsTestCase):
    def test_folder_named_options_ini_keeps_the_ruler_open_and_is_left_alone(self):
        app = self.new_app()
        folder = app.settings_path
        folder.mkdir()
        (folder / "notes.txt").write_bytes(b"mine\r\n")
        self.started(app)
        left, top = self.default_place()
        self.assertEqual(app.rect, ruler.horizontal_rect(left, top, 500), "defaults expected")

        for attempt in (1, 2):  # every close tries again
            with self.subTest(attempt=attempt):
                self.probe.post(app.hwnd, WM_CLOSE)
                box = self.wait_error_box(app)
                self.assertTrue(app.window().visible, "the ruler hid behind the box")
                if attempt == 1:
                    self.screenshot("error-box")
                    self.assert_unable_to_write_box(app, box)
                self.dismiss(app, box)
                self.assertTrue(app.alive(), "the ruler ended although nothing was saved")
                self.assertTrue(app.window().visible)
                self.assert_answers_keys(app)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["notes.txt"])
        self.assertEqual((folder / "notes.txt").read_bytes(), b"mine\r\n")
        self.assertEqual(self.folder_listing(app), ["options.ini", "spanlet.exe"])

        # Out of the way, the next close saves and ends the program.
        (folder / "notes.txt").unlink()
        folder.rmdir()
        app.close()
        self.assertEqual(app.settings_path.read_bytes(),
                         seven_lines(0, left + 2, top, 500, 305, 0))


class EndSessionTest(SettingsTestCase):
    SAVED = seven_lines(0, 200, 200, 500, 305, 0)

    def end_session(self, app, ending):
        self.assertEqual(self.probe.send(app.hwnd, WM_QUERYENDSESSION), 1,
                         "the ruler must let the session end")
        self.assertIsNotNone(self.probe.send(app.hwnd, WM_ENDSESSION, int(ending)),
                             "the ruler did not answer WM_ENDSESSION (a box waiting?)")

    def test_ending_the_session_saves_without_a_word(self):
        app = self.start(self.SAVED)
        app.wait_foreground()
        self.input.key("ctrl+Right", "shift+Right")
        app.wait_rect(ruler.horizontal_rect(210, 200, 501))
        self.end_session(app, True)
        self.assertEqual(app.settings_path.read_bytes(), seven_lines(0, 210, 200, 501, 305, 0))
        self.assertEqual(self.folder_listing(app), ["options.ini", "spanlet.exe"])
        self.assert_no_error_box(app)

    def test_a_session_that_goes_on_saves_nothing(self):
        app = self.start(self.SAVED)
        app.wait_foreground()
        self.input.key("ctrl+Right")
        app.wait_rect(ruler.horizontal_rect(210, 200, 500))
        self.end_session(app, False)
        self.assertTrue(self.answers_messages(app))
        self.assertEqual(app.settings_path.read_bytes(), self.SAVED)

    def test_a_save_that_fails_at_the_end_of_the_session_shows_no_box(self):
        app = self.new_app()
        app.settings_path.mkdir()
        self.started(app)
        self.end_session(app, True)
        self.assert_no_error_box(app)
        self.assertEqual(list(app.settings_path.iterdir()), [])
        self.assertEqual(self.folder_listing(app), ["options.ini", "spanlet.exe"])


class HandEditedValuesTest(SettingsTestCase):
    def test_style_outside_the_table_shows_the_default_style_and_is_kept(self):
        for style in (7, -1):
            with self.subTest(style=style):
                saved = seven_lines(style, 200, 200, 500, 305, 0)
                app = self.start(saved, folder_name=f"style{style}")
                ruler.assert_face(self, app, vertical=False, style=0)
                self.assertEqual(self.checked(app=app),
                                 ["Pixels", "Horizontal (H)", "Default Style"])
                app.close()
                self.assertEqual(app.settings_path.read_bytes(), saved)

    def test_direction_byte_other_than_0_and_1(self):
        cases = [
            # the file's value, painted vertical, the checked orientation item, written back
            ("2", True, "Horizontal (H)", 2),
            ("-1", True, "Horizontal (H)", 255),
            ("257", True, "Vertical (V)", 1),
            ("256", False, "Horizontal (H)", 0),
        ]
        for value, vertical, checked, written in cases:
            with self.subTest(direction=value):
                app = self.start(f"[Global]\nLeft=200\nTop=100\nWidth=500\nHeight=305\n"
                                 f"Direction={value}\n", folder_name=f"direction{value}")
                rect = (ruler.vertical_rect if vertical else ruler.horizontal_rect)(
                    200, 100, 305 if vertical else 500)
                self.assertEqual(app.rect, rect)
                ruler.assert_face(self, app, vertical=vertical, style=0)
                length = "305" if vertical else "500"
                self.assertEqual(ruler.readout_text(self, app, vertical, length), length)
                self.assertEqual(self.checked(app=app),
                                 ["Pixels", checked, "Default Style"])
                app.close()
                self.assertIn(f"\nDirection={written}\n", app.read_settings())

    def test_odd_direction_keeps_its_remembered_lengths_until_the_first_flip(self):
        for ending in ("close", "flip"):
            with self.subTest(ending):
                app = self.start("[Global]\nLeft=200\nTop=100\nWidth=500\nHeight=305\n"
                                 "Direction=2\n", folder_name=ending)
                rect = ruler.vertical_rect(200, 100, 305)
                app.wait_foreground()
                self.input.key("shift+Down", "shift+ctrl+Right")  # only 0 and 1 resize
                self.assertTrue(self.answers_messages(app))
                self.assertEqual(app.rect, rect)
                # The grip still lengthens it, downwards.
                grip = (rect.left + 30, rect.bottom - 2)
                self.input.drag(grip, (grip[0], grip[1] + 35))
                self.wait_until(lambda: app.rect.height > 305, 10, message="the grip to resize")
                self.input.move(*POINTER_PARK)
                self.assertEqual(app.rect.width, 110)
                ruler.wait_readout(self, app, True, str(app.rect.height))
                if ending == "close":
                    # Neither the live length nor a new direction is stored.
                    app.close()
                    saved = saved_values(app)
                    self.assertEqual((saved["Height"], saved["Direction"]), ("305", "2"))
                    continue
                # The first flip keeps it vertical, at its remembered length.
                self.input.key("f")
                app.wait_rect(rect)
                self.assertEqual(self.checked(app=app),
                                 ["Pixels", "Vertical (V)", "Default Style"])
                app.wait_foreground()
                self.input.key("f")
                app.wait_rect(ruler.horizontal_rect(200, 100, 500))
                app.wait_painted()
                ruler.assert_face(self, app, vertical=False, style=0)
                app.kill()

    def test_place_far_off_the_screen_is_taken_and_kept(self):
        app = self.start("[Global]\nLeft=2147483647\nTop=-2147483648\n")
        self.assertTrue(self.answers_messages(app))
        r = app.rect
        self.assertGreaterEqual(r.left, 1024, r)
        self.assertLessEqual(r.bottom, 0, r)
        app.close()
        saved = saved_values(app)
        self.assertEqual((saved["Left"], saved["Top"]), (str(r.left), str(r.top)))

    def test_lengths_are_applied_as_given_without_a_crash_or_a_hang(self):
        cases = [
            # name, the file's values, then what is saved at close for Width and Height
            # (None: the length the window was given)
            ("huge width", "Left=0\nWidth=2147483647\nDirection=0", None, "305"),
            ("negative width", "Left=0\nWidth=-50\nDirection=0", None, "305"),
            ("huge height", "Top=0\nWidth=2147483647\nHeight=100000\nDirection=1",
             "2147483647", None),
            ("negative height", "Top=0\nHeight=-7\nDirection=1", "500", None),
        ]
        for name, values, width, height in cases:
            with self.subTest(name):
                app = self.start(f"[Global]\n{values}\n", folder_name=name.replace(" ", "-"))
                self.assertTrue(self.answers_messages(app))
                vertical = "Direction=1" in values
                r = app.rect
                length = r.height if vertical else r.width
                self.assertEqual(r.width if vertical else r.height, 110 if vertical else 60)
                self.assert_answers_keys(app)
                app.close()
                saved = saved_values(app)
                self.assertEqual((saved["Width"], saved["Height"]),
                                 (width or str(length), height or str(length)))

    def test_longest_ruler_paints_quickly_and_correctly_from_end_to_end(self):
        # A vertical ruler as long as the window system allows; a top far above the screen
        # brings its far end into view.
        for end, top in (("near end", 100), ("far end", -32400)):
            with self.subTest(end):
                app = self.start(f"[Global]\nLeft=300\nTop={top}\nWidth=500\n"
                                 f"Height=2147483647\nDirection=1\n",
                                 folder_name=end.replace(" ", "-"))
                self.assertGreater(app.rect.height, 30000)
                self.assertGreater(app.rect.bottom, 0, "the far end must reach the screen")
                self.screenshot(end.replace(" ", "-"))
                ruler.assert_face(self, app, vertical=True, style=0)
                app.wait_foreground()
                # A new style repaints the whole face.
                started = time.monotonic()
                self.input.key("s")
                self.wait_face(app, style=1)
                self.assertTrue(self.answers_messages(app, 20000))
                took = time.monotonic() - started
                self.assertLess(took, 5.0, f"the repaint took {took:.1f} s")
                ruler.assert_face(self, app, vertical=True, style=1)
                if top < 0:
                    app.kill()
                    continue  # a flip would put the short ruler out of sight
                for flip_to, rect in (("horizontal", ruler.horizontal_rect(300, top, 500)),
                                      ("vertical", app.rect)):
                    started = time.monotonic()
                    self.input.key("f")
                    app.wait_rect(rect, 10)
                    self.wait_face(app, style=1)
                    took = time.monotonic() - started
                    self.assertLess(took, 5.0, f"the flip to {flip_to} took {took:.1f} s")
                app.kill()


if __name__ == "__main__":
    unittest.main()
