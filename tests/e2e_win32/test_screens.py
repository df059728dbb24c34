"""Two monitors and a taskbar along the top or the left, as a window manager reports them, with
real keys: T, B, L and R put the ruler against the edges of the work area of the monitor that
holds it, the About window first opens centred on that monitor, and a first start without
settings centres the ruler in the primary monitor's work area. In centimetres each monitor is
measured by what it says of itself (its EDID) or by its own calibration, found by its EDID's
identity, and a ruler that the keys move onto the other monitor is graduated anew.

These run on a display of their own (harness.monitors): Xorg with two monitors of 1024 x 768
side by side, the primary on the left, and Wine outside a virtual desktop, started afresh for
each work area. The shared display's single monitor with Wine's taskbar along the bottom
cannot show any of this: there every work area starts at (0, 0)."""

import os
import unittest
from pathlib import Path

from harness import REPO, E2ETestCase, Rect
from harness.monitors import MONITOR_EDIDS, MONITORS, MonitorsDisplay, MonitorsSession

from ruler import (ABOUT_CLASS, Monitor, about_first_place, assert_numbered_ticks,
                   horizontal_rect, ruler_settings)

LENGTH = 500  # every ruler here is horizontal, 500 long and 60 high
KEYS = ("t", "b", "l", "r")

_display = None
_session = None


def setUpModule():
    global _display, _session
    shared = Path(os.environ.get("SPANLET_E2E_STATE") or REPO / "build" / "e2e-display")
    _display = MonitorsDisplay(shared.parent / (shared.name + "-monitors"))
    try:
        _display.up()
        _session = MonitorsSession(_display)
    except BaseException:
        _display.down()
        raise


def tearDownModule():
    if _session is not None:
        _session.close()
    if _display is not None:
        _display.down()


class ScreensTestCase(E2ETestCase):
    """One work area: Wine is started for it once, and each case starts its own ruler.

    work_area: _NET_WORKAREA (x, y, width and height across both monitors); monitor_work_areas:
    each monitor's part of it, as Windows reports it, primary first; first_place: where a
    first start puts the ruler; placements: (name, where the ruler starts, the Left or Top
    that T, B, L and R give it in turn)."""

    start_app = False
    work_area = monitor_work_areas = first_place = placements = None

    @classmethod
    def setUpClass(cls):
        cls.session = _session
        cls.session.use_work_area(*cls.work_area)
        cls.probe = cls.session.probe
        cls.input = cls.session.input
        cls.pace = cls.session.pace
        reported = [m["work"] for m in cls.probe.monitors()]
        if reported != list(cls.monitor_work_areas):
            raise AssertionError(f"Wine reports the monitors' work areas {reported}, not "
                                 f"{cls.monitor_work_areas}: the display is not set up as meant")

    def start(self, settings, name):
        app = self.launch(settings, folder_name=name.replace(" ", "-"))
        app.wait_foreground(15)
        self.session.focus()
        return app

    def test_first_start_without_settings_centres_it_in_the_primary_work_area(self):
        app = self.start(None, "first start")
        self.assertEqual(app.rect, horizontal_rect(*self.first_place, LENGTH))

    def test_snap_keys_and_about_use_the_monitor_that_holds_the_ruler(self):
        for name, (left, top), edges in self.placements:
            with self.subTest(ruler=name):
                app = self.start(ruler_settings(left=left, top=top, width=LENGTH), name)
                rect = horizontal_rect(left, top, LENGTH)
                for key, edge in zip(KEYS, edges):
                    if key in "tb":
                        rect = horizontal_rect(rect.left, edge, LENGTH)
                    else:
                        rect = horizontal_rect(edge, rect.top, LENGTH)
                    self.input.key(key)
                    app.wait_rect(rect, 10)
                self.input.key("F1")
                about = self.wait_until(lambda: app.windows(cls=ABOUT_CLASS, visible=True), 15,
                                        message="the About window")[0]
                work = next(w for w in self.monitor_work_areas
                            if w.contains(*rect.center))
                monitor = next(m for m in MONITORS if m.contains(*rect.center))
                self.assertEqual((about.rect.left, about.rect.top),
                                 about_first_place(Monitor(monitor, work), about.rect))
                app.kill()


class TaskbarAlongTheTop(ScreensTestCase):
    work_area = (0, 30, 2048, 738)
    monitor_work_areas = (Rect.from_edges(0, 30, 1024, 768), Rect.from_edges(1024, 30, 2048, 768))
    first_place = (212, 369)  # 0 + (1024 - 600) / 2, 30 + (738 - 60) / 2
    placements = (("on the primary monitor", (100, 300), (30, 708, 0, 524)),
                  ("on the second monitor", (1200, 300), (30, 708, 1024, 1548)))


    def test_each_monitor_is_measured_by_its_own_calibration_or_edid(self):
        # The primary monitor is calibrated at 4000 pixels per metre, under the name that
        # its EDID gives it (maker, product code and serial, as on every platform); the second
        # one says it is 400 mm wide.
        primary, second = MONITOR_EDIDS["DUMMY0"], MONITOR_EDIDS["DUMMY1"]
        name = f"{primary.maker}-{primary.product:04X}-{primary.serial}"
        app = self.start(ruler_settings(left=500, top=300, unit="cm") +
                         f"[Calibration]\n{name}=4000\n", "two calibrations")
        assert_numbered_ticks(self, app, False, 40)
        # Ctrl+Right moves 10 pixels: at 790, 234 of its 500 pixels are on the primary.
        self.input.key(*["ctrl+Right"] * 29)
        app.wait_rect(horizontal_rect(790, 300, LENGTH), 15)
        app.wait_painted()
        assert_numbered_ticks(self, app, False, MONITORS[1].width / second.width_mm * 10)
        self.input.key(*["ctrl+Left"] * 3)
        app.wait_rect(horizontal_rect(760, 300, LENGTH), 15)
        app.wait_painted()
        assert_numbered_ticks(self, app, False, 40)


class TaskbarAlongTheLeft(ScreensTestCase):
    work_area = (40, 0, 2008, 768)
    monitor_work_areas = (Rect.from_edges(40, 0, 1024, 768), Rect.from_edges(1024, 0, 2048, 768))
    first_place = (232, 354)  # 40 + (984 - 600) / 2, 0 + (768 - 60) / 2
    placements = (("on the primary monitor", (100, 300), (0, 708, 40, 524)),
                  ("on the second monitor", (1200, 300), (0, 708, 1024, 1548)))


del ScreensTestCase  # only its subclasses, one work area each, are tests

if __name__ == "__main__":
    unittest.main()
