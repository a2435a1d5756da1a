#!/usr/bin/env python3
"""The real program on settings files that once stalled or broke its start: a huge hive, a
damaged one, one in a folder that is not the user's alone, and one of 100,000 values. Whatever
the file, the program opens the service (or the demo) without an error box, and leaves the file
as it was."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import desktop  # noqa: E402

desktop.ProgramTestCase.binary, desktop.ProgramTestCase.service_script = sys.argv[1:3]
CAPTION, ERROR_BOX = "Brenvale在线进销存", "Quovasta"
DEMO = "http://demo.brenvale.example/"
SHOP = "http://shop.brenvale.example/"
KEY = "[HKEY_CURRENT_USER\\Software\\Vozod\\Ruzov\\2v3a5v7e9]"
STORED = ("Windows Registry Editor Version 5.00\n\n" + KEY + "\n" + f'"QuovastaUrl"="{SHOP}"\n')


def huge(hive):
    os.truncate(hive, 200 << 30)


def with_nul(hive):
    with open(hive, "ab") as f:
        f.write(b"\0")


def with_bad_utf8(hive):
    with open(hive, "ab") as f:
        f.write(b'"QuovastaName"="\xff"\n')


def open_to_others(hive):
    os.chmod(os.path.dirname(hive), 0o777)


def anothers(hive):
    os.chown(os.path.dirname(hive), 65534, 65534)


class PlantedSettings(desktop.ProgramTestCase):
    def start_on(self, hive, prepare=None):
        program = self.start_program(hive=hive, prepare=prepare)
        desktop.wait_window(program.pid, CAPTION)
        return program

    def test_a_file_that_cannot_be_used_opens_the_demo_without_a_box_and_stays_as_it_was(self):
        for prepare in (huge, with_nul, with_bad_utf8, open_to_others, anothers):
            with self.subTest(prepare.__name__):
                # Each case's own loads only: the last case's demo proves nothing.
                os.truncate(self.service.events_file, 0)
                program = self.start_on(STORED, prepare)
                before = os.stat(program.hive)
                self.service.wait_event("LOADED " + DEMO)
                self.assertFalse([e for e in self.service.events() if SHOP in e])
                self.assertEqual(desktop.windows(program.pid, ERROR_BOX), [])
                after = os.stat(program.hive)
                self.assertEqual((before.st_size, before.st_mtime_ns),
                                 (after.st_size, after.st_mtime_ns))
                self.assertTrue(program.alive())
                os.chmod(os.path.dirname(program.hive), 0o700)
                os.chown(os.path.dirname(program.hive), os.getuid(), os.getgid())

    def test_a_hive_of_a_hundred_thousand_values_opens_its_address(self):
        values = "".join(f'"Value{i}"="{i}"\n' for i in range(100_000))
        self.start_on(STORED + values)
        self.service.wait_event("LOADED " + SHOP)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
