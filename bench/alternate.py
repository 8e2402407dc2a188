#!/usr/bin/env python3
"""Runs a Google Benchmark binary of two builds in turn, pinned to one core,
and prints each benchmark's figure as min/median/max beside the other
build's from the same run.

Usage: bench/alternate.py BASE_BUILD BUILD BINARY [ROUNDS] [-- benchmark flags]
  e.g. bench/alternate.py /tmp/base/build build bench/numora-bench 5 -- \
       --benchmark_filter='Lanes|BareDraw'
The environment's CORE picks the core (default 12). Each figure is the
benchmark's counter if it has one (runs/s, pairs/s, cpu ms), else its
processor time. A benchmark only one build has is shown for that build.
"""
import json
import os
import statistics
import subprocess
import sys


def run(binary, flags, core):
    out = subprocess.run(
        ["taskset", "-c", core, binary, "--benchmark_format=json", *flags],
        check=True, capture_output=True, text=True).stdout
    figures = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("error_occurred") or b.get("run_type") == "aggregate":
            continue
        for counter in ("pairs/s", "runs/s", "cpu ms"):
            if counter in b:
                figures[b["name"]] = (b[counter], counter)
                break
        else:
            figures[b["name"]] = (b["cpu_time"], b["time_unit"])
    return figures


def main():
    args = sys.argv[1:]
    flags = []
    if "--" in args:
        flags = args[args.index("--") + 1:]
        args = args[:args.index("--")]
    base, build, binary = args[:3]
    rounds = int(args[3]) if len(args) > 3 else 5
    core = os.environ.get("CORE", "12")
    seen = {"base": {}, "this": {}}
    loads = []
    for _ in range(rounds):
        for name, root in (("base", base), ("this", build)):
            loads.append(os.getloadavg()[0])
            for bench, (value, unit) in run(os.path.join(root, binary), flags, core).items():
                seen[name].setdefault(bench, ([], unit))[0].append(value)

    def cell(entry):
        if not entry:
            return "—"
        values, unit = entry
        return (f"{min(values):,.4g} / {statistics.median(values):,.4g} / {max(values):,.4g} {unit}")

    names = list(dict.fromkeys([*seen["this"], *seen["base"]]))
    print(f"| benchmark | this build (min / median / max) | base, same run |")
    print("|---|---|---|")
    for n in names:
        print(f"| {n} | {cell(seen['this'].get(n))} | {cell(seen['base'].get(n))} |")
    print(f"\n{rounds} rounds alternating on core {core}; load average {min(loads):.1f}–{max(loads):.1f}")


if __name__ == "__main__":
    main()
