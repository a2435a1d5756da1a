#!/usr/bin/env python3
"""The real program signing in to a web ERP through a strict office proxy: the page hands the
user's name and password to its request, and they must travel only in an Authorization header,
never in the request line that the proxy refuses and writes to its log. With the page processes
sandboxed and without."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import desktop  # noqa: E402

desktop.ProgramTestCase.binary, desktop.ProgramTestCase.service_script = sys.argv[1:3]
CAPTION = "Brenvale在线进销存"
LOGIN = "http://demo.brenvale.example/erp/login"
KEY = "[HKEY_CURRENT_USER\\Software\\Vozod\\Ruzov\\2v3a5v7e9]"
HIVE = f'Windows Registry Editor Version 5.00\n\n{KEY}\n"QuovastaUrl"="{LOGIN}"\n'


class OfficeProxy(desktop.ProgramTestCase):
    def sign_in(self, env):
        program = self.start_program(hive=HIVE, env=env)
        desktop.wait_window(program.pid, CAPTION)
        self.service.wait_event("REPORT login=200", timeout=20)
        return program

    def assert_password_never_in_a_request_line(self):
        events = self.service.events()
        self.assertIn("AUTHORIZED demo", events)
        self.assertEqual([e for e in events if e.startswith("USERINFO") or "demo1234" in e], [])

    def test_the_login_succeeds_and_the_password_travels_only_in_its_header(self):
        self.sign_in(env={})
        self.assert_password_never_in_a_request_line()

    def test_also_from_sandboxed_page_processes(self):
        bus = desktop.SessionBus()
        self.addCleanup(bus.stop)
        program = self.sign_in(env={"DBUS_SESSION_BUS_ADDRESS": bus.address})
        self.assertTrue(any(c.startswith("/usr/bin/bwrap") and "WebKitWebProcess" in c
                            for c in program.descendants()))
        self.assert_password_never_in_a_request_line()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
