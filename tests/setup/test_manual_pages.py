#!/usr/bin/env python3
"""The manual pages qrv86(1) and wage87(1): man renders each at 80 columns without a warning,
they have the usual sections with the files and variables the programs use, the options
each page describes are exactly those its program's --help lists, and QRV86's F4 is described
as what it does: the copy on the screen and the chain of forms it feeds, not the whole return.

Usage: test_manual_pages.py MAN_FOLDER PATH_TO_QRV86 PATH_TO_WAGE87
"""

import os
import re
import subprocess
import sys

SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES", "ENVIRONMENT",
            "EXIT STATUS", "EXAMPLES", "SEE ALSO"]
# What each page's sections must name.
MUST_NAME = {
    "FILES": ["QRV86.OPT", "TEMP!.S86", "NAME.R86", "NAME.LDT", "NAME.PDF"],
    "ENVIRONMENT": ["TERM", "LPDEST", "PRINTER"],
    "EXIT STATUS": ["0", "1", "2"],
    "EXAMPLES": ["--pdf"],
}


def render(page):
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING="")
    p = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                       env=env, timeout=30)
    assert p.returncode == 0 and p.stderr == "", \
        f"man -l {page}: status {p.returncode}, warnings:\n{p.stderr}"
    # Plain text: no overstriking, and the typographic dashes as the ASCII a user types.
    text = re.sub(r".\x08", "", p.stdout)
    return text.replace("\u2212", "-").replace("\u2010", "-")


def sections(text):
    """Section name -> its text, in the order the page has them."""
    found = {}
    name = None
    for line in text.splitlines():
        if line and not line[0].isspace() and line.strip().upper() == line.strip():
            name = line.strip()
            found[name] = ""
        elif name is not None:
            found[name] += line + "\n"
    return found


def options_of(text):
    return set(re.findall(r"(?<![\w-])--?[a-z][a-z-]*", text))


def check_page(page, program):
    text = render(page)
    parts = sections(text)
    order = [s for s in parts if s in SECTIONS]
    assert order == SECTIONS, f"{page}: sections {list(parts)}"
    for section, words in MUST_NAME.items():
        for word in words:
            assert word in parts[section], f"{page}: {section} does not name {word}"
    usage = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=10,
                           stdin=subprocess.DEVNULL).stdout
    described = options_of(parts["OPTIONS"])
    assert described == options_of(usage), \
        f"{page} describes {sorted(described)}, --help lists {sorted(options_of(usage))}"
    assert os.path.basename(program) + " " in parts["NAME"], f"{page}: NAME"
    return parts


def key_entry(keys, key):
    """The words of one key's entry in the KEYS section, joined onto one line."""
    match = re.search(rf"^[ ]+{key}[ ]+(\S.*\n(?:[ ]{{8,}}\S.*\n)*)", keys, re.MULTILINE)
    assert match, f"KEYS has no entry for {key}"
    return " ".join(match.group(1).split())


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    folder, qrv86, wage87 = argv[1:]
    keys = check_page(os.path.join(folder, "qrv86.1"), qrv86)["KEYS"]
    f4 = key_entry(keys, "F4")
    assert f4.startswith("Recalculate the form copy on the screen") and "up to Form 1040" in f4, \
        f"qrv86.1: F4 is described as {f4!r}"
    check_page(os.path.join(folder, "wage87.1"), wage87)
    print("manual pages: all cases pass")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
