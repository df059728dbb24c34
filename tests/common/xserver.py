"""Starting an X server (Xvfb, or Xorg with the dummy driver) on a free display, and a window
manager on it, each awaited with a deadline."""

import os
import select
import subprocess
import time

from .waiting import UNSCALED


def start_x_server(argv, timeout=30, why=None, started=None, **popen):
    """Starts an X server that picks a free display itself (-displayfd) and returns (its
    process, ":N") once it accepts clients. argv is the server and its options without
    -displayfd; popen goes to subprocess.Popen (env, stdout, stderr, start_new_session, ...).
    started(process), when given, is called at once, before the wait (to record the process
    for a later cleanup). A server that has not said its display within `timeout` seconds, or
    ended, is killed and RuntimeError raised, with why() appended (what its log says)."""
    read_fd, write_fd = os.pipe()
    try:
        server = subprocess.Popen([argv[0], "-displayfd", str(write_fd), *argv[1:]],
                                  pass_fds=(write_fd,), **popen)
    except BaseException:
        os.close(read_fd)
        raise
    finally:
        os.close(write_fd)
    try:
        if started:
            started(server)
        number = b""
        deadline = time.monotonic() + timeout
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_fd], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_fd, 64) if ready else b""
            if not chunk:
                if ready:
                    # The descriptor closed: the server is ending, and its exit status comes
                    # a moment after its descriptors close.
                    try:
                        server.wait(5)
                    except subprocess.TimeoutExpired:
                        pass
                ended = server.poll() is not None
                code = server.returncode
                server.kill()
                server.wait()
                text = (f"ended at start-up (exit code {code})" if ended else
                        f"did not start within {timeout:g} s")
                raise RuntimeError(f"{argv[0]} {text}" + (f": {why()}" if why else ""))
            number += chunk
    finally:
        os.close(read_fd)
    return server, ":" + number.decode().strip()


def root_property(env, name, timeout=20):
    """xprop's line for a property of the root window ("" when xprop fails)."""
    done = subprocess.run(["xprop", "-root", name], env=env, capture_output=True, text=True,
                          timeout=timeout)
    return done.stdout if done.returncode == 0 else ""


def window_manager_running(env):
    """Whether a window manager manages the screen: it names itself on the root window
    (_NET_SUPPORTING_WM_CHECK)."""
    return "window id" in root_property(env, "_NET_SUPPORTING_WM_CHECK")


def start_window_manager(argv, env, timeout=20, ready=None, pace=UNSCALED, **popen):
    """Starts a window manager (argv) on env's display and returns its process once it manages
    the screen and ready(), when given, holds too; waits at `pace`. One that ends first, or
    is not ready in time, is stopped and the wait's error raised."""
    manager = subprocess.Popen(argv, env=env, **popen)

    def managing():
        if manager.poll() is not None:
            raise RuntimeError(f"{argv[0]} ended at start-up (exit code {manager.returncode})")
        return window_manager_running(env) and (ready is None or ready())

    try:
        pace.wait_until(managing, timeout, f"{argv[0]} to manage the screen", interval=0.05)
    except BaseException:
        manager.kill()
        manager.wait()
        raise
    return manager
