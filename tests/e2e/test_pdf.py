#!/usr/bin/env python3
"""The PDF of the printed return end to end. In a private tmux server the real QRV86 prints a
saved sample return to disk: PUBLIC.LDT and PUBLIC.PDF are both there, and pdftotext gives each
page of the PDF as the print file has it. Then `qrv86 --pdf` without any terminal (no TERM, no
tty) prints the same return to the same pages; a missing return gives a message and status 1; on
a full disk it says the PDF cannot be written, not the return; a FIFO is refused at once; an
options file naming a drive that is not there still prints; `qrv86 --help` names the command;
and runs of a large return killed mid-way leave nothing behind once a later run has passed.

Usage: test_pdf.py PATH_TO_QRV86 PATH_TO_SAVE_SAMPLE_RETURN
"""

import html
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_print import disk_run_ends, print_command  # noqa: E402
from test_print_all_forms import FORMS, write_return  # noqa: E402
from tmux_session import SKIPPED, TmuxSession, expect, tmux_available  # noqa: E402
from qrv86_steps import (  # noqa: E402
    sample_return_folder, to_main_menu)


def ldt_pages(data):
    """The pages of a print file as text: form feeds end pages, CR LF ends lines, and what a
    carriage return strikes over a line (the underline) is not text."""
    pages = []
    for page in data.decode("cp437").split("\f"):
        rows = [line.split("\r")[0].rstrip() for line in page.split("\n")]
        while rows and not rows[-1]:
            rows.pop()
        pages.append("\n".join(rows))
    if pages and not pages[-1]:
        pages.pop()  # the form feed that ends the last page
    return pages


# Where QRV86 sets its rows and columns on a PDF page, in points: 80 columns 6.75 apart (7.5
# inches) from the half-inch margin, in a font of 11.25 points; the first baseline half an inch
# and the tallest glyph (0.93 em) below the top edge, and 67 rows that end half an inch and the
# deepest glyph (0.24 em) above the bottom.
FONT = 6.75 / 0.6
LEFT, CHAR, FIRST_BASELINE = 36.0, 6.75, 792 - 36 - 0.93 * FONT
PITCH = (FIRST_BASELINE - 36 - 0.24 * FONT) / 66
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)</word>')


def pdf_words(path):
    """Each page's words from pdftotext -bbox: (x_min, y_min, x_max, y_max, text), in points from
    the page's top left corner."""
    xml = subprocess.run(["pdftotext", "-bbox", "-enc", "UTF-8", path, "-"],
                         check=True, capture_output=True, text=True).stdout
    pages = []
    for line in xml.split("\n"):
        if "<page " in line:
            pages.append([])
        m = WORD.search(line)
        if m and pages:
            box = tuple(float(v) for v in m.groups()[:4])
            pages[-1].append(box + (html.unescape(m.group(5)),))
    return pages


def pdf_pages(path):
    """The pages of a PDF as text: each word put back at the row and column its box stands at."""
    pages = []
    for words in pdf_words(path):
        rows = {}
        for x_min, _, _, y_max, text in words:
            # The baseline lies 2 to 3 points above the box's bottom, by font.
            row = round((y_max - 2.4 - (792 - FIRST_BASELINE)) / PITCH)
            col = round((x_min - LEFT) / CHAR)
            cells = rows.setdefault(row, [])
            cells.extend(" " * (col + len(text) - len(cells)))
            cells[col:col + len(text)] = list(text)
        last = max(rows) if rows else -1
        pages.append("\n".join("".join(rows.get(r, [])).rstrip() for r in range(last + 1)))
    return pages


def marks_inside_half_an_inch(path):
    """Every word of every page stands at least 36 points inside each edge of the Letter page."""
    for n, words in enumerate(pdf_words(path), 1):
        for x_min, y_min, x_max, y_max, text in words:
            expect(x_min >= 36 - 0.01 and y_min >= 36 and x_max <= 612 - 36 + 0.01
                   and y_max <= 792 - 36,
                   f"page {n}: {text!r} at ({x_min}, {y_min}, {x_max}, {y_max}) is within half "
                   "an inch of the edge")


