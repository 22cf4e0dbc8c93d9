#!/usr/bin/env python3
"""A full disk end to end: the real QRV86 in a private tmux server, in a folder on a file
system of 256 KiB of its own (a tmpfs mounted in a private mount namespace, so the test needs
root; without it the test is skipped). A return with one W-2 (ACME CORP, $35,000) is saved
and loaded again; on page 3 the disk is filled, and a second W-2 (SECOND EMPLOYER, $12,345)
is added from the wages line. The work file takes nothing: the result line says "Error with
temp storage file" and the page shows both W-2s. The disk is freed and the return saved as
AFTERFUL, after which the warning goes; `qrv86 --compute --json` finds both W-2s in the file.

Usage: test_full_disk.py PATH_TO_QRV86
"""

import errno
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_session import SKIPPED, TmuxSession, expect, program_under_test  # noqa: E402
from qrv86_steps import (  # noqa: E402
    leave_program, load_list, new_return, row, save_return, to_main_menu, to_wages, type_w2)

NOT_SAFE = "Error with temp storage file"
INSIDE = "QRV86_E2E_PRIVATE_MOUNTS"


def on_form_1040(text):
    return "Form 1040" in row(text, 0) and "TAX =" in text


def save_acme(program, folder):
    with TmuxSession([program], cwd=folder) as s:
        to_main_menu(s)
        new_return(s)
        to_wages(s)
        s.send_keys("F6")
        type_w2(s, "ACME CORP", "35000")
        s.wait_for(on_form_1040)
        save_return(s, "ACME", "One W-2", on_form_1040)
        s.send_keys("Escape")
        s.wait_for("MAIN MENU")
        expect(leave_program(s) == 0, "first run ends", s.capture())


def fill(folder):
    """Writes a file in the folder until the file system has no room left."""
    fd = os.open(os.path.join(folder, "FILLER"), os.O_WRONLY | os.O_CREAT, 0o600)
    try:
        while True:
            os.write(fd, b"\0" * 4096)
    except OSError as e:
        expect(e.errno == errno.ENOSPC, f"the disk fills: {e}")
    finally:
        os.close(fd)


def add_a_w2_on_a_full_disk(program, folder):
    with TmuxSession([program], cwd=folder) as s:
        to_main_menu(s)
        screen = load_list(s)
        expect("ACME" in screen, "the return listed", screen)
        s.send_text("Y")
        s.send_keys("F2")
        s.wait_for(on_form_1040)
        to_wages(s)
        fill(folder)
        s.send_keys("F6")  # the list of the W-2s on the line
        s.wait_for("ACME CORP")
        s.send_keys("IC")  # Ins: a new W-2
        screen = s.wait_for(NOT_SAFE)
        expect("Form W-2" in row(screen, 0), "a new W-2 opens, with message 19", screen)
        type_w2(s, "SECOND EMPLOYER", "12345")
        screen = s.wait_for(lambda text: on_form_1040(text) and "47345.00" in row(text, 3))
        expect(row(screen, 23)[3:53] == "TAX =        11762.00 " + NOT_SAFE,
               "the tax of both W-2s, and the result line says the return is not safe", screen)

        os.remove(os.path.join(folder, "FILLER"))
        # Eight letters fill the name, and the cursor goes on to the description.
        s.send_keys("F2")
        s.wait_for("SAVE THE TAX RETURN")
        s.send_text("AFTERFUL")
        s.wait_for("AFTERFUL")
        s.send_keys("F2")
        s.wait_for(lambda text: on_form_1040(text) and "SAVE THE" not in text)
        expect(os.path.exists(os.path.join(folder, "AFTERFUL.R86")), "saved", s.capture())
        s.send_keys("F4")
        screen = s.wait_for(lambda text: "TAX =        11762.00" in row(text, 23))
        expect(NOT_SAFE not in screen, "the warning goes once the work file takes the W-2",
               screen)
        s.send_keys("Escape")
        s.wait_for("MAIN MENU")
        expect(leave_program(s) == 0, "second run ends", s.capture())


def check_saved(program, folder):
    done = subprocess.run([program, "--compute", "AFTERFUL.R86", "--json"], cwd=folder,
                          capture_output=True, text=True, timeout=60)
    expect(done.returncode == 0, f"--compute: {done.stderr}")
    report = json.loads(done.stdout)
    expect(report["result"]["tax"] == 11762.0, f"result line: {report['result']}")
    w2s = [c for c in report["copies"] if c["form"] == "Form W-2"]
    wages = sorted(entry["value"] for c in w2s for entry in c["lines"]
                   if isinstance(entry.get("value"), (int, float)) and entry["value"] > 10000)
    expect(wages == [12345.0, 35000.0], f"the wages of the saved W-2s: {w2s}")


def inside(program):
    top = tempfile.mkdtemp(prefix="qrv86-e2e-")
    try:
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k,mode=0700", "tmpfs", top],
                       check=True)
        try:
            save_acme(program, top)
            add_a_w2_on_a_full_disk(program, top)
            check_saved(program, top)
        finally:
            subprocess.run(["umount", top], check=False)
    finally:
        shutil.rmtree(top, ignore_errors=True)
    print("full disk: every figure kept and saved")
    return 0


def main(argv):
    program = program_under_test(argv, __doc__.strip().splitlines()[-1])
    if not isinstance(program, str):
        return program
    if os.environ.get(INSIDE) == "1":
        return inside(program)
    if os.geteuid() != 0 or shutil.which("unshare") is None:
        print("a file system of its own needs root; test skipped", file=sys.stderr)
        return SKIPPED
    # The same test again in a mount namespace of its own, where it may mount a small disk.
    env = dict(os.environ, **{INSIDE: "1"})
    probe = subprocess.run(["unshare", "-m", "--propagation", "private", "true"],
                           capture_output=True)
    if probe.returncode != 0:
        print("no private mount namespace here; test skipped", file=sys.stderr)
        return SKIPPED
    return subprocess.run(["unshare", "-m", "--propagation", "private", sys.executable,
                           os.path.abspath(__file__), program], env=env).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv))
