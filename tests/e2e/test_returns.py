#!/usr/bin/env python3
"""The return in memory and the program's folder end to end, in a private tmux server started
from an empty folder.

Questions: a new return left untouched goes without one; with a name typed, leaving asks, and at
the main menu Enter (repeating choice 1) asks again before replacing it: "No" keeps it for "5".
After "Yes" to leaving, quitting the program asks nothing more.

Drives: the options screen refuses a forms drive that is not there with "Invalid value" and is
left once the letter is put right. An options file naming drives that are not there does not
lock the program out: it starts, says "Disk drive not available" on the title screen, opens
Form 1040 and a W-2, and writes the current drive back when it ends.

Usage: test_returns.py PATH_TO_QRV86
"""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import TmuxSession, expect, program_under_test  # noqa: E402
from qrv86_steps import (  # noqa: E402
    QUIT_QUESTION, continue_return, leave_program, leave_unchanged, new_return,
    quit_without_saving, row, to_main_menu, to_wages)


def questions(program, folder):
    with TmuxSession([program], cwd=folder) as s:
        to_main_menu(s)
        new_return(s)
        leave_unchanged(s)

        new_return(s)  # Enter would do as well: nothing to lose
        s.send_text("JOHN")
        s.send_keys("Tab")
        quit_without_saving(s)
        s.send_keys("Enter")  # repeats choice 1
        s.wait_for(QUIT_QUESTION)
        s.send_text("n")
        s.wait_for(lambda text: "MAIN MENU" in text and QUIT_QUESTION not in text)
        screen = continue_return(s)
        expect("JOHN" in screen, "the return kept", screen)
        quit_without_saving(s)
        status = leave_program(s)
        expect(status == 0, f"quit with no second question: status {status}", s.capture())


def options_screen(program, folder):
    with TmuxSession([program], cwd=folder) as s:
        to_main_menu(s)
        s.send_text("4")
        s.send_keys("Enter")
        s.wait_for("PROGRAM OPTIONS")
        s.send_text("D")  # the forms drive: the full field is checked at once
        screen = s.wait_for("Invalid value")
        expect("PROGRAM OPTIONS" in screen, "the options screen stays", screen)
        s.send_text("C")
        s.send_keys("Escape")
        s.wait_for("MAIN MENU")
        expect(leave_program(s) == 0, "ends", s.capture())
    with open(os.path.join(folder, "QRV86.OPT"), "rb") as f:
        expect(f.read().startswith(b"AC:\n"), "the forms drive kept is C")


def options_file_naming_other_drives(program, folder):
    with open(os.path.join(folder, "QRV86.OPT"), "wb") as f:
        f.write(b"AD:\\FORMS\nBE:\nCF:\nDNNNNNNNNNNN\nE~777777\nFY\nG\nH\nI\n")
    with TmuxSession([program], cwd=folder) as s:
        screen = s.wait_for("Press any key to continue")
        expect("Disk drive not available" in s.wait_for("Disk drive not available"),
               "the title screen says so", screen)
        s.send_keys("Space")
        s.wait_for("MAIN MENU")
        new_return(s)
        to_wages(s)
        s.send_keys("F6")
        s.wait_for(lambda text: "Form W-2" in row(text, 0))
        s.send_keys("Escape")
        s.wait_for(lambda text: "Form 1040" in row(text, 0))
        leave_unchanged(s)  # the W-2 was left empty
        expect(leave_program(s) == 0, "ends", s.capture())
    with open(os.path.join(folder, "QRV86.OPT"), "rb") as f:
        expect(f.read().startswith(b"AC:\nBC:\nCC:\n"), "the current drive written back")


def main(argv):
    program = program_under_test(argv, __doc__)
    if isinstance(program, int):
        return program
    for step in (questions, options_screen, options_file_naming_other_drives):
        with tempfile.TemporaryDirectory(prefix="qrv86-e2e-") as folder:
            step(program, folder)
    print("qrv86 returns end-to-end: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
