#!/usr/bin/env python3
"""WAGE87 end to end: the real program in a private tmux server, started from an empty
folder. One weekly calculation, back to the menu, 17 and '2' to leave; the program must end
with status 0 and give the terminal back in a usable state.

Usage: test_wage87.py PATH_TO_WAGE87
"""

import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import TmuxSession, expect, program_under_test  # noqa: E402



def row(screen, number):
    """Row of the screen counted from 1, padded to 80 columns."""
    return screen.split("\n")[number - 1].ljust(80)


def main(argv):
    program = program_under_test(argv, __doc__)
    if isinstance(program, int):
        return program
    with tempfile.TemporaryDirectory(prefix="wage87-e2e-") as folder:
        with TmuxSession([program], cwd=folder) as s:
            expect(s.size() == (80, 25), "window is not 80 x 25", s.capture())

            screen = s.wait_for("Hit <ENTER> to start calculator")
            expect("Version 2.3" in row(screen, 9), "no version line on row 9", screen)
            expect("█" in row(screen, 2), "banner missing on row 2", screen)
            s.send_keys("Enter")

            screen = s.wait_for("CHOOSE A NUMBER TO CONTINUE")
            expect(row(screen, 13).startswith("  [1] Single Person - WEEKLY"),
                   "menu line 1 not on row 13", screen)
            s.send_text("1")
            s.send_keys("Enter")

            screen = s.wait_for("What is the gross Weekly salary")
            expect(row(screen, 3)[24:55] == "╔" + "═" * 29 + "╗", "box top not drawn", screen)
            expect(row(screen, 6)[24:55] == "╚" + "═" * 29 + "╝", "box bottom not drawn",
                   screen)
            expect(row(screen, 4)[31:48] == "Weekly Pay Period", "title not at column 32",
                   screen)
            # A refused key on the way (a letter) must not disturb the field.
            s.send_text("5x00")
            s.send_keys("Enter")
            screen = s.wait_for("Number of allowances claimed (0-9) [ ]")
            expect(row(screen, 8)[56:65] == "500      ", "gross pay not shown in its field",
                   screen)
            s.send_text("1")
            s.send_keys("Enter")

            screen = s.wait_for("Hit <ENTER> for another calculation")
            results = {
                13: "Gross Weekly Income.................$       500.00",
                14: "Federal Withholding.................$        83.02",
                15: "Social Security.....................$        35.75",
                17: "NET Weekly Income...................$       381.23",
            }
            for number, text in results.items():
                expect(row(screen, number)[14:14 + len(text)] == text,
                       f"row {number} should read {text!r}", screen)
            expect(row(screen, 16)[9:71] == "-" * 62, "rule missing on row 16", screen)

            s.send_keys("Enter")
            s.wait_for("CHOOSE A NUMBER TO CONTINUE")
            s.send_text("17")
            s.send_keys("Enter")
            s.wait_for("Press [1] to return to Main Menu; [2] to return to the shell:")
            s.send_text("2")

            status = s.wait_for_exit()
            expect(status == 0, f"exit status {status}, expected 0", s.capture())
            screen = s.check_terminal_usable()
            expect("Press [1]" not in screen, "program screen left behind", screen)
        expect(os.listdir(folder) == [], "the program left files in its folder",
               str(os.listdir(folder)))
    print("wage87 end to end: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
