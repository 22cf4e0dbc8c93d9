#!/usr/bin/env python3
"""WAGE87 end to end: the real program in a private tmux server, started from an empty
folder. A weekly calculation with no earlier wages, then a monthly pay that crosses the 1987
social security wage base, back to the menu, 17 and '2' to leave; the program must end with
status 0 and give the terminal back in a usable state.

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


def check_results(screen, results):
    """Each row's label, leader and value from column 15."""
    for number, text in results.items():
        expect(row(screen, number)[14:14 + len(text)] == text,
               f"row {number} should read {text!r}", screen)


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
            screen = s.wait_for("Wages paid in 1987 before this pay [$           ]")
            expect(row(screen, 11)[18:] == "Wages paid in 1987 before this pay [$           ]"
                   + " " * 13, "earlier wages prompt not on row 11 at column 19", screen)
            s.send_keys("Enter")  # none: the first pay of the year

            screen = s.wait_for("Hit <ENTER> for another calculation")
            check_results(screen, {
                13: "Gross Weekly Income.................$       500.00",
                14: "Federal Withholding.................$        83.02",
                15: "Social Security.....................$        35.75",
                17: "NET Weekly Income...................$       381.23",
            })
            expect(row(screen, 16)[9:71] == "-" * 62, "rule missing on row 16", screen)
            expect(row(screen, 20).strip() == "", "wage-base notice on a small pay", screen)

            # The August pay of $6,000 a month, single, no allowances, after seven such pays:
            # 1,229.50 + 38.5 % of (6,000 - 4,553) = 1,786.595 withheld, shown 1,786.60; only
            # 43,800 - 42,000 = 1,800 is left for social security, 7.15 % of it 128.70
            # (Circular E, Rev. January 1987); net 6,000 - 1,786.60 - 128.70.
            s.send_keys("Enter")
            s.wait_for("CHOOSE A NUMBER TO CONTINUE")
            s.send_text("7")
            s.send_keys("Enter")
            s.wait_for("What is the gross Monthly salary")
            s.send_text("6000")
            s.send_keys("Enter")
            s.wait_for("Number of allowances claimed (0-9) [ ]")
            s.send_text("0")
            s.send_keys("Enter")
            s.wait_for("Wages paid in 1987 before this pay")
            s.send_text("42000")
            s.send_keys("Enter")
            screen = s.wait_for("Hit <ENTER> for another calculation")
            check_results(screen, {
                13: "Gross Monthly Income................$      6000.00",
                14: "Federal Withholding.................$      1786.60",
                15: "Social Security.....................$       128.70",
                17: "NET Monthly Income..................$      4084.70",
            })
            expect(row(screen, 11)[56:65] == "42000    ", "earlier wages not in their field",
                   screen)
            expect("[Maximum amount of wages subject to Social Security taxes is $43,800 for "
                   "1987]" in row(screen, 20), "no wage-base notice on row 20", screen)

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
