#!/usr/bin/env python3
"""Printing end to end: the real QRV86 in a private tmux server. A saved joint return with two
W-2s and an itemised statement is printed through a stand-in `lp` on the PATH that records
every job it is handed, then printed again to disk. Every job begins with the set-up bytes; the
jobs less those bytes are exactly the print file PUBLIC.LDT. After the run, main menu choice 5
continues the return printed. An `lp` that is missing, and one that refuses its job, show the
printer-not-ready screen, and Esc there goes back to the main menu.

Usage: test_print.py PATH_TO_QRV86 PATH_TO_SAVE_SAMPLE_RETURN
"""

import os
import shlex
import stat
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import SKIPPED, TmuxSession, expect, tmux_available  # noqa: E402
from qrv86_steps import (  # noqa: E402
    continue_return, leave_unchanged, sample_return_folder, to_main_menu)

SETUP = b"\r"  # what a blank set-up text sends: its closing carriage return


def stand_in_lp(folder, jobs, status=0):
    """An `lp` in folder that keeps each job as jobs/NNN and ends with the status."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "lp")
    with open(path, "w") as f:
        f.write("#!/bin/sh\n"
                f"n=$(ls '{jobs}' | wc -l)\n"
                f"cat > '{jobs}'/$(printf %03d $n)\n"
                f"exit {status}\n")
    os.chmod(path, stat.S_IRWXU)


def recorded(jobs):
    return [open(os.path.join(jobs, name), "rb").read() for name in sorted(os.listdir(jobs))]


def print_command(s, to_disk):
    """Main menu 3: mark the one saved return, all forms, to the printer or to disk."""
    s.send_text("3")
    s.send_keys("Enter")
    s.wait_for(lambda text: "PRINT SAVED TAX RETURNS" in text and "PUBLIC" in text)
    s.send_text("Y")
    s.send_keys("F2")
    s.wait_for("PRINT OPTIONS")
    s.send_text("Y")  # all forms; the one-character field moves on by itself
    for _ in range(8):
        s.send_keys("Tab")
    s.send_text("Y" if to_disk else "N")  # to a disk file (the options file keeps the last)
    s.send_keys("F2")


def disk_run_ends(s, name, timeout=20):
    """A run to disk ends naming the files it wrote on the status line; a key brings the menu."""
    s.wait_for(f"Pages written to {name}.LDT and {name}.PDF", timeout=timeout)
    s.send_keys("Space")
    s.wait_for(lambda text: "MAIN MENU" in text and "Pages written" not in text)


def with_path(program, path):
    """The command line that runs the program with that PATH (tmux itself keeps its own)."""
    return f"PATH={shlex.quote(path)} {shlex.quote(program)}"


def system_path():
    return os.environ.get("PATH", "/usr/bin:/bin")


def printing(program, folder, bin_dir, jobs):
    path = bin_dir + os.pathsep + system_path()
    with TmuxSession(with_path(program, path), cwd=folder) as s:
        to_main_menu(s)
        print_command(s, to_disk=False)
        s.wait_for("MAIN MENU", timeout=20)
        printed = recorded(jobs)
        # One job per copy printed: Form 1040, the first W-2 with the listing of both (the
        # second is passed over), the statement, and the Schedule W that the calculation
        # attaches to a joint return with two earners.
        expect(len(printed) == 4, f"one job per copy printed: {len(printed)} jobs", s.capture())
        expect(all(job.startswith(SETUP) for job in printed), "each job starts with its set-up")
        expect(all(len(job) > len(SETUP) for job in printed), "no job of set-up bytes alone")

        print_command(s, to_disk=True)
        disk_run_ends(s, "PUBLIC")
        expect(len(recorded(jobs)) == len(printed), "printing to disk sends no job")
        with open(os.path.join(folder, "PUBLIC.LDT"), "rb") as f:
            on_disk = f.read()
        expect(b"".join(job[len(SETUP):] for job in printed) == on_disk,
               "the jobs less their set-up bytes are the print file")
        for text in (b"JOHN & MARY PUBLIC", b"EMPLOYER: ACME TOOLS", b"EMPLOYER: CITY SCHOOLS",
                     b"STATE TAX REFUND, 1985", b"(See Statement 001-01-7a)"):
            expect(text in on_disk, f"{text!r} printed")

        # The return printed is the one in memory, its copies readable.
        screen = continue_return(s)
        expect("JOHN" in screen and "PUBLIC" in screen, "the printed return continues", screen)
        leave_unchanged(s)  # as it was saved
        s.send_keys("Escape")
        status = s.wait_for_exit()
        expect(status == 0, f"exit status {status}", s.capture())


def printer_not_ready(program, folder, path):
    """Page 14 for the PATH given, then Esc back to the main menu."""
    with TmuxSession(with_path(program, path), cwd=folder, shell_after=False) as s:
        to_main_menu(s)
        print_command(s, to_disk=False)
        # Page 14 whole: the box and the line that says Esc ends the printing.
        s.wait_for(lambda text: "PRINTER NOT READY" in text and "Esc ends it" in text)
        s.send_keys("Escape")
        s.wait_for(lambda text: "MAIN MENU" in text and "PRINTER NOT READY" not in text)
        s.send_keys("Escape")
        status = s.wait_for_exit()
        expect(status == 0, f"exit status {status}")


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    if not tmux_available():
        print("tmux is not installed; test skipped", file=sys.stderr)
        return SKIPPED
    program, saver = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    with tempfile.TemporaryDirectory(prefix="qrv86-e2e-") as top:
        folder = sample_return_folder(top, saver)
        jobs = os.path.join(top, "jobs")
        os.makedirs(jobs)
        stand_in_lp(os.path.join(top, "bin"), jobs)
        printing(program, folder, os.path.join(top, "bin"), jobs)

        refused = os.path.join(top, "refused")
        os.makedirs(refused)
        stand_in_lp(os.path.join(top, "refusing"), refused, status=1)
        printer_not_ready(program, folder, os.path.join(top, "refusing") + os.pathsep + system_path())
        empty = os.path.join(top, "empty")
        os.makedirs(empty)
        printer_not_ready(program, folder, empty)
    print("qrv86 print end-to-end: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
