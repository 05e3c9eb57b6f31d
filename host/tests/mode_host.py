#!/usr/bin/python3
"""Stands in for lyr-host in the objects' test scripts, in another mode of the
runner: runs lyr-host with the options in LYR_MODE_ARGS (such as "--atoms 64").
With LYR_MODE_COMPARE_ARGS set (such as "--chain 32"), the same input runs again
with those options instead, and any difference in the output, the exit status or
the files the script records fails the run.

Environment: LYR_MODE_HOST (lyr-host), LYR_MODE_ARGS, LYR_MODE_COMPARE_ARGS.
"""
import os
import subprocess
import sys


def recorded_files(script_text):
    files = []
    for line in script_text.splitlines():
        words = line.split()
        if len(words) == 3 and words[0] == "record":
            files.append(words[2])
    return files


def main():
    args = sys.argv[1:]
    stdin = sys.stdin.buffer.read() if not sys.stdin.isatty() else b""
    host = os.environ["LYR_MODE_HOST"]
    script = stdin.decode(errors="replace")
    for a in args:  # a script given as a file
        if not a.startswith("-") and os.path.isfile(a) and a.endswith(".lyr"):
            with open(a, encoding="utf-8", errors="replace") as f:
                script += f.read()

    def run(options):
        p = subprocess.run([host, *options.split(), *args], input=stdin, capture_output=True)
        files = {}
        for path in recorded_files(script):
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    files[path] = f.read()
        return p, files

    compare = os.environ.get("LYR_MODE_COMPARE_ARGS")
    if compare:
        other, other_files = run(compare)
    main_run, files = run(os.environ.get("LYR_MODE_ARGS", ""))
    sys.stdout.buffer.write(main_run.stdout)
    sys.stderr.buffer.write(main_run.stderr)
    if compare:
        differences = []
        if other.stdout != main_run.stdout:
            a, b = main_run.stdout.decode().splitlines(), other.stdout.decode().splitlines()
            first = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
            differences.append(f"output line {first + 1}: {a[first:first + 1]} against {b[first:first + 1]} "
                               f"({len(a)} and {len(b)} lines)")
        if other.returncode != main_run.returncode:
            differences.append(f"exit status {main_run.returncode} against {other.returncode}")
        for path in files:
            if files[path] != other_files.get(path):
                differences.append(f"recording {path} differs")
        if differences:
            sys.stderr.write(f"lyr-host {os.environ.get('LYR_MODE_ARGS', '')} and lyr-host {compare} differ:\n  " +
                             "\n  ".join(differences) + "\n")
            sys.exit(1)
    sys.exit(main_run.returncode)


main()
