#!/usr/bin/env python3
"""The Debian package as CPack builds it: its file name, its control fields, its contents (both
programs, every form data file as it is in the source, the manual pages, the copyright file,
changelog and README, nothing outside /usr), lintian's verdict on it (no error), the maintainer
field as the person who builds sets it, and the programs run from a copy unpacked with dpkg -x
in another folder, finding that copy's form data and no other.

Usage: test_package.py CMAKE CPACK SOURCE_FOLDER BUILD_FOLDER VERSION PACKAGE_VERSION
                       PATH_TO_SAVE_SAMPLE_RETURN
"""

import gzip
import os
import re
import subprocess
import sys
import tempfile

DEP5 = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
DOC = "/usr/share/doc/qrv86/"
# "Full Name <address>", as Debian's control files want a maintainer.
CONTACT = re.compile(r"[^<>]*[^<> ] <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>")


def run(*command, **kwargs):
    kwargs.setdefault("timeout", 120)
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def checked(*command, **kwargs):
    p = run(*command, **kwargs)
    assert p.returncode == 0, f"{command}: status {p.returncode}\n{p.stdout}\n{p.stderr}"
    return p.stdout


def control_fields(deb):
    fields = {}
    for line in checked("dpkg-deb", "-f", deb).splitlines():
        if line and not line[0].isspace():
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    return fields


def check_control(deb, package_version):
    fields = control_fields(deb)
    expected = {"Package": "qrv86", "Version": package_version, "Architecture": "amd64"}
    for key, value in expected.items():
        assert fields.get(key) == value, f"{key}: {fields.get(key)!r}, not {value!r}"
    depends = fields.get("Depends", "")
    for library in ("libncursesw6", "libhpdf-2.3.0", "libstdc++6", "libc6"):
        assert library in depends, f"Depends lacks {library}: {depends}"
    assert "fonts-dejavu-core" in fields.get("Recommends", ""), fields
    assert fields.get("Description"), fields
    maintainer = fields.get("Maintainer", "")
    assert CONTACT.fullmatch(maintainer), f"Maintainer is not a name and address: {maintainer!r}"
    assert "example.org" not in maintainer, f"placeholder maintainer {maintainer!r}"
    return maintainer


def check_contents(deb, source):
    listing = checked("dpkg-deb", "-c", deb).splitlines()
    paths = {line.split()[-1].lstrip(".") for line in listing}
    files = {p for p in paths if not p.endswith("/")}
    wanted = {"/usr/bin/qrv86", "/usr/bin/wage87", "/usr/share/man/man1/qrv86.1.gz",
              "/usr/share/man/man1/wage87.1.gz", "/usr/share/lintian/overrides/qrv86"}
    wanted |= {DOC + name for name in ("README.md", "copyright", "changelog.Debian.gz")}
    wanted |= {DOC + "docs/" + name for name in os.listdir(os.path.join(source, "docs"))
               if name.endswith(".png") or name == "FIRST-RETURN.md"}
    wanted |= {"/usr/share/qrv86/" + name for name in os.listdir(os.path.join(source, "data"))}
    assert wanted <= files, f"missing from the package: {sorted(wanted - files)}"
    assert not files - wanted, f"more in the package: {sorted(files - wanted)}"
    assert all(p.startswith("/usr/") for p in paths if p != "/"), sorted(paths)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def check_documents(root, source, package_version, maintainer):
    """The README and the form data as the source has them (the layouts stay 8-bit text), a
    copyright file in the machine-readable format, and a changelog dpkg can read whose entry is
    this version's, signed by the package's maintainer."""
    for packaged, original in (("usr/share/doc/qrv86/README.md", "README.md"),
                               ("usr/share/doc/qrv86/docs/main-menu.png", "docs/main-menu.png"),
                               ("usr/share/qrv86/SYS.S86", "data/SYS.S86")):
        assert read_bytes(os.path.join(root, packaged)) == \
            read_bytes(os.path.join(source, original)), f"{packaged} differs from {original}"
    with open(os.path.join(root, "usr/share/doc/qrv86/copyright"), encoding="utf-8") as f:
        copyright_text = f.read()
    assert copyright_text.startswith(DEP5 + "\n"), copyright_text[:200]
    changelog = os.path.join(root, "usr/share/doc/qrv86/changelog.Debian.gz")
    with gzip.open(changelog, "rt", encoding="utf-8") as f:
        entry = f.read().splitlines()
    assert entry[0] == f"qrv86 ({package_version}) unstable; urgency=medium", entry[0]
    assert entry[-1].startswith(f" -- {maintainer}  "), entry[-1]
    plain = os.path.join(os.path.dirname(root), "changelog")
    with open(plain, "w", encoding="utf-8") as f:
        f.write("\n".join(entry) + "\n")
    parsed = checked("dpkg-parsechangelog", "-l", plain, "-S", "Version").strip()
    assert parsed == package_version, parsed


