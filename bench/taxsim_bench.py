#!/usr/bin/env python3
"""How fast qrv86 --taxsim computes households, and the memory the engine holds while they
stream through: a file of generated 1986 households (one million by default, idtl 0 and 2 mixed,
each computed again for its marginal rate) is piped into one process (one thread), and its
processor time and its own peak resident set are reported. With --against, a second binary
computes the same file in the same run, the two taking turns, and the ratio of their households
a processor-second is printed. A measurement, never a timed test.

Usage: taxsim_bench.py NEW_QRV86 [--against OLD_QRV86] [--runs R] [HOUSEHOLDS]

Each binary runs R times (3 by default), in turns; the run with the least processor time counts.

Memory: the engine's peak is the VmHWM line of /proc/PID/status, read while the process runs
(every 10 ms; VmHWM only grows, so the last reading is the peak up to that moment). It is not
ru_maxrss of wait4: Linux carries the largest resident set of the process before exec into it,
and that process is a copy of this Python interpreter, so ru_maxrss is the larger of the
parent's size and the engine's. The bench shows which is which each time it runs: it prints
ru_maxrss beside VmHWM, and both figures of `sleep 0.2` started the same way, a program that
holds next to nothing, beside this interpreter's own resident set.
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile
import time


def households(n, seed=1986):
    rnd = random.Random(seed)
    yield ("taxsimid,year,mstat,page,sage,depx,pwages,swages,dividends,intrec,stcg,ltcg,"
           "pensions,gssi,ui,proptax,otheritem,childcare,mortgage,idtl\n")
    for i in range(1, n + 1):
        mstat = rnd.choice([1, 1, 2, 2, 6])
        joint = mstat == 2
        yield ",".join(str(v) for v in [
            i, 1986, mstat, rnd.choice([30, 45, 70]), rnd.choice([40, 70]) if joint else 0,
            rnd.choice([0, 0, 1, 2, 3]), rnd.randint(0, 150000),
            rnd.randint(0, 80000) if joint else 0, rnd.choice([0, 0, 500, 3000]),
            rnd.choice([0, 200, 1500]), rnd.choice([0, 0, -2000, 5000]),
            rnd.choice([0, 0, -4000, 20000]), rnd.choice([0, 0, 12000]),
            rnd.choice([0, 0, 9000]), rnd.choice([0, 0, 3000]), rnd.choice([0, 0, 2500]),
            rnd.choice([0, 0, 1800]), rnd.choice([0, 0, 3000]), rnd.choice([0, 0, 7000]),
            rnd.choice([0, 2])]) + "\n"


def status_kib(pid, key):
    """A "key: N kB" line of /proc/PID/status, in KiB; None once the process is gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return None


# The reading of VmHWM that shows whether memory grows as the households stream through: the
# peak once the engine has started, against the peak at the end.
EARLY = 0.25  # seconds


class Run:
    """One run of a program: its processor time, wall time, peak resident set as VmHWM read
    while it ran (at EARLY seconds and at the last reading, KiB) and ru_maxrss of wait4 (KiB)."""

    def __init__(self, args, stdin_path, folder):
        with open(stdin_path, "rb") as f, open(os.devnull, "wb") as out:
            start = time.monotonic()
            child = subprocess.Popen(args, stdin=f, stdout=out, cwd=folder)
            self.early_hwm = self.hwm = None
            while True:
                pid, status, usage = os.wait4(child.pid, os.WNOHANG)
                if pid != 0:
                    break
                kib = status_kib(child.pid, "VmHWM")
                if kib is not None:
                    self.hwm = kib
                    if self.early_hwm is None and time.monotonic() - start >= EARLY:
                        self.early_hwm = kib
                time.sleep(0.01)
            self.seconds = time.monotonic() - start
        self.status = os.waitstatus_to_exitcode(status)
        child.returncode = self.status
        self.cpu = usage.ru_utime + usage.ru_stime
        self.maxrss = usage.ru_maxrss


def mib(kib):
    return "?" if kib is None else f"{kib / 1024:.1f} MiB"


def main(argv):
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("program")
    parser.add_argument("households", nargs="?", type=int, default=1_000_000)
    parser.add_argument("--against")
    parser.add_argument("--runs", type=int, default=3)
    try:
        a = parser.parse_intermixed_args(argv[1:])
    except SystemExit:
        print(__doc__, file=sys.stderr)
        return 2
    if a.runs < 1 or a.households < 1:
        print(__doc__, file=sys.stderr)
        return 2
    programs = [os.path.abspath(a.program)]
    if a.against:
        programs.append(os.path.abspath(a.against))
    n = a.households
    runs = {p: [] for p in programs}
    with tempfile.TemporaryDirectory(prefix="qrv86-bench-") as folder:
        path = os.path.join(folder, "households.csv")
        with open(path, "w") as f:
            f.writelines(households(n))
        # What ru_maxrss measures: a program that holds next to nothing, started the same way.
        parent_rss = status_kib(os.getpid(), "VmRSS")
        idle = Run(["sleep", "0.2"], os.devnull, folder)
        for _ in range(a.runs):
            for p in programs:
                r = Run([p, "--taxsim"], path, folder)
                if r.status != 0:
                    print(f"{p} --taxsim ended with status {r.status}", file=sys.stderr)
                    return 1
                runs[p].append(r)
    best = {p: min(runs[p], key=lambda r: r.cpu) for p in programs}
    for p in programs:
        r = best[p]
        print(f"{p} --taxsim: {n} households, {r.seconds:.2f} s of wall time, {r.cpu:.2f} s of "
              f"processor time (one thread, least of {a.runs}): {n / r.cpu:,.0f} households a "
              f"processor-second, each computed twice for the marginal rates; the engine's peak "
              f"resident set {mib(r.hwm)} (VmHWM; {mib(r.early_hwm)} {EARLY} s in)")
        print(f"    wait4's ru_maxrss of the same run: {mib(r.maxrss)}")
    print(f"`sleep 0.2` started the same way: ru_maxrss {mib(idle.maxrss)}, VmHWM "
          f"{mib(idle.hwm)}; this Python process's own resident set {mib(parent_rss)}: "
          f"ru_maxrss carries the size of the process that forked, VmHWM is the program's own")
    if len(programs) == 2:
        new, old = (n / best[p].cpu for p in programs)
        print(f"ratio: {new / old:.2f} ({programs[0]} against {programs[1]}, households a "
              f"processor-second)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
