#!/usr/bin/env python3
"""`make run` from a fresh clone keeps the user's files out of the source tree. In a private
tmux server, as a newcomer would type it:

- in the clone, `make run` with only HOME set starts QRV86 in HOME/QRV86, creating it, and
  says so on the first line it prints; a return saved there and QRV86.OPT land in that
  folder, and the closing line names it again;
- from an empty folder of one's own, `make -f <clone>/Makefile run DIR="my returns"` starts
  QRV86 in that folder under the one make was started in (a name with a blank).

After each, `git status` in the clone shows nothing, ignored files included (QRV86.OPT is an
ignored name). The clone holds the committed tree; both runs reuse the already-built BUILD
folder, so make only finds it up to date.

Usage: test_make_run.py SOURCE_FOLDER BUILD_FOLDER
"""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from tmux_session import SKIPPED, TmuxSession, expect, tmux_available  # noqa: E402
from qrv86_steps import (  # noqa: E402
    leave_program, leave_unchanged, new_return, row, save_return, to_main_menu)

# A make that started the tests (make test) leaves its flags and level in the environment: the
# user's make run starts afresh.
FRESH_MAKE = {"MAKEFLAGS": "", "MFLAGS": "", "MAKELEVEL": ""}
FIRST_LINE = "QRV86 keeps your returns in {} (another folder: make run DIR=...)"


def scrollback(s):
    """Everything the pane has printed, the lines scrolled off the top included and long lines
    joined."""
    text = s._tmux("capture-pane", "-p", "-J", "-S", "-", "-t", s.target).stdout
    lines = [line.rstrip() for line in text.split("\n") if line.strip()]
    while lines and lines[-1] == "$":  # the prompt of the shell that follows
        lines.pop()
    return lines


def git_status(clone):
    return subprocess.run(["git", "-C", clone, "status", "--porcelain", "--ignored"],
                          capture_output=True, text=True, check=True).stdout


def ended_in(s, folder):
    """After QRV86 has ended: make ended with status 0, and its first and last lines name the
    folder."""
    status = s.wait_for_exit()
    expect(status == 0, f"make run ended with status {status}", s.capture())
    lines = scrollback(s)
    expect(lines[0] == FIRST_LINE.format(folder), f"first line {lines[0]!r}", "\n".join(lines))
    expect(lines[-1] == f"Your returns (QRV86's drive C:) are in {folder}", f"last line {lines[-1]!r}",
           "\n".join(lines))


def default_folder_in_home(clone, build, home):
    returns = os.path.join(home, "QRV86")
    with TmuxSession(["make", "run", f"BUILD={build}", "JOBS=2"], cwd=clone,
                     env={**FRESH_MAKE, "HOME": home}, timeout=60) as s:
        to_main_menu(s)
        new_return(s)
        save_return(s, "FIRST", "first return", lambda text: "Form 1040" in row(text, 0))
        leave_unchanged(s)
        leave_program(s)
        ended_in(s, returns)
    expect(os.listdir(home) == ["QRV86"], f"in HOME: {os.listdir(home)}")
    files = sorted(os.listdir(returns))
    expect(files == ["FIRST.R86", "QRV86.OPT"], f"in {returns}: {files}")


def chosen_folder_from_elsewhere(clone, build, top):
    elsewhere = os.path.join(top, "elsewhere")
    home = os.path.join(top, "home-unused")
    os.mkdir(elsewhere)
    command = ["make", "-f", os.path.join(clone, "Makefile"), "run", "DIR=my returns",
               f"BUILD={build}", "JOBS=2"]
    with TmuxSession(command, cwd=elsewhere, env={**FRESH_MAKE, "HOME": home}, timeout=60) as s:
        to_main_menu(s)
        leave_program(s)
        ended_in(s, os.path.join(elsewhere, "my returns"))
    expect(os.listdir(elsewhere) == ["my returns"], f"in {elsewhere}: {os.listdir(elsewhere)}")
    files = os.listdir(os.path.join(elsewhere, "my returns"))
    expect(files == ["QRV86.OPT"], f"in my returns: {files}")
    expect(not os.path.exists(home), "HOME left alone when DIR is given")


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, build = (os.path.abspath(a) for a in argv[1:])
    if not tmux_available():
        print("tmux is not installed; test skipped", file=sys.stderr)
        return SKIPPED
    inside = subprocess.run(["git", "-C", source, "rev-parse", "--show-toplevel"],
                            capture_output=True, text=True)
    if inside.returncode != 0 or os.path.realpath(inside.stdout.strip()) != os.path.realpath(
            source):
        print(f"{source} is not a git checkout; test skipped", file=sys.stderr)
        return SKIPPED
    # make run would install what is missing: only run where nothing is.
    deps = subprocess.run([os.path.join(source, "tools", "install-deps"), "--check"],
                          capture_output=True, text=True)
    if deps.returncode != 0:
        print(f"{deps.stderr.strip()}; test skipped", file=sys.stderr)
        return SKIPPED
    with tempfile.TemporaryDirectory() as top:
        clone = os.path.join(top, "clone")
        subprocess.run(["git", "clone", "-q", source, clone], check=True)
        home = os.path.join(top, "home")
        os.mkdir(home)
        default_folder_in_home(clone, build, home)
        expect(git_status(clone) == "", f"clone after make run:\n{git_status(clone)}")
        chosen_folder_from_elsewhere(clone, build, top)
        expect(git_status(clone) == "", f"clone after make -f:\n{git_status(clone)}")
    print("make run: all cases pass")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
