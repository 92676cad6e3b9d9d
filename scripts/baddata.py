#!/usr/bin/env python3
"""Starts the game once per damaged data file and prints a table of files x damage kinds.

Each file of the default data (every entry of the pack, the configuration file, the saved record, its last good
copy and UserDefault.xml) is removed, truncated to half and filled with random bytes of its size, each case in its
own copy of the assets and its own writable folder. A case passes when the game exits 0, or exits non-zero with a
message; it fails on a signal (crash), a timeout (hang) or a sanitizer report. Some cases are also played by the
pilot: in turn, mission 1 alone, or the career from the hangar of a player past the tutorial (mission selection,
the battle).

  scripts/baddata.py BUILD_DIR [--sample N] [--seed S] [--jobs J] [--timeout SECONDS]
"""
import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qvrecord  # noqa: E402

KINDS = ("removed", "half", "random")
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehavior")
CONFIG = "vormis_res/vm_config.json"
WRITABLE_FILES = ("qv.db", "qv.db.last", "UserDefault.xml")
# Record slots that put a player past the tutorial.
PAST_TUTORIAL = {20: 1, 21: 20}
# How the pilot plays a case: not at all, mission 1 alone, or the career.
PLAYS = ("", "mission", "career")
SETTINGS_SAMPLE = (b'<?xml version="1.0" encoding="utf-8"?>\n<userDefaultRoot><FirstRun>false</FirstRun>'
                   b'<Music>true</Music><Effects>true</Effects></userDefaultRoot>\n')


def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


