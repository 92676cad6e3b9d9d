#!/usr/bin/env python3
"""The career's beginning in the desktop window: under Xvfb, the game with its window (not headless) and the
pilot picks the second plane in the hangar, opens normal mission selection, starts mission 1, flies it to the
result panel, leaves it, opens the upgrades and buys a level. The record it starts from is a fresh install whose
tutorial the pilot has just finished headless (that run is stopped as soon as the pilot turns to the career).
Once the pilot's log says the level is bought, the test closes the window (SIGTERM, which the window turns into
a quit) and checks the exit, the pilot's log and the saved record: one part level more, the diamonds the pilot
saw before the purchase less its cost saved, mission 1 still counted.

    e2e_window_career.py GAME ASSETS

Exits 77 (skipped) when there is no Xvfb.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import qvrecord  # noqa: E402

SKIPPED = 77
PART_SLOTS = range(0, 6)
DIAMOND_SLOT = 10
NORMAL_PROGRESS_SLOT = 15
TUTORIAL_DONE_SLOT = 20
CAREER_BEGINS = "[pilot] swipes towards plane page 2"
LEVEL_BOUGHT = re.compile(r"\[pilot\] bought a level of (\w+) for (\d+) diamonds")
BUYS = re.compile(r"\[pilot\] buys a level of \w+ at (\d+) of its (\d+) diamonds")
# The pilot's lines of the path, in the order they must come.
PATH = ["[pilot] swipes towards plane page 2", "[pilot] goes for normal mission 1 with plane page 2",
        "[pilot] taps guanqiaBTN", "[pilot] taps the star of mission 1", "[pilot] taps GoOnBtn",
        "[pilot] taps Button_gb", "[pilot] taps qianghuaBTN", "[pilot] taps Button_upgrade"]


def slots(writable):
    with open(os.path.join(writable, "qv.db"), "rb") as f:
        return qvrecord.parse(f.read())


def run_until(command, log_path, wanted, timeout, env=None):
    """Runs command with its standard error in log_path until a line matches wanted; returns the process, still
    running, and the match, or None when it ended or the time ran out first."""
    log = open(log_path, "w")
    out = open(log_path + ".out", "w")
    process = subprocess.Popen(command, stdout=out, stderr=log, env=env)
    deadline = time.monotonic() + timeout
    found = None
    while found is None and process.poll() is None and time.monotonic() < deadline:
        time.sleep(0.2)
        with open(log_path, errors="replace") as f:
            for line in f:
                found = wanted(line) or found
    return process, found


def finished_tutorial(game, assets, writable, work):
    """A fresh install played headless by the pilot up to the end of its tutorial."""
    process, found = run_until([game, "--headless", "--renderer", "null", "--assets", assets, "--writable", writable,
                                "--seed", "1", "--autoplay"], os.path.join(work, "tutorial.log"),
                               lambda line: line.startswith(CAREER_BEGINS) or None, timeout=400)
    # The record is saved whole at every change, so the run can stop anywhere.
    process.kill()
    process.wait()
    return found is not None


def start_xvfb():
    if shutil.which("Xvfb") is None:
        return None, None
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "800x1000x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.close(read)
    return server, ":" + number if number else None


def main():
    game, assets = sys.argv[1], sys.argv[2]
    server, display = start_xvfb()
    if display is None:
        print("skipped: no Xvfb (scripts/setup.sh installs it)")
        return SKIPPED
    failures = []
    try:
        with tempfile.TemporaryDirectory() as work:
            writable = os.path.join(work, "record") + "/"
            if not finished_tutorial(game, assets, writable, work):
                print("the headless tutorial did not end")
                print(open(os.path.join(work, "tutorial.log"), errors="replace").read()[-3000:])
                return 1
            before = slots(writable)
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
            # In the sanitizer build: the X11, GL and D-Bus client libraries behind the window keep allocations
            # until the process ends; the game's own leaks are checked by the headless runs.
            if "ASAN_OPTIONS" in env:
                env["ASAN_OPTIONS"] += ":detect_leaks=0"
            log_path = os.path.join(work, "window.log")
            process, bought = run_until([game, "--assets", assets, "--writable", writable, "--seed", "2",
                                         "--autoplay"], log_path, LEVEL_BOUGHT.match, timeout=480, env=env)
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
            try:
                code = process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                process.kill()
                code = process.wait()
                failures.append("the window did not close on SIGTERM")
            log = open(log_path, errors="replace").read()
            out = open(log_path + ".out", errors="replace").read()
            print(out)
            if code != 0:
                failures.append(f"the game exited with {code}")
            if bought is None:
                failures.append("the pilot bought no level")
            at = 0
            for step in PATH:
                found = log.find(step, at)
                if found < 0:
                    failures.append(f"the pilot's log lacks {step!r} after position {at}")
                    break
                at = found
            if not re.search(r"^mission 1 normal plane 1: won, ", out, re.M):
                failures.append("mission 1 was not won with the second plane (plane 1)")
            after = slots(writable)
            if after[TUTORIAL_DONE_SLOT] != 1 or after[NORMAL_PROGRESS_SLOT] < 2:
                failures.append(f"the record lost the tutorial or mission 1: {after}")
            levels = sum(after[s] for s in PART_SLOTS) - sum(before[s] for s in PART_SLOTS)
            if levels != 1:
                failures.append(f"{levels} part levels were bought, not 1: {before[:6]} -> {after[:6]}")
            # The diamonds the upgrade screen showed before the purchase, less its cost, are what is saved.
            shown = BUYS.search(log)
            if shown is None or after[DIAMOND_SLOT] != int(shown.group(2)) - int(shown.group(1)):
                failures.append(f"{after[DIAMOND_SLOT]} diamonds saved after the purchase: "
                                f"{shown.group(0) if shown else 'no purchase seen'}")
            elif int(shown.group(2)) < before[DIAMOND_SLOT]:
                failures.append(f"diamonds were lost before the purchase: {before[DIAMOND_SLOT]} -> {shown.group(2)}")
            if failures:
                print(log[-4000:])
    finally:
        server.terminate()
        server.wait()
    print("\n".join(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
