"""The art the builder draws itself, as SVG: planes, enemies, bosses, bullets, drops, the HUD and screen frames,
digit atlases, the logo, the loading background, the prologue's pages and the scrolling maps.

`sheet_frames()` gives {sheet: {frame name: svg}} and `single_images()` {pack path: svg}. Frame names inside the
sheets that frame animations use follow the animation rule: sheet + "_" + element name + ".png".
"""

import math
import random

FONT = "DejaVu Sans"
MONO = "DejaVu Sans Mono"

# Player planes by plane id: hull, dark trim, accent, glow, and the wing style.
PLAYER_PLANES = [
    {"name": "airplane", "hull": "#3d8bff", "dark": "#1b3f86", "accent": "#e8f2ff", "glow": "#7fe3ff", "style": 0},
    {"name": "airplane2", "hull": "#e8483d", "dark": "#7a1a14", "accent": "#ffe1c9", "glow": "#ffb34d", "style": 1},
    {"name": "airplane3", "hull": "#35b85a", "dark": "#14562a", "accent": "#e6ffe9", "glow": "#b6ff6b", "style": 2},
    {"name": "zuheji", "hull": "#9b59d6", "dark": "#442068", "accent": "#f4e6ff", "glow": "#ff7dfa", "style": 3},
    {"name": "erhaoji", "hull": "#f2a81d", "dark": "#7a4b05", "accent": "#fff6d8", "glow": "#fff27a", "style": 4},
]

# Enemy looks: (frame, width, height, hull, dark, style). The frames live in the sheet "diji02".
ENEMY_LOOKS = [
    ("e01", 56, 56, "#b8473d", "#4e1812", 0), ("e02", 56, 60, "#8a8f99", "#33363d", 1),
    ("e03", 60, 60, "#5a9e3a", "#22421a", 2), ("e04", 64, 60, "#c97b2a", "#5a3208", 1),
    ("e05", 60, 64, "#7c4fc4", "#2d1a52", 0), ("e06", 64, 64, "#3f8f9f", "#163d44", 2),
    ("e07", 88, 84, "#a83a5a", "#461526", 3), ("e08", 92, 88, "#6d7a48", "#2c3218", 4),
    ("e09", 96, 90, "#4866b0", "#1a2750", 3), ("e10", 100, 92, "#b05f2f", "#4c240c", 4),
    ("e11", 140, 120, "#7a3c8c", "#2e1236", 5), ("e12", 150, 126, "#5c6b78", "#222a31", 5),
    ("e13", 150, 130, "#8f2f2f", "#3a0f0f", 6), ("e14", 48, 48, "#d4b03c", "#5e4c10", 7),
]

BOSS_COLOURS = [
    ("#9c2f2f", "#3b0d0d", "#ff6a3d"), ("#2f5f9c", "#0d213b", "#5dd6ff"), ("#4f8a2f", "#1a330d", "#c8ff5d"),
    ("#7a2f9c", "#2a0d3b", "#ff5df0"), ("#9c6f2f", "#3b280d", "#ffd05d"), ("#2f8a86", "#0d3331", "#5dffe9"),
    ("#8a2f5f", "#330d21", "#ff5d9c"), ("#5f5f6f", "#1f1f28", "#ff4d4d"), ("#6f2f2f", "#2a0c0c", "#ffa04d"),
    ("#2f3f8a", "#0c1433", "#8d9dff"), ("#3f6f3f", "#102810", "#fff05d"), ("#4a2a6a", "#180a28", "#ff3df0"),
]

# Bullet looks in the sheet "sucai": name -> (kind, width, height, core, glow).
BULLET_LOOKS = {
    "b01": ("needle", 10, 34, "#ffffff", "#5fd0ff"), "b02": ("needle", 12, 38, "#ffffff", "#ff7a5f"),
    "b03": ("needle", 12, 38, "#ffffff", "#8dff5f"), "b04": ("needle", 14, 40, "#ffffff", "#e05fff"),
    "b05": ("needle", 14, 40, "#ffffff", "#ffd75f"), "b06": ("missile", 14, 36, "#e8e8e8", "#ff9a3d"),
    "b07": ("wave", 44, 22, "#ffffff", "#5fd0ff"), "b08": ("wave", 48, 24, "#ffffff", "#ffd75f"),
    "b09": ("orb", 16, 16, "#ffffff", "#ff3d5a"), "b10": ("orb", 20, 20, "#ffffff", "#ff8a2d"),
    "b11": ("orb", 24, 24, "#ffffff", "#d23dff"), "b12": ("orb", 14, 14, "#ffffff", "#3dd8ff"),
    "b13": ("orb", 30, 30, "#fff5c0", "#ff5a2d"), "b14": ("rice", 12, 24, "#ffffff", "#ff3d8a"),
    "b15": ("rice", 12, 24, "#ffffff", "#6bff3d"), "b16": ("star", 24, 24, "#ffffff", "#ffd03d"),
    "b17": ("orb", 40, 40, "#ffffff", "#7a5aff"), "b18": ("missile", 16, 40, "#d0d0d0", "#ff5a2d"),
}

# Drop items: animation file -> (frame, shape, colour, letter).
ITEM_LOOKS = {
    "huoli02": ("huoli02", "capsule", "#e8483d", "P"), "huoli03": ("huoli03", "capsule", "#f2b01d", "P+"),
    "zhuanhuan05": ("zhuanhuan05", "capsule", "#3d8bff", "S"), "jiaxie04": ("jiaxie04", "capsule", "#35b85a", "1UP"),
    "baoxian01": ("baoxian01", "capsule", "#9b59d6", "B"), "jinbi06": ("jinbi06", "gem", "#4fc3ff", ""),
    "jinbi07": ("jinbi07", "gem", "#5fe06b", ""), "jinbi08": ("jinbi08", "gem", "#d86bff", ""),
    "jinbi09": ("jinbi09", "gem", "#9fb0c0", ""), "jinbi10": ("jinbi10", "gem", "#8fa090", ""),
    "jinbi11": ("jinbi11", "gem", "#a8a0b8", ""), "zuanshi": ("zuanshi", "diamond", "#8ff3ff", ""),
}

MISSION_NAMES = ["Coastline", "Red Canyon", "Iron Sea", "Storm Front", "Ash Fields", "Frozen Reach",
                 "Night Harbour", "Sky Fortress", "Dust Belt", "Ember Ridge", "Black Cloud", "Final Dawn"]
BOSS_NAMES = ["Crimson Hawk", "Tide Breaker", "Jade Mantis", "Violet Maw", "Bronze Titan", "Glacier Ray",
              "Night Rose", "Iron Warden", "Cinder King", "Azure Colossus", "Storm Lord", "Dawn Reaper"]

