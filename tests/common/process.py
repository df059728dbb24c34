"""What Linux's /proc tells about a process (its resident memory, open descriptors, context
switches, program), and a child process that ends with its parent."""

import ctypes
import os
import signal
from pathlib import Path


def _status(pid):
    return Path(f"/proc/{pid}/status").read_text().splitlines()


def resident_kib(pid):
    """The process's resident set (VmRSS) in KiB; 0 for a process that has none (a zombie)."""
    for line in _status(pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def open_descriptors(pid):
    """How many files, sockets and pipes the process has open."""
    return len(os.listdir(f"/proc/{pid}/fd"))


def cpu_ticks(pid):
    """The processor time the process has used, in clock ticks (user and system)."""
    stat = Path(f"/proc/{pid}/stat").read_text()
    fields = stat[stat.rindex(")") + 2:].split()
    return int(fields[11]) + int(fields[12])


def context_switches(pid):
    """Voluntary and involuntary context switches of all the process's threads: its wake-ups."""
    total = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            for line in (task / "status").read_text().splitlines():
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split()[1])
        except OSError:  # a thread that ended meanwhile
            pass
    return total


def runs(pid, name):
    """True when pid is alive and runs a program called `name`: a recycled pid must never be
    taken for ours."""
    if not pid:
        return False
    try:
        program = Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")[0]
    except OSError:
        return False
    return name in os.path.basename(program.decode(errors="replace"))


def end_with_parent():
    """For subprocess's preexec_fn: the child ends when the process that started it ends,
    however it ends (a CTest timeout included), so that nothing is left behind."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
