#!/usr/bin/env python3
"""The end of the desktop session asks the exit question: Cancel keeps the session, OK ends it and
the program. Without a reachable session manager the program simply runs.

Usage: session_end_test.py PROGRAM. Runs a private X display, D-Bus and xfce4-session."""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
from session_desktop import (XFCE_STATE_IDLE, Desktop, alive, children_of, log,  # noqa: E402
                             run, stop_pids, wait_for)

PROMPT_TITLE = "提示"


def window_of(desktop, program, title=None):
    args = ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(program.pid)]
    if title:
        args += ["--name", f"^{title}$"]
    result = run(args, desktop.env)
    return result.stdout.split()[0] if result.returncode == 0 and result.stdout.split() else None


def press(desktop, window, key):
    run(["xdotool", "windowactivate", "--sync", window], desktop.env)
    result = run(["xdotool", "key", "--clearmodifiers", key], desktop.env)
    assert result.returncode == 0, f"xdotool key {key} failed: {result.stderr}"


def start_program(desktop, session_manager):
    env = dict(desktop.env)
    env.pop("SESSION_MANAGER", None)
    if session_manager is not None:
        env["SESSION_MANAGER"] = session_manager
    program = desktop.start("the program", [PROGRAM], env=env)

    def shown():
        assert alive(program), f"the program ended at start ({program.returncode})"
        return window_of(desktop, program)
    wait_for("the program's window", shown, 60)
    log("program window shown")
    return program


def check_runs_without_manager(desktop, session_manager, why):
    program = start_program(desktop, session_manager)
    time.sleep(2)
    assert alive(program), f"the program ended {why} (exit code {program.returncode})"
    assert window_of(desktop, program), f"the program's window went away {why}"
    stop_pids([program.pid])
    log(f"runs {why}: ok")


def start_client(desktop, address):
    before = desktop.session_clients()
    program = start_program(desktop, address)
    wait_for("the program to register", lambda: desktop.session_clients() == before + 1, 20)
    return program


def log_out_and_answer(desktop, programs, keys):
    """Logs out and answers each program's exit prompt, in the order the manager asks them."""
    desktop.log_out()
    waiting = list(programs)
    for key in keys:
        asked = time.monotonic()
        program, prompt = wait_for("an exit prompt", lambda: next(
            ((p, w) for p in waiting if (w := window_of(desktop, p, PROMPT_TITLE))), None), 20)
        log(f"prompt of pid {program.pid} shown after {time.monotonic() - asked:.2f} s; {key}")
        assert desktop.session_state() != XFCE_STATE_IDLE, "the log-out did not wait for us"
        press(desktop, prompt, key)
        waiting.remove(program)
        wait_for("the prompt to close", lambda: not window_of(desktop, program, PROMPT_TITLE), 10)


def check_cancelled(desktop, programs, why):
    answered = time.monotonic()
    wait_for("the session to be idle again",
             lambda: desktop.session_state() == XFCE_STATE_IDLE, 20)
    log(f"session idle again after {time.monotonic() - answered:.2f} s")
    time.sleep(1)
    for program in programs:
        assert alive(program), f"the program ended {why} ({program.returncode})"
    assert alive(desktop.session), f"the session ended {why}"
    assert desktop.session_state() == XFCE_STATE_IDLE, "the session left idle"
    log(f"{why}: ok")


def check_log_out(desktop, address):
    """Cancel keeps the session; OK alone does not end the program; OK and Die end both."""
    program = start_client(desktop, address)
    time.sleep(1)
    assert not window_of(desktop, program, PROMPT_TITLE), "a prompt came without a log-out"

    log_out_and_answer(desktop, [program], ["Escape"])
    check_cancelled(desktop, [program], "on Cancel")

    # The manager asks one program after the other; the second one's Cancel keeps the first.
    other = start_client(desktop, address)
    log_out_and_answer(desktop, [program, other], ["Return", "Escape"])
    check_cancelled(desktop, [program, other], "on OK when another program cancelled")
    stop_pids([other.pid])

    log_out_and_answer(desktop, [program], ["Return"])
    answered = time.monotonic()
    wait_for("the program to exit", lambda: program.poll() is not None, 20)
    assert program.returncode == 0, f"the program exited with {program.returncode}"
    log(f"program exited 0 after {time.monotonic() - answered:.2f} s")
    wait_for("xfce4-session to exit", lambda: desktop.session.poll() is not None, 20)
    assert desktop.session.returncode == 0, \
        f"xfce4-session exited with {desktop.session.returncode}"
    log(f"session ended after {time.monotonic() - answered:.2f} s")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def check_manager_dies(desktop, address):
    """Afterwards the dead manager's address points at a stale socket."""
    program = start_client(desktop, address)
    # Its helpers (openbox among them) stay: the display keeps its window manager.
    desktop.extra_pids |= children_of({desktop.session.pid})
    desktop.session.kill()
    desktop.session.wait(timeout=10)
    time.sleep(0.5)
    used = cpu_seconds(program.pid)
    time.sleep(1)
    assert alive(program), f"the program ended with its manager ({program.returncode})"
    assert cpu_seconds(program.pid) - used < 0.5, "the program spins on the dead connection"
    assert window_of(desktop, program), "the program's window went away with its manager"
    stop_pids([program.pid])
    log("survives its manager: ok")


def main():
    desktop = Desktop(tempfile.mkdtemp(prefix="quovasta-session-"))
    try:
        desktop.start_display()
        desktop.start_bus()
        address = desktop.start_session()
        check_runs_without_manager(desktop, None, "without SESSION_MANAGER")
        check_log_out(desktop, address)
        address = desktop.start_session()
        check_manager_dies(desktop, address)
        check_runs_without_manager(desktop, address, "with a stale SESSION_MANAGER")
    finally:
        desktop.stop()
        shutil.rmtree(desktop.root, ignore_errors=True)
    log("all passed")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    PROGRAM = os.path.abspath(sys.argv[1])
    main()
