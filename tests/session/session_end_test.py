#!/usr/bin/env python3
"""The end of the desktop session asks the exit question: Cancel keeps the session, OK ends it and
the program. Without a reachable session manager the program simply runs.

Usage: session_end_test.py PROGRAM. Runs a private X display, D-Bus and xfce4-session."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PROMPT_TITLE = "提示"
XFCE_STATE_IDLE = "1"


def log(message):
    print(f"[{time.monotonic() - START:6.2f}s] {message}", flush=True)


def wait_for(what, predicate, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.05)
    raise AssertionError(f"timed out after {timeout} s waiting for {what}")


def alive(process):
    return process.poll() is None


def run(args, env, timeout=10):
    return subprocess.run(args, env=env, capture_output=True, text=True, timeout=timeout)


def children_of(pids):
    """Every living descendant of the given processes, found through /proc."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                pass
    found, frontier = set(), set(pids)
    while frontier:
        frontier = {pid for pid, parent in parents.items() if parent in frontier} - found
        found |= frontier
    return found


def stop_pids(pids):
    for sig in (signal.SIGTERM, signal.SIGKILL):
        for pid in pids:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline and any(os.path.exists(f"/proc/{p}") for p in pids):
            time.sleep(0.05)
            for pid in pids:
                try:
                    os.waitpid(pid, os.WNOHANG)
                except ChildProcessError:
                    pass


class Desktop:
    """A private X display and session bus, and on it xfce4-session with openbox."""

    def __init__(self, root):
        self.root = root
        self.processes = []  # everything started, stopped in reverse order
        self.extra_pids = set()  # started indirectly: the bus and what it activated
        self.session = None
        self.ice_sockets = []
        home = os.path.join(root, "home")
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS")}
        self.env.update(
            HOME=home, XDG_CONFIG_HOME=os.path.join(root, "config"),
            XDG_CACHE_HOME=os.path.join(root, "cache"), XDG_DATA_HOME=os.path.join(root, "data"),
            XDG_RUNTIME_DIR=os.path.join(root, "runtime"),
            ICEAUTHORITY=os.path.join(home, ".ICEauthority"), NO_AT_BRIDGE="1",
            GDK_BACKEND="x11")
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
            os.makedirs(self.env[name], exist_ok=True)
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.address_file = os.path.join(root, "session-manager")
        self._write_session_config()

    def start(self, what, args, env=None, **options):
        process = subprocess.Popen(args, env=env or self.env, stdin=subprocess.DEVNULL, **options)
        self.processes.append(process)
        log(f"started {what} (pid {process.pid})")
        return process

    def _write_session_config(self):
        config = self.env["XDG_CONFIG_HOME"]
        channel = os.path.join(config, "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(channel)
        here = os.path.dirname(os.path.abspath(__file__))
        shutil.copy(os.path.join(here, "xfce4-session.xml"), channel)
        # System autostart entries would start applets that complain and linger.
        autostart = os.path.join(config, "autostart")
        os.makedirs(autostart)
        for name in os.listdir("/etc/xdg/autostart") if os.path.isdir("/etc/xdg/autostart") else []:
            with open(os.path.join(autostart, name), "w") as entry:
                entry.write("[Desktop Entry]\nHidden=true\n")
        # The session's own address, with the authentication the manager set up for it.
        script = os.path.join(self.root, "note-session-manager.sh")
        with open(script, "w") as f:
            f.write(f'#!/bin/sh\nprintf %s "$SESSION_MANAGER" >"{self.address_file}.new"\n'
                    f'mv "{self.address_file}.new" "{self.address_file}"\n')
        os.chmod(script, 0o755)
        with open(os.path.join(autostart, "note-session-manager.desktop"), "w") as entry:
            entry.write(f"[Desktop Entry]\nType=Application\nName=note\nExec={script}\n")

    def start_display(self):
        read_end, write_end = os.pipe()
        self.start("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                            "-nolisten", "tcp"], pass_fds=(write_end,),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        assert number, "Xvfb did not report a display"
        self.env["DISPLAY"] = f":{number}"
        log(f"display :{number}")

    def start_bus(self):
        read_end, write_end = os.pipe()
        self.start("dbus-daemon", ["dbus-daemon", "--session", "--fork",
                                   f"--address=unix:path={self.env['XDG_RUNTIME_DIR']}/bus",
                                   f"--print-address={write_end}"],
                   pass_fds=(write_end,)).wait(timeout=10)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = pipe.readline().strip().split(",")[0]
        self.bus_pid = int(self.dbus("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                     "org.freedesktop.DBus.GetConnectionUnixProcessID",
                                     "string:org.freedesktop.DBus").split()[-1])
        self.extra_pids.add(self.bus_pid)

    def dbus(self, destination, path, method, *args):
        result = run(["dbus-send", "--session", "--print-reply=literal", f"--dest={destination}",
                      path, method, *args], self.env, timeout=5)
        return result.stdout.strip() if result.returncode == 0 else None

    def session_state(self):
        reply = self.dbus("org.xfce.SessionManager", "/org/xfce/SessionManager",
                          "org.xfce.Session.Manager.GetState")
        return reply.split()[-1] if reply else None

    def session_clients(self):
        reply = self.dbus("org.xfce.SessionManager", "/org/xfce/SessionManager",
                          "org.xfce.Session.Manager.ListClients")
        return reply.count("/org/xfce/SessionClients/") if reply else 0

    def start_session(self):
        # A session saved at the last log-out would be restored.
        shutil.rmtree(os.path.join(self.env["XDG_CACHE_HOME"], "sessions"), ignore_errors=True)
        if os.path.exists(self.address_file):
            os.remove(self.address_file)
        self.session = self.start("xfce4-session", ["xfce4-session", "--disable-tcp"],
                                  start_new_session=True, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        self.ice_sockets.append(f"/tmp/.ICE-unix/{self.session.pid}")
        wait_for("the session's address", lambda: os.path.exists(self.address_file), 20)
        wait_for("the session to be idle", lambda: self.session_state() == XFCE_STATE_IDLE, 20)
        with open(self.address_file) as f:
            address = f.read()
        log(f"session ready: {address}")
        return address

    def log_out(self):
        result = run(["xfce4-session-logout", "--logout"], self.env)
        assert result.returncode == 0, f"xfce4-session-logout failed: {result.stderr}"

    def stop(self):
        for name in ("org.xfce.Xfconf", "ca.desrt.dconf"):
            reply = self.dbus("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus.GetConnectionUnixProcessID", f"string:{name}")
            if reply:
                self.extra_pids.add(int(reply.split()[-1]))
        started = {p.pid for p in self.processes if alive(p)}
        pids = children_of(started | self.extra_pids) | started | self.extra_pids
        stop_pids(sorted(pids, reverse=True))
        for process in self.processes:
            process.poll()
        for path in self.ice_sockets:
            if os.path.exists(path):
                os.remove(path)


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
    START = time.monotonic()
    main()
