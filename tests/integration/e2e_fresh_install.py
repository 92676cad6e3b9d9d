#!/usr/bin/env python3
"""A fresh install end to end: from an empty writable folder the pilot plays as a new player would (the
prologue, the daily reward, the tutorial with mission 1, the name dialog, the ranking climb, the result panel and
the upgrades). The saved record then shows the tutorial done, mission 1 counted, a name of the player's own and the
mission's score in the total, the wing level bought in the upgrade lesson, and the analytics log the level's start
and finish.

    e2e_fresh_install.py GAME ASSETS
"""

import subprocess
import sys
import tempfile

from e2e_mission import analytics_events, record_fields

TUTORIAL_DONE_SLOT = 20
NORMAL_PROGRESS_SLOT = 15
SCORE_SLOT = 13
WING_LEVEL_SLOT = 1
DIAMOND_SLOT = 10


def main():
    game, assets = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as writable:
        run = subprocess.run([game, "--headless", "--assets", assets, "--writable", writable + "/", "--seed", "1",
                              "--autoplay", "--frames", "16000"],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=540)
        print(run.stdout)
        failures = []
        if run.returncode != 0:
            failures.append(f"the game exited with {run.returncode}")
        fields = record_fields(writable + "/qv.db")
        slot = lambda n: fields[n + 1] if len(fields) > n + 1 else None
        if slot(TUTORIAL_DONE_SLOT) != "1":
            failures.append(f"the tutorial is not done: {fields}")
        if slot(NORMAL_PROGRESS_SLOT) is None or int(slot(NORMAL_PROGRESS_SLOT)) < 2:
            failures.append(f"mission 1 is not counted: {fields}")
        if slot(SCORE_SLOT) is None or int(slot(SCORE_SLOT)) <= 0:
            failures.append(f"no total score: {fields}")
        # The tutorial's last lesson buys the first wing level with diamonds won in mission 1.
        if slot(WING_LEVEL_SLOT) != "1":
            failures.append(f"no wing level was bought: {fields}")
        if fields[-1] in ("", "Player"):
            failures.append(f"the player has no name: {fields[-1]!r}")
        kinds = [(e.get("event"), e.get("level")) for e in analytics_events(writable)]
        for wanted in [("startLevel", "1"), ("finishLevel", "1")]:
            if wanted not in kinds:
                failures.append(f"analytics.log lacks {wanted}: {kinds}")
        if failures:
            print("\n".join(failures))
            print(run.stderr[-4000:])
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