# The six maps by map id, each the ground of two missions (the battle picks the map from the mission): sky at the
# strip's ends, sky in its middle, ground patches.
MAP_SKIES = [
    ("#6f9cbf", "#cfe6f4", "#f4fbff"),  # Frozen Reach, Dust Belt: ice floes on a cold sea
    ("#1d5fa8", "#6fb6e8", "#2f7d4a"),  # Coastline, Black Cloud: green islands off a blue coast
    ("#8a3d1f", "#e8a06f", "#a8582a"),  # Red Canyon, Final Dawn
    ("#0f3d66", "#3f87b8", "#123f5c"),  # Iron Sea, Ember Ridge
    ("#2a3450", "#6a7a9c", "#3a4660"),  # Storm Front, Sky Fortress
    ("#3a2f2a", "#8c7460", "#4a3a30"),  # Ash Fields, Night Harbour
]


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def text(x, y, content, size, fill="#ffffff", weight="bold", anchor="middle", family=FONT, stroke=None):
    outline = f' stroke="{stroke}" stroke-width="{max(1, size // 8)}" paint-order="stroke"' if stroke else ""
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}"{outline}>{content}</text>')


def glow_gradient(gid, core, glow):
    return (f'<radialGradient id="{gid}"><stop offset="0" stop-color="{core}"/>'
            f'<stop offset="0.45" stop-color="{glow}"/><stop offset="1" stop-color="{glow}" stop-opacity="0"/>'
            f'</radialGradient>')


