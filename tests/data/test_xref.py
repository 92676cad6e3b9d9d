#!/usr/bin/env python3
"""The cross-reference check names what a broken data tree misses: each case copies the built tree, breaks one
reference and expects the check to fail with a line naming it.

    test_xref.py TREE
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TREE = None


def replace_in(path, pattern, replacement):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    changed = re.sub(pattern, replacement, text, count=1, flags=re.MULTILINE)
    assert changed != text, f"{pattern!r} not found in {path}"
    with open(path, "w", encoding="utf-8") as f:
        f.write(changed)


# (name, file to break, pattern, replacement, expected line: text, or a compiled pattern for a whole line)
CASES = [
    ("enemy names a missing plane", "db/enemy.txt", r"^2\t0\t\d+\t", "2\t0\t99\t",
     "missing: db/enemy.txt row 2: plane id 99 is not in db/plane.txt"),
    ("enemy key off its line", "db/enemy.txt", r"^5\t", "7\t", "missing: db/enemy.txt row 7: key differs from its line number 5"),
    ("boss model is an ordinary plane", "db/enemy.txt", r"^22\t1\t", "22\t0\t",
     "missing: boss models: enemy model 22 is not a boss"),
    ("plane dies with an unknown effect", "db/plane.txt", r"\tboom_s\tdart", "\tkaboom\tdart",
     "missing: db/plane.txt row 1: die animation 'kaboom' is not an effect"),
    ("plane suffix names frames the sheet lacks", "db/plane.txt", r"^1\te01\t", "1\te01,_red\t",
     "missing: db/plane.txt row 1: sprite frame diji02_e01_red.png is not in sheet diji02"),
    ("plane starts an animation dijiall lacks", "db/plane.txt", r"^1\te01\t", "1\te99\t",
     "missing: db/plane.txt row 1: animation 'e99' is not in animation/dijiall.json"),
    ("sound row of the firing loop removed", "db/sound.txt", r"^12\t.*\n", "",
     "missing: db/sound.txt: sound id 12 has no row"),
    ("sound file missing", "db/sound.txt", r"sound/menu\.wav", "sound/nothing.wav",
     "missing: db/sound.txt row 3: sound file sound/nothing.wav is missing"),
    ("mission count row removed", "db/Parameter.txt", r"^35\t.*\n", "", "missing: db/Parameter.txt: row 35 is missing"),
    ("bullet names a missing animation file", "db/bullet.txt", r"^3\t0\tzidan_\w+", "3\t0\tzidan_nope",
     "missing: db/bullet.txt row 3: animation file animation/zidan_nope.json is missing or broken"),
    ("achievement with an unknown reward type", "db/achieve.txt", r"^1\t(.*)\t0\t100$", r"1\t\1\t4\t100",
     "missing: db/achieve.txt task 1: reward type 4 is not 0, 3 or 5"),
    ("upgrade that costs nothing", "db/upgrade.txt", r"^0\t200\t", "0\t0\t", "missing: db/upgrade.txt row 0: cost 0 is not positive"),
    ("mission star frame missing", "db/MissionInfo.txt", r"select_rank_star01\.png", "select_rank_star99.png",
     "missing: db/MissionInfo.txt row 1: sprite frame select_rank_star99.png is not in sheet ui/select_rank"),
    ("sheet frame outside its texture", "Texture/Res/sucai.plist",
     r"(<key>sucai_laser1\.png</key>\s*<dict>\s*<key>frame</key><string>\{\{)\d+,\d+", r"\g<1>4000,0",
     re.compile(r"missing: Texture/Res/sucai\.plist: frame sucai_laser1\.png at \{\{4000,0\},\{48,128\}\} "
                r"lies outside the \d+ x \d+ texture")),
    ("animation element names a missing frame", "animation/dijiall.json", r'"res_name": "e01"', '"res_name": "zz"',
     "missing: animation/dijiall.json e01: sprite frame diji02_zz.png is not in sheet diji02"),
    ("layout lacks a widget its screen looks up", "Texture/fight480800.ExportJson", r'"name": "Button_bomb"',
     '"name": "Button_boom"', "missing: Texture/fight480800.ExportJson: widget 'Button_bomb' is missing"),
    ("layout widget of the wrong class", "Texture/Setings480854.ExportJson", r'"class": "CheckBox"',
     '"class": "ImageView"',
     "missing: Texture/Setings480854.ExportJson: widget 'CheckBox_BG_MUSIC' is of class ImageView, not CheckBox"),
    ("layout image from no loaded sheet", "Texture/fight533800.ExportJson", r'"frame": "layout_btn_pause\.png"',
     '"frame": "nothing.png"',
     "missing: Texture/fight533800.ExportJson: widget 'Button_pause': frame nothing.png is in none of its sheets"),
    ("layout names a missing sheet", "Texture/zanting600800.ExportJson", r'"plist": "Texture/Res/ui/layout\.plist"',
     '"plist": "Texture/Res/ui/none.plist"',
     "missing: Texture/zanting600800.ExportJson: sprite sheet Texture/Res/ui/none.plist is missing"),
    ("pattern list names a missing file", "shooters/list.txt", r"^diji_fan\.bp$", "diji_fans.bp",
     "missing: shooters/list.txt: pattern file shooters/diji_fans.bp is missing"),
    ("enemy group in no list", "shooters/list.txt", r"^diji_ring\.bp\n", "",
     "missing: shooter groups: group 'diji_ring' is in no pattern list"),
    ("pattern fires a bullet past the table", "shooters/diji_aim.bp", r"^model = 0$", "model = 79",
     "missing: shooters/diji_aim.bp [aimed]: bullet 79 is not a line of db/bullet.txt"),
    ("pattern key without its blank", "shooters/boss1.bp", r"^speed = ", "speed= ",
     "missing: shooters/boss1.bp [wing_l]: key 'speed' is not a pattern key followed by one blank"),
    ("homing shots from an enemy", "shooters/diji_single.bp", r"^bulletType = 0$", "bulletType = 1",
     "missing: shooters/diji_single.bp [down]: homing bullets (type 1) fire only from user2"),
    ("bomber drops bombs that never leave", "shooters/user/baoxian.bp", r"^bulletType = 0$", "bulletType = 5",
     "missing: shooters/user/baoxian.bp [bomb]: bullet type 5 makes bombs, which never move and stay until they hit"),
    ("bullets that stand still", "shooters/diji_single.bp", r"^speed = [0-9.]+$", "speed = 0",
     "missing: shooters/diji_single.bp [down]: bullets of speed 0 never move and stay until they hit"),
    ("player plane without its crazy form", "animation/airplane.json", r'"name": "g_8"', '"name": "g_9"',
     "missing: player planes: animation 'g_8' is not in animation/airplane.json"),
    ("laser pattern fires a bullet without a beam look", "shooters/user/user5.bp", r"^model = 17$", "model = 16",
     "missing: shooters/user/user5.bp [crazy_beam]: laser bullet 16 has no beam look, so nothing is drawn"),
    ("beam box shorter than the screen", "db/bullet.txt", r"^17\t0\tzidan_laser1\t-14\t0\t28\t854",
     "17\t0\tzidan_laser1\t-14\t0\t28\t76",
     "missing: shooters/user/user5.bp [crazy_beam]: laser bullet 17: collide box from y 0 of height 76 does not run "
     "from the beam's origin for 854 points"),
    ("player level past its group", "db/user.txt", r"\[4,5,6\]", "[4,5,9]",
     "missing: db/user.txt row 4: shooter index 9 is past the 7 patterns of user1"),
    ("login day panel without its day number", "Texture/DengLu480800.ExportJson", r'"name": "Image_Num"',
     '"name": "Image_Number"',
     "missing: Texture/DengLu480800.ExportJson: widget 'Image_Num' does not lie inside 'Image_info1'"),
]

# Wave and map files.
MISSION_CASES = [
    ("wave batch names a missing script", "Map/03.map", r"^action = e_\w+", "action = e_nothing",
     re.compile(r"missing: Map/03\.map line \d+: script 'e_nothing' is not in eScript\.json")),
    ("wave batch names no enemy row", "Map/02easy.map", r"^model = \d+", "model = 9999",
     re.compile(r"missing: Map/02easy\.map line \d+: model 9999 is not a row of db/enemy\.txt")),
    ("wave batch far off the screen", "Map/05.map", r"^x = \d+", "x = 2000",
     re.compile(r"missing: Map/05\.map line \d+: enemy 0 starts at \(2000, -?\d+\), too far from the 480 x 800 screen")),
    ("wave batches out of order", "Map/04.map", r"^pos = \d+", "pos = 99999",
     re.compile(r"missing: Map/04\.map line \d+: pos \d+ is before the previous batch's 99999: it is released late")),
    ("boss script never gives the guns back", "action/eScript.json", r'"\\tuserBullet 0", ', "",
     re.compile(r"missing: Map/01\.map line \d+: boss script 'boss1_main' never turns the player's guns back on")),
    ("enemy script never ends", "action/eScript.json", r'"\\tmoveBy 0,1000,2", "\\tfinish 0"', '"\\tmoveBy 0,1000,2"',
     re.compile(r"missing: Map/\d\d(easy)?\.map line \d+: script 'e_down_fast' never cleans its enemy up, so the "
                r"mission cannot end")),
    ("boss-mode wave file missing", "Map/07easy.map", r"^\[mission.*\n(.*\n)*", "",
     "missing: Map/07easy.map: holds no batch"),
    ("map with eleven decorations", "Map/2.json", r'"data": \[', '"data": [{"id": 1, "x": 0, "y": 0}, ',
     "missing: Map/2.json: 11 decorations; the map shows ten"),
    ("decoration image missing", "Map/4.json", r'"id": 2,', '"id": 7,',
     re.compile(r"missing: Map/4\.json: decoration \d+: image Texture/Res/scene/dec4/7\.png is missing")),
]


class BrokenTree(unittest.TestCase):
    def run_check(self, tree):
        result = subprocess.run([sys.executable, os.path.join(HERE, "xref_check.py"), tree], capture_output=True,
                                text=True)
        return result.returncode, result.stdout

    def test_each_broken_reference_is_named(self):
        for name, path, pattern, replacement, expected in CASES + MISSION_CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as scratch:
                tree = os.path.join(scratch, "tree")
                shutil.copytree(TREE, tree)
                replace_in(os.path.join(tree, path), pattern, replacement)
                code, output = self.run_check(tree)
                self.assertEqual(code, 1, output)
                if isinstance(expected, str):
                    self.assertIn(expected, output.splitlines())
                else:
                    self.assertTrue(any(expected.fullmatch(line) for line in output.splitlines()), output)

    def test_each_missing_file_the_game_reads_is_named(self):
        for path, expected in [
            ("db/StrFilter.txt", "missing: db/StrFilter.txt: table file is missing"),
            ("shooters/user/list.txt", "missing: shooter groups: pattern list shooters/user/list.txt is missing"),
            ("shooters/list.txt", "missing: shooter groups: pattern list shooters/list.txt is missing"),
            ("Map/01easy.map", "missing: wave files: Map/01easy.map is missing"),
            ("Map/1.json", "missing: map files: Map/1.json is missing"),
            ("Texture/Res/ui/TextAtlas/a24.png",
             "missing: images the game names: Texture/Res/ui/TextAtlas/a24.png is missing"),
        ]:
            with self.subTest(path), tempfile.TemporaryDirectory() as scratch:
                tree = os.path.join(scratch, "tree")
                shutil.copytree(TREE, tree)
                os.remove(os.path.join(tree, path))
                code, output = self.run_check(tree)
                self.assertEqual(code, 1)
                self.assertIn(expected, output.splitlines())

    def test_script_naming_a_missing_sub_script(self):
        with tempfile.TemporaryDirectory() as scratch:
            tree = os.path.join(scratch, "tree")
            shutil.copytree(TREE, tree)
            os.makedirs(os.path.join(tree, "action"), exist_ok=True)
            with open(os.path.join(tree, "action/eScript.json"), "w", encoding="utf-8") as f:
                f.write('{"event": [{"eventID": "a1", "name": "a", "script": ["+bossAI nowhere"]}]}')
            code, output = self.run_check(tree)
            self.assertEqual(code, 1)
            self.assertIn("missing: action/eScript.json a1: bossAI names the missing script 'nowhere'",
                          output.splitlines())


if __name__ == "__main__":
    TREE = sys.argv.pop(1)
    unittest.main()
