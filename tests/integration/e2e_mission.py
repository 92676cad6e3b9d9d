#!/usr/bin/env python3
"""Mission 1 end to end: from an empty writable folder the pilot plays mission 1 headless to its result panel
and leaves it; the program exits 0, the pilot reports the mission won, the analytics log has the level's start
and finish, and the saved record counts the mission (normal progress 2).

    e2e_mission.py GAME ASSETS
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import qvrecord  # noqa: E402

NORMAL_PROGRESS_SLOT = 15


def analytics_events(writable):
    log = os.path.join(writable, "analytics.log")
    if not os.path.exists(log):
        return []
    return [json.loads(line) for line in open(log) if line.strip()]


def record_fields(path):
    plain = qvrecord.decode(open(path, "rb").read())
    return plain.split(b"\0")[0].decode("latin-1").split(":")


def main():
    game, assets = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as writable:
        run = subprocess.run([game, "--headless", "--assets", assets, "--writable", writable + "/", "--seed", "1",
                              "--mission", "1", "--autoplay", "--frames", "40000"],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=540)
        failures = []
        if run.returncode != 0:
            failures.append(f"the game exited with {run.returncode}")
        reports = [line for line in run.stdout.splitlines() if line.startswith("mission ")]
        print("\n".join(reports))
        if not reports or ": won," not in reports[0]:
            failures.append(f"mission 1 was not won: {reports}")
        kinds = [(e.get("event"), e.get("level")) for e in analytics_events(writable)]
        for wanted in [("startLevel", "1"), ("finishLevel", "1")]:
            if wanted not in kinds:
                failures.append(f"analytics.log lacks {wanted}: {kinds}")
        record = os.path.join(writable, "qv.db")
        if not os.path.exists(record):
            failures.append("no saved record")
        else:
            fields = record_fields(record)
            # Field 0 is the record's version; data slot n follows it.
            if len(fields) <= NORMAL_PROGRESS_SLOT + 1 or fields[NORMAL_PROGRESS_SLOT + 1] != "2":
                failures.append(f"the record does not count mission 1: {fields[:30]}")
        if failures:
            print("\n".join(failures))
            print(run.stderr[-4000:])
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
