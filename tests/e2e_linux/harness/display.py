"""A display of its own for a test module: Xvfb with openbox and, where a test wants one,
trayer as the notification area along one edge."""

import os
import re
import shutil
import subprocess
import tempfile
from pathlib import Path

from common.geometry import SCREEN, Rect
from common.process import end_with_parent
from common.waiting import WaitTimeout
from common.xserver import start_window_manager, start_x_server

from .environment import HERE, OUT, PACE, log_text, skip_unless_runnable, wait_until
from .xclient import XClient

TRAY_HEIGHT = 30  # trayer reserves a strip this thick along its edge
# The work area with trayer along each edge.
WORK_AREAS = {
    "bottom": Rect(0, 0, SCREEN.width, SCREEN.height - TRAY_HEIGHT),
    "top": Rect(0, TRAY_HEIGHT, SCREEN.width, SCREEN.height - TRAY_HEIGHT),
    "left": Rect(TRAY_HEIGHT, 0, SCREEN.width - TRAY_HEIGHT, SCREEN.height),
}
WORK_AREA_WITH_TRAY = WORK_AREAS["bottom"]


class Display(XClient):
    """An X server of its own with openbox and, if asked, trayer along one edge. Its processes
    and logs live in a folder of its own until stop(). With dpi, the server reports the
    screen's size in millimetres for that many pixels per inch (Xvfb's -dpi)."""

    def __init__(self, tray=True, name="display", tray_edge="bottom", prefix="spanlet-e2e-x-",
                 dpi=None):
        self.tray = tray
        self.tray_edge = tray_edge
        self.dpi = dpi
        self.name = name
        self.procs = []
        self.logs = []
        self.folder = Path(tempfile.mkdtemp(prefix=prefix))
        self.number = None
        self.trayer = None

    # Lifetime.
    def log(self, name):
        f = open(self.folder / f"{name}.log", "wb")
        self.logs.append(f)
        return f

    def start(self):
        skip_unless_runnable()
        xvfb, display = start_x_server(
            ["Xvfb", "-screen", "0", f"{SCREEN.width}x{SCREEN.height}x24", "-nolisten", "tcp",
             "-noreset", *(["-dpi", str(self.dpi)] if self.dpi else [])], timeout=PACE.seconds(30),
            why=lambda: log_text(self.folder / "xvfb.log"), stdout=subprocess.DEVNULL,
            stderr=self.log("xvfb"), preexec_fn=end_with_parent)
        self.procs.append(xvfb)
        self.number = display.lstrip(":")
        self.env = dict(os.environ, DISPLAY=display)
        self.env.pop("WAYLAND_DISPLAY", None)
        try:
            self.start_window_manager()
            if self.tray:
                self.start_tray()
        except BaseException:
            self.stop()
            raise
        return self

    def start_window_manager(self):
        # Openbox names itself first and publishes the work area once it manages the screen.
        self.procs.append(start_window_manager(
            ["openbox", "--sm-disable", "--config-file", str(HERE / "openbox-rc.xml")],
            self.env, ready=lambda: self.work_area() == SCREEN, pace=PACE,
            stdout=subprocess.DEVNULL, stderr=self.log("openbox"), preexec_fn=end_with_parent))

    def start_tray(self, attempts=3):
        """Starts trayer and waits until it is the notification area and the window manager has
        taken its strip off the work area. Now and then openbox misses the strip of a dock that
        maps while it is still starting: trayer is then started once more."""
        for attempt in range(attempts):
            self.launch_trayer()
            try:
                wait_until(lambda: self.work_area() == WORK_AREAS[self.tray_edge], 5,
                           lambda: f"trayer's strip off the work area (now {self.work_area()})")
                break
            except WaitTimeout:
                self.stop_tray(wait_for_work_area=False)
                if attempt == attempts - 1:
                    raise
        wait_until(self.tray_panel, 20, "trayer's panel")

    def launch_trayer(self):
        self.trayer = subprocess.Popen(
            ["trayer", "--edge", self.tray_edge, "--align", "right", "--widthtype", "request",
             "--height", str(TRAY_HEIGHT), "--SetDockType", "true", "--SetPartialStrut", "true",
             "--transparent", "false", "--tint", "0x404040"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=self.log("trayer"),
            preexec_fn=end_with_parent)
        self.procs.append(self.trayer)

    def stop_tray(self, wait_for_work_area=True):
        if self.trayer:
            self.trayer.terminate()
            self.trayer.wait(10)
            self.procs.remove(self.trayer)
            self.trayer = None
        if wait_for_work_area:
            wait_until(lambda: self.work_area() == SCREEN, 20,
                       "the work area without trayer's strip")

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
        for p in reversed(self.procs):
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        self.procs.clear()
        for f in self.logs:
            f.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    # The desktop's picture.
    def show_on_root(self, ppm, name):
        """Shows a picture (a binary PPM as wide and high as the screen, bytes) as the root
        window's background, as ImageMagick's display sets it, and returns it as a PNG in the
        output folder (`name`.png), to be shown again by `show_png_on_root`."""
        OUT.mkdir(parents=True, exist_ok=True)
        ppm_path, png = OUT / f"{name}.ppm", OUT / f"{name}.png"
        ppm_path.write_bytes(ppm)
        self.run("convert", str(ppm_path), str(png))
        self.show_png_on_root(png)
        return png

    def show_png_on_root(self, png):
        # display ends with 1 all the same.
        self.run("display", "-window", "root", str(png), check=False)

    # Monitors and the notification area.
    def set_monitors(self, *rects):
        """Splits the screen into RandR monitors (x, y, width, height), the first one holding
        the screen's output."""
        for i, (x, y, w, h) in enumerate(rects):
            self.run("xrandr", "--setmonitor", f"m{i}", f"{w}/{w // 4}x{h}/{h // 4}+{x}+{y}",
                     "screen" if i == 0 else "none")
        wait_until(lambda: self.run("xrandr", "--listmonitors").startswith(
            f"Monitors: {len(rects)}"), 10, "the monitors")

    def screen_millimetres(self):
        """The screen's size in millimetres, (width, height), as the server reports it."""
        m = re.search(r"dimensions:\s+\d+x\d+ pixels \((\d+)x(\d+) millimeters\)",
                      self.run("xdpyinfo"))
        return int(m[1]), int(m[2])

    def set_screen_millimetres(self, width, height):
        """Gives the screen a new size in millimetres, which the server announces to its clients
        (RandR), and waits until it reports it."""
        self.run("xrandr", "--fbmm", f"{width}x{height}")
        wait_until(lambda: self.screen_millimetres() == (width, height), 10,
                   f"the screen {width} x {height} mm")

    def tray_panel(self):
        return next((w for w in self.tree() if w.name == "panel" and "trayer" in w.wm_class),
                    None)

    def tray_icons(self, name="Spanlet"):
        """The notification icons named `name` that trayer holds and shows, drawn: an icon
        still being embedded takes no clicks yet."""
        icons = []
        for w in self.tree():
            if w.name != name or "panel" not in w.parents:
                continue
            info = self.window_info(w.id)
            if info and info.map_state == "IsViewable" and self.icon_drawn(info.rect):
                icons.append(w._replace(rect=info.rect))
        return icons

    def icon_drawn(self, rect):
        """The program's icon is a yellow ruler."""
        return any(r > 200 and g > 150 and b < 100 for r, g, b in self.screen(rect).colours())
