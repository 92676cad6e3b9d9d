#!/usr/bin/env python3
"""Writes the wave files of the default missions: data/files/Map/NN.map for the normal missions and
data/files/Map/NNeasy.map for boss mode, NN = 01..12.

    wavegen.py DATA_DIR          write the files
    wavegen.py DATA_DIR --check  exit 1 (naming them) when the files on disk differ from what would be written

Each mission is a timeline of formations (columns, rows, V shapes, pincers, streams from the sides, escorts,
carriers, gunships) drawn from the mission's own mix of entries, then the boss, released only once the sky is
clear. Missions get longer and denser from one to the next. Boss mode is a short approach followed by the boss.
Output is deterministic: every random choice comes from a generator seeded with the mission's name.
"""

import os
import random
import sys

MISSION_COUNT = 12
FRAMES_PER_SECOND = 60
BOSS_MODELS = [22, 260, 115, 118, 116, 264, 504, 505, 506, 507, 508, 509]
NAMES = ["Coastline", "Red Canyon", "Iron Sea", "Storm Front", "Ash Fields", "Frozen Reach", "Night Harbour",
         "Sky Fortress", "Dust Belt", "Ember Ridge", "Black Cloud", "Final Dawn"]

# The enemy models each mission brings into its pools, by role (see data/db/enemy.py).
ROLES = {
    # The first flight teaches: its gunships stay home, so the heavy moments bring escorts.
    1: {"fighter": [2, 16, 18, 19], "escort": [4, 5, 7, 13, 17, 501], "carrier": [8, 10, 25, 26, 28],
        "gunship": []},
    2: {"fighter": [2, 19, 31, 42, 45], "escort": [4, 5, 7, 33, 38, 46, 47], "carrier": [25, 26, 37, 41],
        "gunship": []},
    3: {"fighter": [52, 56, 68], "escort": [33, 54, 55, 510, 511, 512, 515, 516, 517, 518, 519, 520, 521],
        "carrier": [25, 26, 37, 41, 59], "gunship": []},
    4: {"fighter": [52, 522, 525, 526], "escort": [33, 510, 511, 512, 513, 530], "carrier": [524, 527, 529],
        "gunship": [528]},
    5: {"fighter": [52, 81, 522, 526, 533], "escort": [33, 510, 511, 512, 513, 514, 531, 532],
        "carrier": [25, 26, 82, 527, 529, 535], "gunship": [528]},
    6: {"fighter": [52, 81, 125, 129, 526, 533], "escort": [33, 131, 531, 532], "carrier": [82, 121, 527, 529],
        "gunship": [528]},
    7: {"fighter": [156, 526, 533, 540, 541], "escort": [138, 140, 142, 144, 148, 150, 531, 532],
        "carrier": [527, 529], "gunship": [147, 174, 528]},
    8: {"fighter": [156, 160, 163, 526, 533, 536], "escort": [131, 142, 144, 148, 150, 510, 512, 531, 532],
        "carrier": [527, 529, 535], "gunship": [174, 528]},
    9: {"fighter": [81, 163, 526, 540, 541], "escort": [33, 201, 203], "carrier": [82, 202, 221, 527, 529, 535],
        "gunship": [528]},
    10: {"fighter": [156, 160, 163, 533], "escort": [144, 148, 150, 228, 531, 532, 538],
         "carrier": [241, 242], "gunship": [174]},
    11: {"fighter": [160, 163, 169], "escort": [167, 171, 173], "carrier": [164, 170], "gunship": [162]},
    12: {"fighter": [], "escort": [5, 7, 222, 224], "carrier": [25, 244], "gunship": []},
}

# The formations each mission draws its timeline from, with weights: its own feel.
MIXES = {
    1: {"column": 3, "row": 2, "swoop": 2, "pincer": 1, "escorts": 1},
    2: {"stream": 3, "swoop": 3, "side": 2, "fan": 2, "escorts": 1, "column": 1},
    3: {"escorts": 3, "strafe": 3, "hover": 2, "column": 2, "row": 1},
    4: {"dive": 3, "weave": 3, "spin": 2, "vee": 1, "escorts": 1},
    5: {"mines": 3, "column": 2, "fan": 2, "escorts": 2, "stream": 1},
    6: {"loop": 3, "pincer": 3, "swoop": 2, "vee": 1, "escorts": 1},
    7: {"side": 3, "stream": 3, "swoop": 1, "dive": 1, "escorts": 2},
    8: {"wall": 3, "strafe": 2, "escorts": 2, "vee": 2, "column": 1},
    9: {"column": 3, "fan": 3, "dive": 2, "stream": 2, "escorts": 1},
    10: {"pincer": 2, "weave": 2, "loop": 2, "side": 2, "wall": 1, "stream": 1, "strafe": 1},
    11: {"mines": 3, "dive": 3, "column": 2, "fan": 2, "escorts": 1},
    12: {"escorts": 3, "strafe": 2, "wall": 2},
}


