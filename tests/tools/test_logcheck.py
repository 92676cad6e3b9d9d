#!/usr/bin/env python3
"""The log check names the game's own error lines in a log, by file and line number, and passes a log that only
traces what the game does.

    test_logcheck.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCRIPT = os.path.join(ROOT, "scripts", "logcheck.py")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "logs")
sys.path.insert(0, os.path.dirname(SCRIPT))
import logcheck  # noqa: E402


def run(*paths):
    result = subprocess.run([sys.executable, SCRIPT, *paths], capture_output=True, text=True)
    return result.returncode, result.stdout.splitlines(), result.stderr


class LogCheckProgram(unittest.TestCase):
    def test_a_fresh_install_that_only_traces_passes(self):
        code, out, _ = run(os.path.join(FIXTURES, "fresh_install.log"))
        self.assertEqual((code, out), (0, []))

    def test_each_error_line_is_named_with_its_log_and_number(self):
        log = os.path.join(FIXTURES, "broken_battle.log")
        code, out, _ = run(log)
        self.assertEqual(code, 1)
        self.assertEqual([line.split(": ", 1)[0] for line in out],
                         [f"{log}:{n}" for n in (2, 3, 5, 6, 7, 10, 11, 13)])
        self.assertEqual(out[-1], f"{log}:13: GameScene: wave file Map/01easy.map is missing or empty; "
                                  "the mission has no waves")

    def test_several_logs_fail_when_any_has_an_error(self):
        clean = os.path.join(FIXTURES, "fresh_install.log")
        broken = os.path.join(FIXTURES, "broken_battle.log")
        code, out, _ = run(clean, broken, clean)
        self.assertEqual(code, 1)
        self.assertTrue(out and all(line.startswith(broken + ":") for line in out))

    def test_an_unreadable_log_or_none_is_a_usage_failure(self):
        with tempfile.TemporaryDirectory() as folder:
            code, out, err = run(os.path.join(folder, "missing.log"))
        self.assertEqual((code, out), (2, []))
        self.assertIn("missing.log", err)
        self.assertEqual(run()[0], 2)


class ErrorForms(unittest.TestCase):
    def test_failure_forms_of_the_game_and_the_engine(self):
        for line in [
            "Get data from file(shooters/user/list.txt) failed!",
            "table assertion failed: Classes/UI/MenuLayer.cpp, void MenuLayer::Init(): s_pUserDBC is null",
            "table 205: no row with key 68",
            "[zp] /tmp/run/data.qv: not a pack (bad magic or header size)",
            "Map/03.map line 12: num 400 cut to 100",
            "layout \"fight\" has no widget \"Button_bomb\" of the expected kind",
            "NiceGirl::ClickPos: no frame xinshou_2.png",
            "\u6ca1\u6709\u627e\u5230\u52a8\u753b\u6587\u4ef6: dijiall@e99",
            "message box \"Error!!!\": 1001 appears twice",
            "Armature: skeletal file 'Texture/meinv.ExportJson' is missing or empty",
            "SpriteFrameCache: cannot read sheet 'Texture/Res/ui/play.plist'",
            "[audio] sound/hit.wav is not a playable sound: unknown format",
            "[render] cannot save \"shot.png\" (disk full)",
            "[files] cannot create /tmp/run/qv.db.tmp-12-1: No space left on device",
            "/tmp/run/qv.db is not a regular file; it is not read",
            "Director::replaceScene: null scene refused",
            "GameScene: the battle HUD cannot be made",
            "MainScene: the hangar menu cannot be made",
        ]:
            with self.subTest(line=line):
                self.assertTrue(logcheck.is_error(line))

    def test_traces_and_notes_on_the_machine_are_no_errors(self):
        for line in [
            "music :=sound/explosion_small.wav",
            "path = /tmp/run/qv.db",
            "has read content = x",
            "[FileUtils] relative path = vormis_res/vm_config.json",
            "[pilot] taps Button_queding",
            "[host] random seed 1",
            "[files] removed qv.db.tmp-12-1, left by a writer that was stopped in the middle of a write",
            "[audio] no audio device (dsp: no such audio device); sound is off",
            "[render] offscreen frame of 480x800 pixels drawn in software: no GL renderer (no EGL)",
            "[ INFO ] update finished: false",
            "qv.db does not exist yet; a new record is written",
            "GameScene::GamePause: already paused",
            "QVEffectManager::CreateEffect: the pool of p0/hited.p is exhausted (6 instances issued)",
        ]:
            with self.subTest(line=line):
                self.assertFalse(logcheck.is_error(line))

    def test_a_missing_record_is_expected_only_beside_its_note(self):
        note = "qv.db does not exist yet; a new record is written"
        far = ["open file error."] + ["music :=sound/button.wav"] * logcheck.FRESH_RECORD_REACH + [note]
        for lines, errors in [
            (["open file error.", note], []),
            (["open file error.", "[pilot] taps Button_lingqu", note], []),
            (["open file error."], [(1, "open file error.")]),
            (far, [(1, "open file error.")]),
            ([note, "open file error."], [(2, "open file error.")]),
        ]:
            with self.subTest(lines=lines):
                self.assertEqual(logcheck.error_lines(lines), errors)


if __name__ == "__main__":
    unittest.main()
