#!/usr/bin/env python3
"""Reads the saved player record (qv.db) the way the game does.

  scripts/qvrecord.py FILE
      prints "mission=M boss=B diamonds_total=D tutorial=T" (the fields that only ever grow), or the reason the
      record would not load and exits 1
  scripts/qvrecord.py set FILE SLOT=VALUE...
      rewrites the record with those player numbers changed (for example the day of the last daily reward)
  scripts/qvrecord.py diff FILE FILE
      prints the fields in which the second record differs from the first ("slot 10 4321->0 task 3 2->1 name
      A->B"), nothing when they are the same; exits 1 when they differ
  scripts/qvrecord.py steps DB_DIR FILE...
      checks that each record of the list follows from the one before it by one whole step: a daily reward with
      its day and streak, a task's reward with its claimed state, a part's level with its price, a won mission's
      winnings with its progress, or changes that grant nothing (tasks done, tutorial, switches, rank, name).
      DB_DIR holds the task and upgrade tables (data/db). Prints one line per step; on the first step that gives
      or takes anything without its other half, says what and exits 1

The record is one line of ':'-separated fields (version, 29 player numbers, 38 task states, name) under a
repeating-key XOR; the key is the game's default record key unless QV_RECORD_KEY says otherwise.
"""
import os
import sys

KEY = os.environ.get("QV_RECORD_KEY", "Vq7r!Kd2#mW9x4Lp").encode()
VERSION = 1
SLOTS = 29
TASKS = 38
# Slots that a player's progress only ever raises.
GROWING = {"mission": 15, "boss": 16, "diamonds_total": 11, "tutorial": 20}

BOMBS, LIVES, SHIELDS, KILLS, DIAMONDS, DIAMONDS_TOTAL, CRYSTALS, SCORE = 6, 7, 8, 9, 10, 11, 12, 13
MISSION, BOSS, LOGIN_DAY, LOGIN_STREAK = 15, 16, 26, 27
PARTS, SHIELD_PART, MAX_LEVEL = 6, 4, 5
# What a grant may change; any other slot grants nothing.
STOCK = (BOMBS, LIVES, SHIELDS, DIAMONDS, DIAMONDS_TOTAL)
# A won mission's save writes these back from the battle's counters.
MISSION_SLOTS = {BOMBS, LIVES, SHIELDS, KILLS, DIAMONDS, DIAMONDS_TOTAL, CRYSTALS, SCORE, MISSION, BOSS}
# The daily reward by calendar day (diamonds, shields, bombs, lives); day 7 has one of three draws.
LOGIN_REWARDS = {1: [(500, 0, 0, 0)], 2: [(0, 1, 1, 0)], 3: [(1000, 0, 0, 0)], 4: [(0, 2, 2, 0)],
                 5: [(1500, 0, 0, 0)], 6: [(2000, 0, 0, 0)], 7: [(0, 3, 3, 0), (0, 3, 0, 3), (0, 0, 3, 3)]}
# A task's reward type: the slots it adds its amount to.
TASK_REWARD_SLOTS = {0: (DIAMONDS, DIAMONDS_TOTAL), 3: (SHIELDS,), 5: (BOMBS,)}


def decode(raw):
    return bytes(b ^ KEY[i % len(KEY)] for i, b in enumerate(raw))


def fields_of(raw):
    text = decode(raw).split(b"\0", 1)[0].decode("latin-1")
    return [f for f in text.split(":") if f]


def parse_all(raw):
    """Returns (player numbers, task states, name), or raises ValueError with what is wrong."""
    fields = fields_of(raw)
    if len(fields) < 1 + SLOTS + TASKS:
        raise ValueError(f"{len(fields)} fields, fewer than {1 + SLOTS + TASKS}")
    numbers = []
    for f in fields[:1 + SLOTS + TASKS]:
        try:
            numbers.append(int(f, 10))
        except ValueError:
            raise ValueError(f"field {f!r} is not a whole number")
        if not -2**31 <= numbers[-1] < 2**31:
            raise ValueError(f"field {f} is out of range")
    if numbers[0] != VERSION:
        raise ValueError(f"version {numbers[0]}, not {VERSION}")
    name = fields[1 + SLOTS + TASKS] if len(fields) > 1 + SLOTS + TASKS else ""
    return numbers[1:1 + SLOTS], numbers[1 + SLOTS:], name


def parse(raw):
    """Returns the list of player numbers, or raises ValueError with what is wrong."""
    return parse_all(raw)[0]


def read(path):
    with open(path, "rb") as f:
        raw = f.read()
    try:
        return parse_all(raw)
    except ValueError as e:
        raise ValueError(f"{path}: {e}")


def write(path, slots, tasks, name):
    text = ":".join(str(n) for n in [VERSION] + list(slots) + list(tasks)) + ":" + name
    tmp = f"{path}.tmp-{os.getpid()}-1"
    with open(tmp, "wb") as f:
        f.write(decode(text.encode("latin-1")))
    os.replace(tmp, path)


def table(path):
    """The rows of a game table (type line and title line skipped), as lists of cells."""
    with open(path, encoding="latin-1") as f:
        return [line.rstrip("\n").split("\t") for line in f.readlines()[2:] if line.strip()]


