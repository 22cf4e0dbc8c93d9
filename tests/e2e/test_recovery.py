#!/usr/bin/env python3
"""A return typed but not saved outlives its terminal: the real QRV86 in a private tmux server,
started from an empty folder. A new return gets a first name, a W-2 from the wages line and an
interest figure; then the tmux server is killed, as a dropped ssh connection or a closed window
ends a terminal (the program gets SIGHUP and its terminal is gone). The program writes the return
to TEMP!.RCV, owner-only, and removes its work file. Started again in the folder, it asks whether
to recover the return; Y brings back every figure (the pages, the result line, the W-2 behind
the wages line) as a return still to be saved, so leaving asks; quitting then removes the file.

Usage: test_recovery.py PATH_TO_QRV86
"""

import os
import stat
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import TmuxSession, expect, program_under_test  # noqa: E402
from qrv86_steps import (  # noqa: E402
    QUIT_QUESTION, WAGES, leave_program, new_return, row, tab_to, to_main_menu, to_wages, type_w2)

QUESTION = "A return was not saved when QRV86 last ended. Recover it? (Y/N)"
INTEREST = (7, 66)  # Form 1040 page 3, line 8: taxable interest


def on_page(number):
    return lambda text: "Form 1040" in row(text, 0) and f"PAGE  {number} of  9" in text


def program_pid(s):
    """The program's process id: the one child of the pane's shell."""
    shell = s._tmux("display-message", "-p", "-t", s.target, "#{pane_pid}").stdout.strip()
    children = subprocess.run(["ps", "-o", "pid=", "--ppid", shell], capture_output=True,
                              text=True, check=True).stdout.split()
    expect(len(children) == 1, f"children of the pane's shell: {children}")
    return int(children[0])


def wait_until_gone(pid, timeout=10.0):
    deadline = time.monotonic() + timeout
    while os.path.exists(f"/proc/{pid}"):
        with open(f"/proc/{pid}/stat", encoding="ascii", errors="replace") as f:
            if f.read().split(") ")[-1].startswith("Z"):
                return
        expect(time.monotonic() < deadline, f"program {pid} still runs after its terminal went")
        time.sleep(0.05)


def pages(s):
    """Form 1040 pages 1 to 3 from page 1, rows 1 to 23 (row 0 holds the clock); ends on
    page 3."""
    seen = []
    for number in (1, 2, 3):
        if number > 1:
            s.send_keys("PgDn")
        screen = s.wait_for(on_page(number))
        seen.append(screen.split("\n")[1:24])
    return seen


def type_and_drop(program, folder):
    s = TmuxSession([program], cwd=folder)
    s.start()
    try:
        to_main_menu(s)
        new_return(s)
        s.send_text("JANE")
        to_wages(s)
        s.send_keys("F6")
        type_w2(s, "ACME TOOLS", "35000")
        s.wait_for(on_page(3))
        s.wait_for_cursor(WAGES)
        tab_to(s, INTEREST, WAGES)
        s.send_text("1200")
        s.send_keys("Tab")
        s.send_keys("F4")
        s.wait_for(lambda text: "1200.00" in text and "TAX =" in text and "35000.00" in text)
        for _ in range(2):
            s.send_keys("PgUp")
        s.wait_for(on_page(1))
        before = pages(s)
        expect(any("JANE" in line for line in before[0]), "the name typed", "\n".join(before[0]))
        pid = program_pid(s)
    finally:
        s.kill()  # the terminal goes: the program gets SIGHUP
    wait_until_gone(pid)
    return before


def recover(program, folder, before):
    with TmuxSession([program], cwd=folder) as s:
        s.wait_for("Press any key to continue")
        s.send_keys("Space")
        screen = s.wait_for(QUESTION)
        expect("MAIN MENU" in screen, "the question over the main menu", screen)
        s.send_text("Y")
        s.wait_for(on_page(1))
        after = pages(s)
        for number, (was, now) in enumerate(zip(before, after), start=1):
            expect(was == now, f"page {number} as it was:\n" + "\n".join(was), "\n".join(now))
        # The W-2 behind the wages line came back with it.
        s.wait_for_cursor(WAGES)
        s.send_keys("F6")
        screen = s.wait_for("COPIES ATTACHED TO THIS LINE")
        expect("ACME TOOLS" in screen, "the W-2 listed", screen)
        s.send_text("Y")
        s.send_keys("F2")
        screen = s.wait_for(lambda text: "Form W-2" in row(text, 0))
        expect("ACME TOOLS" in screen and "35000.00" in screen, "the same W-2", screen)
        s.send_keys("Escape")
        s.wait_for(on_page(3))
        # Recovered, not saved: leaving asks, and quitting then takes the file away.
        s.send_keys("Escape")
        s.wait_for(QUIT_QUESTION)
        s.send_text("y")
        s.wait_for("MAIN MENU")
        expect(leave_program(s) == 0, "the run ends", s.capture())
    left = sorted(os.listdir(folder))
    expect(left == ["QRV86.OPT"], f"files left: {left}")


def main(argv):
    program = program_under_test(argv, __doc__)
    if isinstance(program, int):
        return program
    with tempfile.TemporaryDirectory(prefix="qrv86-e2e-") as folder:
        before = type_and_drop(program, folder)
        names = sorted(os.listdir(folder))
        expect(names == ["QRV86.OPT", "TEMP!.RCV"], f"files after the terminal went: {names}")
        mode = stat.S_IMODE(os.stat(os.path.join(folder, "TEMP!.RCV")).st_mode)
        expect(mode == 0o600, f"recovery file mode {mode:o}")
        recover(program, folder, before)
    print("qrv86 recovery end-to-end: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
