"""The command line as both suites drive it: the options that act on a running ruler, what a
run of them in turn does to it, step by step (each suite looks at its own windows for each
state), the measure tool's mode given with --measure=MODE, and how soon a start that only hands
its option on must end."""

# The options, each with the one thing it changes; a start with one of them ends with 0 once
# the running ruler has it.
OPTIONS = ("--measure", "--toggle", "--loupe")

# Each option twice on a running, shown ruler with the loupe off, and what is true after each:
# the measure tool opens and closes again (the ruler back), the ruler hides to the
# notification area and comes back, the loupe turns on and off.
STEPS = [
    ("--measure", "tool open"),
    ("--measure", "ruler shown"),
    ("--toggle", "ruler hidden"),
    ("--toggle", "ruler shown"),
    ("--loupe", "loupe on"),
    ("--loupe", "loupe off"),
]

# After STEPS, the measure tool in a mode: a name that is no mode's opens it in spacing (the
# Linux program names it on the error output), a mode named while it is open switches it and
# leaves it open, so that plain --measure then closes it (had the mode closed it, --measure
# would open it again). The mode named last is kept in the settings file.
MODE_STEPS = [
    ("--measure=lines", "tool open"),
    ("--measure=LINE", "tool open"),
    ("--measure", "ruler shown"),
]
MODE_SAVED = ("MeasureMode", "line")

# What the Linux program says of --measure=lines.
UNKNOWN_MODE_NOTE = ('spanlet: unknown measure mode "lines" (spacing, bounds, line or angle); '
                     "measuring spacing\n")

# A start that hands its option on ends within this many seconds (stretched by a suite's
# pace): a start of the program and one short exchange.
HANDED_ON_SECONDS = 3