def printed_to_disk(program, folder):
    with TmuxSession([program], cwd=folder) as s:
        to_main_menu(s)
        print_command(s, to_disk=True)
        disk_run_ends(s, "PUBLIC")
        s.send_keys("Escape")
        status = s.wait_for_exit()
        expect(status == 0, f"exit status {status}", s.capture())
    names = sorted(os.listdir(folder))
    expect("PUBLIC.LDT" in names and "PUBLIC.PDF" in names, f"both files: {names}")
    with open(os.path.join(folder, "PUBLIC.LDT"), "rb") as f:
        ldt = ldt_pages(f.read())
    pdf = pdf_pages(os.path.join(folder, "PUBLIC.PDF"))
    expect(len(pdf) == len(ldt), f"{len(pdf)} PDF pages for {len(ldt)} printed pages")
    for n, (a, b) in enumerate(zip(ldt, pdf)):
        expect(a == b, f"page {n + 1} of the PDF is the printed page:\n{a}\n---\n{b}")
    marks_inside_half_an_inch(os.path.join(folder, "PUBLIC.PDF"))


def killed_mid_run(program, folder):
    """A run killed at a page pause leaves the files of the last good run as they were, and no
    temporary file: the print file and its PDF are written only when a run ends."""
    before = {n: open(os.path.join(folder, n), "rb").read() for n in ("PUBLIC.LDT", "PUBLIC.PDF")}
    with TmuxSession([program], cwd=folder) as s:
        to_main_menu(s)
        s.send_text("3")
        s.send_keys("Enter")
        s.wait_for(lambda text: "PRINT SAVED TAX RETURNS" in text and "PUBLIC" in text)
        s.send_text("Y")
        s.send_keys("F2")
        s.wait_for("PRINT OPTIONS")
        s.send_text("YNY")  # all forms, plain paper, a pause before each page of Form 1040
        for _ in range(6):
            s.send_keys("Tab")
        s.send_text("Y")  # to disk
        s.send_keys("F2")
        s.wait_for("Strike any key when ready to continue")
        s.send_keys("Space")  # page 1 printed; the pause before page 2 holds the run
        s.wait_for(lambda text: "Ready to print PAGE 2" in text)
        shell = s._tmux("display-message", "-p", "-t", s.target, "#{pane_pid}").stdout.strip()
        children = subprocess.run(["ps", "-o", "pid=", "--ppid", shell], capture_output=True,
                                  text=True).stdout.split()
        expect(children, "the program's process is found")
        for pid in children:
            os.kill(int(pid), signal.SIGKILL)
        s.wait_for_exit()
    for name, content in before.items():
        with open(os.path.join(folder, name), "rb") as f:
            expect(f.read() == content, f"{name} is as it was after the kill")
    left = [n for n in os.listdir(folder)
            if n.startswith(("PUBLIC.LDT.", "PUBLIC.PDF.", ".PUBLIC")) or n.endswith(".tmp")]
    expect(not left, f"temporary files left by the killed run: {left}")


