#!/usr/bin/env python3
"""The web process runs in its sandbox where the machine allows it; where it does not (no session
bus), the program says so once and still shows the service."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import desktop  # noqa: E402

BINARY, SERVICE_SCRIPT = sys.argv[1], sys.argv[2]
CAPTION = "Brenvale在线进销存"
LOADED = "LOADED http://demo.brenvale.example/"
NOTICE = "网页进程不在沙盒中运行"


class SessionBus:
    """A private session bus, as a desktop session provides one."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory(prefix="quovasta-bus-")
        self.process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile",
             f"--address=unix:path={self.folder.name}/bus", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.process.stdout.readline().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()
        self.folder.cleanup()


class Sandbox(unittest.TestCase):
    def setUp(self):
        self.service = desktop.Service(SERVICE_SCRIPT)
        self.program = None

    def tearDown(self):
        if self.program:
            self.program.stop()
        self.service.stop()

    def test_with_a_session_bus_the_page_loads_inside_the_sandbox(self):
        bus = SessionBus()
        try:
            self.program = desktop.Program(BINARY, self.service,
                                           env={"DBUS_SESSION_BUS_ADDRESS": bus.address})
            desktop.wait_window(self.program.pid, CAPTION)
            self.service.wait_event(LOADED)
            self.assertTrue(any(c.startswith("/usr/bin/bwrap") and "WebKitWebProcess" in c
                                for c in self.program.descendants()))
            self.assertNotIn(NOTICE, self.program.stderr())
        finally:
            if self.program:
                self.program.stop()
                self.program = None
            bus.stop()

    def test_without_a_usable_bus_the_program_runs_unsandboxed_and_says_so_once(self):
        for env, unset in (({}, ("DBUS_SESSION_BUS_ADDRESS",)),
                           ({"DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/bus"}, ())):
            with self.subTest(env=env):
                self.program = desktop.Program(BINARY, self.service, env=env, unset=unset)
                desktop.wait_window(self.program.pid, CAPTION)
                self.service.wait_event(LOADED)
                self.assertTrue(self.program.alive())
                self.assertEqual(self.program.stderr().count(NOTICE), 1)
                self.assertFalse(any(c.startswith("/usr/bin/bwrap")
                                     for c in self.program.descendants()))
                self.program.stop()
                self.program = None
                os.truncate(self.service.events_file, 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
