#!/usr/bin/python3
"""Stands in for lyr-host in the runner's test scripts: runs lyr-host.exe under
Wine with the Windows modules and hands its output back to the test. Each run is
also made with the Linux lyr-host on the same input, and the two outputs are
compared line by line (compare_report.py's rules): a difference fails the run,
and every run is logged for compare_report.py to sum up.

Environment: LYR_WINE_HOST (lyr-host.exe), LYR_LINUX_HOST (lyr-host),
LYR_WINDOWS_BUILD and LYR_LINUX_BUILD (build folders: module folders under the
first are mapped to the second for the Linux run), LYR_COMPARE_LOG (JSON lines).
"""
import json
import os
import subprocess
import sys

from compare_report import compare

WINE_TIMEOUT = "300"  # seconds for one run under Wine


def main():
    args = sys.argv[1:]
    stdin = sys.stdin.buffer.read() if not sys.stdin.isatty() else b""
    win_build, linux_build = os.environ["LYR_WINDOWS_BUILD"], os.environ["LYR_LINUX_BUILD"]
    linux_args = [linux_build + a[len(win_build):] if a.startswith(win_build) else a for a in args]

    def linux_run():
        return subprocess.run([os.environ["LYR_LINUX_HOST"], *linux_args], input=stdin, capture_output=True)

    if not os.access(os.environ["LYR_LINUX_HOST"], os.X_OK):
        sys.exit(f'no Linux runner at {os.environ["LYR_LINUX_HOST"]}: build the default tree first')
    linux = linux_run()
    # Wine last: files the script writes (recordings) are the Windows run's.
    wine = subprocess.run(["timeout", WINE_TIMEOUT, "wine", os.environ["LYR_WINE_HOST"], *args], input=stdin,
                          capture_output=True)
    entry = {
        "test": os.environ.get("LYR_TEST_NAME", ""),
        "args": args,
        "linux": linux.stdout.decode(errors="replace").splitlines(),
        "wine": wine.stdout.decode(errors="replace").replace("\r\n", "\n").splitlines(),
        "linux_code": linux.returncode,
        "wine_code": wine.returncode,
    }
    if entry["linux"] != entry["wine"]:
        # A run whose Linux output changes from one run to the next (time-seeded
        # random lists) cannot be compared.
        entry["deterministic"] = linux_run().stdout == linux.stdout
    with open(os.environ["LYR_COMPARE_LOG"], "a", encoding="utf-8") as log:
        log.write(json.dumps(entry) + "\n")
    sys.stdout.buffer.write(wine.stdout.replace(b"\r\n", b"\n"))
    sys.stderr.buffer.write(wine.stderr.replace(b"\r\n", b"\n"))
    result = compare(entry)
    if result and result[3]:
        sys.stderr.write("Linux and Windows outputs differ:\n" + "\n".join(result[3][:20]) + "\n")
        sys.exit(1)
    sys.exit(wine.returncode)


main()