def linear(gid, top, bottom, horizontal=False):
    end = 'x2="1" y2="0"' if horizontal else 'x2="0" y2="1"'
    return (f'<linearGradient id="{gid}" x1="0" y1="0" {end}><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


# ---------------------------------------------------------------- planes

WING_STYLES = [
    # (root front, root back, tip x, tip front, tip back) as fractions of width and height
    (0.36, 0.62, 0.02, 0.66, 0.76),  # swept
    (0.30, 0.70, 0.04, 0.58, 0.70),  # delta
    (0.42, 0.60, 0.00, 0.50, 0.60),  # straight
    (0.34, 0.66, 0.06, 0.40, 0.56),  # forward swept
    (0.28, 0.72, 0.00, 0.70, 0.78),  # broad arrow
    (0.30, 0.74, 0.00, 0.52, 0.80),  # gunship
    (0.26, 0.76, 0.02, 0.62, 0.84),  # heavy
    (0.40, 0.60, 0.10, 0.45, 0.55),  # drone
]


def plane_body(w, h, hull, dark, accent, style, spread=0.0, flame=0.5, glow=None, gid="p"):
    """A top-down plane with its nose at the top; spread opens the wings wider (the crazy form)."""
    rf, rb, tx, tf, tb = WING_STYLES[style]
    cx = w / 2
    body_w = w * (0.13 + 0.02 * (style % 3))
    tip_x = max(0.0, tx - 0.05 * spread) * w
    tip_f = (tf - 0.12 * spread) * h
    tip_b = (tb - 0.06 * spread) * h
    parts = []
    flame_len = h * (0.08 + 0.10 * flame)
    flame_colour = glow or "#ffb347"
    parts.append(f'<ellipse cx="{cx}" cy="{h * 0.86 + flame_len / 2}" rx="{body_w * 0.45}" ry="{flame_len}" '
                 f'fill="url(#{gid}f)"/>')
    wing_l = f"{cx - body_w / 2},{rf * h} {tip_x},{tip_f} {tip_x + w * 0.04},{tip_b} {cx - body_w / 2},{rb * h}"
    wing_r = " ".join(f"{w - float(p.split(',')[0])},{p.split(',')[1]}" for p in wing_l.split())
    parts.append(f'<polygon points="{wing_l}" fill="{hull}" stroke="{dark}" stroke-width="2" stroke-linejoin="round"/>')
    parts.append(f'<polygon points="{wing_r}" fill="{hull}" stroke="{dark}" stroke-width="2" stroke-linejoin="round"/>')
    if spread > 0 and glow:
        parts.append(f'<polyline points="{tip_x},{tip_f} {cx - body_w / 2},{rf * h}" stroke="{glow}" '
                     f'stroke-width="{2 + 3 * spread}" opacity="{0.4 + 0.6 * spread}" fill="none"/>')
        parts.append(f'<polyline points="{w - tip_x},{tip_f} {cx + body_w / 2},{rf * h}" stroke="{glow}" '
                     f'stroke-width="{2 + 3 * spread}" opacity="{0.4 + 0.6 * spread}" fill="none"/>')
        for side in (-1, 1):
            px = cx + side * (w * 0.22 + w * 0.08 * spread)
            parts.append(f'<rect x="{px - 3}" y="{h * 0.30}" width="6" height="{h * 0.26}" rx="3" fill="{dark}" '
                         f'opacity="{spread}"/>')
    tail = (f"{cx - body_w / 2},{h * 0.74} {cx - w * 0.16},{h * 0.88} {cx - body_w / 2},{h * 0.86} "
            f"{cx + body_w / 2},{h * 0.86} {cx + w * 0.16},{h * 0.88} {cx + body_w / 2},{h * 0.74}")
    parts.append(f'<polygon points="{tail}" fill="{dark}"/>')
    parts.append(f'<path d="M{cx},{h * 0.02} C{cx + body_w * 0.7},{h * 0.2} {cx + body_w / 2},{h * 0.6} '
                 f'{cx + body_w * 0.35},{h * 0.88} L{cx - body_w * 0.35},{h * 0.88} '
                 f'C{cx - body_w / 2},{h * 0.6} {cx - body_w * 0.7},{h * 0.2} {cx},{h * 0.02} Z" '
                 f'fill="url(#{gid}b)" stroke="{dark}" stroke-width="2"/>')
    parts.append(f'<ellipse cx="{cx}" cy="{h * 0.30}" rx="{body_w * 0.26}" ry="{h * 0.09}" fill="{accent}" '
                 f'stroke="{dark}" stroke-width="1.5"/>')
    parts.append(f'<line x1="{cx}" y1="{h * 0.45}" x2="{cx}" y2="{h * 0.82}" stroke="{dark}" stroke-width="1.5" '
                 f'opacity="0.6"/>')
    defs = (linear(f"{gid}b", accent, hull, horizontal=False).replace(
        f'<stop offset="1" stop-color="{hull}"/>', f'<stop offset="0.35" stop-color="{hull}"/>'
        f'<stop offset="1" stop-color="{dark}"/>') + glow_gradient(f"{gid}f", "#ffffff", flame_colour))
    return "".join(parts), defs


def player_frames():
    frames = {}
    for index, plane in enumerate(PLAYER_PLANES):
        w, h = 96, 108
        keys = [("n", 0.0, f) for f in (0.3, 0.9)] + [("c", 1.0, f) for f in (0.6, 1.0)]
        keys += [("t", s, 0.8) for s in (0.25, 0.5, 0.75)]
        for number, (form, spread, flame) in enumerate(keys):
            body, defs = plane_body(w, h, plane["hull"], plane["dark"], plane["accent"], plane["style"], spread,
                                    flame, plane["glow"] if spread else None)
            aura = ""
            if form == "c":
                aura = f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="url(#aura)" opacity="0.5"/>'
                defs += glow_gradient("aura", plane["glow"], plane["glow"])
            suffix = {"n": f"n{number}", "c": f"c{number - 2}", "t": f"t{number - 4}"}[form]
            frames[f"player_p{index + 1}_{suffix}.png"] = svg(w, h, aura + body, defs)
        icon_body, icon_defs = plane_body(28, 28, plane["hull"], plane["dark"], plane["accent"], plane["style"])
        frames[f"player_icon{index + 1}.png"] = svg(28, 28, icon_body, icon_defs)
    drone_colours = ["#5fb0ff", "#ff7a5f", "#7aff5f", "#d07aff", "#ffd75f", "#5fffe0"]
    for n, colour in enumerate(drone_colours, start=1):
        body, defs = plane_body(40, 40, colour, "#1f2430", "#ffffff", 7, 0.0, 0.7, None, gid="d")
        frames[f"player_wing{n}.png"] = svg(40, 40, body, defs)
    body, defs = plane_body(120, 110, "#4a6a8a", "#1a2a3a", "#d8ecff", 5, 0.0, 0.8)
    frames["player_bomber.png"] = svg(120, 110, body, defs)
    return frames


def enemy_frames():
    frames = {}
    for name, w, h, hull, dark, style in ENEMY_LOOKS:
        body, defs = plane_body(w, h, hull, dark, "#ffe9d0", style, 0.0, 0.5, "#ff8a3d")
        frames[f"diji02_{name}.png"] = svg(w, h, f'<g transform="rotate(180 {w / 2} {h / 2})">{body}</g>', defs)
    return frames


def boss_frame(index):
    hull, dark, glow = BOSS_COLOURS[index]
    w, h = 240 + 10 * (index % 4), 200 + 8 * (index % 3)
    cx = w / 2
    rng = random.Random(f"boss{index}")
    parts = []
    wings = 2 + index % 3
    for k in range(wings):
        y0 = h * (0.25 + 0.18 * k)
        span = w * (0.5 - 0.06 * k)
        parts.append(f'<polygon points="{cx},{y0} {cx - span},{y0 + h * 0.08} {cx - span + 14},{y0 + h * 0.2} '
                     f'{cx},{y0 + h * 0.16} {cx + span - 14},{y0 + h * 0.2} {cx + span},{y0 + h * 0.08}" '
                     f'fill="{hull}" stroke="{dark}" stroke-width="3" stroke-linejoin="round"/>')
    parts.append(f'<ellipse cx="{cx}" cy="{h * 0.48}" rx="{w * 0.16}" ry="{h * 0.44}" fill="url(#hull)" '
                 f'stroke="{dark}" stroke-width="3"/>')
    for side in (-1, 1):
        for k in range(2 + index % 2):
            tx = cx + side * w * (0.22 + 0.12 * k)
            ty = h * (0.38 + 0.1 * k + 0.03 * rng.random())
            parts.append(f'<circle cx="{tx}" cy="{ty}" r="{9 + index % 3}" fill="{dark}" stroke="{glow}" '
                         f'stroke-width="2"/>')
            parts.append(f'<rect x="{tx - 2.5}" y="{ty}" width="5" height="16" fill="{dark}"/>')
    parts.append(f'<circle cx="{cx}" cy="{h * 0.52}" r="{h * 0.1}" fill="url(#core)"/>')
    parts.append(f'<circle cx="{cx}" cy="{h * 0.52}" r="{h * 0.1}" fill="none" stroke="{dark}" stroke-width="3"/>')
    for k in range(3):
        parts.append(f'<ellipse cx="{cx + (k - 1) * w * 0.08}" cy="{h * 0.06}" rx="7" ry="{10 + 4 * (k == 1)}" '
                     f'fill="url(#core)" opacity="0.8"/>')
    defs = (linear("hull", hull, dark).replace(f'<stop offset="0" stop-color="{hull}"/>',
                                                f'<stop offset="0" stop-color="{dark}"/><stop offset="0.4" '
                                                f'stop-color="{hull}"/>') + glow_gradient("core", "#ffffff", glow))
    return svg(w, h, f'<g transform="rotate(180 {cx} {h / 2})">{"".join(parts)}</g>', defs)


def boss_frames():
    return {f"boss_b{i + 1:02d}.png": boss_frame(i) for i in range(len(BOSS_COLOURS))}


# ---------------------------------------------------------------- bullets, lasers, drops

def bullet_svg(kind, w, h, core, glow):
    defs = glow_gradient("g", core, glow)
    if kind == "needle":
        body = (f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="url(#g)"/>'
                f'<rect x="{w / 2 - w * 0.15}" y="{h * 0.08}" width="{w * 0.3}" height="{h * 0.84}" '
                f'rx="{w * 0.15}" fill="{core}"/>')
    elif kind == "missile":
        body = (f'<ellipse cx="{w / 2}" cy="{h * 0.88}" rx="{w * 0.35}" ry="{h * 0.14}" fill="url(#g)"/>'
                f'<path d="M{w / 2},0 L{w * 0.8},{h * 0.25} L{w * 0.8},{h * 0.78} L{w * 0.2},{h * 0.78} '
                f'L{w * 0.2},{h * 0.25} Z" fill="{core}" stroke="#555" stroke-width="1"/>'
                f'<polygon points="0,{h * 0.8} {w * 0.2},{h * 0.55} {w * 0.2},{h * 0.78}" fill="{glow}"/>'
                f'<polygon points="{w},{h * 0.8} {w * 0.8},{h * 0.55} {w * 0.8},{h * 0.78}" fill="{glow}"/>')
    elif kind == "wave":
        body = (f'<path d="M2,{h - 2} Q{w / 2},{-h * 0.6} {w - 2},{h - 2} Q{w / 2},{h * 0.2} 2,{h - 2} Z" '
                f'fill="{glow}" opacity="0.9"/><path d="M6,{h - 4} Q{w / 2},{-h * 0.2} {w - 6},{h - 4}" '
                f'stroke="{core}" stroke-width="2" fill="none"/>')
    elif kind == "rice":
        body = (f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2}" ry="{h / 2}" fill="{glow}"/>'
                f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w * 0.25}" ry="{h * 0.33}" fill="{core}"/>')
    elif kind == "star":
        points = " ".join(f"{w / 2 + (w / 2 if k % 2 == 0 else w / 5) * math.sin(k * math.pi / 5):.2f},"
                          f"{h / 2 - (h / 2 if k % 2 == 0 else h / 5) * math.cos(k * math.pi / 5):.2f}"
                          for k in range(10))
        body = f'<polygon points="{points}" fill="{glow}" stroke="{core}" stroke-width="1.5"/>'
    else:
        body = (f'<circle cx="{w / 2}" cy="{h / 2}" r="{w / 2}" fill="url(#g)"/>'
                f'<circle cx="{w / 2}" cy="{h / 2}" r="{w * 0.22}" fill="{core}"/>')
    return svg(w, h, body, defs)


