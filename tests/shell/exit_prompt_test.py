#!/usr/bin/env python3
"""The real program on the test display: the exit prompt's buttons, pressed as a user would,
decide whether it ends; arguments change nothing, and instances run side by side."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import desktop  # noqa: E402

desktop.ProgramTestCase.binary, desktop.ProgramTestCase.service_script = sys.argv[1:3]
CAPTION = "Brenvale在线进销存"
DEMO = "http://demo.brenvale.example/"


class ExitPrompt(desktop.ProgramTestCase):
    def start(self, *args):
        program = self.start_program(*args)
        return program, desktop.wait_window(program.pid, CAPTION)

    def ask_to_close(self, program, window):
        desktop.keys(window, "alt+F4")
        return desktop.wait_window(program.pid, "提示")

    def test_cancel_keeps_the_window_and_its_page_and_ok_ends_with_code_0(self):
        program, window = self.start()
        self.assertEqual(desktop.wm_class(window), '"quovasta", "Quovasta"')
        self.service.wait_event("LOADED " + DEMO)
        loads = self.service.events().count("GET " + DEMO)

        for cancel in (["Escape"], ["Tab", "space"]):
            prompt = self.ask_to_close(program, window)
            desktop.keys(prompt, *cancel)
            desktop.wait_no_window(program.pid, "提示")
            self.assertTrue(program.alive())
            self.assertEqual(desktop.windows(program.pid, CAPTION), [window])
        self.assertEqual(self.service.events().count("GET " + DEMO), loads)

        prompt = self.ask_to_close(program, window)
        box, owner = desktop.geometry(prompt), desktop.geometry(window)
        self.assertLessEqual(abs((box["X"] + box["WIDTH"] // 2) - (owner["X"] + owner["WIDTH"] // 2)), 2)
        desktop.keys(prompt, "Return")
        self.assertEqual(program.wait_exit(), 0)

    def test_arguments_change_nothing_and_instances_run_side_by_side(self):
        first, first_window = self.start("--display=:999", "--help", "extra")
        second, second_window = self.start()
        self.assertTrue(first.alive() and second.alive())
        for program, window in ((first, first_window), (second, second_window)):
            desktop.keys(self.ask_to_close(program, window), "Return")
            self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