def load_tables(db_dir):
    tasks = {int(row[0]): (int(row[3]), int(row[4])) for row in table(os.path.join(db_dir, "achieve.txt"))}
    costs = [int(row[1]) for row in table(os.path.join(db_dir, "upgrade.txt"))]
    return tasks, costs


def step(before, after, tables):
    """What took the record from before to after, or raises ValueError naming what does not add up."""
    (sa, ta, _), (sb, tb, _) = before, after
    task_rewards, costs = tables
    given = {slot: 0 for slot in STOCK}
    what = []
    for i, (old, new) in enumerate(zip(ta, tb)):
        if old == new or (old, new) == (0, 1):
            continue
        if (old, new) != (1, 2):
            raise ValueError(f"task {i + 1} went from state {old} to {new}")
        kind, amount = task_rewards.get(i + 1, (None, 0))
        for slot in TASK_REWARD_SLOTS.get(kind, ()):
            given[slot] += amount
        what.append(f"claim of task {i + 1}")
    for part in range(PARTS):
        if sb[part] == sa[part]:
            continue
        if sb[part] != sa[part] + 1 or not 0 <= sa[part] < MAX_LEVEL:
            raise ValueError(f"part {part} went from level {sa[part]} to {sb[part]}")
        given[DIAMONDS] -= costs[part * MAX_LEVEL + sa[part]]
        given[SHIELDS] += part == SHIELD_PART
        what.append(f"upgrade of part {part} to level {sb[part]}")
    if (sb[LOGIN_DAY], sb[LOGIN_STREAK]) != (sa[LOGIN_DAY], sa[LOGIN_STREAK]):
        if sb[LOGIN_DAY] == sa[LOGIN_DAY]:
            raise ValueError(f"the login streak went from {sa[LOGIN_STREAK]} to {sb[LOGIN_STREAK]} on the same day")
        day = sb[LOGIN_STREAK] or 7
        draws = LOGIN_REWARDS.get(day, [])
        for diamonds, shields, bombs, lives in draws:
            deltas = {DIAMONDS: diamonds, DIAMONDS_TOTAL: diamonds, SHIELDS: shields, BOMBS: bombs, LIVES: lives}
            if all(sb[s] - sa[s] == given[s] + deltas[s] for s in STOCK):
                given = {s: given[s] + deltas[s] for s in STOCK}
                break
        what.append(f"daily reward of day {day}")
    changed = {s for s in range(SLOTS) if sb[s] != sa[s]}
    if changed & {KILLS, CRYSTALS, SCORE, MISSION, BOSS}:
        if what:
            raise ValueError(f"a mission's save holds a {what[0]} as well")
        if sb[DIAMONDS_TOTAL] - sa[DIAMONDS_TOTAL] != sb[DIAMONDS]:
            raise ValueError(f"a mission ended with {sb[DIAMONDS]} diamonds, but the total rose by "
                             f"{sb[DIAMONDS_TOTAL] - sa[DIAMONDS_TOTAL]}")
        return "a won mission"
    wrong = [f"{name} {sb[s] - sa[s]:+d} where {given[s]:+d} was earned or paid"
             for s, name in zip(STOCK, ("bombs", "lives", "shields", "diamonds", "diamonds total"))
             if sb[s] - sa[s] != given[s]]
    if wrong:
        raise ValueError(", ".join(wrong) + (f" (with the {', '.join(what)})" if what else ""))
    if len(what) > 1:
        raise ValueError(f"one save holds {len(what)} grants: {', '.join(what)}")
    return what[0] if what else "no grant"


def differences(before, after):
    """The fields in which record after differs from record before, as "slot N old->new" texts."""
    (sa, ta, na), (sb, tb, nb) = before, after
    found = [f"slot {i} {old}->{new}" for i, (old, new) in enumerate(zip(sa, sb)) if old != new]
    found += [f"task {i + 1} {old}->{new}" for i, (old, new) in enumerate(zip(ta, tb)) if old != new]
    return found + ([f"name {na}->{nb}"] if na != nb else [])


def main(args):
    if len(args) == 3 and args[0] == "diff":
        found = differences(read(args[1]), read(args[2]))
        print(" ".join(found))
        return 1 if found else 0
    if len(args) >= 2 and args[0] == "set":
        slots, tasks, name = read(args[1])
        for change in args[2:]:
            slot, value = (int(x) for x in change.split("="))
            slots[slot] = value
        write(args[1], slots, tasks, name)
        return 0
    if len(args) >= 2 and args[0] == "steps":
        tables = load_tables(args[1])
        files = args[2:]
        records = [read(path) for path in files]
        for i in range(1, len(records)):
            try:
                print(f"{files[i]}: {step(records[i - 1], records[i], tables)}")
            except ValueError as e:
                print(f"{files[i]}: after {files[i - 1]}: {e}")
                return 1
        return 0
    if len(args) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    slots = read(args[0])[0]
    print(" ".join(f"{name}={slots[i]}" for name, i in GROWING.items()))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (OSError, ValueError) as e:
        print(e)
        sys.exit(1)
