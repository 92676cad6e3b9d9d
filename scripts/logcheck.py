#!/usr/bin/env python3
"""Prints the game's own error lines in logs of the game (what it writes to its standard error) and tells whether
there were any.

  scripts/logcheck.py LOG [LOG...]   prints "LOG:LINE: TEXT" for each error line; exits 1 when there is one, 0
                                     when there is none, 2 when a log cannot be read

An error line is one of the forms the game (Classes/) and its engine (engine/) write when something fails: a file
that cannot be read, data that is refused or cut, a missing table row, frame, widget, animation or effect. They are
all listed in ERRORS below, so a new failure line of the game goes there. Lines that only trace what the game does
("music :=...", "path = ..."), the host's and the pilot's own lines, and the notes that say the machine has no
audio device or no GL renderer (the game then goes on silent or in software) are no errors.

Two failure forms are expected with the default data and are no errors:
- On a fresh install the saved record does not exist yet, so its reader's "open file error." is followed by
  "qv.db does not exist yet; a new record is written".
- "QVEffectManager::CreateEffect: the pool of p0/NAME.p is exhausted": the effect pools have the fixed sizes of the
  effect table (6 hit sparks, 2 mid-size explosions, 20 crystal pick-ups, 1 boss death), and a stream of hits, two
  big planes or two bosses going down together or a boss's crystal shower ask for more at once; the game leaves
  those effects out and says so once until the pool has an instance free again.
"""
import re
import sys

