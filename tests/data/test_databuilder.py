#!/usr/bin/env python3
"""The data builder's pieces: clashing sources are refused with both origins named, scripted tables, encipher
patterns, animation merging, sheet packing and its plist, sound synthesis, and the pages the builder draws.

    test_databuilder.py BUILDER_FOLDER
"""

import io
import os
import re
import sys
import tempfile
import unittest
import wave

sys.path.insert(0, sys.argv.pop(1))

import animations  # noqa: E402
import art  # noqa: E402
import databuilder  # noqa: E402
import sheets  # noqa: E402
import sound  # noqa: E402
from PIL import Image  # noqa: E402


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class Sources(unittest.TestCase):
    def test_one_pack_path_from_two_sources_names_both(self):
        tree = databuilder.Tree()
        tree.add("db/x.txt", b"a", "data/db/x.txt")
        with self.assertRaisesRegex(databuilder.BuildError, r"db/x\.txt: given twice, by data/db/x\.txt and by data/db/x\.py"):
            tree.add("db/x.txt", b"b", "data/db/x.py")

    def test_frame_clashes_are_refused(self):
        cases = [
            ("same sheet", {"s": {"a.png": "<svg/>"}}, {"s": {"a.png": ("<svg/>", "data/art/s/a.svg")}},
             r"frame a\.png of sheet s: given by the builder and by data/art/s/a\.svg"),
            ("two sheets", {"s": {"a.png": "<svg/>"}}, {"t": {"a.png": ("<svg/>", "data/art/t/a.svg")}},
             r"frame a\.png: in sheet s and in sheet t"),
        ]
        for name, generated, source, message in cases:
            with self.subTest(name), self.assertRaisesRegex(databuilder.BuildError, message):
                databuilder.merge_frames(generated, source)

    def test_scripted_table_and_copied_files(self):
        with tempfile.TemporaryDirectory() as data:
            write(data, "db/made.py", 'print("INT\\tSTRING")\nprint("id\\tname")\nprint("1\\tone")\n')
            write(data, "files/Map/01.map", "pos = 1\n")
            write(data, "particle/p0/a.p", "x\n")
            tree = databuilder.Tree()
            databuilder.copy_sources(data, tree)
            self.assertEqual(tree.entries["db/made.txt"][0], b"INT\tSTRING\nid\tname\n1\tone\n")
            self.assertEqual(sorted(tree.entries), ["Map/01.map", "db/made.txt", "particle/p0/a.p"])

    def test_failing_table_script_is_named(self):
        with tempfile.TemporaryDirectory() as data:
            write(data, "db/bad.py", "raise SystemExit('no rows today')\n")
            with self.assertRaisesRegex(databuilder.BuildError, r"db/bad\.py: no rows today"):
                databuilder.copy_sources(data, databuilder.Tree())

    def test_encipher_patterns_must_match_an_entry(self):
        with tempfile.TemporaryDirectory() as data:
            tree = databuilder.Tree()
            tree.add("db/Parameter.txt", b"", "x")
            write(data, "encipher.txt", "# comment\ndb/*.txt\n")
            self.assertEqual(databuilder.encipher_patterns(data, tree), ["db/*.txt"])
            write(data, "encipher.txt", "db/none.txt  # typo\n")
            with self.assertRaisesRegex(databuilder.BuildError, r"encipher\.txt: db/none\.txt matches no entry"):
                databuilder.encipher_patterns(data, tree)

    def test_animation_sources_merge_with_their_generated_twin_or_are_copied(self):
        with tempfile.TemporaryDirectory() as data:
            write(data, "animation/dijiall.json", '[{"name": "e01", "frames": []}, {"name": "mine", "frames": []}]')
            write(data, "animation/fx/odd.json", '{"not": "an array"}')
            tree = databuilder.Tree()
            databuilder.build_animations(data, tree)
            dijiall = __import__("json").loads(tree.entries["animation/dijiall.json"][0])
            names = [a["name"] for a in dijiall]
            self.assertEqual(names[:2], ["e01", "mine"])
            self.assertEqual(dijiall[0]["frames"], [])
            self.assertEqual(names.count("e01"), 1)
            self.assertIn("baoxianfeiji", names)
            self.assertEqual(tree.entries["animation/fx/odd.json"][0], b'{"not": "an array"}')
            write(data, "animation/dijiall.json", '{"name": "e01"}')
            with self.assertRaisesRegex(databuilder.BuildError, r"dijiall\.json: the document is not an array"):
                databuilder.build_animations(data, databuilder.Tree())

    def test_hand_made_animations_win_over_generated_ones(self):
        source = [{"name": "g_0", "frames": []}, {"name": "extra", "frames": []}]
        generated = [{"name": "g_0", "frames": [1]}, {"name": "g_3", "frames": [2]}]
        merged = animations.merge(source, generated)
        self.assertEqual([(a["name"], a["frames"]) for a in merged], [("g_0", []), ("extra", []), ("g_3", [2])])