def damage_bytes(data, kind, rng):
    if kind == "half":
        return data[: len(data) // 2]
    return bytes(rng.getrandbits(8) for _ in range(len(data)))


class Matrix:
    def __init__(self, build, timeout, seed):
        self.build = build
        self.game = os.path.join(build, "bin", "game")
        self.qvpack = os.path.join(build, "bin", "qvpack")
        self.assets = os.path.join(build, "assets")
        self.timeout = timeout
        self.seed = seed
        self.work = tempfile.mkdtemp(prefix="baddata.")
        self.extracted = os.path.join(self.work, "extracted")
        self.base_writable = os.path.join(self.work, "base-writable")
        self.career_writable = os.path.join(self.work, "career-writable")

    def prepare(self):
        out = run([self.qvpack, "extract", os.path.join(self.assets, "data.qv"), self.extracted])
        if out.returncode != 0:
            sys.exit(f"baddata: cannot extract the pack: {out.stderr.decode(errors='replace')}")
        listing = run([self.qvpack, "list", os.path.join(self.assets, "data.qv")], check=True)
        self.entries = [line.split("\t")[0] for line in listing.stdout.decode().splitlines() if line]
        # A writable folder as a player leaves it: a record and the settings file, made by one ordinary run.
        os.makedirs(self.base_writable)
        run([self.game, "--headless", "--assets", self.assets, "--writable", self.base_writable + "/",
             "--frames", "600", "--seed", "1"], timeout=self.timeout)
        for name in os.listdir(self.base_writable):
            if name not in WRITABLE_FILES:
                path = os.path.join(self.base_writable, name)
                shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
        # The same player past the tutorial: the career's runs start in the hangar.
        shutil.copytree(self.base_writable, self.career_writable)
        # The record's last good copy too, so a damaged record falls back to the same player.
        for record in (os.path.join(self.career_writable, name) for name in ("qv.db", "qv.db.last")):
            slots, tasks, player = qvrecord.read(record)
            for slot, value in PAST_TUTORIAL.items():
                slots[slot] = value
            qvrecord.write(record, slots, tasks, player)
        return self.entries + [CONFIG] + list(WRITABLE_FILES)

    def entry_path(self, entry):
        parts = entry.split("\\")
        return os.path.join(self.extracted, *(parts[1:] if parts[0].lower() == "data" else parts))

    def case(self, target, kind, play):
        rng = random.Random(f"{self.seed}:{target}:{kind}")
        case_dir = tempfile.mkdtemp(dir=self.work)
        try:
            assets = os.path.join(case_dir, "assets")
            writable = os.path.join(case_dir, "writable")
            shutil.copytree(self.assets, assets)
            shutil.copytree(self.career_writable if play == "career" else self.base_writable, writable)
            if target in WRITABLE_FILES or target == CONFIG:
                path = os.path.join(writable if target in WRITABLE_FILES else assets, target)
                if not os.path.exists(path) and kind == "removed":
                    return target, kind, play, "absent", ""
                if not os.path.exists(path):
                    # A run this short leaves no settings file: damage one as a player's game would write it.
                    with open(path, "wb") as f:
                        f.write(SETTINGS_SAMPLE)
                if kind == "removed":
                    os.remove(path)
                else:
                    with open(path, "rb") as f:
                        data = f.read()
                    with open(path, "wb") as f:
                        f.write(damage_bytes(data, kind, rng))
            else:
                pack = os.path.join(assets, "data.qv")
                if run([self.qvpack, "remove", pack, target]).returncode != 0:
                    return target, kind, play, "TOOL", "qvpack remove failed"
                if kind != "removed":
                    with open(self.entry_path(target), "rb") as f:
                        data = f.read()
                    damaged = os.path.join(case_dir, "damaged")
                    with open(damaged, "wb") as f:
                        f.write(damage_bytes(data, kind, rng))
                    if run([self.qvpack, "add", pack, damaged, target]).returncode != 0:
                        return target, kind, play, "TOOL", "qvpack add failed"
            cmd = [self.game, "--headless", "--assets", assets, "--writable", writable + "/", "--seed", "1"]
            cmd += {"": ["--frames", "600"], "mission": ["--mission", "1", "--autoplay", "--frames", "3600"],
                    "career": ["--autoplay", "--frames", "3600"]}[play]
            try:
                out = run(cmd, timeout=self.timeout)
            except subprocess.TimeoutExpired as e:
                return target, kind, play, "HANG", (e.stderr or b"").decode(errors="replace")[-2000:]
            except OSError as e:
                return target, kind, play, "TOOL", f"cannot start the game: {e}"
            log = out.stderr.decode(errors="replace")
            if any(mark in log for mark in SANITIZER_MARKS):
                return target, kind, play, "SANITIZER", log[-4000:]
            if out.returncode < 0:
                return target, kind, play, "CRASH", f"signal {-out.returncode}\n" + log[-3000:]
            if out.returncode != 0:
                return target, kind, play, ("exit" if log.strip() else "SILENT"), log[-1000:]
            return target, kind, play, "ok", ""
        finally:
            shutil.rmtree(case_dir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--sample", type=int, help="try only N cases, picked by the seed")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--missions", type=int, default=None,
                        help="how many cases the pilot also plays, in turn mission 1 alone or the career "
                             "(default: one in ten)")
    args = parser.parse_args()

    matrix = Matrix(args.build, args.timeout, args.seed)
    try:
        targets = matrix.prepare()
        cases = [(t, k) for t in targets for k in KINDS]
        rng = random.Random(args.seed)
        if args.sample is not None and args.sample < len(cases):
            # The configuration, the record, its copy and the settings file are always in the sample: few, and read first.
            fixed = [c for c in cases if c[0] == CONFIG or c[0] in WRITABLE_FILES]
            rest = [c for c in cases if c not in fixed]
            cases = fixed + rng.sample(rest, max(0, args.sample - len(fixed)))
        flown = args.missions if args.missions is not None else max(1, len(cases) // 10)
        played = rng.sample(cases, min(flown, len(cases)))
        jobs = [(t, k, "") for t, k in cases] + [(t, k, PLAYS[1 + i % 2]) for i, (t, k) in enumerate(played)]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda c: matrix.case(*c), jobs))
    finally:
        shutil.rmtree(matrix.work, ignore_errors=True)

    table = {}
    for target, kind, play, verdict, _ in results:
        cell = table.setdefault(target, {})
        key = kind + (" +" + play if play else "")
        cell[key] = verdict
    columns = [k + (" +" + play if play else "") for play in PLAYS for k in KINDS]
    columns = [c for c in columns if any(c in row for row in table.values())]
    width = max(len(t) for t in table)
    print(f"{'file':<{width}}  " + "  ".join(f"{c:<16}" for c in columns))
    for target in sorted(table):
        print(f"{target:<{width}}  " + "  ".join(f"{table[target].get(c, '-'):<16}" for c in columns))
    bad = [r for r in results if r[3] in ("HANG", "CRASH", "SANITIZER", "SILENT", "TOOL")]
    for target, kind, play, verdict, detail in bad:
        print(f"\n== {verdict}: {target} {kind}{' played: ' + play if play else ''}\n{detail}")
    print(f"\nbaddata: {len(table)} files, {len(results)} runs, {len(bad)} failures "
          f"({sum(r[3] == 'CRASH' for r in results)} crashes, {sum(r[3] == 'HANG' for r in results)} hangs, "
          f"{sum(r[3] == 'SANITIZER' for r in results)} sanitizer reports)")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