def check_lintian(deb):
    """No error; the national encoding of the form data is overridden with its reason. Whatever
    lintian still says is printed for the reader."""
    p = run("lintian", "--show-overrides", "--display-info", deb, timeout=240)
    tags = [line for line in p.stdout.splitlines() if re.match(r"[EWIPO]: ", line)]
    errors = [line for line in tags if line.startswith("E: ")]
    assert not errors and p.returncode == 0, f"lintian: status {p.returncode}\n{p.stdout}"
    assert "O: qrv86: national-encoding [usr/share/qrv86/SYS.S86]" in tags, tags
    assert not any(" national-encoding " in line for line in tags if not line.startswith("O:"))
    for line in tags:
        print("lintian", line)


def configured_maintainer(cmake, source, folder, env, *args):
    """The maintainer field and the changelog's signature that a configure of the source sets,
    in a build folder of its own (nothing is built), and what it warned of."""
    build = tempfile.mkdtemp(dir=folder)
    p = run(cmake, "-S", source, "-B", build, "-DQRV_TESTS=OFF", "-DQRV_BENCH=OFF", *args,
            env=env)
    assert p.returncode == 0, f"configure: status {p.returncode}\n{p.stdout}\n{p.stderr}"
    with open(os.path.join(build, "CPackConfig.cmake"), encoding="utf-8") as f:
        field = re.search(r'set\(CPACK_DEBIAN_PACKAGE_MAINTAINER "([^"]*)"\)', f.read()).group(1)
    with open(os.path.join(build, "packaging", "changelog.Debian"), encoding="utf-8") as f:
        signature = f.read().splitlines()[-1]
    return field, signature, p.stderr


def check_maintainer_setting(cmake, source, folder):
    base = {k: v for k, v in os.environ.items()
            if k not in ("DEBFULLNAME", "DEBEMAIL", "NAME", "EMAIL")}
    gitconfig = os.path.join(folder, "gitconfig")
    with open(gitconfig, "w") as f:
        f.write("[user]\n\tname = Git Committer\n\temail = git@committer.test\n")
    base.update(GIT_CONFIG_GLOBAL=gitconfig, GIT_CONFIG_NOSYSTEM="1")
    cases = [
        ("DEBFULLNAME and DEBEMAIL", {"DEBFULLNAME": "Jane Q. Employer",
                                      "DEBEMAIL": "jane@payroll.test"}, [],
         "Jane Q. Employer <jane@payroll.test>"),
        ("a name in DEBEMAIL", {"DEBEMAIL": "Lee Roe <lee@books.test>"}, [],
         "Lee Roe <lee@books.test>"),
        ("NAME and EMAIL", {"NAME": "Sam Poe", "EMAIL": "sam@ledger.test"}, [],
         "Sam Poe <sam@ledger.test>"),
        ("git's identity", {}, [], "Git Committer <git@committer.test>"),
        ("the cache variable first", {"DEBFULLNAME": "Jane Q. Employer",
                                      "DEBEMAIL": "jane@payroll.test"},
         ["-DQRV_PACKAGE_MAINTAINER=Pat Doe <pat@books.test>"], "Pat Doe <pat@books.test>"),
    ]
    local = run("git", "-C", source, "config", "--local", "user.email").stdout.strip()
    for name, env, args, expected in cases:
        if name == "git's identity" and local:
            continue  # this checkout commits with an identity of its own
        field, signature, warnings = configured_maintainer(cmake, source, folder,
                                                           dict(base, **env), *args)
        assert field == expected, f"{name}: {field!r}, not {expected!r}"
        assert signature.startswith(f" -- {expected}  "), f"{name}: {signature!r}"
        assert "maintainer" not in warnings, f"{name}: {warnings}"
    _, _, warnings = configured_maintainer(cmake, source, folder, base,
                                           "-DQRV_PACKAGE_MAINTAINER=payroll")
    assert "is not \"Full Name <address>\"" in " ".join(warnings.split()), warnings


