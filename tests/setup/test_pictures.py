#!/usr/bin/env python3
"""The README's pictures: screen_picture reaches the screens it is meant to draw (the main menu,
the income page of Form 1040 of the loaded sample return, and the steps of the first return
typed in docs/FIRST-RETURN.md), and tools/make-pictures turns them into PNG files of the whole
80 x 25 screen.

Usage: test_pictures.py MAKE_PICTURES BUILD_FOLDER
"""

import os
import struct
import subprocess
import sys
import tempfile


def checked(*command, **kwargs):
    p = subprocess.run(command, capture_output=True, text=True, timeout=60, **kwargs)
    assert p.returncode == 0, f"{command}: status {p.returncode}\n{p.stdout}\n{p.stderr}"
    return p.stdout


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return struct.unpack(">II", head[16:24])


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    make_pictures, build = argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        work = os.path.join(folder, "work")
        os.mkdir(work)
        checked(os.path.join(build, "save_sample_return"), work)
        expected = {"menu": ["MAIN MENU", "Start a new tax return", "1 Help"],
                    "1040": ["Form 1040", "Wages, salaries, tips", "43000.00", "TAX =",
                             "PAGE 3 of 9"],
                    "status": ["FILING STATUS", "6a Yourself", "PAGE 2 of 9"],
                    "w2": ["FORM W-2", "ACME TOOL COMPANY", "28000.00", "3900.00", "2002.00"],
                    "schedule-c": ["Schedule C", "2500.00", "15500.00", "TAX = 11961.00",
                                   "PAGE 4 of 4"],
                    "forms": ["STATUS OF THE TAX RETURN", "Form W-2", "PUBLIC CARPENTRY",
                              "Schedule SE 1040 51 Your SE"],
                    "save": ["SAVE THE TAX RETURN", "PUBLIC", "JANE PUBLIC 1986"]}
        for scene, texts in expected.items():
            pdf = os.path.join(folder, scene + ".pdf")
            checked(os.path.join(build, "screen_picture"), work, scene, pdf)
            # pdftotext lays out the columns only roughly: blanks are compared as one.
            text = " ".join(checked("pdftotext", "-q", "-layout", pdf, "-").split())
            for wanted in texts:
                assert wanted in text, f"{scene}: no {wanted!r} in\n{text}"

        out = os.path.join(folder, "pictures")
        checked(make_pictures, build, out)
        pictures = sorted(os.listdir(out))
        assert pictures == sorted(["main-menu.png", "form-1040.png", "first-status.png",
                                   "first-w2.png", "first-schedule-c.png", "first-forms.png",
                                   "first-save.png"]), pictures
        for picture in pictures:
            path = os.path.join(out, picture)
            assert os.path.getsize(path) > 1000, f"{picture}: {os.path.getsize(path)} bytes"
            width, height = png_size(path)
            # 80 x 25 cells of 9 x 16 points and the margins, at 96 dots to the inch.
            assert abs(width - 981) <= 1 and abs(height - 555) <= 1, \
                f"{picture}: {width} x {height}"
    print("pictures: all cases pass")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
