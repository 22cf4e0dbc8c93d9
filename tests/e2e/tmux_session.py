"""A program on a real terminal for end-to-end tests: a private tmux server with one 80 x 25
window running a command.

    with TmuxSession(["/path/to/program"], cwd=folder) as s:
        s.wait_for("Hit <ENTER>")
        s.send_keys("Enter")
        s.send_text("500")
        screen = s.capture()
        status = s.wait_for_exit()

The server has its own socket and no configuration file, so the user's tmux and settings play
no part. The command runs under `sh`, which records its exit status in a file outside the
working folder and then, by default, starts an interactive shell in the same pane, so a test
can check that the terminal is usable after the program has ended (`check_terminal_usable`).
Waits poll the screen until the text appears or the time runs out; nothing sleeps as a check.
Python 3 standard library only.
"""

import os
import shlex
import shutil
import subprocess
import tempfile
import time

__all__ = ["TmuxSession", "TmuxTimeout", "tmux_available", "expect", "program_under_test",
           "SKIPPED"]

SKIPPED = 77  # the exit status CTest reports as a skipped test


class TmuxTimeout(AssertionError):
    """A wait ran out of time; the message carries the screen as it was."""


def tmux_available():
    return shutil.which("tmux") is not None


def expect(condition, message, screen=""):
    """Fails the test with the message and the screen as it was."""
    if not condition:
        raise AssertionError(f"{message}; screen:\n{screen}")


