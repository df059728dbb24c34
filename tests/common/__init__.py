"""The helpers every test suite, soak and benchmark shares, each in one place:

  geometry   Rect (left, top, width, height), Image, colours, the screen's size
  waiting    wait_until and the Pace that stretches timeouts
  process    what /proc tells about a process (memory, descriptors, wake-ups)
  xserver    an X server (Xvfb, Xorg) on a free display and a window manager, with deadlines
  xlib       Xlib, XFixes and RandR through ctypes, and the window walk
  xinput     real keys and pointer through xdotool
  screen     screen grabs
  model      what the ruler must be: settings, rectangles, styles, menu, the soak's model
  edid       a monitor's EDID made up for a test
  command_line  the options that act on a running ruler and what each does to it, in turn

The suites reach it with tests/ on sys.path (their harness packages put it there):
`from common.geometry import Rect`. Only the Python standard library is used.
"""
