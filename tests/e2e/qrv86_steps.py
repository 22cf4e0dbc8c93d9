"""Steps that many end-to-end tests of QRV86 take on its screens, each waiting for the screen
it leads to, so a test reads as the user's path and keeps only its own checks.
Python 3 standard library only."""

import os
import signal
import subprocess

from tmux_session import expect

WAGES = (3, 50)  # Form 1040 page 3, line 7: the wages line
RESULT_ROW = 23  # the row of Form 1040 that shows the tax and the balance
QUIT_QUESTION = "OK to quit w/o saving return (Y/N)? ==>"


def row(screen, number):
    """One row of the screen text (row 1 is number 0), padded to 80 columns."""
    rows = screen.split("\n")
    return (rows[number] if number < len(rows) else "").ljust(80)


def tab_to(s, place, start, limit=12):
    """Presses Tab from the cursor at start until it stands at place; fails after limit."""
    at = start
    for _ in range(limit):
        if at == place:
            return
        s.send_keys("Tab")
        at = s.wait_for_cursor(lambda pos, before=at: pos != before)
    expect(at == place, f"cursor reaches {place}, stopped at {at}", s.capture())


def to_main_menu(s):
    """Past the title screen to the main menu."""
    s.wait_for("Press any key to continue")
    s.send_keys("Space")
    s.wait_for("MAIN MENU")


def new_return(s):
    """Main menu choice 1: a new return, on Form 1040 page 1."""
    s.send_text("1")
    s.send_keys("Enter")
    s.wait_for(lambda text: "Form 1040" in row(text, 0) and "PAGE  1 of  9" in text)


def to_wages(s):
    """From Form 1040 page 1 to the wages line on page 3."""
    s.send_keys("PgDn")
    s.wait_for("PAGE  2 of  9")
    s.send_keys("PgDn")
    s.wait_for("PAGE  3 of  9")
    s.wait_for_cursor(WAGES)


def type_w2(s, employer, wages, whose=""):
    """On a W-2 just opened from the wages line: whose (the answer a joint return asks for,
    if given), the employer and the wages, then Esc back to the form it came from."""
    s.wait_for(lambda text: "Form W-2" in row(text, 0))
    if whose:
        s.send_text(whose)
    s.send_text(employer)
    s.send_keys("Tab")
    s.send_text(wages)
    s.send_keys("Tab")
    s.wait_for(f"{wages}.00")
    s.send_keys("Escape")


def save_return(s, name, description, on_form):
    """F2 on a form: saves the return under name and description and waits until the save
    window has gone and on_form(screen) holds."""
    s.send_keys("F2")
    s.wait_for("SAVE THE TAX RETURN")
    s.send_text(name)
    s.send_keys("Tab")
    s.send_text(description)
    s.send_keys("F2")
    s.wait_for(lambda text: on_form(text) and "SAVE THE" not in text)


def load_list(s):
    """Main menu choice 2: the list of saved returns; returns the screen once the list is drawn
    whole (its last row of help stands below the returns)."""
    s.send_text("2")
    s.send_keys("Enter")
    return s.wait_for(lambda text: "LOAD A SAVED TAX RETURN" in text and "F10 cancels" in text)


def continue_return(s):
    """Main menu choice 5: back on Form 1040 of the return in memory; returns the screen."""
    s.send_text("5")
    s.send_keys("Enter")
    return s.wait_for(lambda text: "Form 1040" in row(text, 0))


def quit_without_saving(s):
    """Esc on a form with an unsaved return, answered Yes: back on the main menu."""
    s.send_keys("Escape")
    s.wait_for(QUIT_QUESTION)
    s.send_text("y")
    s.wait_for("MAIN MENU")


def leave_unchanged(s):
    """Esc on Form 1040 of a return without changes since it was started, loaded or saved:
    back on the main menu with no question."""
    s.send_keys("Escape")
    screen = s.wait_for(lambda text: "MAIN MENU" in text or QUIT_QUESTION in text)
    expect(QUIT_QUESTION not in screen, "no question about a return without changes", screen)


def leave_program(s):
    """Esc on the main menu; returns the program's exit status."""
    s.send_keys("Escape")
    return s.wait_for_exit()


def end_by_signal(s, number=signal.SIGTERM):
    """Sends the signal to the program, the one child of the pane's shell, by its own id, and
    returns its exit status."""
    shell = s._tmux("display-message", "-p", "-t", s.target, "#{pane_pid}").stdout.strip()
    children = subprocess.run(["ps", "-o", "pid=", "--ppid", shell], capture_output=True,
                              text=True, check=True).stdout.split()
    expect(len(children) == 1, f"children of the pane's shell: {children}")
    os.kill(int(children[0]), number)
    return s.wait_for_exit()


def sample_return_folder(top, saver):
    """A folder "work" under top holding the sample return that the saver program writes."""
    folder = os.path.join(top, "work")
    os.makedirs(folder)
    subprocess.run([saver, folder], check=True)
    return folder
