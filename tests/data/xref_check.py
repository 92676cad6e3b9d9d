#!/usr/bin/env python3
"""Cross-reference check over a built pack tree: every id, name and path that a table, an event script, a frame
animation, a layout or a fixed name of the program references must exist. Prints one line per missing thing and exits 1
when any is. (The program's preload lists and plane files are checked by the loaders test, which reads the
program's own tables.)

    xref_check.py TREE
"""

import json
import os
import re
import sys

TABLES = ["enemy", "boss", "plane", "user", "achieve", "bullet", "upgrade", "Parameter", "MissionInfo", "StrFilter",
          "sound"]

# The program's fixed tables that name data.
EFFECTS = ["baoxian", "bombup", "boom_m", "boom_s", "boss_fire1", "boss_fire2", "bossdeath", "dianqiu", "diaobao",
           "diji06", "fireball", "fireball_boom", "gaonengball", "getcrystal", "goods", "hited", "hurt", "laser_fire",
           "laser_hited", "laser_hited_red", "laser_hited_red2", "lifeup", "lightball1", "lightball1_jz",
           "lightball2", "lightball2_jz", "lock", "mission", "powermax", "powerup", "shieldup", "super", "super2",
           "super3", "tocrystal", "transform", "ui_warning", "user_fire", "user_firedian", "user_hited", "user3boom",
           "useshield", "victory", "warning", "transforming5", "transform5_end", "transform5_open", "gaonengball2",
           "boom_c", "shield"]
ITEM_FILES = ["jinbi06", "huoli02", "huoli03", "zhuanhuan05", "jiaxie04", "baoxian01", "jinbi06", "jinbi07",
              "jinbi08", "jinbi09", "jinbi10", "jinbi11", "zuanshi"]
SOUNDS_PLAYED = [2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 17, 18, 20, 21, 22, 24, 25, 26, 30, 35, 37, 38, 40]
SOUNDS_LOOPING = [2, 3, 12]
PARAMETER_ROWS = [16, 17, 18, 19] + list(range(21, 69))
# The player planes' animation files by plane id, with the three forms each shows.
PLANE_FILES = ["airplane", "airplane2", "airplane3", "zuheji", "erhaoji"]
PLANE_FORMS = ["g_3", "g_8", "g_13"]
# The beam looks by laser bullet id: the image of sheet "sucai" and the hit effect at the tip.
LASER_STYLES = {17: ("laser1", "laser_hited"), 25: ("laser3", "laser_hited_red2"), 26: ("laser3", "laser_hited_red2"),
                27: ("laser3", "laser_hited_red"), 28: ("laser3", "laser_hited_red"), 29: ("laser2", "laser_hited"),
                37: ("laser3", "laser_hited_red2")}
# A beam's collide box reaches this far from its origin, or it misses planes it is drawn over.
BEAM_REACH = 854
BOSS_MODELS = [22, 260, 115, 118, 116, 264, 504, 505, 506, 507, 508, 509]
NAMED_FRAMES = {
    "ui/play": ["play_15.png", "play_15-2.png", "play_022-2.png", "play_023-2.png", "play_024-2.png",
                "play_025-2.png", "play_027.png"],
    "ui/MessageBox": ["MessageBox_01.png"],
    "ui/xinshou": ["xinshou_1.png", "xinshou_2.png", "xinshou_4.png", "xinshou_5.png", "xinshou_6.png"],
    "ui/RankUp": [f"RankUp_{n:02d}.png" for n in range(1, 11)],
    "ui/ranking": [f"ranking_{n:02d}.png" for n in (2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 19, 20, 21)],
    "ui/select_rank": ["select_rank_003.png", "select_rank_047.png", "select_rank_048.png", "select_rank_049.png",
                       "select_rank_049-1.png", "select_rank_050.png"],
    "ui/setname": [f"setname_{n:02d}.png" for n in range(1, 6)],
    "ui/settings": ["settings_10.png", "settings_11.png", "settings_12.png", "settings_122.png"],
    "story": ["story_01.png", "story_02.png", "story_03-1.png", "story_03-2.png", "story_03-3.png", "story_04.png",
              "story_05.png", "story_01-1.png", "story_01-2.png", "story_02-1.png", "story_04-1.png",
              "story_05-1.png", "story_05-2.png", "story_01-z1.png", "story_02-z1.png", "story_02-z2.png",
              "story_03-z1.png", "story_03-z2.png", "story_04-z1.png", "story_05-z1.png", "story_skip01.png",
              "story_skip02.png"],
    "sucai": ["sucai_laser1.png", "sucai_laser2.png", "sucai_laser3.png"],
    "ui/denglu": ["denglu_03.png"] + [f"denglu_{n:03d}.png" for n in range(20, 27)],
}
NAMED_IMAGES = ["Texture/Res/ui/TextAtlas/a25.png", "Texture/Res/ui/TextAtlas/a27.png",
                "Texture/Res/ui/TextAtlas/a24.png", "Texture/Res/ui/TextAtlas/tishi.png",
                "Texture/Res/ui/TextAtlas/bg.png", "Texture/Res/ui/TextAtlas/logo.png"] + [
    f"Texture/Res/scene/bg{m}/{part}.png" for m in range(6) for part in ("bg", "fog", "clouds")]