def check_unpacked(deb, root, folder, sample):
    os.makedirs(root)
    checked("dpkg", "-x", deb, root)
    qrv86 = os.path.join(root, "usr", "bin", "qrv86")
    wage87 = os.path.join(root, "usr", "bin", "wage87")
    env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8"}
    for program in (qrv86, wage87):
        out = checked(program, "--version", env=env, stdin=subprocess.DEVNULL)
        assert out.startswith(os.path.basename(program) + " "), out

    # The unpacked qrv86 prints a saved return to a PDF from a folder without any form data.
    work = os.path.join(folder, "work")
    os.mkdir(work)
    checked(sample, work)
    checked(qrv86, "--pdf", "PUBLIC.R86", cwd=work, env=env, stdin=subprocess.DEVNULL)
    text = checked("pdftotext", os.path.join(work, "PUBLIC.PDF"), "-")
    assert "1040" in text and "PUBLIC" in text.upper(), text[:500]

    # ... and reads the copy's data only: without its index it fails, though the source tree
    # and any installed copy still have one.
    os.remove(os.path.join(work, "PUBLIC.PDF"))
    os.rename(os.path.join(root, "usr", "share", "qrv86", "FORMS.S86"),
              os.path.join(folder, "FORMS.S86"))
    p = run(qrv86, "--pdf", "PUBLIC.R86", cwd=work, env=env, stdin=subprocess.DEVNULL)
    assert p.returncode == 1 and "FORMS.S86" in p.stderr, (p.returncode, p.stderr)
    assert not os.path.exists(os.path.join(work, "PUBLIC.PDF"))

    # The packaged manual pages render.
    for page in ("qrv86.1.gz", "wage87.1.gz"):
        p = run("man", "--warnings", "-l", os.path.join(root, "usr/share/man/man1", page),
                env=dict(env, MANWIDTH="80"))
        assert p.returncode == 0 and not p.stderr and "EXIT STATUS" in p.stdout, p.stderr


def main(argv):
    if len(argv) != 8:
        print(__doc__, file=sys.stderr)
        return 2
    cmake, cpack, source, build, version, package_version, sample = argv[1:]
    assert package_version.startswith(version + "-"), (version, package_version)
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "package")
        checked(cpack, "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"),
                "-B", out)
        debs = [name for name in os.listdir(out) if name.endswith(".deb")]
        assert debs == [f"qrv86_{package_version}_amd64.deb"], debs
        deb = os.path.join(out, debs[0])
        maintainer = check_control(deb, package_version)
        check_contents(deb, source)
        root = os.path.join(folder, "elsewhere", "root")
        check_unpacked(deb, root, folder, os.path.abspath(sample))
        check_documents(root, source, package_version, maintainer)
        check_lintian(deb)
        check_maintainer_setting(cmake, source, folder)
    print("package: all cases pass")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
