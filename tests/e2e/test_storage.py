#!/usr/bin/env python3
"""Saving and loading end to end: the real QRV86 in a private tmux server, started from an
empty folder. A new return with a W-2 on the wages line is saved with F2 under a name and a
description; the program ends and starts again; main menu choice 2 lists the saved return, it
is marked and loaded, and Form 1040 shows the same result line, its wages line still leads
to the same W-2, and line 33 shows the adjusted gross income.

Usage: test_storage.py PATH_TO_QRV86
"""

import os
import stat
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import TmuxSession, expect, program_under_test  # noqa: E402
from qrv86_steps import (  # noqa: E402
    WAGES, leave_program, leave_unchanged, load_list, new_return, quit_without_saving, row,
    save_return, to_main_menu, to_wages, type_w2)

def result_line(screen):
    return row(screen, 23)[:53]


def on_form_1040(text):
    return "Form 1040" in row(text, 0) and "TAX =" in text


def save_a_return(program, folder):
    with TmuxSession([program], cwd=folder) as s:
        to_main_menu(s)
        new_return(s)
        s.send_text("JANE")
        to_wages(s)
        s.send_keys("F6")
        type_w2(s, "ACME TOOLS", "1234")
        screen = s.wait_for(on_form_1040)
        result = result_line(screen)

        save_return(s, "SMITH", "Jane with one W-2", on_form_1040)
        saved = os.path.join(folder, "SMITH.R86")
        expect(os.path.exists(saved), "the return saved as SMITH.R86", s.capture())
        mode = stat.S_IMODE(os.stat(saved).st_mode)
        expect(mode == 0o600, f"saved return mode {mode:o}")
        # Saved: leaving asks nothing.
        s.send_keys("Escape")
        s.wait_for("MAIN MENU")
        expect(leave_program(s) == 0, "first run ends", s.capture())
    return result


def load_it_again(program, folder, result):
    with TmuxSession([program], cwd=folder) as s:
        to_main_menu(s)
        screen = load_list(s)
        expect("SMITH" in screen and "Jane with one W-2" in screen, "the return listed", screen)
        s.send_text("Y")
        s.send_keys("F2")
        screen = s.wait_for(on_form_1040)
        expect(result_line(screen) == result,
               f"same result line:\n{result_line(screen)!r}\n{result!r}", screen)
        expect("JANE" in s.capture(), "the name came back", screen)

        to_wages(s)
        screen = s.capture()
        expect(row(screen, WAGES[0])[WAGES[1] - 3] == "*", "supporting detail marked", screen)
        s.send_keys("F6")
        screen = s.wait_for("COPIES ATTACHED TO THIS LINE")
        expect("ACME TOOLS" in screen, "the W-2 listed", screen)
        s.send_text("Y")
        s.send_keys("F2")
        screen = s.wait_for(lambda text: "Form W-2" in row(text, 0))
        expect("ACME TOOLS" in screen and "1234.00" in screen, "the same W-2", screen)
        s.send_keys("Escape")
        s.wait_for(on_form_1040)
        # Line 33 carries the adjusted gross income of line 32 to the tax computation.
        for _ in range(3):
            s.send_keys("PgDn")
        screen = s.wait_for("PAGE  6 of  9")
        expect(row(screen, 3).startswith(" 33  Amount from line 32")
               and row(screen, 3)[62:78] == "         1234.00", "line 33 shows the AGI", screen)
        # Loaded and looked at, nothing changed: nothing to ask about.
        leave_unchanged(s)
        expect(leave_program(s) == 0, "second run ends", s.capture())


def main(argv):
    program = program_under_test(argv, __doc__)
    if isinstance(program, int):
        return program
    with tempfile.TemporaryDirectory(prefix="qrv86-e2e-") as folder:
        result = save_a_return(program, folder)
        load_it_again(program, folder, result)
    print("qrv86 storage end-to-end: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
