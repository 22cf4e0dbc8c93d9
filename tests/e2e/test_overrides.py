#!/usr/bin/env python3
"""Overrides end to end: the real QRV86 in a private tmux server, started from an empty folder.
On a new return with no W-2, 2000 typed on Form 1040 line 57 (tax withheld) stands as the
user's figure, "O" beside it; F9 gives the line back to the calculation at once: "C" and no
figure, since without a W-2 nothing was withheld, and F4 then shows no refund on row 23.

Usage: test_overrides.py PATH_TO_QRV86
"""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import TmuxSession, expect, program_under_test  # noqa: E402
from qrv86_steps import (  # noqa: E402
    RESULT_ROW, leave_program, new_return, quit_without_saving, row, tab_to, to_main_menu)

LINE_57 = (11, 50)  # Form 1040 page 8: federal income tax withheld


def line_57(screen):
    """The mark three columns left of line 57, and the figure."""
    r, c = LINE_57
    return row(screen, r)[c - 3], row(screen, r)[c:c + 12].strip()


def override_turned_off(program, folder):
    with TmuxSession([program], cwd=folder) as s:
        to_main_menu(s)
        new_return(s)
        for page in range(2, 9):
            s.send_keys("PgDn")
            s.wait_for(f"PAGE  {page} of  9")
        tab_to(s, LINE_57, s.cursor())
        s.send_text("2000")
        s.send_keys("Tab")
        screen = s.wait_for("Calculated field is being overridden")
        expect(line_57(screen) == ("O", "2000.00"), "the typed figure stands", screen)

        s.send_keys("BTab")  # back to line 57
        s.wait_for_cursor(LINE_57)
        s.send_keys("F9")
        screen = s.wait_for("Returning field to calculated mode")
        expect(line_57(screen) == ("C", ""), "back to the calculation at once", screen)

        s.send_keys("F4")
        screen = s.wait_for(lambda text: "TAX =" in row(text, RESULT_ROW))
        expect(line_57(screen) == ("C", ""), "F4 keeps the calculated figure", screen)
        expect("REFUND" not in row(screen, RESULT_ROW), "no refund on an empty return", screen)

        quit_without_saving(s)
        expect(leave_program(s) == 0, "exit status", s.capture())


def main(argv):
    program = program_under_test(argv, __doc__)
    if isinstance(program, int):
        return program
    with tempfile.TemporaryDirectory(prefix="qrv86-e2e-") as folder:
        override_turned_off(program, folder)
    print("qrv86 overrides end-to-end: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