NAMED_SHEETS = ["particleAtlas0", "sucai", "diji02", "ui/play", "ui/MessageBox", "ui/xinshou", "ui/RankUp",
                "ui/ranking", "ui/select_rank", "ui/setname", "ui/settings", "story", "ui/denglu"]

# The widgets each screen looks up in its layout, by name, with the class it uses them as (None: any class).
LAYOUT_SIZES = ["480800", "533800", "600800", "480854"]
LAYOUT_WIDGETS = {
    "fight": {"Button_pause": "Button", "AtlasLabel_score": "TextAtlas", "ProgressBar_blood": "LoadingBar",
              "ProgressBar_bloodRed": "LoadingBar", "Button_bomb": "Button", "Button_protect": "Button",
              "bishashu": "TextAtlas", "hudunshu": "TextAtlas"},
    "zanting": {**{name: "ImageView" for name in ("leftPic", "rightPic", "zanting", "x1", "x2", "x3", "1", "2", "3",
                                                  "guangquan1", "guangquan2", "Image_5", "Image_6")},
                "fangqi": "Button", "jixu": "Button"},
    "tongguanjiangli": {"baoshishu": "TextAtlas", "shadishu": "TextAtlas", "defengshu": "TextAtlas",
                        "Button_Jixu": "Button", "Button_qianghua": "Button", "Button_gb": "Button"},
    "DengLu": {"Image_back1": "ImageView", "Image_back2": "ImageView", "Button_lingqu": "Button",
               **{f"Image_info{n}": "ImageView" for n in range(1, 8)}, "Image_Num": "ImageView",
               "Image_yilingqu": "ImageView", "Image_Sureback": "ImageView", "Button_queding": "Button",
               **{f"Image_{kind}{n}": "ImageView" for kind in ("Icon", "Num") for n in range(1, 4)}},
    "ranking": {"chengjiu": "ImageView", "paiming": "ImageView", "ListView": "ListView", "beijing": "ImageView",
                "jin": "ImageView", "yin": "ImageView", "tong": "ImageView", "guanbiButton": "Button",
                **{f"{kind}_{i}": cls for i in range(9) for kind, cls in
                   (("Image", "ImageView"), ("icon", "ImageView"), ("mingci", "Text"), ("name", "Text"),
                    ("num", "Text"))}},
    "zhujiemian": {"jinbi": "TextAtlas", "zuoImage": "ImageView", "youImage": "ImageView", "PageView": "PageView",
                   "gongjitiao": "LoadingBar", "zhuanhuantiao": "LoadingBar", "gongjili": "Text",
                   "zhuanhuanlv": "Text", **{f"yeshu{n}": "ImageView" for n in range(1, 5)}, "icon": "ImageView",
                   "Image_zhanjiinfo": "ImageView", "paihangBTN": "Button", "shezhiBTN": "Button",
                   "BossBTN": "Button", "guanqiaBTN": "Button", "qianghuaBTN": "Button",
                   "Image_RenWuTiShi": "ImageView"},
    "Setings": {"Button_Close": "Button", "Button_Help": "Button", "Button_Info": "Button",
                "CheckBox_BG_MUSIC": "CheckBox", "CheckBox_EFFECT": "CheckBox"},
    "guanqiaxuanze": {"returnBtn": "Button", "GoOnBtn": "Button", "ImageZuo": "ImageView", "ImageYou": "ImageView",
                      "saomiaobeijing": None, "saomiao": None, "bossInfo": None, "PageView": "PageView",
                      "page1": "ImageView", "page2": "ImageView", "tishi": None, "Text_missionTitle": "Text",
                      "Text_bossTitle": "Text"},
    "upgrade": {**{box: "CheckBox" for box in ("CheckBox_diamond", "CheckBox_wing", "CheckBox_artillery",
                                               "CheckBox_change", "CheckBox_protect", "CheckBox_kill")},
                **{f"{pip}{n}": "ImageView" for pip in ("Image_dm", "Image_wing", "Image_ar", "Image_ch", "Image_pt",
                                                        "Image_k") for n in range(1, 6)},
                "Button_upgrade": "Button", "Button_back": "Button", "Button_help": "Button",
                "AtlasLabel_diamonds": "TextAtlas", "AtlasLabel_cost": "TextAtlas", "Label_info": "Text",
                "AtlasLabel_shields": "TextAtlas", "AtlasLabel_bombs": "TextAtlas", "AtlasLabel_lives": "TextAtlas"},
}
# Widgets looked up inside another named widget: (layout, widget, parent it must lie in).
LAYOUT_NESTING = [("DengLu", "Image_back2", "Image_back1"), ("DengLu", "Button_lingqu", "Image_back2"),
                  *[("DengLu", f"Image_info{n}", "Image_back2") for n in range(1, 8)],
                  *[("DengLu", f"Image_{kind}", f"Image_info{n}") for kind in ("Num", "yilingqu") for n in range(1, 8)],
                  ("DengLu", "Button_queding", "Image_Sureback"),
                  *[("DengLu", f"Image_{kind}{n}", "Image_Sureback") for kind in ("Icon", "Num") for n in range(1, 4)],
                  ("guanqiaxuanze", "saomiao", "saomiaobeijing")]