class Timeline:
    def __init__(self, number, mode):
        self.number = number
        self.mode = mode
        self.t = 0.0
        self.batches = []

    def add(self, model, action, x, y=-60, num=1, off_x=0, off_y=0, gap=0.0, delay=0.0, wait=False, note=""):
        self.batches.append({"pos": round(self.t * FRAMES_PER_SECOND), "x": int(x), "y": int(y), "model": model,
                             "num": num, "waitPrev": wait, "delay": delay, "action": action, "offX": off_x,
                             "offY": off_y, "waitTime": gap, "note": note})

    def text(self):
        lines = [f"[mission {self.number}: {NAMES[self.number - 1]}, {self.mode}]", ""]
        ordered = sorted(self.batches, key=lambda b: b["pos"])
        for index, b in enumerate(ordered, start=1):
            lines.append(f"[{index:03d}] {b['note']}".rstrip())
            for key in ("pos", "x", "y", "model", "num"):
                lines.append(f"{key} = {b[key]}")
            lines.append(f"waitPrev = {'true' if b['waitPrev'] else 'false'}")
            lines.append(f"delay = {number(b['delay'])}")
            lines.append(f"action = {b['action']}")
            lines.append(f"offX = {b['offX']}")
            lines.append(f"offY = {b['offY']}")
            lines.append(f"waitTime = {number(b['waitTime'])}")
            lines.append("- end -")
            lines.append("")
        return "\n".join(lines)


def number(value):
    return str(int(value)) if float(value).is_integer() else f"{value:.2f}".rstrip("0")