def laser_svg(core, glow, width):
    defs = (f'<linearGradient id="beam" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{glow}" '
            f'stop-opacity="0"/><stop offset="0.3" stop-color="{glow}"/><stop offset="0.5" stop-color="{core}"/>'
            f'<stop offset="0.7" stop-color="{glow}"/><stop offset="1" stop-color="{glow}" stop-opacity="0"/>'
            f'</linearGradient>')
    body = f'<rect x="0" y="0" width="{width}" height="128" fill="url(#beam)"/>'
    for y in range(0, 128, 32):
        body += f'<ellipse cx="{width / 2}" cy="{y + 16}" rx="{width * 0.12}" ry="10" fill="#ffffff" opacity="0.7"/>'
    return svg(width, 128, body, defs)


def item_svg(shape, colour, letter):
    if shape == "capsule":
        w, h = 44, 44
        defs = glow_gradient("g", "#ffffff", colour)
        size = 20 if len(letter) == 1 else (15 if len(letter) == 2 else 12)
        body = (f'<circle cx="22" cy="22" r="21" fill="url(#g)" opacity="0.55"/>'
                f'<rect x="5" y="9" width="34" height="26" rx="13" fill="{colour}" stroke="#ffffff" stroke-width="2.5"/>'
                + text(22, 22 + size * 0.36, letter, size, "#ffffff", stroke="#00000080"))
        return svg(w, h, body, defs)
    if shape == "diamond":
        w, h = 36, 36
        return svg(w, h, '<polygon points="18,2 34,14 18,34 2,14" fill="#8ff3ff" stroke="#ffffff" stroke-width="2"/>'
                   '<polygon points="18,2 24,14 18,34 12,14" fill="#ffffff" opacity="0.5"/>'
                   '<line x1="2" y1="14" x2="34" y2="14" stroke="#ffffff" stroke-width="1.5"/>')
    w, h = 24, 28
    return svg(w, h, f'<polygon points="12,1 23,10 12,27 1,10" fill="{colour}" stroke="#ffffff" stroke-width="1.5"/>'
               '<polygon points="12,1 16,10 12,27 8,10" fill="#ffffff" opacity="0.45"/>')


def sucai_frames():
    frames = {f"sucai_{name}.png": bullet_svg(*look) for name, look in BULLET_LOOKS.items()}
    frames["sucai_laser1.png"] = laser_svg("#ffffff", "#3dc8ff", 48)
    frames["sucai_laser2.png"] = laser_svg("#ffffff", "#8dff3d", 48)
    frames["sucai_laser3.png"] = laser_svg("#fff0e0", "#ff3d3d", 64)
    for frame, shape, colour, letter in ITEM_LOOKS.values():
        frames[f"sucai_{frame}.png"] = item_svg(shape, colour, letter)
    return frames


# ---------------------------------------------------------------- screen pieces

def panel(w, h, title=None, fill="#16243a", edge="#5fb0ff", radius=14, inset=""):
    body = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{radius}" fill="url(#pf)" stroke="{edge}" '
            f'stroke-width="3"/><rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="{radius - 4}" fill="none" '
            f'stroke="{edge}" stroke-opacity="0.35" stroke-width="1.5"/>')
    if title:
        body += (f'<rect x="{w * 0.2}" y="6" width="{w * 0.6}" height="34" rx="10" fill="{edge}" opacity="0.9"/>'
                 + text(w / 2, 31, title, 20, "#0c1424"))
    return svg(w, h, body + inset, linear("pf", fill, "#0a1220"))


def button(w, h, label, colour="#2f8fe8", pressed=False, size=None):
    top, bottom = (colour, "#0d2a4a") if not pressed else ("#0d2a4a", colour)
    size = size or min(h * 0.5, w / max(1, len(label)) * 1.5)
    body = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{h * 0.3}" fill="url(#bf)" stroke="#ffffff" '
            f'stroke-opacity="{0.9 if not pressed else 0.5}" stroke-width="2.5"/>'
            + text(w / 2, h / 2 + size * 0.36 + (1 if pressed else 0), label, int(size), "#ffffff", stroke="#00000090"))
    return svg(w, h, body, linear("bf", top, bottom))


def label_image(w, h, content, size, colour="#ffffff", backing=None):
    body = ""
    if backing:
        body += f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{h * 0.3}" fill="{backing}" opacity="0.85"/>'
    body += text(w / 2, h / 2 + size * 0.36, content, size, colour, stroke="#000000a0")
    return svg(w, h, body)


def icon(kind, size=48, colour=None):
    s = size
    if kind == "diamond":
        return svg(s, s, f'<polygon points="{s / 2},{s * 0.08} {s * 0.92},{s * 0.38} {s / 2},{s * 0.94} '
                   f'{s * 0.08},{s * 0.38}" fill="#8ff3ff" stroke="#ffffff" stroke-width="2"/>'
                   f'<line x1="{s * 0.08}" y1="{s * 0.38}" x2="{s * 0.92}" y2="{s * 0.38}" stroke="#ffffff"/>')
    if kind == "shield":
        return svg(s, s, f'<path d="M{s / 2},{s * 0.06} L{s * 0.88},{s * 0.2} Q{s * 0.86},{s * 0.72} {s / 2},'
                   f'{s * 0.95} Q{s * 0.14},{s * 0.72} {s * 0.12},{s * 0.2} Z" fill="#3d8bff" stroke="#ffffff" '
                   f'stroke-width="2.5"/>' + text(s / 2, s * 0.64, "S", int(s * 0.42)))
    if kind == "bomb":
        return svg(s, s, f'<circle cx="{s / 2}" cy="{s * 0.56}" r="{s * 0.36}" fill="#2a2a36" stroke="#ffffff" '
                   f'stroke-width="2.5"/><path d="M{s * 0.62},{s * 0.22} Q{s * 0.72},{s * 0.06} {s * 0.86},{s * 0.1}" '
                   f'stroke="#ffb34d" stroke-width="3" fill="none"/>' + text(s / 2, s * 0.7, "B", int(s * 0.38)))
    if kind == "life":
        return svg(s, s, f'<path d="M{s / 2},{s * 0.9} L{s * 0.1},{s * 0.45} Q{s * 0.05},{s * 0.12} {s * 0.32},'
                   f'{s * 0.12} Q{s * 0.46},{s * 0.12} {s / 2},{s * 0.3} Q{s * 0.54},{s * 0.12} {s * 0.68},{s * 0.12} '
                   f'Q{s * 0.95},{s * 0.12} {s * 0.9},{s * 0.45} Z" fill="#ff4d6a" stroke="#ffffff" stroke-width="2"/>')
    if kind == "star":
        points = " ".join(f"{s / 2 + (s * 0.46 if k % 2 == 0 else s * 0.2) * math.sin(k * math.pi / 5):.2f},"
                          f"{s / 2 - (s * 0.46 if k % 2 == 0 else s * 0.2) * math.cos(k * math.pi / 5):.2f}"
                          for k in range(10))
        return svg(s, s, f'<polygon points="{points}" fill="{colour or "#ffd03d"}" stroke="#ffffff" stroke-width="2"/>')
    if kind == "medal":
        return svg(s, s, f'<circle cx="{s / 2}" cy="{s / 2}" r="{s * 0.44}" fill="{colour}" stroke="#ffffff" '
                   f'stroke-width="3"/><circle cx="{s / 2}" cy="{s / 2}" r="{s * 0.3}" fill="none" stroke="#ffffff" '
                   f'stroke-opacity="0.6" stroke-width="2"/>')
    raise ValueError(kind)