def program_under_test(argv, usage):
    """The program named on the command line (absolute), or an exit status: 2 for a wrong
    call, SKIPPED when tmux is missing."""
    import sys
    if len(argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    if not tmux_available():
        print("tmux is not installed; test skipped", file=sys.stderr)
        return SKIPPED
    return os.path.abspath(argv[1])


class TmuxSession:
    POLL_SECONDS = 0.05

    def __init__(self, command, cwd, *, width=80, height=25, term="xterm-256color",
                 locale="C.UTF-8", env=None, shell_after=True, timeout=10.0):
        """command: a list of arguments (or one shell command line as a string); cwd: the
        folder it starts in; env: more variables for the command; shell_after: keep the pane
        open in an interactive shell once the command has ended; timeout: the default for
        every wait, in seconds."""
        self.command = command if isinstance(command, str) else shlex.join(command)
        self.cwd = os.fspath(cwd)
        self.width = width
        self.height = height
        self.timeout = timeout
        self.shell_after = shell_after
        self.env = {"TERM": term, "LANG": locale, "LC_ALL": locale, "PS1": "$ "}
        self.env.update(env or {})
        self._dir = None
        self.socket = None
        self.status_file = None
        self.target = "e2e:0.0"

    # -- life cycle ------------------------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.kill()
        return False

    def start(self):
        self._dir = tempfile.mkdtemp(prefix="tmux-e2e-")
        self.socket = os.path.join(self._dir, "socket")
        self.status_file = os.path.join(self._dir, "exit-status")
        exports = " ".join(f"{k}={shlex.quote(v)}" for k, v in self.env.items())
        script = (f"export {exports}; {self.command}; "
                  f"echo $? > {shlex.quote(self.status_file)}")
        if self.shell_after:
            script += "; exec sh"
        # The server gets a plain environment of its own; TERM inside the pane is the one
        # given here, not tmux's default-terminal.
        server_env = {k: v for k, v in os.environ.items() if not k.startswith("TMUX")}
        server_env.update(self.env)
        self._tmux("new-session", "-d", "-s", "e2e", "-x", str(self.width), "-y",
                   str(self.height), "-c", self.cwd, "sh", "-c", script, env=server_env)
        # Keep the window at exactly width x height whatever clients come and go.
        self._tmux("set-option", "-t", "e2e", "window-size", "manual", check=False)
        self._tmux("resize-window", "-t", "e2e", "-x", str(self.width), "-y",
                   str(self.height), check=False)

    def kill(self):
        if self.socket is not None:
            subprocess.run(["tmux", "-S", self.socket, "kill-server"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.socket = None
        if self._dir is not None:
            shutil.rmtree(self._dir, ignore_errors=True)
            self._dir = None

    # -- keys ------------------------------------------------------------------------------

    def send_text(self, text):
        """Types text literally, character by character."""
        self._tmux("send-keys", "-t", self.target, "-l", text)

    def send_keys(self, *names):
        """Presses keys by tmux name: "Enter", "BSpace", "Escape", "F1", "Left", "C-c", ..."""
        self._tmux("send-keys", "-t", self.target, *names)

    # -- screen ----------------------------------------------------------------------------

    def capture(self):
        """The visible screen as text, one line per row, trailing blanks removed."""
        out = self._tmux("capture-pane", "-p", "-t", self.target).stdout
        lines = out.split("\n")[: self.height]
        lines += [""] * (self.height - len(lines))
        return "\n".join(line.rstrip() for line in lines)

    def rows(self):
        """The screen as a list of rows, each padded to the full width (row 1 is index 0)."""
        return [line.ljust(self.width) for line in self.capture().split("\n")]

    def cursor(self):
        """The cursor's (row, column), both counted from 0."""
        out = self._tmux("display-message", "-p", "-t", self.target,
                         "#{cursor_y} #{cursor_x}").stdout.split()
        return int(out[0]), int(out[1])

    def wait_for_cursor(self, expected, timeout=None):
        """Waits until the cursor stands at expected (row, column) or, given a function of the
        position, until it returns true; returns the position."""
        check = expected if callable(expected) else (lambda at: at == expected)
        deadline = time.monotonic() + (self.timeout if timeout is None else timeout)
        while True:
            at = self.cursor()
            if check(at):
                return at
            if time.monotonic() > deadline:
                raise TmuxTimeout(f"cursor at {at}, waited for {expected}; screen:\n"
                                  + self.capture())
            time.sleep(self.POLL_SECONDS)

    def resize(self, width, height):
        """Changes the window's size, as a user dragging the terminal window would."""
        self._tmux("resize-window", "-t", self.target.split(".")[0], "-x", str(width),
                   "-y", str(height))
        self.width, self.height = width, height

    def size(self):
        out = self._tmux("display-message", "-p", "-t", self.target,
                         "#{pane_width} #{pane_height}").stdout.split()
        return int(out[0]), int(out[1])

    def wait_for(self, expected, timeout=None):
        """Waits until the screen holds expected (a text, or a function of the screen text that
        returns true) and returns the screen; raises TmuxTimeout with the screen otherwise."""
        check = expected if callable(expected) else (lambda screen: expected in screen)
        what = getattr(expected, "__name__", None) if callable(expected) else repr(expected)
        deadline = time.monotonic() + (self.timeout if timeout is None else timeout)
        while True:
            screen = self.capture()
            if check(screen):
                return screen
            if time.monotonic() > deadline:
                raise TmuxTimeout(f"timed out waiting for {what}; screen:\n{screen}")
            time.sleep(self.POLL_SECONDS)

    # -- the command's end -----------------------------------------------------------------

    def exit_status(self):
        """The command's exit status, or None while it runs."""
        try:
            with open(self.status_file, encoding="ascii") as f:
                text = f.read().strip()
        except FileNotFoundError:
            return None
        return int(text) if text else None

    def wait_for_exit(self, timeout=None):
        deadline = time.monotonic() + (self.timeout if timeout is None else timeout)
        while True:
            status = self.exit_status()
            if status is not None:
                return status
            if time.monotonic() > deadline:
                raise TmuxTimeout("timed out waiting for the command to end; screen:\n"
                                  + self.capture())
            time.sleep(self.POLL_SECONDS)

    def check_terminal_usable(self, timeout=None):
        """After the command has ended (with shell_after): the shell in the pane reads a typed
        line and prints its output, so echo, line input and the normal screen are back.
        Returns the screen; raises TmuxTimeout if the line never comes out."""
        marker = "terminal-ok-"
        self.send_text(f"echo {marker}$((6 * 7))")
        self.send_keys("Enter")
        return self.wait_for(f"{marker}42", timeout)

    # -- plumbing --------------------------------------------------------------------------

    def _tmux(self, *args, env=None, check=True):
        if self.socket is None:
            raise RuntimeError("tmux session not started")
        return subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *args],
                              env=env, check=check, capture_output=True, text=True)
