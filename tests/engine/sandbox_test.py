#!/usr/bin/env python3
"""The web process runs in its sandbox where the machine allows it; where it does not (no session
bus, a bubblewrap that cannot run, a missing part of the sandbox), the program says why once and
still shows the service."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import desktop  # noqa: E402

desktop.ProgramTestCase.binary, desktop.ProgramTestCase.service_script = sys.argv[1:3]
CAPTION = "Brenvale在线进销存"
LOADED = "LOADED http://demo.brenvale.example/"
NOTICE = "网页进程不在沙盒中运行"


def path_with_bubblewrap(script):
    """PATH with a stand-in `bwrap` first: what a container without user namespaces gives."""
    folder = tempfile.mkdtemp(prefix="quovasta-bwrap-")
    bwrap = os.path.join(folder, "bwrap")
    with open(bwrap, "w") as f:
        f.write(f"#!/bin/sh\n{script}\n")
    os.chmod(bwrap, 0o755)
    return folder, f"{folder}:{os.environ['PATH']}"


class Sandbox(desktop.ProgramTestCase):
    def test_with_a_session_bus_the_page_loads_inside_the_sandbox(self):
        bus = desktop.SessionBus()
        self.addCleanup(bus.stop)
        program = self.start_program(env={"DBUS_SESSION_BUS_ADDRESS": bus.address})
        desktop.wait_window(program.pid, CAPTION)
        self.service.wait_event(LOADED)
        self.assertTrue(any(c.startswith("/usr/bin/bwrap") and "WebKitWebProcess" in c
                            for c in program.descendants()))
        self.assertNotIn(NOTICE, program.stderr())

    def test_without_a_usable_bus_the_program_runs_unsandboxed_and_says_so_once(self):
        for env, unset in (({}, ("DBUS_SESSION_BUS_ADDRESS",)),
                           ({"DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/bus"}, ())):
            with self.subTest(env=env):
                program = self.start_program(env=env, unset=unset)
                desktop.wait_window(program.pid, CAPTION)
                self.service.wait_event(LOADED)
                self.assertTrue(program.alive())
                self.assertEqual(program.stderr().count(NOTICE), 1)
                self.assertFalse(any(c.startswith("/usr/bin/bwrap")
                                     for c in program.descendants()))
                program.stop()
                os.truncate(self.service.events_file, 0)

    def test_where_bubblewrap_fails_hangs_or_lacks_its_bus_proxy_the_program_says_why_once(self):
        bus = desktop.SessionBus()
        self.addCleanup(bus.stop)
        refuses = "echo 'bwrap: No permissions to create new namespace' >&2; exit 1"
        for why, script, alone, reason in (
                ("refuses", refuses, False, "bubblewrap 无法在此运行"),
                ("hangs", "exec sleep 120", False, "bubblewrap 无法在此运行"),
                ("has no bus proxy beside it", "exec /usr/bin/bwrap \"$@\"", True,
                 "找不到 xdg-dbus-proxy 程序")):
            with self.subTest(bubblewrap=why):
                folder, path = path_with_bubblewrap(script)
                self.addCleanup(shutil.rmtree, folder, True)
                program = self.start_program(
                    env={"DBUS_SESSION_BUS_ADDRESS": bus.address,
                         "PATH": folder if alone else path})
                desktop.wait_window(program.pid, CAPTION, timeout=30)
                self.service.wait_event(LOADED)
                self.assertTrue(program.alive())
                self.assertEqual(program.stderr().count(NOTICE), 1)
                self.assertIn(f"（{reason}）", program.stderr())
                self.assertFalse(any("bwrap" in c for c in program.descendants()))
                program.stop()
                os.truncate(self.service.events_file, 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