def planet(size, colour, ring, seed):
    rng = random.Random(seed)
    body = f'<circle cx="{size / 2}" cy="{size / 2}" r="{size * 0.34}" fill="url(#pl)"/>'
    for _ in range(5):
        body += (f'<ellipse cx="{size * rng.uniform(0.3, 0.7):.1f}" cy="{size * rng.uniform(0.3, 0.7):.1f}" '
                 f'rx="{size * rng.uniform(0.04, 0.1):.1f}" ry="{size * rng.uniform(0.02, 0.05):.1f}" '
                 f'fill="#000000" opacity="0.18"/>')
    body += (f'<ellipse cx="{size / 2}" cy="{size / 2}" rx="{size * 0.48}" ry="{size * 0.12}" fill="none" '
             f'stroke="{ring}" stroke-width="4" transform="rotate(-20 {size / 2} {size / 2})"/>')
    shade = (f'<radialGradient id="pl" cx="0.38" cy="0.35" r="0.75"><stop offset="0" stop-color="#ffffff"/>'
             f'<stop offset="0.25" stop-color="{colour}"/><stop offset="1" stop-color="#10141c"/></radialGradient>')
    return svg(size, size, body, shade)


def ui_frames():
    frames = {}
    play = {"ui/play/play_15.png": svg(64, 10, '<rect x="0.5" y="0.5" width="63" height="9" rx="3" fill="#101820" '
                                      'stroke="#d0e0f0" stroke-width="1"/>'),
            "ui/play/play_15-2.png": svg(60, 6, '<rect x="0" y="0" width="60" height="6" rx="2" fill="url(#hp)"/>',
                                         linear("hp", "#ff5a3d", "#ffd03d", horizontal=True))}
    for plane, name in zip(PLAYER_PLANES, ["022-2", "023-2", "024-2", "025-2", "027"]):
        body, defs = plane_body(24, 24, plane["hull"], plane["dark"], plane["accent"], plane["style"])
        play[f"ui/play/play_{name}.png"] = svg(24, 24, body, defs)
    frames.update(play)

    frames["ui/MessageBox/MessageBox_01.png"] = svg(24, 24, '<rect width="24" height="24" fill="#000000"/>')
    frames["ui/xinshou/xinshou_1.png"] = panel(440, 130, None, "#1a2a44", "#ffd03d")
    # A bust that fits the top box's height.
    frames["ui/xinshou/xinshou_2.png"] = svg(120, 120, '<circle cx="60" cy="50" r="34" fill="#ffd9b8" stroke="#5a3a2a" '
                                             'stroke-width="3"/><path d="M26,44 Q60,-4 94,44 L94,30 Q60,0 26,30 Z" '
                                             'fill="#7a3d1f"/><rect x="30" y="84" width="60" height="60" rx="20" '
                                             'fill="#3d8bff"/><circle cx="48" cy="52" r="4" fill="#222"/><circle '
                                             'cx="72" cy="52" r="4" fill="#222"/><path d="M48,68 Q60,76 72,68" '
                                             'stroke="#a0402a" stroke-width="3" fill="none"/>')
    # The speech bubble carries the guide's words (left) and has the guide standing on its right end.
    frames["ui/xinshou/xinshou_4.png"] = svg(400, 120, '<path d="M12,4 H388 Q396,4 396,12 V108 Q396,116 388,116 H12 '
                                             'Q4,116 4,108 V12 Q4,4 12,4 Z" fill="#101c30" fill-opacity="0.92" '
                                             'stroke="#ffd03d" stroke-width="3"/>')
    frames["ui/xinshou/xinshou_5.png"] = svg(48, 48, '<rect x="3" y="3" width="42" height="42" rx="10" fill="none" '
                                             'stroke="#ffffff" stroke-width="4"/>')
    frames["ui/xinshou/xinshou_6.png"] = svg(48, 48, '<rect x="3" y="3" width="42" height="42" rx="10" fill="none" '
                                             'stroke="#ffd03d" stroke-width="5"/>')

    rank = {
        "ranking_02": panel(460, 96, None, "#16243a", "#5fb0ff", 12), "ranking_03": icon("diamond"),
        "ranking_04": button(150, 48, "RANKING", "#555f70"), "ranking_05": button(150, 48, "RANKING", "#2f8fe8"),
        "ranking_06": button(150, 48, "TASKS", "#555f70"), "ranking_07": button(150, 48, "TASKS", "#2f8fe8"),
        "ranking_08": button(56, 56, "X", "#d84a3a"), "ranking_09": button(56, 56, "X", "#d84a3a", True),
        "ranking_10": button(80, 40, "CLAIM", "#35b85a"), "ranking_11": button(80, 40, "CLAIM", "#35b85a", True),
        "ranking_12": panel(440, 60, None, "#3a3010", "#ffd03d", 10),
        "ranking_13": panel(440, 60, None, "#16243a", "#5f7090", 10),
        "ranking_15": icon("medal", 56, "#ffcc33"), "ranking_16": icon("medal", 56, "#c8d0dc"),
        "ranking_17": icon("medal", 56, "#d08a4a"), "ranking_19": icon("bomb"), "ranking_20": icon("shield"),
        "ranking_21": icon("life"),
    }
    frames.update({f"ui/ranking/{k}.png": v for k, v in rank.items()})

    up = {
        "RankUp_01": button(180, 60, "CONTINUE", "#35b85a", True), "RankUp_02": button(180, 60, "CONTINUE", "#35b85a"),
        "RankUp_03": label_image(64, 64, "YOU", 20, "#ffffff", "#2f8fe8"),
        "RankUp_04": label_image(64, 64, "VS", 22, "#ffffff", "#d84a3a"),
        "RankUp_05": panel(420, 90, None, "#16243a", "#5fb0ff", 12),
        "RankUp_06": svg(200, 200, "".join(
            f'<polygon points="100,100 {100 + 100 * math.cos(a):.1f},{100 + 100 * math.sin(a):.1f} '
            f'{100 + 100 * math.cos(a + 0.2):.1f},{100 + 100 * math.sin(a + 0.2):.1f}" fill="#ffe07a" opacity="0.5"/>'
            for a in [k * math.pi / 8 for k in range(16)])),
        "RankUp_07": label_image(300, 60, "RANK UP!", 40, "#ffd03d"),
        "RankUp_08": svg(160, 160, '<circle cx="80" cy="80" r="76" fill="none" stroke="#7fe3ff" stroke-width="6" '
                         'stroke-dasharray="20 10"/>'),
        "RankUp_09": icon("star", 120), "RankUp_10": svg(24, 24, '<rect width="24" height="24" fill="#0a1220"/>'),
    }
    frames.update({f"ui/RankUp/{k}.png": v for k, v in up.items()})

    frames.update({
        # The name field's box, where the dialog places its text field (394 x 50, centred, 17 below the middle):
        # it shows that the name can be typed.
        "ui/setname/setname_01.png": panel(440, 300, "YOUR CALL SIGN",
                                           inset='<rect x="23" y="142" width="394" height="50" rx="10" '
                                                 'fill="#0a1220" stroke="#ffd03d" stroke-opacity="0.8" '
                                                 'stroke-width="2"/>'),
        "ui/setname/setname_02.png": button(150, 56, "RANDOM", "#9b59d6", True),
        "ui/setname/setname_03.png": button(150, 56, "RANDOM", "#9b59d6"),
        "ui/setname/setname_04.png": button(150, 56, "OK", "#35b85a", True),
        "ui/setname/setname_05.png": button(150, 56, "OK", "#35b85a"),
        "ui/settings/settings_10.png": text_page("HOW TO PLAY", [
            ("FLYING", ["Drag anywhere to fly your fighter.", "Your guns fire on their own."]),
            ("PICK-UPS", ["P raises your gun power, P+ fills it;", "more power at the top starts a frenzy.",
                          "S is a shield, B a bomb, 1UP a life."]),
            ("BOMB AND SHIELD", ["The buttons at the bottom spend", "a bomb or a shield from your stock."]),
            ("DIAMONDS", ["Crystals you catch turn into diamonds;", "diamonds buy upgrades."]),
        ], *POPUP_PAGE),
        "ui/settings/settings_11.png": text_page("ABOUT", [
            ("SKY SHOOTER", ["A vertical shooter made by our studio."]),
            (None, ["All its art and sound are our own."]),
        ], *POPUP_PAGE, picture=about_picture()),
        "ui/settings/settings_12.png": text_page("UPGRADES", [
            ("CRYSTALS", ["Each level: crystals pay 1 % more diamonds."]),
            ("WINGMEN", ["2 wingmen at level 1, 4 at 3, 6 at 5;", "each level adds 50 to their attack."]),
            ("CANNON", ["Each life starts at more gun power;", "levels 2 and 4 add 50 attack", "from the next start of the game."]),
            ("FRENZY", ["3 seconds, and one second more a level."]),
            ("SHIELD", ["A shield at once, and each new life", "brings one shield more a level."]),
            ("BOMB", ["The bombers fire 4 seconds,", "and 0.7 seconds longer a level."]),
        ], *POPUP_PAGE),
        "ui/settings/settings_122.png": label_image(360, 40, "That name is not allowed.", 20, "#ff6a5a", "#000000"),
    })

    select = {"select_rank_003": label_image(150, 36, "", 16, backing="#16243a"),
              "select_rank_047": label_image(200, 40, "LOCKED", 24, "#c0c8d0", "#30343c"),
              "select_rank_048": svg(11, 14, '<rect x="0.5" y="0.5" width="10" height="13" rx="2" fill="#ffd03d"/>'),
              "select_rank_049": svg(200, 76, '<rect x="1" y="1" width="198" height="74" rx="8" fill="#0a1220" '
                                     'stroke="#5fb0ff" stroke-width="2"/>' + text(8, 22, "HP", 12, "#ffffff", anchor="start")
                                     + text(8, 44, "ATK", 12, "#ffffff", anchor="start")
                                     + text(8, 66, "SPD", 12, "#ffffff", anchor="start")),
              "select_rank_049-1": label_image(200, 76, "? ? ?", 28, "#8090a0", "#0a1220"),
              "select_rank_050": label_image(260, 40, "Win the mission before it", 18, "#c0c8d0")}
    for m, name in enumerate(MISSION_NAMES, start=1):
        hue = ["#4fc3ff", "#ff8a3d", "#3d8bff", "#9fb0c0", "#c08a5a", "#bff3ff", "#5a6aff", "#ff5a5a",
               "#d8b060", "#ff6a2d", "#707a90", "#ffd03d"][m - 1]
        select[f"select_rank_star{m:02d}"] = planet(110, hue, "#ffffff", f"star{m}")
        select[f"select_rank_lock{m:02d}"] = label_image(150, 36, f"{m}. LOCKED", 16, "#8090a0", "#20242c")
        select[f"select_rank_name{m:02d}"] = label_image(150, 36, f"{m}. {name}", 15, "#ffffff", "#1f5f9f")
        select[f"select_rank_boss{m:02d}"] = label_image(240, 40, BOSS_NAMES[m - 1].upper(), 22, "#ffd03d")
        select[f"select_rank_info{m:02d}"] = label_image(260, 40, f"Guardian of {name}", 16, "#d0e0f0")
    frames.update({f"ui/select_rank/{k}.png": v for k, v in select.items()})

    frames.update({
        "ui/guanqiaxuanze/guanqiaxuanze_09.png": svg(150, 150, '<circle cx="75" cy="75" r="70" fill="none" '
                                                     'stroke="#7fe3ff" stroke-width="3" stroke-dasharray="14 8"/>'),
        "ui/guanqiaxuanze/guanqiaxuanze_10.png": svg(150, 150, '<circle cx="75" cy="75" r="62" fill="none" '
                                                     'stroke="#ffd03d" stroke-width="2" stroke-dasharray="4 10"/>'),
    })
    for n, plane in enumerate(PLAYER_PLANES[:3] + PLAYER_PLANES[4:]):
        title = ["FALCON", "RAPTOR", "VIPER", "TEMPEST"][n]
        frames[f"ui/zhujiemian/zhujiemian_{30 + n}.png"] = help_page(
            title, [["Balanced fighter", "Fast lasers", "Wide spread", "Double score"][n],
                    ["Attack 40", "Attack 60", "Attack 80", "Attack 100"][n]], 240, 130, plane["hull"])
        body, defs = plane_body(64, 64, plane["hull"], plane["dark"], plane["accent"], plane["style"])
        frames[f"ui/zhujiemian/zhujiemian_{34 + n}.png"] = svg(64, 64, body, defs)
    frames["ui/denglu/denglu_03.png"] = svg(100, 120, '<rect x="3" y="3" width="94" height="114" rx="12" fill="none" '
                                            'stroke="#ffd03d" stroke-width="5"/>')
    for n, amount in zip(range(20, 27), ["x1", "x2", "x3", "1000", "2000", "1500", "500"]):
        frames[f"ui/denglu/denglu_{n:03d}.png"] = label_image(90, 30, amount, 20, "#ffffff")
    return frames


