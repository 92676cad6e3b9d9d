#!/usr/bin/env python3
"""Lays screenshots out on one sheet, in the order of the numbers in their names, as many as fit, each scaled down, for a look at a whole run.

  scripts/montage.py OUT.png SHOT.png [SHOT.png...] [--columns N] [--width W]

With more shots than the sheet holds (six rows of the columns), an even spread of them is taken.
"""
import argparse
import re
import sys

from PIL import Image, ImageDraw


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("shots", nargs="+")
    parser.add_argument("--columns", type=int, default=8)
    parser.add_argument("--width", type=int, default=120)
    args = parser.parse_args()
    # By the frame number in the name, which outgrows its zero padding on long runs.
    shots = sorted(args.shots, key=lambda path: [int(n) for n in re.findall(r"\d+", path.rsplit("/", 1)[-1])])
    most = args.columns * 6
    if len(shots) > most:
        shots = [shots[i * len(shots) // most] for i in range(most)]
    with Image.open(shots[0]) as first:
        height = first.height * args.width // first.width
    rows = (len(shots) + args.columns - 1) // args.columns
    label = 14
    sheet = Image.new("RGB", (args.columns * args.width, rows * (height + label)), "black")
    draw = ImageDraw.Draw(sheet)
    for i, path in enumerate(shots):
        x, y = (i % args.columns) * args.width, (i // args.columns) * (height + label)
        with Image.open(path) as shot:
            sheet.paste(shot.convert("RGB").resize((args.width, height)), (x, y + label))
        draw.text((x + 2, y + 1), path.rsplit("/", 1)[-1].removesuffix(".png"), fill="white")
    sheet.save(args.out)
    print(f"montage: {len(shots)} shots in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