class Layouts(unittest.TestCase):
    def test_one_source_gives_four_design_sizes(self):
        with tempfile.TemporaryDirectory() as data:
            write(data, "layouts/hud.json", '{"designWidth": 480, "designHeight": 800, "root": {"class": "Layout", '
                  '"size": [480, 800], "children": [{"class": "Button", "name": "b", "position": [240, 760]}]}}')
            tree = databuilder.Tree()
            databuilder.build_layouts(data, tree)
            self.assertEqual(sorted(tree.entries), ["Texture/hud480800.ExportJson", "Texture/hud480854.ExportJson",
                                                    "Texture/hud533800.ExportJson", "Texture/hud600800.ExportJson"])
            wide = __import__("json").loads(tree.entries["Texture/hud600800.ExportJson"][0])
            self.assertEqual((wide["designWidth"], wide["root"]["size"]), (600, [600, 800]))
            self.assertEqual(wide["root"]["children"][0]["position"], [300, 760])
            self.assertEqual(tree.entries["Texture/hud480854.ExportJson"][1], "data/layouts/hud.json")

    def test_a_source_that_is_no_layout_is_named(self):
        cases = [("not JSON", "{", r"data/layouts/bad\.json: "),
                 ("no root", '{"designWidth": 480}', r"data/layouts/bad\.json: no \"root\" widget"),
                 ("other design size", '{"designWidth": 600, "root": {}}', r"data/layouts/bad\.json: authored for 600x800")]
        for name, text, message in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as data:
                write(data, "layouts/bad.json", text)
                with self.assertRaisesRegex(databuilder.BuildError, message):
                    databuilder.build_layouts(data, databuilder.Tree())


class Packing(unittest.TestCase):
    def test_frames_do_not_overlap_and_the_plist_names_them_all(self):
        images = {f"f{k}.png": Image.new("RGBA", (10 + 7 * (k % 5), 8 + 11 * (k % 3)), (k, 0, 0, 255))
                  for k in range(40)}
        plist, png, rects = sheets.pack_sheet("ui/demo", images)
        texture = Image.open(io.BytesIO(png))
        boxes = list(rects.values())
        for i, (x, y, w, h) in enumerate(boxes):
            self.assertTrue(0 <= x and 0 <= y and x + w <= texture.width and y + h <= texture.height)
            for (x2, y2, w2, h2) in boxes[i + 1:]:
                self.assertTrue(x + w <= x2 or x2 + w2 <= x or y + h <= y2 or y2 + h2 <= y)
        text = plist.decode()
        self.assertEqual(sorted(re.findall(r"<key>(f\d+\.png)</key>", text)), sorted(images))
        self.assertIn("<key>textureFileName</key><string>demo.png</string>", text)
        self.assertIn(f"<key>size</key><string>{{{texture.width},{texture.height}}}</string>", text)
        x, y, w, h = rects["f7.png"]
        self.assertIn(f"<key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>", text)
        self.assertEqual(texture.convert("RGBA").getpixel((x, y)), (7, 0, 0, 255))
        self.assertEqual(sheets.pack_sheet("ui/demo", images)[1], png)

    def test_a_sheet_too_big_for_one_texture_is_refused(self):
        images = {f"f{k}.png": Image.new("RGBA", (1500, 1500)) for k in range(3)}
        with self.assertRaisesRegex(sheets.RenderError, "sheet big: its frames do not fit"):
            sheets.pack_sheet("big", images)


class Sounds(unittest.TestCase):
    def test_a_recipe_gives_mono_16_bit_wav_of_its_length_every_time(self):
        recipe = {"length": 0.5, "voices": [{"wave": "noise", "from": 500, "to": 80, "end": 0.5, "decay": 4}],
                  "tracks": [{"wave": "square", "notes": "C4:1 R:1 A#3:1"}], "tempo": 360}
        data = sound.synthesise(recipe, seed="boom.json")
        with wave.open(io.BytesIO(data)) as w:
            self.assertEqual((w.getnchannels(), w.getsampwidth(), w.getframerate()), (1, 2, sound.RATE))
            self.assertEqual(w.getnframes(), int(0.5 * sound.RATE))
        self.assertEqual(sound.synthesise(recipe, seed="boom.json"), data)

    def test_bad_recipes_are_named(self):
        cases = [("unknown wave", {"length": 0.1, "voices": [{"wave": "buzz", "from": 1, "end": 0.1}]}, "buzz"),
                 ("no voices", {"length": 0.1}, "needs voices or tracks"),
                 ("no length", {"voices": []}, "length")]
        for name, recipe, fragment in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as data:
                write(data, "sound/bad.json", __import__("json").dumps(recipe))
                with self.assertRaises(databuilder.BuildError) as raised:
                    databuilder.build_sounds(data, databuilder.Tree())
                self.assertIn("data/sound/bad.json", str(raised.exception))
                self.assertIn(fragment, str(raised.exception))


class Pages(unittest.TestCase):
    def test_the_upgrade_help_names_each_part_as_its_tab_does(self):
        layout = os.path.join(os.path.dirname(os.path.abspath(art.__file__)), "..", "..", "data", "layouts",
                              "upgrade.json")
        with open(layout, encoding="utf-8") as f:
            pending, tabs = [__import__("json").load(f)["root"]], []
        while pending:
            widget = pending.pop()
            if widget.get("class") == "CheckBox":
                tabs += [child["text"] for child in widget.get("children", []) if child.get("class") == "Text"]
            pending += widget.get("children", [])
        self.assertEqual(len(tabs), 6)
        page = art.ui_frames()["ui/settings/settings_12.png"]
        headings = re.findall(r'fill="#ffd03d"[^>]*>([^<]+)</text>', page)
        self.assertEqual(sorted(headings), sorted(tabs))


if __name__ == "__main__":
    unittest.main()