# The settings and upgrade pop-ups put their close button at (409, 579) on the page: pages of this size carry it
# in their top right corner.
POPUP_PAGE = (440, 610)


def help_page(title, lines, w=420, h=300, edge="#5fb0ff"):
    body = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="14" fill="#101c30" stroke="{edge}" '
            f'stroke-width="3"/>' + text(w / 2, 38, title, 24, edge))
    step = (h - 60) / max(1, len(lines))
    for k, line in enumerate(lines):
        body += text(w / 2, 60 + step * (k + 0.6), line, 18 if w > 300 else 15, "#e8f0ff", weight="normal")
    return svg(w, h, body)


def text_page(title, paragraphs, w, h, edge="#5fb0ff", picture=""):
    """A pop-up page of short paragraphs, each an optional heading over its lines, set as one block in the middle
    of the room the title and a picture below it leave."""
    line_step, heading_step, gap = 25, 27, 16
    height = sum((heading_step if heading else 0) + line_step * len(lines) for heading, lines in paragraphs)
    height += gap * (len(paragraphs) - 1)
    top, bottom = 70, h - 24 - (picture_height(picture) if picture else 0)
    y = top + max(0, (bottom - top - height) / 2)
    body = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="14" fill="#101c30" stroke="{edge}" '
            f'stroke-width="3"/>' + text(w / 2, 38, title, 24, edge))
    for heading, lines in paragraphs:
        if heading:
            body += text(w / 2, y + 20, heading, 19, "#ffd03d")
            y += heading_step
        for line in lines:
            body += text(w / 2, y + 18, line, 17, "#e8f0ff", weight="normal")
            y += line_step
        y += gap
    if picture:
        body += f'<g transform="translate(0 {bottom})">{picture}</g>'
    return svg(w, h, body)