class Mission:
    """Formations on a timeline; each returns how long it keeps the sky busy."""

    def __init__(self, timeline, rng, level):
        self.w = timeline
        self.rng = rng
        self.level = level  # 1 (mission 1) upward: bigger formations, shorter gaps
        self.roles = ROLES[timeline.number]
        self.turn = {}

    def pick(self, role):
        models = self.roles[role] or self.roles["escort"] or self.roles["fighter"]
        k = self.turn.get(role, 0)
        self.turn[role] = k + 1
        return models[k % len(models)]

    def size(self, low, high):
        return min(high, low + self.level // 3 + self.rng.randint(0, 1))

    def lane(self, low=70, high=410):
        return self.rng.randrange(low, high + 1, 10)

    def gentle(self):
        """The first mission's planes turn away before they reach the player's part of the sky."""
        return self.level == 1

    def column(self):
        n = self.size(4, 8)
        x = self.lane()
        action = ("e_swoop_right" if x < 240 else "e_swoop_left") if self.gentle() else "e_down"
        self.w.add(self.pick("fighter"), action, x, num=n, gap=0.55, note="column")
        return n * 0.55

    def row(self):
        n = self.size(3, 6)
        dx = 70
        x = self.rng.randrange(60, 480 - 60 - dx * (n - 1) + 1, 10)
        action = "e_hover" if self.gentle() else self.rng.choice(["e_down", "e_stop_shoot"])
        self.w.add(self.pick("fighter"), action, x, num=n, off_x=dx, note="row")
        return 2.0

    def vee(self):
        arm = self.size(2, 4)
        cx = self.lane(150, 330)
        model = self.pick("fighter")
        self.w.add(model, "e_down", cx, note="V leader")
        self.w.add(model, "e_down", cx - 45, y=-100, num=arm, off_x=-45, off_y=-40, note="V left arm")
        self.w.add(model, "e_down", cx + 45, y=-100, num=arm, off_x=45, off_y=-40, note="V right arm")
        return 2.5

    def pincer(self):
        n = self.size(3, 6)
        model = self.pick("fighter")
        self.w.add(model, "e_arc_left", 380, num=n, gap=0.5, note="pincer from the right")
        self.w.add(model, "e_arc_right", 100, num=n, gap=0.5, note="pincer from the left")
        return n * 0.5 + 1.0

    def zigzag(self):
        n = self.size(3, 6)
        self.w.add(self.pick("fighter"), "e_zigzag", self.lane(120, 300), num=n, gap=0.7, note="zigzag")
        return n * 0.7

    def stream(self):
        n = self.size(4, 8)
        model = self.pick("fighter")
        y = self.rng.randrange(80, 260, 20)
        if self.rng.random() < 0.5:
            self.w.add(model, "e_sweep_right", -40, y=y, num=n, gap=0.45, note="stream from the left")
        else:
            self.w.add(model, "e_sweep_left", 520, y=y, num=n, gap=0.45, note="stream from the right")
        return n * 0.45

    def swoop(self):
        n = self.size(3, 6)
        model = self.pick("fighter")
        if self.rng.random() < 0.5:
            self.w.add(model, "e_swoop_right", self.lane(60, 160), num=n, gap=0.5, note="swoop right")
        else:
            self.w.add(model, "e_swoop_left", self.lane(320, 420), num=n, gap=0.5, note="swoop left")
        return n * 0.5 + 1.0

    def side(self):
        model = self.pick("fighter")
        n = self.size(2, 4)
        y = self.rng.randrange(140, 320, 20)
        self.w.add(model, "e_side_left", -50, y=y, num=n, off_y=70, gap=0.3, note="strike from the left")
        self.w.add(model, "e_side_right", 530, y=y + 35, num=n, off_y=70, gap=0.3, note="strike from the right")
        return 3.0

    def fan(self):
        n = self.size(3, 6)
        model = self.pick("fighter")
        x = self.lane(180, 300)
        self.w.add(model, "e_fan_left", x, num=n, gap=0.4, note="fan left")
        self.w.add(model, "e_fan_right", x, num=n, gap=0.4, note="fan right")
        return n * 0.4 + 0.5

    def dive(self):
        n = self.size(3, 7)
        lanes = sorted(self.rng.sample(range(60, 430, 30), n))
        model = self.pick("fighter")
        for k, x in enumerate(lanes):
            self.w.add(model, "e_dive_fire" if k % 2 else "e_down_fast", x, delay=round(0.35 * k, 2), note="dive")
        return n * 0.35 + 1.0

    def weave(self):
        n = self.size(3, 6)
        model = self.pick("fighter")
        self.w.add(model, "e_weave", self.lane(100, 200), num=n, gap=0.6, note="weave")
        self.w.add(model, "e_weave", self.lane(280, 380), num=n, gap=0.6, delay=0.3, note="weave")
        return n * 0.6

    def spin(self):
        n = self.size(3, 6)
        self.w.add(self.pick("fighter"), "e_spin_down", 80, num=n, off_x=320 // max(1, n - 1), gap=0.3,
                   note="spinning row")
        return 2.5

    def loop(self):
        n = self.size(2, 5)
        model = self.pick("fighter")
        self.w.add(model, "e_loop", self.lane(100, 160), num=n, gap=0.6, note="loops")
        self.w.add(model, "e_loop", self.lane(320, 380), num=n, gap=0.6, delay=0.3, note="loops")
        return n * 0.6 + 3.0

    def mines(self):
        n = self.size(3, 6)
        x = self.rng.randrange(50, 480 - 50 - 75 * (n - 1) + 1, 5)
        self.w.add(self.pick("fighter"), "e_drift", x, num=n, off_x=75, off_y=-30, gap=0.2, note="mines")
        return 3.0

    def escorts(self):
        n = min(3, 1 + self.level // 4 + self.rng.randint(0, 1))
        x = 240 - 70 * (n - 1)
        self.w.add(self.pick("escort"), "e_escort_down", x, num=n, off_x=140, note="escorts")
        return 4.0

    def strafe(self):
        self.w.add(self.pick("escort"), "e_escort_strafe", self.lane(180, 300), note="strafing escort")
        return 3.0

    def hover(self):
        self.w.add(self.pick("escort"), "e_hover", self.lane(120, 200), note="hovering escort")
        self.w.add(self.pick("escort"), "e_hover", self.lane(280, 360), delay=1.0, note="hovering escort")
        return 4.0

    def wall(self):
        n = min(4, 2 + self.level // 4)
        dx = 320 // (n - 1)
        self.w.add(self.pick("escort"), "e_stop_shoot", 80, num=n, off_x=dx, note="escort wall")
        return 5.0

    def carrier(self):
        if self.rng.random() < 0.5:
            self.w.add(self.pick("carrier"), "e_carrier_right", -60, y=self.rng.randrange(120, 220, 20),
                       note="carrier")
        else:
            self.w.add(self.pick("carrier"), "e_carrier_left", 540, y=self.rng.randrange(120, 220, 20),
                       note="carrier")
        return 2.0

    def gunship(self):
        if not self.roles["gunship"]:
            return self.escorts()
        action = "e_gunship" if self.rng.random() < 0.5 else "e_gunship_circle"
        self.w.add(self.pick("gunship"), action, 240 if action == "e_gunship" else 160, note="gunship")
        return 6.0

    def begin(self, start):
        self.w.t = start
        self.next_carrier = start + 14.0
        self.next_heavy = start + 30.0

    def run(self, start, end, mix, gap):
        """Formations from the mix from start to end seconds, with a carrier and a heavy moment now and then."""
        self.begin(start)
        while self.w.t < end:
            self.step(mix, gap)

    def step(self, mix, gap, pace=0.8):
        """One formation, then the wait before the next: at least gap, or the share pace of the time the
        formation keeps the sky busy."""
        names = [name for name, weight in mix.items() for _ in range(weight)]
        if self.w.t >= self.next_heavy:
            busy = self.gunship()
            self.next_heavy += 32.0
        elif self.w.t >= self.next_carrier:
            busy = self.carrier()
            self.next_carrier += 21.0
        else:
            busy = getattr(self, self.rng.choice(names))()
        self.w.t += max(gap, busy * pace) + self.rng.uniform(0.0, 0.6)


def boss_batch(w, model, action, x=240, note="boss", wait=True):
    w.add(model, action, x, y=-120, delay=3.0, wait=wait, note=note)


def twin_bosses(w, left, right):
    """Two bosses announced together: the second batch must not wait, or it would wait for the first boss."""
    boss_batch(w, left, "rush_left", 120, "twin bosses, left")
    boss_batch(w, right, "rush_right", 360, "twin bosses, right", wait=False)


def mission_one(w, m):
    """The first flight teaches: gentle formations, then a firing wall that ends with the 54th batch (the shield
    lesson follows it) and a swarm that ends with the 63rd (the bomb lesson)."""
    single = {"column": 3, "row": 2, "swoop": 1, "escorts": 1}
    m.begin(3.0)
    while len(w.batches) < 52:
        m.step(MIXES[1], 2.0)
    del w.batches[52:]
    w.t = w.batches[-1]["pos"] / FRAMES_PER_SECOND + 2.5
    w.add(m.pick("escort"), "e_stop_shoot", 100, num=3, off_x=140, note="firing wall")
    w.add(m.pick("escort"), "e_stop_shoot", 170, y=-140, num=2, off_x=140, note="firing wall: the shield lesson")
    w.t += 7.0
    while len(w.batches) < 60:
        m.step(single, 2.0)
    w.add(18, "e_down", 60, num=6, off_x=72, note="swarm")
    w.add(19, "e_zigzag", 150, y=-140, num=4, off_x=60, gap=0.3, note="swarm, second wave")
    w.add(2, "e_down", 90, y=-240, num=5, off_x=75, gap=0.2, note="swarm, third wave: the bomb lesson")
    w.t += 6.0
    end = w.t + 16.0
    while w.t < end:
        m.step(MIXES[1], 2.6)


def normal(number):
    w = Timeline(number, "normal")
    rng = random.Random(f"mission {number}")
    m = Mission(w, rng, number)
    if number == 1:
        mission_one(w, m)
    elif number == 12:
        m.run(3.0, 48.0, MIXES[12], 2.4)
        w.t += 3.0
        twin_bosses(w, 22, 260)
        w.t += 1.0
        twin_bosses(w, 115, 118)
        w.t += 1.0
        boss_batch(w, 116, "boss5_main", note="boss")
        w.t += 1.0
    else:
        length = 100.0 + 6.0 * number
        gap = max(1.5, 3.0 - 0.13 * number)
        m.run(3.0, length, MIXES[number], gap)
    w.t += 3.0
    boss_batch(w, BOSS_MODELS[number - 1], f"boss{number}_main")
    return w


def boss_mode(number):
    w = Timeline(number, "boss mode")
    rng = random.Random(f"boss mission {number}")
    m = Mission(w, rng, number + 1)
    m.run(3.0, 24.0 + number, MIXES[number], max(1.4, 2.6 - 0.1 * number))
    w.t += 3.0
    boss_batch(w, BOSS_MODELS[number - 1], f"boss{number}_main")
    return w


def files():
    out = {}
    for number in range(1, MISSION_COUNT + 1):
        out[f"files/Map/{number:02d}.map"] = normal(number).text()
        out[f"files/Map/{number:02d}easy.map"] = boss_mode(number).text()
    return out


def main(argv):
    if len(argv) not in (2, 3) or (len(argv) == 3 and argv[2] != "--check"):
        print(__doc__.strip().splitlines()[3].strip(), file=sys.stderr)
        return 2
    data = argv[1]
    stale = []
    for path, text in files().items():
        full = os.path.join(data, path)
        if len(argv) == 3:
            try:
                with open(full, encoding="ascii") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="ascii", newline="\n") as f:
                f.write(text)
    for path in stale:
        print(f"stale: data/{path} differs from what tools/wavegen/wavegen.py writes")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