def without_a_terminal(program, folder):
    env = {k: v for k, v in os.environ.items() if k not in ("TERM", "TMUX")}
    run = lambda *args: subprocess.run([program, *args], cwd=folder, env=env,  # noqa: E731
                                       stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                       timeout=60)
    done = run("--pdf", "PUBLIC.R86", "BATCH.PDF")
    expect(done.returncode == 0, f"--pdf: status {done.returncode}, {done.stderr}")
    batch = pdf_pages(os.path.join(folder, "BATCH.PDF"))
    expect(batch, "BATCH.PDF has pages")
    # The sample return was written without being computed: both ways of printing compute it
    # until settled and print the same pages.
    printed = pdf_pages(os.path.join(folder, "PUBLIC.PDF"))
    for n, (a, b) in enumerate(zip(printed, batch)):
        expect(a == b, f"page {n + 1} of --pdf is the page the print command printed:\n{a}\n---\n{b}")
    expect(len(batch) == len(printed), f"{len(batch)} pages by --pdf, {len(printed)} printed")
    missing = run("--pdf", "NOSUCH.R86")
    expect(missing.returncode == 1 and "cannot open NOSUCH.R86" in missing.stderr,
           f"missing return: {missing.returncode} {missing.stderr!r}")
    expect(not os.path.exists(os.path.join(folder, "NOSUCH.PDF")), "no PDF for a missing return")
    # A full disk: the copies of the return stay in memory, and the PDF cannot be written.
    def full_disk():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))
    full = subprocess.run([program, "--pdf", "PUBLIC.R86", "FULL.PDF"], cwd=folder, env=env,
                          stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60,
                          preexec_fn=full_disk)
    expect(full.returncode == 1 and "cannot write" in full.stderr
           and "Error loading" not in full.stderr and "temp storage" not in full.stderr,
           f"full disk: {full.returncode} {full.stderr!r}")
    expect(not os.path.exists(os.path.join(folder, "FULL.PDF")), "no PDF on a full disk")
    # A FIFO for the return is refused at once, not waited on.
    os.mkfifo(os.path.join(folder, "FIFO.R86"))
    fifo = run("--pdf", "FIFO.R86")
    expect(fifo.returncode == 1 and "not a regular file" in fifo.stderr,
           f"FIFO: {fifo.returncode} {fifo.stderr!r}")
    os.remove(os.path.join(folder, "FIFO.R86"))
    # An options file that names a drive not there still prints.
    options = os.path.join(folder, "QRV86.OPT")
    with open(options, "rb") as f:
        kept = f.read()
    with open(options, "wb") as f:
        f.write(b"AD:\\FORMS\nBE:\nCF:\n" + b"\n".join(kept.split(b"\n")[3:]))
    other = run("--pdf", "PUBLIC.R86", "OTHER.PDF")
    expect(other.returncode == 0 and os.path.exists(os.path.join(folder, "OTHER.PDF")),
           f"--pdf with drive D: in the options: {other.returncode} {other.stderr!r}")
    with open(options, "wb") as f:
        f.write(kept)
    usage = run("--help")
    expect(usage.returncode == 0 and "qrv86 --pdf NAME.R86 [OUT.PDF]" in usage.stdout,
           f"--help: {usage.stdout!r}")


def killed_batch_runs(program, top):
    """`--pdf` runs of a large return killed at moments spread over a whole run leave no copy of
    the return (no work file); a PDF temporary left by a kill in the final write goes with the
    next run, as does one planted as if left by an earlier kill."""
    folder = os.path.join(top, "killed")
    os.mkdir(folder)
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
    write_return(data, os.path.join(folder, "LARGE.R86"), FORMS + [("STMT", 17, 1, 53)] * 40)
    env = {k: v for k, v in os.environ.items() if k not in ("TERM", "TMUX")}
    command = [program, "--pdf", "LARGE.R86"]
    took = 60.0
    for _ in range(3):  # the shortest of three whole runs
        started = time.monotonic()
        whole = subprocess.run(command, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                               capture_output=True, text=True, timeout=60)
        took = min(took, time.monotonic() - started)
        expect(whole.returncode == 0, f"--pdf of the large return: {whole.stderr!r}")
    os.remove(os.path.join(folder, "LARGE.PDF"))
    kills = 0
    for n in range(24):
        run = subprocess.Popen(command, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(took * (n % 12 + 1) / 13)
        run.send_signal(signal.SIGKILL)
        kills += run.wait() == -signal.SIGKILL
    expect(kills >= 8, f"only {kills} of 24 runs were killed before they ended")
    planted = os.path.join(folder, "LARGE.PDF.Ab12Cd")
    with open(planted, "wb") as f:
        f.write(b"%PDF-1.3 half")
    os.chmod(planted, 0o600)
    later = subprocess.run(command, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                           capture_output=True, text=True, timeout=60)
    expect(later.returncode == 0, f"the run after the kills: {later.stderr!r}")
    left = sorted(n for n in os.listdir(folder)
                  if (n.startswith("TEMP") and n.endswith(".S86")) or ".PDF." in n)
    expect(not left, f"left behind after {kills} killed runs and one whole run: {left}")
    expect(sorted(os.listdir(folder)) == ["LARGE.PDF", "LARGE.R86"], f"{os.listdir(folder)}")


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    if not tmux_available() or shutil.which("pdftotext") is None:
        print("tmux or pdftotext is not installed; test skipped", file=sys.stderr)
        return SKIPPED
    program, saver = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    with tempfile.TemporaryDirectory(prefix="qrv86-e2e-") as top:
        folder = sample_return_folder(top, saver)
        printed_to_disk(program, folder)
        killed_mid_run(program, folder)
        without_a_terminal(program, folder)
        killed_batch_runs(program, top)
    print("qrv86 PDF end-to-end: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