def picture_height(picture):
    return int(picture.split('data-height="', 1)[1].split('"', 1)[0])


def about_picture():
    """The studio's fighter in a climb, for the page about the game: a group that states its height."""
    hero, defs = plane_body(150, 160, "#3d8bff", "#1b3f86", "#e8f2ff", 0, 0.0, 1.0, "#7fe3ff", gid="a")
    return f'<g data-height="200"><defs>{defs}</defs><g transform="translate(145 10)">{hero}</g></g>'


# Prologue pages: frame, size, sky colour, what the page shows.
STORY = [
    ("story_01", 480, 380, "#1d3f6a", "swarm"), ("story_02", 262, 380, "#5a2a1a", "city"),
    ("story_03-1", 270, 380, "#2a1a3a", "blast"), ("story_03-2", 270, 380, "#3a1a2a", "blast"),
    ("story_03-3", 270, 380, "#4a1a1a", "blast"), ("story_04", 440, 400, "#1a3a2a", "squadron"),
    ("story_05", 480, 440, "#2a2a4a", "hero"),
]
STORY_CAPTIONS = {
    "story_01-z1": "The sky belongs to the Swarm.", "story_02-z1": "Cities go dark.",
    "story_02-z2": "Hope fades...", "story_03-z1": "Until now.",
    "story_03-z2": "Our new fighter.", "story_04-z1": "The last squadron takes off.",
    "story_05-z1": "Pilot, the sky is yours!",
}


