#!/usr/bin/env python3
"""Builds the default data set: turns the text sources under data/ into the tree that qvpack packs.

Sources are described in README.md beside this file. The output tree is written from scratch on every run, in
sorted order, so that two runs over the same sources give the same bytes.
"""

import argparse
import fnmatch
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import animations  # noqa: E402
import art  # noqa: E402
import layouts  # noqa: E402
import sheets  # noqa: E402
import sound  # noqa: E402

COPIED_FOLDERS = {"db": "db", "files": "", "action": "action", "animation": "animation", "particle": "particle"}


class BuildError(Exception):
    pass


class Tree:
    """The pack tree being assembled: pack path -> (bytes, where it came from)."""

    def __init__(self):
        self.entries = {}

    def add(self, path, data, origin):
        if path in self.entries:
            raise BuildError(f"{path}: given twice, by {self.entries[path][1]} and by {origin}")
        self.entries[path] = (data, origin)

    def write(self, out_dir):
        if os.path.isdir(out_dir):
            shutil.rmtree(out_dir)
        for path in sorted(self.entries):
            target = os.path.join(out_dir, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as f:
                f.write(self.entries[path][0])


def walk_files(root):
    """Every file below root as a path relative to it, in sorted order."""
    found = []
    for base, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            found.append(os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/"))
    return found


def read(path):
    with open(path, "rb") as f:
        return f.read()


def generated_table(script, data_dir):
    """A table written by a Python source: it prints the table text."""
    result = subprocess.run([sys.executable, os.path.abspath(script)], cwd=data_dir, capture_output=True)
    if result.returncode != 0:
        raise BuildError(f"{script}: {result.stderr.decode(errors='replace').strip()}")
    return result.stdout


def copy_sources(data_dir, tree):
    for folder, prefix in sorted(COPIED_FOLDERS.items()):
        root = os.path.join(data_dir, folder)
        if not os.path.isdir(root):
            continue
        for rel in walk_files(root):
            source = os.path.join(root, rel)
            origin = f"data/{folder}/{rel}"
            if folder == "db" and rel.endswith(".py"):
                tree.add(prefix + "/" + rel[:-3] + ".txt", generated_table(source, data_dir), origin)
                continue
            if folder == "animation" and rel.endswith(".json"):
                continue  # merged with the generated animations below
            tree.add((prefix + "/" if prefix else "") + rel, read(source), origin)


def source_svgs(data_dir):
    """data/art/<sheet>/<frame>.svg -> {sheet: {frame.png: svg text}}."""
    found = {}
    root = os.path.join(data_dir, "art")
    if not os.path.isdir(root):
        return found
    for rel in walk_files(root):
        if not rel.endswith(".svg"):
            continue
        sheet, _, name = rel.rpartition("/")
        if not sheet:
            raise BuildError(f"data/art/{rel}: a frame must lie in a sheet folder")
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            found.setdefault(sheet, {})[name[:-4] + ".png"] = (f.read(), f"data/art/{rel}")
    return found


def source_images(data_dir):
    found = {}
    root = os.path.join(data_dir, "images")
    if os.path.isdir(root):
        for rel in walk_files(root):
            if rel.endswith(".svg"):
                with open(os.path.join(root, rel), encoding="utf-8") as f:
                    found[rel[:-4] + ".png"] = (f.read(), f"data/images/{rel}")
    return found


def merge_frames(generated, sources):
    merged = {sheet: {name: (svg, "the builder") for name, svg in frames.items()} for sheet, frames in generated.items()}
    for sheet, frames in sources.items():
        target = merged.setdefault(sheet, {})
        for name, entry in frames.items():
            if name in target:
                raise BuildError(f"frame {name} of sheet {sheet}: given by {target[name][1]} and by {entry[1]}")
            target[name] = entry
    owner = {}
    for sheet in sorted(merged):
        for name in merged[sheet]:
            if name in owner:
                raise BuildError(f"frame {name}: in sheet {owner[name]} and in sheet {sheet}")
            owner[name] = sheet
    return merged


def build_art(data_dir, tree, jobs, montage):
    frames = merge_frames(art.sheet_frames(), source_svgs(data_dir))
    rendered = sheets.render_all({(s, n): e[0] for s, fr in frames.items() for n, e in fr.items()}, jobs)
    built = {}
    for sheet in sorted(frames):
        images = {name: rendered[(sheet, name)] for name in frames[sheet]}
        plist, png, placed = sheets.pack_sheet(sheet, images)
        tree.add(f"Texture/Res/{sheet}.plist", plist, "the builder")
        tree.add(f"Texture/Res/{sheet}.png", png, "the builder")
        built[sheet] = (placed, png)

    images = {path: (svg, "the builder") for path, svg in art.single_images().items()}
    for path, entry in source_images(data_dir).items():
        if path in images:
            raise BuildError(f"{path}: given by the builder and by {entry[1]}")
        images[path] = entry
    rendered = sheets.render_all({path: entry[0] for path, entry in images.items()}, jobs)
    for path in sorted(images):
        tree.add(path, sheets.encode_png(rendered[path]), images[path][1])
    if montage:
        scenery = {path[len("Texture/Res/scene/"):]: image for path, image in rendered.items()
                   if path.startswith("Texture/Res/scene/")}
        sheets.write_montage(montage, built, sheets.battle_preview(built, scenery, "bg0"), rendered)


def build_animations(data_dir, tree):
    """Generated animation files; a hand-made file of the same path is merged with its generated twin, any other
    hand-made file is copied as it stands."""
    root = os.path.join(data_dir, "animation")
    generated = animations.generated()
    sources = [rel for rel in walk_files(root) if rel.endswith(".json")] if os.path.isdir(root) else []
    for rel in sources:
        if rel[:-5] not in generated:
            tree.add(f"animation/{rel}", read(os.path.join(root, rel)), f"data/animation/{rel}")
    hand_made = {}
    for rel in sources:
        if rel[:-5] in generated:
            try:
                with open(os.path.join(root, rel), encoding="utf-8") as f:
                    hand_made[rel[:-5]] = json.load(f)
            except ValueError as error:
                raise BuildError(f"data/animation/{rel}: {error}")
            if not isinstance(hand_made[rel[:-5]], list):
                raise BuildError(f"data/animation/{rel}: the document is not an array of animations")
    for path in sorted(generated):
        merged = animations.merge(hand_made.get(path, []), generated[path])
        text = json.dumps(merged, ensure_ascii=False, indent=1, sort_keys=True) + "\n"
        origin = f"the builder and data/animation/{path}.json" if path in hand_made else "the builder"
        tree.add(f"animation/{path}.json", text.encode("utf-8"), origin)


def build_sounds(data_dir, tree):
    root = os.path.join(data_dir, "sound")
    if not os.path.isdir(root):
        return
    for rel in walk_files(root):
        if not rel.endswith(".json"):
            continue
        origin = f"data/sound/{rel}"
        try:
            with open(os.path.join(root, rel), encoding="utf-8") as f:
                recipe = json.load(f)
            data = sound.synthesise(recipe, seed=rel)
        except (ValueError, KeyError, TypeError) as error:
            raise BuildError(f"{origin}: {error}")
        tree.add(f"sound/{rel[:-5]}.wav", data, origin)


def build_layouts(data_dir, tree):
    try:
        built = layouts.build(os.path.join(data_dir, "layouts"))
    except layouts.LayoutError as error:
        raise BuildError(str(error))
    for path in sorted(built):
        tree.add(path, *built[path])


def encipher_patterns(data_dir, tree):
    path = os.path.join(data_dir, "encipher.txt")
    if not os.path.exists(path):
        return []
    patterns = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                if not any(fnmatch.fnmatchcase(p, line) for p in tree.entries):
                    raise BuildError(f"data/encipher.txt: {line} matches no entry")
                patterns.append(line)
    return patterns


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", required=True, help="the data source folder")
    parser.add_argument("--out", required=True, help="the pack tree to write (emptied first)")
    parser.add_argument("--montage", help="also write a PNG showing every sprite sheet")
    parser.add_argument("--assets", help="the assets folder: gets vormis_res/ and, with --qvpack, data.qv")
    parser.add_argument("--qvpack", help="the pack tool that packs the tree into ASSETS/data.qv")
    parser.add_argument("--vmconfig", help="the configuration tool that enciphers ASSETS/vormis_res/vm_config.json")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    args = parser.parse_args()

    tree = Tree()
    try:
        copy_sources(args.data, tree)
        build_art(args.data, tree, args.jobs, args.montage)
        build_animations(args.data, tree)
        build_sounds(args.data, tree)
        build_layouts(args.data, tree)
        patterns = encipher_patterns(args.data, tree)
    except (BuildError, sheets.RenderError) as error:
        print(f"databuilder: {error}", file=sys.stderr)
        return 1
    tree.write(args.out)
    print(f"databuilder: {len(tree.entries)} files in {args.out}")
    if args.assets:
        try:
            write_assets(args.data, args.out, args.assets, args.qvpack, patterns, args.vmconfig)
        except BuildError as error:
            print(f"databuilder: {error}", file=sys.stderr)
            return 1
    return 0


def write_assets(data_dir, tree_dir, assets_dir, qvpack, patterns, vmconfig=None):
    """What ships beside the program: the configuration folder (its configuration file enciphered, given the
    configuration tool) and the pack."""
    config = os.path.join(assets_dir, "vormis_res")
    if os.path.isdir(config):
        shutil.rmtree(config)
    shutil.copytree(os.path.join(data_dir, "vormis_res"), config)
    if vmconfig:
        encipher_config(vmconfig, os.path.join(config, "vm_config.json"))
    if not qvpack:
        return
    pack = os.path.join(assets_dir, "data.qv")
    if os.path.exists(pack):
        os.remove(pack)
    command = [qvpack, "create", pack, tree_dir]
    for pattern in patterns:
        command += ["--encipher", pattern]
    result = subprocess.run(command, capture_output=True)
    if result.returncode != 0:
        raise BuildError(f"qvpack create failed: {result.stderr.decode(errors='replace').strip()}")


def encipher_config(vmconfig, path):
    """Replaces the plain configuration file by its enciphered form, under the game's default key."""
    enciphered = path + ".vm"
    result = subprocess.run([vmconfig, "encipher", path, enciphered], capture_output=True)
    if result.returncode != 0:
        raise BuildError(f"vmconfig encipher failed: {result.stderr.decode(errors='replace').strip()}")
    os.replace(enciphered, path)


if __name__ == "__main__":
    sys.exit(main())
