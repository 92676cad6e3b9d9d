"""The frame-animation files that show the builder's own art, and their merge with hand-made files.

Every element is a whole sprite frame centred on the animation's origin, so the object's position is the middle
of its picture. The frame sizes come from art.py, which drew them.
"""

import re

import art

PLANE_FILES = [plane["name"] for plane in art.PLAYER_PLANES]
SIZE_PATTERN = re.compile(r'<svg [^>]*width="([0-9.]+)" height="([0-9.]+)"')


def frame_sizes():
    sizes = {}
    for sheet, frames in art.sheet_frames().items():
        for name, svg in frames.items():
            w, h = SIZE_PATTERN.match(svg).groups()
            sizes[(sheet, name)] = (float(w), float(h))
    return sizes


def element(sheet, res_name, size):
    w, h = size
    return {"res_dir": sheet, "res_name": res_name, "res_type": 0, "name": res_name, "x": 0, "y": 0, "w": w, "h": h,
            "originX": w / 2, "originY": h / 2, "scaleX": 1, "scaleY": 1, "rotation": 0, "transMode": 0, "argb": -1}


def animation(name, sheet, res_names, delay, sizes):
    """An animation of one centred sprite per frame; res_names are frame names without the sheet prefix."""
    w = max(sizes[(sheet, f"{sheet}_{r}.png")][0] for r in res_names)
    h = max(sizes[(sheet, f"{sheet}_{r}.png")][1] for r in res_names)
    frames = [{"delay": delay, "elements": [element(sheet, r, sizes[(sheet, f"{sheet}_{r}.png")])]} for r in res_names]
    return {"name": name, "originX": w / 2, "originY": h / 2, "w": w, "h": h, "frames": frames}


# Bullet animation files: one per bullet look, "zidan_" + look.
BULLET_FILES = {f"zidan_{name}": name for name in art.BULLET_LOOKS}
LASER_FILES = {"zidan_laser1": "laser1", "zidan_laser2": "laser2", "zidan_laser3": "laser3"}


def generated():
    """{animation path: [animation objects]}."""
    sizes = frame_sizes()
    files = {}
    for index, plane in enumerate(PLANE_FILES, start=1):
        p = f"p{index}"
        files[plane] = [
            animation("g_3", "player", [f"{p}_n0", f"{p}_n1"], 3, sizes),
            animation("g_8", "player", [f"{p}_c0", f"{p}_c1"], 3, sizes),
            animation("g_13", "player", [f"{p}_n0", f"{p}_t0", f"{p}_t1", f"{p}_t2", f"{p}_c0"], 3, sizes),
        ]
    for n in range(1, 7):
        files[f"wing{n}"] = [animation("g_0", "player", [f"wing{n}"], 4, sizes)]
    # One animation per enemy look, named as the look; the plane table names these.
    dijiall = [animation(look[0], "diji02", [look[0]], 4, sizes) for look in art.ENEMY_LOOKS]
    dijiall.append(animation("baoxianfeiji", "player", ["bomber"], 4, sizes))
    files["dijiall"] = dijiall
    for b in range(1, len(art.BOSS_COLOURS) + 1):
        files[f"boss{b}"] = [animation("g_0", "boss", [f"b{b:02d}"], 4, sizes)]
    for path, look in sorted({**BULLET_FILES, **LASER_FILES}.items()):
        files[path] = [animation("g_0", "sucai", [look], 4, sizes)]
    for path, (frame, _, _, _) in art.ITEM_LOOKS.items():
        files[path] = [animation("g_0", "sucai", [frame], 4, sizes)]
    return files


def merge(source, generated_list):
    """The source's animations first; a generated animation whose name the source holds is left out."""
    names = {item.get("name") for item in source if isinstance(item, dict)}
    return list(source) + [item for item in generated_list if item["name"] not in names]