def story_frames():
    frames = {}
    hero, hero_defs = plane_body(120, 130, "#3d8bff", "#1b3f86", "#e8f2ff", 0, 0.0, 1.0, "#7fe3ff")
    for index, (name, w, h, colour, shows) in enumerate(STORY):
        rng = random.Random(name)
        body = f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" fill="url(#sky)" stroke="#ffffff" stroke-width="4"/>'
        for _ in range(18):
            body += (f'<circle cx="{rng.uniform(10, w - 10):.1f}" cy="{rng.uniform(10, h * 0.6):.1f}" '
                     f'r="{rng.uniform(0.8, 2.2):.1f}" fill="#ffffff" opacity="0.7"/>')
        if shows == "city":
            x = 2.0
            while x < w - 2:
                bw, bh = rng.uniform(24, 48), rng.uniform(h * 0.2, h * 0.5)
                body += f'<rect x="{x:.1f}" y="{h - 2 - bh:.1f}" width="{bw:.1f}" height="{bh:.1f}" fill="#0a0f18"/>'
                if rng.random() < 0.5:
                    body += (f'<ellipse cx="{x + bw / 2:.1f}" cy="{h - 2 - bh:.1f}" rx="{bw * 0.4:.1f}" ry="12" '
                             f'fill="url(#boom)"/>')
                x += bw + 2
        else:
            body += (f'<path d="M2,{h * 0.8} L{w * 0.2},{h * 0.62} L{w * 0.35},{h * 0.74} L{w * 0.6},{h * 0.58} '
                     f'L{w * 0.8},{h * 0.72} L{w - 2},{h * 0.64} L{w - 2},{h - 2} L2,{h - 2} Z" fill="#0a0f18"/>')
        for k in range(3 + index if shows != "hero" else 2):
            ex, ey = rng.uniform(w * 0.1, w * 0.9), rng.uniform(h * 0.1, h * 0.45)
            enemy, defs_e = plane_body(36, 36, "#b8473d", "#4e1812", "#ffe9d0", k % 3, gid=f"e{k}")
            body += f'<g transform="translate({ex - 18:.1f} {ey - 18:.1f}) rotate(180 18 18)"><defs>{defs_e}</defs>{enemy}</g>'
        if shows == "blast":
            flash = {"story_03-1": 0.2, "story_03-2": 0.5, "story_03-3": 0.9}[name]
            body += f'<circle cx="{w / 2}" cy="{h / 2}" r="{h * 0.4}" fill="url(#boom)" opacity="{flash}"/>'
        elif shows == "squadron":
            for k, (fx, fy) in enumerate([(0.5, 0.62), (0.32, 0.74), (0.68, 0.74)]):
                body += (f'<g transform="translate({w * fx - 30:.1f} {h * fy - 32:.1f}) scale(0.5)">'
                         f'{hero}</g>')
        elif shows == "hero":
            body += f'<g transform="translate({w / 2 - 60:.1f} {h * 0.55 - 65:.1f})">{hero}</g>'
        frames[f"story/{name}.png"] = svg(w, h, body, linear("sky", "#05070d", colour)
                                          + glow_gradient("boom", "#ffffff", "#ff8a3d") + hero_defs)
    # The page-5 pictures wait just below the bottom right corner before they slide in: they stay low.
    for name, w, h in [("story_01-1", 160, 120), ("story_01-2", 140, 110), ("story_02-1", 180, 150),
                       ("story_04-1", 160, 170), ("story_05-1", 130, 90), ("story_05-2", 110, 80)]:
        scale = min(w / 120, h / 130) * 0.9
        frames[f"story/{name}.png"] = svg(w, h, f'<g transform="translate({(w - 120 * scale) / 2:.1f} '
                                          f'{(h - 130 * scale) / 2:.1f}) scale({scale:.3f})">{hero}</g>', hero_defs)
    for name, line in STORY_CAPTIONS.items():
        # Captions are placed from their own width on pages 262 and 270 wide: they stay narrow.
        frames[f"story/{name}.png"] = label_image(11 * len(line) + 24, 36, line, 17, "#ffffff", "#000000")
    # Both skip parts are placed from the moving part's size: the plate stays still, its arrow sways.
    frames["story/story_skip01.png"] = svg(110, 46, '<rect x="2" y="2" width="106" height="42" rx="10" '
                                           'fill="#555f70" stroke="#ffffff" stroke-width="2"/>'
                                           + text(44, 30, "SKIP", 20))
    frames["story/story_skip02.png"] = svg(110, 46, '<polygon points="82,13 100,23 82,33" fill="#ffd03d"/>')
    return frames


def sheet_frames():
    groups = {}
    for name, frame_svg in {**player_frames(), **enemy_frames(), **boss_frames(), **sucai_frames(), **ui_frames(),
                            **story_frames()}.items():
        if "/" in name:
            sheet, _, frame = name.rpartition("/")
        else:
            sheet, frame = name.split("_", 1)[0], name
        groups.setdefault(sheet, {})[frame] = frame_svg
    return groups


# ---------------------------------------------------------------- single images

def digit_atlas(cell_w, cell_h, characters, colour, edge):
    size = int(cell_h * 0.92)
    body = "".join(text(cell_w * (k + 0.5), cell_h * 0.84, c, size, colour, family=MONO, stroke=edge)
                   for k, c in enumerate(characters))
    return svg(cell_w * len(characters), cell_h, body)


def map_images(map_id):
    top, bottom, land = MAP_SKIES[map_id]
    rng = random.Random(f"map{map_id}")
    w, h = 600, 960
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    # Ground patches that tile: every shape near an edge is repeated one image height away.
    for _ in range(14):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        rx, ry = rng.uniform(40, 140), rng.uniform(30, 90)
        for dy in (-h, 0, h):
            body += (f'<ellipse cx="{x:.1f}" cy="{y + dy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{land}" '
                     f'opacity="0.55"/>')
    for _ in range(40):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rng.uniform(1, 3):.1f}" fill="#ffffff" opacity="0.25"/>'
    # The strip repeats every image height, so the sky runs from its end colour to its middle colour and back.
    sky = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
           f'<stop offset="0.5" stop-color="{bottom}"/><stop offset="1" stop-color="{top}"/></linearGradient>')
    bg = svg(w, h, body, sky)

    fog = ""
    for _ in range(6):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        rx, ry = rng.uniform(120, 240), rng.uniform(40, 80)
        for dy in (-h, 0, h):
            fog += f'<ellipse cx="{x:.1f}" cy="{y + dy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="url(#fog)"/>'
    fog_svg = svg(w, h, fog, '<radialGradient id="fog"><stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/>'
                             '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    clouds = ""
    for _ in range(5):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        for dy in (-h, 0, h):
            for k in range(4):
                clouds += (f'<circle cx="{x + k * 28 - 40:.1f}" cy="{y + dy + (k % 2) * 10:.1f}" r="{30 + 8 * (k % 3)}" '
                           f'fill="#ffffff" opacity="0.3"/>')
    clouds_svg = svg(w, h, clouds)

    images = {f"Texture/Res/scene/bg{map_id}/bg.png": bg, f"Texture/Res/scene/bg{map_id}/fog.png": fog_svg,
              f"Texture/Res/scene/bg{map_id}/clouds.png": clouds_svg}
    for dec in range(1, 5):
        images[f"Texture/Res/scene/dec{map_id}/{dec}.png"] = decoration(map_id, dec, land)
    return images


def decoration(map_id, dec, land):
    rng = random.Random(f"dec{map_id}-{dec}")
    if dec == 1:  # island
        w, h = 180, 140
        points = " ".join(f"{w / 2 + (w * 0.42 + rng.uniform(-12, 12)) * math.cos(a):.1f},"
                          f"{h / 2 + (h * 0.4 + rng.uniform(-10, 10)) * math.sin(a):.1f}"
                          for a in [k * math.pi / 8 for k in range(16)])
        return svg(w, h, f'<polygon points="{points}" fill="#e8d8a0"/><polygon points="{points}" fill="{land}" '
                         f'transform="translate({w * 0.1} {h * 0.1}) scale(0.8)"/>')
    if dec == 2:  # ship
        return svg(60, 150, '<path d="M30,2 L56,40 L52,146 L8,146 L4,40 Z" fill="#50606a" stroke="#2a3238" '
                            'stroke-width="3"/><rect x="20" y="50" width="20" height="30" fill="#7a8a94"/>'
                            '<circle cx="30" cy="105" r="9" fill="#2a3238"/>')
    if dec == 3:  # rocks
        body = "".join(f'<circle cx="{rng.uniform(20, 100):.1f}" cy="{rng.uniform(20, 80):.1f}" '
                       f'r="{rng.uniform(8, 20):.1f}" fill="#4a4440" stroke="#2a2420" stroke-width="2"/>'
                       for _ in range(6))
        return svg(120, 100, body)
    return svg(160, 80, "".join(f'<circle cx="{30 + k * 33}" cy="{40 + (k % 2) * 8}" r="{26 - (k % 2) * 6}" '
                                f'fill="#ffffff" opacity="0.8"/>' for k in range(4)))


def loading_background():
    w, h = 600, 960
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    rng = random.Random("loading")
    for _ in range(80):
        body += (f'<circle cx="{rng.uniform(0, w):.1f}" cy="{rng.uniform(0, h * 0.7):.1f}" r="{rng.uniform(0.6, 2):.1f}" '
                 f'fill="#ffffff" opacity="{rng.uniform(0.3, 0.9):.2f}"/>')
    hero, defs = plane_body(200, 220, "#3d8bff", "#1b3f86", "#e8f2ff", 0, 0.3, 1.0, "#7fe3ff")
    body += f'<g transform="translate({w / 2 - 100} {h * 0.55})">{hero}</g>'
    return svg(w, h, body, linear("sky", "#04060c", "#1d4f8a") + defs)


def logo():
    w, h = 420, 160
    body = (text(w / 2, 78, "SKY", 72, "url(#gold)", family=FONT, stroke="#3a1a00")
            + text(w / 2, 146, "SHOOTER", 56, "#e8f2ff", family=FONT, stroke="#0d2a4a"))
    return svg(w, h, body, linear("gold", "#fff27a", "#f28a1d"))


def single_images():
    images = {
        "Texture/Res/ui/TextAtlas/a25.png": digit_atlas(22, 25, "0123456789", "#ffffff", "#0d2a4a"),
        "Texture/Res/ui/TextAtlas/a27.png": digit_atlas(29, 50, "0123456789", "#ffd03d", "#5a2a00"),
        "Texture/Res/ui/TextAtlas/a24.png": digit_atlas(10, 16, "/0123456789", "#e8f2ff", "#0d2a4a"),
        # The strip lies in the middle of a clear picture as tall as the toast slides, so that, slid in, it stands
        # below the top rows of the hangar, the upgrades and the battle instead of over their buttons and counters.
        "Texture/Res/ui/TextAtlas/tishi.png": svg(420, 196, '<rect x="2" y="72" width="416" height="52" rx="14" '
                                                  'fill="#101c30" stroke="#ffd03d" stroke-width="3"/>'
                                                  + text(60, 106, "TASK", 22, "#ffd03d")),
        "Texture/Res/ui/TextAtlas/bg.png": loading_background(),
        "Texture/Res/ui/TextAtlas/logo.png": logo(),
    }
    for map_id in range(len(MAP_SKIES)):
        images.update(map_images(map_id))
    return images