# (form, where the game writes it). Each form is a regular expression searched in a whole log line.
ERRORS = [
    # Resource reading, the pack and the decoder.
    (r"^Get data from file\(.*\) failed!$", "Resource/GameFileUtils"),
    (r"^\[FileUtils\] asset is nullptr$", "Resource/GameFileUtils"),
    (r"^ CPackManager::open fault$", "Resource/PackManager"),
    (r"^ CPackManager: no memory for ", "Resource/PackManager"),
    (r"^\[zp\] ", "Resource/ZpPackage, ZpFiles"),
    (r"^open file error\.$", "Common/QVFileUtils"),
    (r"^read file error\.$", "Common/QVFileUtils"),
    (r"^save file error\.$", "Common/QVFileUtils"),
    (r" is longer than -?\d+ bytes; it is not read$", "Common/QVFileUtils"),
    (r" deciphers to nothing$", "Common/QVFileUtils"),
    (r" is not a regular file; it is not read$", "Common/QVFileUtils"),
    (r"^file not found!$", "Common/Utils"),
    (r"^copy of .* failed$|^copy of .*: nothing to copy", "Common/Utils"),
    (r"^the installed .* cannot be opened", "AppDelegate"),
    (r"^the update screen cannot be made", "AppDelegate"),
    # Tables and the saved record.
    (r"^table assertion failed: ", "DataBase/DataBase"),
    (r"^table .*: (no data|cannot be opened|cannot be read|nothing could be read|the type line|unknown column type|"
     r"the title line is missing|binary data is shorter|\d+ records without columns|column \d+ has the unknown type|"
     r"a string cell points outside|key -?\d+ appears twice|no cell at row|no row with|-?\d+ columns where)",
     "DataBase/DBC, DataBase"),
    (r"^table: no file name or no table to load$", "DataBase/DataBase"),
    (r" cannot be read as a record", "DB/DBManager"),
    (r"^the sound table is not loaded", "Sound/QVSoundSystem"),
    (r"^db/achieve\.txt: task id -?\d+ appears twice", "TaskOption/TaskOptionMgr"),
    (r"this taskOption reward type:-?\d+ error of id", "TaskOption/TaskOptionMgr"),
    # Configuration and updates.
    (r"^\*error: File:", "config/VMConfig"),
    (r"^\[assert\] ", "config/VMConfig"),
    (r"; the configuration keeps its settings$", "config/VMConfig"),
    (r": cannot be deciphered: ", "config/VMDES"),
    (r"^\[ ERROR \]", "Platform/VersionJson"),
    (r": entry \d+ (is not an object|has a member of the wrong type) and is skipped$", "Platform/VersionJson"),
    (r"^Error: no version file get!$|: the version file cannot be written$|^the update stops: ",
     "Platform/UpdateLayer"),
    # Event scripts, animations, effects, bullet patterns.
    (r"^(action|animation)/.*\.json refused: ", "Action/ActionManager, Animation/AnimationManager"),
    (r" is not valid JSON: ", "Action/JsonResource"),
    (r"^event .*: (blocks nest deeper|\"loop\" without a count|a block without actions|line -?\d+ is empty|"
     r"\".*\" on line -?\d+ needs)", "Action/QVAction"),
    (r"^event script .* has no lines", "Action/ActionManager"),
    (r"^arc from .* has no circle", "Action/ArcMove"),
    (r"^没有找到动画文件", "Animation/AnimationManager"),
    (r"^animation .* (is nested inside itself|runs longer than)|^animation player needs more than",
     "Animation/ElementRender, QVAnimationLogic"),
    (r"^particle file .*, line -?\d+: ", "Particle/ParticleLineReader"),
    (r"^particle effect emitter .*: no sprite frame named", "Particle/ParticleEmitter"),
    (r"^shooter file .*: a pattern (waits 0 or less|has more than)", "Shooter/QVShoot"),
    # Battle objects and the battle.
    (r"^QVObjectManager: (no parent node|the .* registry is full)", "ObjectEx/QVObjectManager"),
    (r"^plane -?\d+: a shower of more than|^player plane -?\d+: no such plane", "ObjectEx/Plane"),
    (r"^QVWeapon: db/bullet\.txt has no row|^QVDropItem: item id -?\d+ has no animation", "ObjectEx"),
    (r"^mission -?\d+ has no .* pool list", "Common/GameTables"),
    (r" line -?\d+: (.* is not a usable number|key line .* has no value|num -?\d+ cut to|longer than \d+ bytes)",
     "Scene/WaveFile"),
    (r"^GameScene: (difficulty|wave file|enemy model|mission -?\d+ has no first-win|the .* cannot be made|"
     r"no player plane)", "Scene/GameScene, GameSceneWaves"),
    (r"^MainScene: (the .* cannot be made|no tutorial guide|no hangar menu|"
     r"no login panel|drop pool entry)|^MainScene::\w+: no |^TurntoGameSence: the battle scene cannot be made",
     "Scene/MainScene, MainSceneSwitch, MainSceneStory"),
    (r"^the loading screen cannot show its", "Scene/LoadingLayer"),
    (r"^map -?\d+: the .* image .* did not load|is not a decoration (file|object)|: \d+ decorations, only the first|"
     r": decoration \d+ \(image .*\) did not load", "UI/MapLayer"),
    # Screens.
    (r"^layout \".*\" has no widget ", "UI/UILayout"),
    (r"^db/Parameter\.txt: row 35 gives|^MissionLayer: progress -?\d+ has no page", "UI/MissionLayer"),
    (r"^Error: file\[", "UI/RankingLayer"),
    (r"^RankUp: no ", "UI/RankUp"),
    (r"^BattleLayer: no life icon", "UI/BattleLayer"),
    (r"^NiceGirl(::\w+)?: (no |without |step -?\d+ is no tutorial step|mission -?\d+ has no )",
     "UI/MyAnimation/NiceGirl"),
    (r"^Login: (today .* lies before the last claim|saved streak)", "UI/Login"),
    (r"^GBK text: ", "Common/GbkText"),
    (r"^message box \"", "engine/platform/MessageBox"),
    # The engine.
    (r"^Widget: unknown sprite frame", "engine/ui/Widget"),
    (r"^LayoutReader: ", "engine/ui/LayoutReader"),
    (r"^\[FileUtils\] (.* climbs out of the assets directory|cannot )", "engine/platform/FileUtils"),
    (r"^\[UserDefault\] ", "engine/platform/UserDefault"),
    (r"^\[files\] cannot ", "engine/platform/FileReplace"),
    (r"^\[assets\] refused ", "engine/platform/AssetsDirectory"),
    (r"^\[downloader\] |^\[http\] GET .* failed", "engine/platform/Downloader, HttpClient"),
    (r"^\[jni\] ", "engine/platform/JniHelper"),
    (r"^message box could not be shown", "engine/platform/sdl/SdlMessageBox"),
    (r"^Armature: ", "engine/skeleton"),
    (r"^ActionManager: an action needs|^\[actions\] Repeat: one step ran", "engine/actions"),
    (r"^Node::addChild: ", "engine/scene/Node"),
    (r"^(LabelAtlas|TextureCache|Sprite|Scale9Sprite|SpriteFrameCache|Texture2D): ", "engine/scene, engine/render"),
    (r"^Label: a text image of ", "engine/scene/Label"),
    (r"^\[text\] ", "engine/scene/sdl/TtfTextRasterizer"),
    (r"^\[audio\] (cannot play|no channel for|cannot read|.* is not (a )?playable)", "engine/audio/sdl"),
    (r"^\[render\] (not an image|cannot |the renderer cannot|drawing \d+ quads failed|"
     r"no texture for a clipping mask)", "engine/render/sdl/SdlRenderer"),
    (r"^EventDispatcher: |^Director(::\w+)?: .*refused$", "engine/input, engine/base"),
]
COMPILED = [re.compile(form) for form, _ in ERRORS]

FRESH_RECORD = ("open file error.", "qv.db does not exist yet; a new record is written")
# Lines of the loading thread that the main thread may write between the two lines of the fresh-install pair.
FRESH_RECORD_REACH = 8


def is_error(line):
    return any(pattern.search(line) for pattern in COMPILED)


def error_lines(lines):
    """Returns (line number from 1, text) of each error line among lines (texts without their line ends)."""
    found = []
    for index, line in enumerate(lines):
        if not is_error(line):
            continue
        if line == FRESH_RECORD[0] and FRESH_RECORD[1] in lines[index + 1:index + 1 + FRESH_RECORD_REACH]:
            continue
        found.append((index + 1, line))
    return found


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    status = 0
    for path in paths:
        try:
            with open(path, encoding="utf-8", errors="replace") as log:
                lines = log.read().splitlines()
        except OSError as error:
            print(f"logcheck: {path}: {error.strerror}", file=sys.stderr)
            return 2
        for number, text in error_lines(lines):
            print(f"{path}:{number}: {text}")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
