#!/usr/bin/env python3
"""The settings dialog used as a user would: reached from the status bar, typed into, saved or
cancelled with the keys; the stored address taking effect at the next start."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import desktop  # noqa: E402

desktop.ProgramTestCase.binary, desktop.ProgramTestCase.service_script = sys.argv[1:3]
CAPTION, SETUP, PROMPT, ERROR = "Brenvale在线进销存", "系统设置", "提示", "Quovasta"
DEMO = "http://demo.brenvale.example/"
KEY = "[HKEY_CURRENT_USER\\Software\\Vozod\\Ruzov\\2v3a5v7e9]"


def hive(*values):
    return "Windows Registry Editor Version 5.00\r\n\r\n" + KEY + "\r\n" + "".join(
        v + "\r\n" for v in values)


class SetupDialog(desktop.ProgramTestCase):
    def start(self, stored=None):
        self.program = self.start_program(hive=stored)
        self.window = desktop.wait_window(self.program.pid, CAPTION)
        return self.program

    def status_bar(self, button=1, repeat=1):
        box = desktop.geometry(self.window)
        desktop.click(box["X"] + 120, box["Y"] + box["HEIGHT"] - 8, button, repeat)

    def open_by_double_click(self):
        # On a loaded machine the window manager may take the first click of a pair for focus;
        # a user would simply double-click again.
        for attempt in range(3):
            self.status_bar(repeat=2)
            try:
                return desktop.wait_window(self.program.pid, SETUP, timeout=4)
            except AssertionError:
                if attempt == 2:
                    raise

    def open_by_menu(self):
        self.status_bar(button=3)
        time.sleep(0.3)
        desktop.keys(self.window, "Down", "Return")
        return desktop.wait_window(self.program.pid, SETUP)

    def fields(self, dialog):
        """Edit1 and Edit2, reached with Tab from the OK button that has the focus."""
        desktop.keys(dialog, "Tab", "Tab")
        name = desktop.focused_text(dialog)
        desktop.keys(dialog, "Tab")
        url = desktop.focused_text(dialog)
        desktop.keys(dialog, "Tab")  # back on OK
        return name, url

    def assert_stays(self, title):
        time.sleep(0.7)
        self.assertTrue(desktop.windows(self.program.pid, title))

    def test_stored_values_fill_the_dialog_and_an_in_domain_address_opens(self):
        self.start(hive('"QuovastaName"="Brenvale商店"',
                        '"QuovastaUrl"="http://shop.brenvale.example/erp"'))
        self.service.wait_event("LOADED http://shop.brenvale.example/erp")
        dialog = self.open_by_double_click()
        self.assertEqual(self.fields(dialog), ("Brenvale商店", "http://shop.brenvale.example/erp"))
        desktop.keys(dialog, "Escape")
        self.assert_stays(SETUP)
        desktop.keys(dialog, "alt+F4")
        desktop.wait_no_window(self.program.pid, SETUP)
        self.assertFalse(desktop.windows(self.program.pid, PROMPT))
        self.assertTrue(self.program.alive())

    def test_an_address_outside_the_domain_does_not_replace_the_demo(self):
        self.start(hive('"QuovastaUrl"="http://elsewhere.test/brenvale.example"'))
        self.service.wait_event("LOADED " + DEMO)
        self.assertFalse(any("elsewhere.test" in e for e in self.service.events()))

    def test_saving_stores_both_values_and_ends_without_the_exit_prompt(self):
        self.start()
        dialog = self.open_by_menu()
        self.assertEqual(self.fields(dialog), ("", "http://"))
        desktop.keys(dialog, "Tab", "Tab", "ctrl+a")
        desktop.type_text(dialog, "Shop 1")
        desktop.keys(dialog, "Return")  # Enter in a field presses nothing
        time.sleep(0.7)
        self.assertFalse(desktop.windows(self.program.pid, PROMPT))
        desktop.keys(dialog, "Tab", "ctrl+a")
        desktop.type_text(dialog, "http://shop.brenvale.example")
        desktop.keys(dialog, "Tab", "Return")  # Tab wraps to OK
        prompt = desktop.wait_window(self.program.pid, PROMPT)
        self.assertTrue(self.program.alive())
        desktop.keys(prompt, "Return")
        self.assertEqual(self.program.wait_exit(), 0)
        stored = self.program.hive_bytes().decode("utf-8")
        self.assertIn('"QuovastaName"="Shop 1"', stored)
        self.assertIn('"QuovastaUrl"="http://shop.brenvale.example"', stored)

    def test_cancel_and_the_close_box_keep_the_edits_and_store_nothing(self):
        self.start()
        dialog = self.open_by_double_click()
        # Centred on the desktop the first time (the frame's title bar shifts the client area
        # down a little), and later where the user left it.
        box, screen = desktop.geometry(dialog), desktop.screen_size()
        self.assertLessEqual(abs(box["X"] + box["WIDTH"] // 2 - screen[0] // 2), 5)
        self.assertLessEqual(abs(box["Y"] + box["HEIGHT"] // 2 - screen[1] // 2), 25)
        desktop.move(dialog, 100, 120)
        moved = desktop.geometry(dialog)
        desktop.keys(dialog, "Tab", "Tab")
        desktop.type_text(dialog, "abc")
        desktop.keys(dialog, "Tab", "Tab", "Tab", "space")  # Edit2, OK, Cancel
        desktop.wait_no_window(self.program.pid, SETUP)
        dialog = self.open_by_double_click()
        self.assertEqual(desktop.geometry(dialog), moved)
        desktop.keys(dialog, "Tab")  # the focus stayed on Cancel; Tab reaches Edit1
        self.assertEqual(desktop.focused_text(dialog), "abc")
        desktop.keys(dialog, "alt+F4")
        desktop.wait_no_window(self.program.pid, SETUP)
        self.assertTrue(self.program.alive())
        self.assertNotIn(b"QuovastaName", self.program.hive_bytes())

    def test_registry_errors_show_the_error_box_and_the_dialog_stays(self):
        self.start(hive('"QuovastaName"=dword:00000001', '"QuovastaUrl"="http://x.brenvale.example"'))
        self.status_bar(repeat=2)
        error = desktop.wait_window(self.program.pid, ERROR)
        desktop.keys(error, "Return")
        dialog = desktop.wait_window(self.program.pid, SETUP)
        self.assertEqual(self.fields(dialog), ("", ""))

        damaged = b"\x00\xffnot a registry file"
        self.program.plant_hive(damaged)
        desktop.keys(dialog, "Tab", "Tab")
        desktop.type_text(dialog, "Shop")
        desktop.keys(dialog, "Tab")
        desktop.type_text(dialog, "http://shop.brenvale.example")
        desktop.keys(dialog, "Tab", "Return")
        error = desktop.wait_window(self.program.pid, ERROR)
        desktop.keys(error, "Return")
        self.assert_stays(SETUP)
        self.assertTrue(self.program.alive())
        self.assertEqual(self.program.hive_bytes(), damaged)

    def test_the_menu_exit_item_asks_first(self):
        self.start()
        self.status_bar(button=3)
        time.sleep(0.3)
        desktop.keys(self.window, "Up", "Return")  # the last item, 退出
        prompt = desktop.wait_window(self.program.pid, PROMPT)
        desktop.keys(prompt, "Escape")
        desktop.wait_no_window(self.program.pid, PROMPT)
        self.assertTrue(self.program.alive())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