PATTERN_KEYS = {"bulletType", "model", "shooterPath", "offX", "offY", "speed", "degree", "duration", "delay", "group",
                "num", "waitTime", "groupWaitTime", "degreeDelta", "groupDegreeDelta", "speedDelta", "canThrough",
                "burstTime", "minSpeed", "maxSpeed", "deltaSpeed", "maxDeltaDegree", "deltaSpeedChange"}
LAYOUT_IMAGE_KEYS = ["image", "normal", "pressed", "disabled", "background", "backgroundSelected", "cross",
                     "backgroundDisabled", "crossDisabled", "backgroundImage"]

FRAME_PATTERN = re.compile(r"<key>([^<]+)</key>\s*<dict>")
RECT_PATTERN = re.compile(r"<key>([^<]+)</key>\s*<dict>\s*<key>frame</key><string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}")


class Checker:
    def __init__(self, tree):
        self.tree = tree
        self.missing = []
        self.checked = 0
        self.tables = {}
        self.frames = {}          # frame name -> sheet
        self.sheet_frames = {}    # sheet -> set of frame names
        self.animations = {}      # animation path -> set of names, None when the file is broken

    def need(self, condition, where, what):
        self.checked += 1
        if not condition:
            self.missing.append(f"{where}: {what}")
        return condition

    def exists(self, path):
        return os.path.isfile(os.path.join(self.tree, path))

    def read_text(self, path):
        with open(os.path.join(self.tree, path), encoding="utf-8", errors="replace") as f:
            return f.read()

    # ------------------------------------------------------------------ loading

    def load_table(self, name):
        path = f"db/{name}.txt"
        if not self.need(self.exists(path), path, "table file is missing"):
            return []
        lines = [line for line in re.split(r"[\r\n]+", self.read_text(path).split("\0")[0]) if line]
        if not self.need(len(lines) >= 2, path, "type line or title line is missing"):
            return []
        types = [t for t in lines[0].split("\t") if t]
        if not self.need(types and all(t in ("INT", "FLOAT", "STRING") for t in types), path,
                         f"bad type line {lines[0]!r}"):
            return []
        rows = []
        for number, line in enumerate(lines[2:], start=3):
            if line.startswith("#"):
                continue
            cells = (line.split("\t") + [""] * len(types))[:len(types)]
            if not cells[0]:
                continue
            row = []
            for kind, cell in zip(types, cells):
                if kind == "INT":
                    match = re.match(r"\s*[-+]?\d+", cell)
                    row.append(int(match.group()) if match else 0)
                elif kind == "FLOAT":
                    match = re.match(r"\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?", cell)
                    row.append(float(match.group()) if match else 0.0)
                else:
                    row.append(cell)
            rows.append(row)
        keys = [r[0] for r in rows]
        duplicates = sorted({k for k in keys if keys.count(k) > 1})
        self.need(not duplicates, path, f"key repeated: {duplicates}")
        return rows

    def load_sheets(self):
        for base, _, files in os.walk(os.path.join(self.tree, "Texture/Res")):
            for name in files:
                if not name.endswith(".plist"):
                    continue
                rel = os.path.relpath(os.path.join(base, name), os.path.join(self.tree, "Texture/Res"))
                sheet = rel[:-6].replace(os.sep, "/")
                text = self.read_text(f"Texture/Res/{sheet}.plist")
                self.need(self.exists(f"Texture/Res/{sheet}.png"), f"Texture/Res/{sheet}.plist",
                          f"texture Texture/Res/{sheet}.png is missing")
                frames_part = text.split("<key>metadata</key>")[0]
                names = set(FRAME_PATTERN.findall(frames_part)) - {"frames"}
                self.check_frame_bounds(sheet, frames_part)
                self.sheet_frames[sheet] = names
                for frame in names:
                    self.frames.setdefault(frame, sheet)

    def check_frame_bounds(self, sheet, frames_part):
        texture = os.path.join(self.tree, f"Texture/Res/{sheet}.png")
        if not os.path.isfile(texture):
            return
        with open(texture, "rb") as f:
            header = f.read(24)
        width, height = int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")
        for name, x, y, w, h in RECT_PATTERN.findall(frames_part):
            x, y, w, h = int(x), int(y), int(w), int(h)
            self.need(x >= 0 and y >= 0 and x + w <= width and y + h <= height, f"Texture/Res/{sheet}.plist",
                      f"frame {name} at {{{{{x},{y}}},{{{w},{h}}}}} lies outside the {width} x {height} texture")

    def animation_names(self, path):
        if path not in self.animations:
            file = f"animation/{path}.json"
            names = None
            if self.exists(file):
                try:
                    items = json.loads(self.read_text(file))
                    names = {item["name"] for item in items if isinstance(item, dict) and "name" in item}
                except (ValueError, TypeError):
                    names = None
            self.animations[path] = names
        return self.animations[path]

    def need_animation(self, path, name, where):
        names = self.animation_names(path)
        if self.need(names is not None, where, f"animation file animation/{path}.json is missing or broken"):
            self.need(name in names, where, f"animation {name!r} is not in animation/{path}.json")

    def need_start_animation(self, path, start, where):
        """A start animation is a name, or a name and a sprite-name suffix joined by ","; with a suffix every sprite
        of the animation shows its frame + suffix."""
        pieces = [p for p in start.split(",") if p]
        if not self.need(pieces, where, "start animation is empty"):
            return
        self.need_animation(path, pieces[0], where)
        if len(pieces) < 2 or not self.animation_names(path) or pieces[0] not in self.animation_names(path):
            return
        for item in json.loads(self.read_text(f"animation/{path}.json")):
            if isinstance(item, dict) and item.get("name") == pieces[0]:
                for frame in item.get("frames") or []:
                    for element in (frame or {}).get("elements") or []:
                        if element and element.get("res_type", 0) == 0 and element.get("res_name"):
                            self.need_frame(f"{element['res_dir']}_{element['res_name']}{pieces[1]}.png", where,
                                            element["res_dir"])
                break

    def need_frame(self, frame, where, sheet=None):
        if sheet is None:
            self.need(frame in self.frames, where, f"sprite frame {frame} is in no sprite sheet")
        else:
            self.need(frame in self.sheet_frames.get(sheet, ()), where,
                      f"sprite frame {frame} is not in sheet {sheet}")

    # ------------------------------------------------------------------ checks

    def check_tables(self):
        for name in TABLES:
            self.tables[name] = self.load_table(name)
        t = self.tables
        by_key = {name: {row[0]: row for row in rows} for name, rows in t.items()}

        for line, row in enumerate(t["enemy"]):
            where = f"db/enemy.txt row {row[0]}"
            self.need(row[0] == line, where, f"key differs from its line number {line}")
            if row[1] == 0:
                self.need(row[2] in by_key["plane"], where, f"plane id {row[2]} is not in db/plane.txt")
            elif row[1] == 1:
                self.need(row[2] in by_key["boss"], where, f"boss id {row[2]} is not in db/boss.txt")
            else:
                self.need(False, where, f"kind {row[1]} is neither 0 nor 1")
            self.need(row[7] == -1 or 1 <= row[7] <= 12, where, f"drop item {row[7]} is not a drop item id")
        enemy_lines = len(t["enemy"])
        for model in BOSS_MODELS:
            if self.need(model < enemy_lines, "boss models", f"enemy model {model} has no row"):
                self.need(t["enemy"][model][1] == 1, "boss models", f"enemy model {model} is not a boss")

        for row in t["plane"]:
            where = f"db/plane.txt row {row[0]}"
            self.need_start_animation("dijiall", row[1], where)
            self.need(row[6] in EFFECTS or row[6] == "Null", where, f"die animation {row[6]!r} is not an effect")

        for row in t["boss"]:
            where = f"db/boss.txt row {row[0]}"
            self.need_start_animation(row[1], row[2], where)
            rects = [r for r in row[4][1:-1].split("/") if r]
            self.need(rects and len([p for p in rects[0].split(",") if p]) == 4, where,
                      f"collide rectangles {row[4]!r} do not start with four numbers")
            self.need(row[5] in EFFECTS, where, f"die animation {row[5]!r} is not an effect")

        for plane in range(5):
            for level in range(5):
                key = plane * 5 + level
                if self.need(key in by_key["user"], "db/user.txt", f"row {key} (plane {plane}, level {level}) is missing"):
                    indices = by_key["user"][key][5]
                    self.need(len(indices) >= 2 and all(p.strip().lstrip("-").isdigit()
                                                         for p in indices[1:-1].split(",") if p),
                              f"db/user.txt row {key}", f"shooter indices {indices!r} are not enclosed integers")

        for line, row in enumerate(t["bullet"]):
            where = f"db/bullet.txt row {row[0]}"
            self.need(row[0] == line, where, f"id differs from its line number {line}")
            if row[1] == 0:
                self.need_animation(row[2], "g_0", where)
            elif row[1] == 1:
                self.need(row[2] in EFFECTS, where, f"effect {row[2]!r} is not one of the fifty effects")
        self.need(len(t["bullet"]) >= 79, "db/bullet.txt", f"{len(t['bullet'])} rows, bullets 0 to 78 need 79")

        for sound in SOUNDS_PLAYED:
            if self.need(sound in by_key["sound"], "db/sound.txt", f"sound id {sound} has no row"):
                row = by_key["sound"][sound]
                self.need(self.exists(row[2]), f"db/sound.txt row {sound}", f"sound file {row[2]} is missing")
                self.need(bool(row[4]) == (sound in SOUNDS_LOOPING), f"db/sound.txt row {sound}",
                          "loop flag should be " + ("set" if sound in SOUNDS_LOOPING else "clear"))

        for line, row in enumerate(t["achieve"][:38]):
            self.need(row[0] == line + 1, f"db/achieve.txt line {line}", f"holds task {row[0]}, not {line + 1}")
            self.need(row[3] in (0, 3, 5), f"db/achieve.txt task {row[0]}", f"reward type {row[3]} is not 0, 3 or 5")
        self.need(len(t["achieve"]) >= 38, "db/achieve.txt", f"{len(t['achieve'])} tasks, 38 needed")

        self.need(len(t["upgrade"]) >= 30, "db/upgrade.txt", f"{len(t['upgrade'])} rows, six parts x five levels need 30")
        for row in t["upgrade"]:
            self.need(row[1] > 0, f"db/upgrade.txt row {row[0]}", f"cost {row[1]} is not positive")

        for row_id in PARAMETER_ROWS:
            self.need(row_id in by_key["Parameter"], "db/Parameter.txt", f"row {row_id} is missing")
        missions = by_key["Parameter"].get(35, [0, 6])[1]
        self.need(len(t["MissionInfo"]) >= missions, "db/MissionInfo.txt",
                  f"{len(t['MissionInfo'])} rows, fewer than the {missions} missions of db/Parameter.txt row 35")
        for line, row in enumerate(t["MissionInfo"]):
            where = f"db/MissionInfo.txt row {row[0]}"
            self.need(row[0] == line + 1, where, f"id differs from line {line} + 1")
            for column in (1, 2, 3, 10, 11):
                self.need_frame(row[column], where, "ui/select_rank")
            self.need_animation(row[6], "g_0", where)
            for column in (7, 8, 9):
                self.need(re.match(r"\s*[-+]?\d", row[column]) is not None, where,
                          f"column {column} {row[column]!r} is not a number")

        self.need(any(row[1] for row in t["StrFilter"]), "db/StrFilter.txt", "holds no forbidden word")

    def check_named_art(self):
        for sheet in NAMED_SHEETS:
            self.need(sheet in self.sheet_frames, "sprite sheets", f"sheet Texture/Res/{sheet}.plist is missing")
        for sheet, frames in NAMED_FRAMES.items():
            for frame in frames:
                self.need_frame(frame, "frames the game names", sheet)
        for image in NAMED_IMAGES:
            self.need(self.exists(image), "images the game names", f"{image} is missing")
        for n in range(1, 7):
            self.need_animation(f"wing{n}", "g_0", "wing planes")
        for plane in PLANE_FILES:
            for form in PLANE_FORMS:
                self.need_animation(plane, form, "player planes")
        for laser, (image, hit) in sorted(LASER_STYLES.items()):
            where = f"laser {laser}"
            self.need_frame(f"sucai_{image}.png", where, "sucai")
            self.need(hit in EFFECTS, where, f"hit effect {hit!r} is not one of the fifty effects")
            self.need(laser < len(self.tables["bullet"]), where, "has no line in db/bullet.txt")
        self.need_animation("dijiall", "baoxianfeiji", "bomber")
        for item in ITEM_FILES:
            self.need_animation(item, "g_0", "drop items")
        for effect in EFFECTS:
            path = f"particle/p0/{effect}.p"
            if self.need(self.exists(path), "effect table", f"{path} is missing"):
                for line in self.read_text(path).splitlines():
                    line = line.strip()
                    if line.endswith(".png") and ":" not in line:
                        self.need_frame(f"particleAtlas0_{line}", path, "particleAtlas0")

    def check_animation_files(self):
        root = os.path.join(self.tree, "animation")
        for base, _, files in os.walk(root):
            for name in sorted(files):
                if not name.endswith(".json"):
                    continue
                rel = os.path.relpath(os.path.join(base, name), root)[:-5].replace(os.sep, "/")
                where = f"animation/{rel}.json"
                if not self.need(self.animation_names(rel) is not None, where, "is not a valid animation file"):
                    continue
                for item in json.loads(self.read_text(where)):
                    if not isinstance(item, dict):
                        break
                    for frame in item.get("frames") or []:
                        for element in (frame or {}).get("elements") or []:
                            if not element or not element.get("res_name"):
                                continue
                            if element.get("res_type", 0) == 0:
                                self.need_frame(f"{element['res_dir']}_{element['res_name']}.png",
                                                f"{where} {item.get('name')}", element["res_dir"])
                            else:
                                self.need(element["res_name"] in self.animation_names(rel),
                                          f"{where} {item.get('name')}",
                                          f"nested animation {element['res_name']!r} is not in the file")

    def check_scripts(self):
        path = "action/eScript.json"
        if not self.exists(path):
            return
        try:
            events = json.loads(self.read_text(path)).get("event") or []
        except (ValueError, AttributeError):
            self.need(False, path, "is not valid JSON with an \"event\" array")
            return
        ids = {e.get("eventID") for e in events if isinstance(e, dict)}
        known = set()
        for names in [self.animation_names("dijiall")] + [self.animation_names(r[1]) for r in self.tables["boss"]]:
            known |= names or set()
        for event in events:
            if not isinstance(event, dict):
                continue
            for line in event.get("script") or []:
                pieces = [p for p in line[1:].split(" ") if p]
                if len(pieces) < 2:
                    continue
                params = [p for p in pieces[1].split(",") if p]
                where = f"{path} {event.get('eventID')}"
                if pieces[0] == "bossAI" and params:
                    self.need(params[0] in ids, where, f"bossAI names the missing script {params[0]!r}")
                elif pieces[0] in ("changeAnimation", "nextAnimation") and len(params) > 1:
                    self.need(params[1] in known, where, f"animation {params[1]!r} is in no enemy or boss file")

    def check_shooter_groups(self):
        """Both pattern lists the loader reads must exist; every group a table or the program names must be listed,
        every listed file must exist and hold patterns whose keys the reader knows and whose bullets are rows of
        db/bullet.txt."""
        lists = [("shooters/user/", "shooters/user/list.txt"), ("shooters/", "shooters/list.txt")]
        groups = {}
        for folder, path in lists:
            if not self.need(self.exists(path), "shooter groups", f"pattern list {path} is missing"):
                continue
            for name in self.read_text(path).splitlines():
                name = name.strip()
                if name and self.need(self.exists(folder + name), path, f"pattern file {folder + name} is missing"):
                    groups[name[:-3]] = self.read_patterns(folder + name)
        named = {f"user{n}" for n in range(1, 6)} | {"liao1zuo", "liao1you", "liao5zuo", "liao5you", "baoxian"}
        named |= {f"liao{n}" for n in (2, 3, 4, 6)}
        for row in self.tables["enemy"]:
            if row[3]:
                named.add(row[3])
        for group in sorted(named):
            self.need(group in groups, "shooter groups", f"group {group!r} is in no pattern list")
        bullets = len(self.tables["bullet"])
        for group, (path, shooters) in sorted(groups.items()):
            self.need(shooters, path, "holds no pattern")
            for name, keys in shooters:
                where = f"{path} [{name}]"
                for key in keys:
                    self.need(key.endswith(" ") and key[:-1] in PATTERN_KEYS, where,
                              f"key {key!r} is not a pattern key followed by one blank")
                model = self.pattern_int(keys.get("model ", "0"))
                self.need(0 <= model < bullets, where, f"bullet {model} is not a line of db/bullet.txt")
                kind = self.pattern_int(keys.get("bulletType ", "0"))
                if kind in (3, 4) and 0 <= model < bullets:
                    self.check_beam(where, model)
                # Homing shots are made only for the plane whose group is user2; anywhere else they fire nothing.
                self.need(kind != 1 or group == "user2", where, "homing bullets (type 1) fire only from user2")
                # Only leaving the screen or a hit takes a bullet away: one that cannot move stays for the battle
                # and fills the bullet registry.
                self.need(0 <= kind <= 4, where, f"bullet type {kind} makes bombs, which never move and stay "
                                                 "until they hit")
                # A speed bullet (type 2) may start at 0 and speed up towards its highest speed.
                moving = self.pattern_float(keys.get("speed ", "0")) != 0 or (
                    kind == 2 and self.pattern_float(keys.get("maxSpeed ", "0")) > 0)
                self.need(kind not in (0, 2) or moving, where, "bullets of speed 0 never move and stay until they hit")
        # A player plane's level lists shooters of its group by index.
        for row in self.tables["user"]:
            group = f"user{row[0] // 5 + 1}"
            if group not in groups:
                continue
            indices = [int(p) for p in row[5][1:-1].split(",") if p.strip().lstrip("-").isdigit()]
            count = len(groups[group][1])
            for index in indices:
                self.need(0 <= index < count, f"db/user.txt row {row[0]}",
                          f"shooter index {index} is past the {count} patterns of {group}")

    def check_beam(self, where, model):
        """A laser pattern names a beam look, and the beam's box runs from its origin along the whole screen."""
        if not self.need(model in LASER_STYLES, where, f"laser bullet {model} has no beam look, so nothing is drawn"):
            return
        row = self.tables["bullet"][model]
        self.need(row[4] == 0 and row[6] >= BEAM_REACH, where,
                  f"laser bullet {model}: collide box from y {row[4]} of height {row[6]} does not run from the "
                  f"beam's origin for {BEAM_REACH} points")

    @staticmethod
    def pattern_float(text):
        match = re.match(r"\s*([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)", text)
        return float(match.group(1)) if match else 0.0

    @staticmethod
    def pattern_int(text):
        match = re.match(r"\s*([-+]?\d+)", text)
        return int(match.group(1)) if match else 0

    def read_patterns(self, path):
        """(path, [(name, {key: value})]) as the game's reader takes the file."""
        shooters, current = [], None
        for line in self.read_text(path).split("\n"):
            line = line.rstrip("\r")
            if current is None:
                if len(line) >= 2 and line[0] == "[" and line[-1] == "]":
                    current = {}
                    shooters.append((line[1:-1], current))
                continue
            if line == "- end -":
                current = None
            elif line and not line.startswith("-") and "=" in line:
                parts = [p for p in line.split("=") if p]
                if len(parts) >= 2:
                    current[parts[0]] = parts[1]
        return path, shooters

    def check_layouts(self):
        for name in sorted(LAYOUT_WIDGETS):
            for size in LAYOUT_SIZES:
                path = f"Texture/{name}{size}.ExportJson"
                if not self.need(self.exists(path), "layouts the game names", f"{path} is missing"):
                    continue
                try:
                    layout = json.loads(self.read_text(path))
                    root = layout["root"]
                except (ValueError, TypeError, KeyError):
                    self.need(False, path, "is not a layout with a \"root\" widget")
                    continue
                self.check_layout(path, name, layout, root)

    def check_layout(self, path, name, layout, root):
        frames = set()
        for sheet in layout.get("spriteSheets") or []:
            plist = sheet.get("plist", "")
            if self.need(self.exists(plist), path, f"sprite sheet {plist} is missing"):
                frames |= self.sheet_frames.get(plist[len("Texture/Res/"):-len(".plist")], set())
            if "texture" in sheet:
                self.need(self.exists(sheet["texture"]), path, f"sheet texture {sheet['texture']} is missing")
        found = {}      # widget name -> [(class, names of its ancestors)] in drawing order
        pending = [(root, ())]
        while pending:
            widget, ancestors = pending.pop()
            if not isinstance(widget, dict):
                continue
            found.setdefault(widget.get("name"), []).append((widget.get("class"), ancestors))
            for key in LAYOUT_IMAGE_KEYS:
                image = widget.get(key)
                if isinstance(image, dict) and "frame" in image:
                    self.need(image["frame"] in frames, path,
                              f"widget {widget.get('name')!r}: frame {image['frame']} is in none of its sheets")
                elif isinstance(image, dict) and "file" in image:
                    self.need(self.exists(image["file"]), path,
                              f"widget {widget.get('name')!r}: image file {image['file']} is missing")
            if "charMap" in widget:
                self.need(self.exists(widget["charMap"]), path,
                          f"widget {widget.get('name')!r}: character map {widget['charMap']} is missing")
            inner = ancestors + (widget.get("name"),)
            for key in ("children", "pages", "items"):
                pending += [(child, inner) for child in reversed(widget.get(key) or [])]
        for widget, cls in LAYOUT_WIDGETS[name].items():
            if self.need(widget in found, path, f"widget {widget!r} is missing"):
                first = found[widget][0][0]
                self.need(cls is None or first == cls, path, f"widget {widget!r} is of class {first}, not {cls}")
        for layout_name, widget, parent in LAYOUT_NESTING:
            if layout_name == name and widget in found:
                self.need(any(parent in ancestors for _, ancestors in found[widget]), path,
                          f"widget {widget!r} does not lie inside {parent!r}")

    # ------------------------------------------------------------------ wave and map files

    @staticmethod
    def read_waves(text):
        """The batches of a wave file, read by the game's rules: "pos" opens a batch, "- end -" closes it, lines
        starting with "[" are comments, a key line is key, blank, "=", blank, value."""
        def atoi(value):
            match = re.match(r"\s*[-+]?\d+", value)
            return int(match.group()) if match else 0

        def real(value):
            match = re.match(r"\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?", value)
            return float(match.group()) if match else 0.0

        fields = {"pos": atoi, "x": atoi, "y": atoi, "model": atoi, "num": atoi, "offX": atoi, "offY": atoi,
                  "waitPrev": lambda v: v == "true", "delay": real, "waitTime": real, "action": str}
        batches, batch = [], None
        for number, line in enumerate(text.split("\n"), start=1):
            line = line[:-1] if line.endswith("\r") else line
            if not line or line[0] == "[":
                continue
            if "- end -" in line:
                if batch is not None:
                    batches.append(batch)
                batch = None
                continue
            key, blank, rest = line.partition(" ")
            if not blank or not key or len(rest) < 2:
                continue
            value = rest[2:]
            if key == "pos":
                batch = {"line": number, "x": 0, "y": 0, "model": 0, "num": 0, "offX": 0, "offY": 0,
                         "waitPrev": False, "delay": 0.0, "waitTime": 0.0, "action": ""}
            if batch is not None and key in fields:
                batch[key] = fields[key](value)
        return batches

    def script_lines(self):
        """eventID -> its script lines, split into word and parameter text."""
        try:
            events = json.loads(self.read_text("action/eScript.json")).get("event") or []
        except (OSError, ValueError, AttributeError):
            return {}
        scripts = {}
        for event in events:
            if isinstance(event, dict):
                scripts[event.get("eventID")] = [[p for p in line[1:].split(" ") if p] + ["", ""]
                                                 for line in event.get("script") or [] if isinstance(line, str)]
        return scripts

    @staticmethod
    def script_reaches(scripts, event, word, parameter, seen=None):
        """The script, or a sub-script it starts with bossAI, holds the command word with that parameter text."""
        seen = seen if seen is not None else set()
        if event in seen or event not in scripts:
            return False
        seen.add(event)
        for pieces in scripts[event]:
            if pieces[0] == word and pieces[1] == parameter:
                return True
            if pieces[0] == "bossAI" and Checker.script_reaches(scripts, pieces[1].split(",")[0], word, parameter,
                                                                seen):
                return True
        return False

    def check_wave_files(self):
        """Every mission of db/Parameter.txt row 35 has its wave file and its boss-mode wave file; every batch
        names an enemy row and a script, puts its enemies where the screen can reach them, and keeps file order
        as release order; ordinary enemies' scripts clean them up, boss scripts give the player's guns back after
        the boss warning, and the first mission holds the batches the tutorial waits for."""
        enemy = self.tables.get("enemy") or []
        missions = {row[0]: row for row in self.tables.get("Parameter") or []}.get(35, [0, 0])[1]
        scripts = self.script_lines()
        for mission in range(1, missions + 1):
            for suffix in ("", "easy"):
                path = f"Map/{mission:02d}{suffix}.map"
                if not self.need(self.exists(path), "wave files", f"{path} is missing"):
                    continue
                batches = self.read_waves(self.read_text(path))
                if not self.need(batches, path, "holds no batch"):
                    continue
                if mission == 1 and not suffix:
                    self.need(len(batches) >= 63, path,
                              f"{len(batches)} batches; the tutorial waits for batches 54 and 63")
                bosses = 0
                last_pos = 0
                for batch in batches:
                    where = f"{path} line {batch['line']}"
                    self.need(batch["pos"] >= last_pos, where,
                              f"pos {batch['pos']} is before the previous batch's {last_pos}: it is released late")
                    last_pos = max(last_pos, batch["pos"])
                    self.need(batch["pos"] <= 5 * 60 * 60, where, f"pos {batch['pos']} is past five minutes")
                    self.need(1 <= batch["num"] <= 40, where, f"num {batch['num']} is not 1 to 40")
                    self.need(batch["delay"] >= 0 and batch["waitTime"] >= 0, where, "delay or waitTime is negative")
                    self.need(batch["action"] in scripts, where, f"script {batch['action']!r} is not in eScript.json")
                    for i in range(max(0, min(batch["num"], 40))):
                        x, y = batch["x"] + batch["offX"] * i, batch["y"] + batch["offY"] * i
                        self.need(-200 <= x <= 680 and -600 <= y <= 1000, where,
                                  f"enemy {i} starts at ({x}, {y}), too far from the 480 x 800 screen")
                    if not self.need(0 <= batch["model"] < len(enemy), where,
                                     f"model {batch['model']} is not a row of db/enemy.txt"):
                        continue
                    if enemy[batch["model"]][1] == 1:
                        bosses += 1
                        self.need(self.script_reaches(scripts, batch["action"], "userBullet", "0"), where,
                                  f"boss script {batch['action']!r} never turns the player's guns back on")
                    else:
                        self.need(self.script_reaches(scripts, batch["action"], "finish", "0"), where,
                                  f"script {batch['action']!r} never cleans its enemy up, so the mission cannot end")
                self.need(bosses > 0, path, "holds no boss")

    def check_map_files(self):
        """The six maps' decoration files: JSON objects whose "data" holds at most ten decorations, each an
        image of the map's decoration folder."""
        for map_id in range(6):
            path = f"Map/{map_id}.json"
            if not self.need(self.exists(path), "map files", f"{path} is missing"):
                continue
            try:
                document = json.loads(self.read_text(path))
            except ValueError:
                self.need(False, path, "is not valid JSON")
                continue
            data = document.get("data") if isinstance(document, dict) else None
            if not self.need(isinstance(data, list), path, "has no \"data\" array"):
                continue
            self.need(len(data) <= 10, path, f"{len(data)} decorations; the map shows ten")
            for index, element in enumerate(data):
                if not self.need(isinstance(element, dict), path, f"decoration {index} is not an object"):
                    continue
                image = f"Texture/Res/scene/dec{map_id}/{element.get('id')}.png"
                self.need(self.exists(image), path, f"decoration {index}: image {image} is missing")
                self.need(-200 <= element.get("x", 0) <= 680 and -854 <= element.get("y", 0) <= 1708, path,
                          f"decoration {index} at ({element.get('x', 0)}, {element.get('y', 0)}) is off its cycle")

    def run(self):
        self.load_sheets()
        self.check_tables()
        self.check_named_art()
        self.check_animation_files()
        self.check_scripts()
        self.check_shooter_groups()
        self.check_layouts()
        self.check_wave_files()
        self.check_map_files()
        return self.missing


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    checker = Checker(argv[1])
    missing = checker.run()
    for line in missing:
        print(f"missing: {line}")
    print(f"xref: {checker.checked} references checked, {len(missing)} missing")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
