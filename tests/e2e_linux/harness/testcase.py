"""The test case that every Linux end-to-end test derives from: a display for its class, and a
fresh ruler in a fresh folder for each test, with a screenshot when it fails."""

import shutil
import unittest

from .app import App
from .display import Display
from .environment import OUT, wait_until
from .input import Input


class E2ETestCase(unittest.TestCase):
    """Each test starts a fresh ruler (with `settings` as its options.ini, or none) on the
    module's display; `start_app = False` leaves that to the test (`self.launch`)."""

    tray = True
    tray_edge = "bottom"
    dpi = None  # the X server's own unless set (Xvfb's -dpi)
    settings = None
    start_app = True
    env = None

    @classmethod
    def setUpClass(cls):
        cls.display = Display(tray=cls.tray, tray_edge=cls.tray_edge, dpi=cls.dpi).start()
        cls.input = Input(cls.display)

    @classmethod
    def tearDownClass(cls):
        cls.display.stop()

    def setUp(self):
        self.out = OUT / type(self).__module__ / f"{type(self).__name__}.{self._testMethodName}"
        shutil.rmtree(self.out, ignore_errors=True)
        self.out.mkdir(parents=True)
        self.apps = []
        self.app = self.launch(self.settings) if self.start_app else None

    def tearDown(self):
        failed = any(err for _, err in (self._outcome.result.errors +
                                        self._outcome.result.failures)
                     if _ is self) if hasattr(self._outcome, "result") else False
        if failed:
            try:
                self.screenshot("failure")
            except Exception:  # noqa: BLE001 - the failure itself matters more
                pass
        for app in self.apps:
            app.kill()
        # Leave the pointer where it disturbs nothing and release every button.
        self.display.run("xdotool", "mouseup", "1", check=False)
        self.display.run("xdotool", "mousemove", "5", "5", check=False)

    def wait_until(self, condition, timeout=10, message="condition"):
        """Polls condition() until it returns something true and returns that value, within
        the timeout stretched by the suite's pace; message may be a function, called at the
        timeout to describe what was seen then."""
        return wait_until(condition, timeout, message)

    def launch(self, settings=None, env=None, folder=None, user=None, wait=True, args=()):
        folder = self.out / (folder or f"app{len(self.apps) + 1}")
        app = App(self.display, folder, env={**(self.env or {}), **(env or {})}, user=user,
                  args=args)
        self.apps.append(app)
        return app.launch(settings, wait)

    def screen(self, rect=None):
        """The screen, or the part of it in rect, as it is now."""
        return self.display.screen(rect)

    def screenshot(self, name, rect=None):
        return self.display.screen(rect).save_png(self.out / f"{name}.png")
