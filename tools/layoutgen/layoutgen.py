#!/usr/bin/env python3
"""Writes one layout file per design size from a layout authored for 480 x 800.

The game picks its layout by design size: "Texture/" + name + width + height + ".ExportJson". The source is a
layout in the engine's schema (see engine/ui/LayoutReader.h) whose positions are authored for 480 x 800. For each
design size W x H:

  * "designWidth" and "designHeight" become W and H;
  * a root as large as the source design area (480 x 800) becomes W x H;
  * the positions of the root's own children are scaled by W / 480 across and H / 800 up, so what sits at the
    screen's edges or centre stays there;
  * everything deeper (positions inside panels, sizes, images, texts) is kept, so the art is never stretched.

Usage: layoutgen.py SOURCE OUTDIR [--name NAME]
NAME defaults to the source file name up to its first dot. Exit status 1, with a message naming the file, when
the source is not a layout.
"""

import argparse
import json
import os
import sys

SOURCE_SIZE = (480, 800)
DESIGN_SIZES = ((480, 800), (533, 800), (600, 800), (480, 854))


class LayoutError(Exception):
    pass


def _scaled(number, factor):
    value = number * factor
    return int(value) if float(value).is_integer() else round(value, 3)


def scale_layout(layout, width, height):
    """A copy of the layout for one design size."""
    if not isinstance(layout, dict) or not isinstance(layout.get("root"), dict):
        raise LayoutError('no "root" widget')
    out = json.loads(json.dumps(layout))
    source_w = layout.get("designWidth", SOURCE_SIZE[0])
    source_h = layout.get("designHeight", SOURCE_SIZE[1])
    if (source_w, source_h) != SOURCE_SIZE:
        raise LayoutError("authored for %sx%s, not %dx%d" % (source_w, source_h, *SOURCE_SIZE))
    sx = width / SOURCE_SIZE[0]
    sy = height / SOURCE_SIZE[1]
    out["designWidth"] = width
    out["designHeight"] = height
    root = out["root"]
    if root.get("size") == list(SOURCE_SIZE):
        root["size"] = [width, height]
    children = root.get("children", [])
    if not isinstance(children, list):
        raise LayoutError('"children" of the root is not an array')
    for child in children:
        position = child.get("position") if isinstance(child, dict) else None
        if position is None:
            continue
        if not (isinstance(position, list) and len(position) == 2 and
                all(isinstance(v, (int, float)) for v in position)):
            raise LayoutError('widget "%s": "position" is not two numbers' % child.get("name", "?"))
        child["position"] = [_scaled(position[0], sx), _scaled(position[1], sy)]
    return out


def output_name(name, width, height):
    return "%s%d%d.ExportJson" % (name, width, height)


def generate(source, out_dir, name=None):
    """Writes the four files; returns their paths."""
    try:
        with open(source, encoding="utf-8") as handle:
            layout = json.load(handle)
    except (OSError, ValueError) as error:
        raise LayoutError("%s: %s" % (source, error)) from error
    if name is None:
        name = os.path.basename(source).split(".")[0]
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for width, height in DESIGN_SIZES:
        try:
            scaled = scale_layout(layout, width, height)
        except LayoutError as error:
            raise LayoutError("%s: %s" % (source, error)) from error
        path = os.path.join(out_dir, output_name(name, width, height))
        temporary = path + ".tmp"
        with open(temporary, "w", encoding="utf-8") as handle:
            json.dump(scaled, handle, ensure_ascii=False, indent=1, sort_keys=True)
            handle.write("\n")
        os.replace(temporary, path)
        written.append(path)
    return written


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("out_dir")
    parser.add_argument("--name")
    args = parser.parse_args(argv)
    try:
        for path in generate(args.source, args.out_dir, args.name):
            print(path)
    except LayoutError as error:
        print("layoutgen: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
