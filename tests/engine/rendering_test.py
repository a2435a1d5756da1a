#!/usr/bin/env python3
"""Without a GPU the program draws its pages in software and keeps the GL driver out of its own
process (it costs about 20 MB there for nothing); the page still shows."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures"))
import desktop  # noqa: E402

desktop.ProgramTestCase.binary, desktop.ProgramTestCase.service_script = sys.argv[1:3]
CAPTION = "Brenvale在线进销存"
LOADED = "LOADED http://demo.brenvale.example/"
GL_DRIVER = ("swrast_dri", "libLLVM", "libEGL_mesa", "libGLX_mesa")


def has_gpu():
    return os.path.isdir("/dev/dri") and any(n.startswith("renderD") for n in os.listdir("/dev/dri"))


def dark_pixels_above_status_bar(window):
    """Dark pixels of the window's client area above its status bar: the page's text."""
    size = desktop.geometry(window)
    raw = subprocess.run(["import", "-window", str(window), "-depth", "8", "gray:-"],
                         capture_output=True, check=True).stdout
    page = raw[:size["WIDTH"] * (size["HEIGHT"] - 40)]
    return sum(1 for value in page if value < 96)


@unittest.skipIf(has_gpu(), "this machine has a GPU")
class SoftwareRendering(desktop.ProgramTestCase):
    def test_the_page_shows_and_the_program_loads_no_gl_driver_of_its_own(self):
        program = self.start_program()
        window = desktop.wait_window(program.pid, CAPTION)
        self.service.wait_event(LOADED)
        desktop.wait_until(lambda: dark_pixels_above_status_bar(window) > 200,
                           what="the page's heading on the screen")
        with open(f"/proc/{program.pid}/maps") as f:
            maps = f.read()
        for library in GL_DRIVER:
            self.assertNotIn(library, maps)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
