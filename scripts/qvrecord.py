#!/usr/bin/env python3
"""Reads the saved player record (qv.db) the way the game does and prints the fields that only ever grow.

  scripts/qvrecord.py FILE   prints "mission=M boss=B diamonds_total=D tutorial=T", or the reason the
                             record would not load and exits 1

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


def decode(raw):
    return bytes(b ^ KEY[i % len(KEY)] for i, b in enumerate(raw))


def parse(raw):
    """Returns the list of player numbers, or raises ValueError with what is wrong."""
    text = decode(raw).split(b"\0", 1)[0].decode("latin-1")
    fields = [f for f in text.split(":") if f]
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
    return numbers[1:1 + SLOTS]


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        with open(sys.argv[1], "rb") as f:
            slots = parse(f.read())
    except (OSError, ValueError) as e:
        print(f"{sys.argv[1]}: {e}")
        return 1
    print(" ".join(f"{name}={slots[i]}" for name, i in GROWING.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
