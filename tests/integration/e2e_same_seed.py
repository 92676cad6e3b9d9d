#!/usr/bin/env python3
"""Same seed, same run: two headless runs of a fresh install with one seed, started together so that they load and
play under different loads and with different renderers, print the same report line for the part of mission 1 the
pilot flies before the frames run out.

    e2e_same_seed.py GAME ASSETS
"""

import subprocess
import sys
import tempfile

FRAMES = "4000"


def start(game, assets, writable, renderer):
    return subprocess.Popen([game, "--headless", "--assets", assets, "--writable", writable + "/", "--seed", "1",
                             "--mission", "1", "--autoplay", "--frames", FRAMES, "--renderer", renderer],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def main():
    game, assets = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        runs = [start(game, assets, first, "software"), start(game, assets, second, "null")]
        outputs = [run.communicate(timeout=540) for run in runs]
    reports = [[line for line in out.splitlines() if line.startswith("mission ")] for out, _ in outputs]
    print("\n".join(" | ".join(lines) for lines in reports))
    failures = []
    for run, (_, err) in zip(runs, outputs):
        if run.returncode != 0:
            failures.append(f"a run exited with {run.returncode}: {err[-2000:]}")
    if len(reports[0]) != 1:
        failures.append(f"the first run did not report one battle: {reports[0]}")
    if reports[0] != reports[1]:
        failures.append(f"the runs differ: {reports[0]} and {reports[1]}")
    if failures:
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
