#!/usr/bin/env python3
"""Every numora-stats sample of the given Markdown files is what the program
prints: each ``$ numora-stats …`` block run again (in Japanese for the guide
in Japanese), its lines found in the output in their order. A line
「（略）」 stands for lines left out.

check_samples.py NUMORA_STATS FILE.md...
"""
import os
import re
import shlex
import subprocess
import sys

LEFT_OUT = "（略）"


def samples(text):
    for block in re.findall(r"^```\n(\$ numora-stats[^\n]*\n.*?)^```", text, re.S | re.M):
        command, *lines = block.rstrip("\n").split("\n")
        yield shlex.split(command[2:])[1:], lines


def main():
    program, files = sys.argv[1], sys.argv[2:]
    failed = 0
    found = 0
    for path in files:
        text = open(path, encoding="utf-8").read()
        env = dict(os.environ, LC_ALL="", LANGUAGE="")
        env["LANG"] = "ja_JP.UTF-8" if path.endswith(".ja.md") else "C.UTF-8"
        for args, lines in samples(text):
            found += 1
            out = subprocess.run([program, *args], env=env, capture_output=True, text=True, check=True).stdout
            printed = out.rstrip("\n").split("\n")
            at = 0
            for line in lines:
                if line == LEFT_OUT:
                    continue
                try:
                    at = printed.index(line, at) + 1
                except ValueError:
                    print(f"{path}: numora-stats {' '.join(args)} does not print, in this order:\n{line}", file=sys.stderr)
                    failed += 1
                    break
            # Without a line left out, the sample is the whole output.
            if LEFT_OUT not in lines and printed != lines:
                print(f"{path}: numora-stats {' '.join(args)} prints more than the sample shows", file=sys.stderr)
                failed += 1
    if found == 0:
        print("no numora-stats sample found", file=sys.stderr)
        return 1
    if not failed:
        print(f"samples: {found} as numora-stats prints them")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
