// The game's own loaders read the built default data set without a complaint: the eleven tables (from the tree,
// and from the pack through the reading rule, enciphered entries included), every sprite sheet with every frame
// it lists, every effect of the effect table, the event scripts, every frame-animation file, and the rows and
// animations the program's fixed tables name.
#include "Action/ActionManager.h"
#include "Animation/AnimationFileCheck.h"
#include "Animation/AnimationManager.h"
#include "Common/GameSettings.h"
#include "Common/GameTables.h"
#include "DataBase/DBCStructs.h"
#include "DataBase/DataBase.h"
#include "Particle/ParticleEffect.h"
#include "Particle/QVEffectManager.h"
#include "Resource/GameFileUtils.h"
#include "Shooter/QVShooterManager.h"
#include "Resource/PackManager.h"
#include "Resource/ResourcesDecode.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The trailing slash is part of the value: the tests append relative names to kTree by plain
// concatenation, as in kTree + "Texture/Res".
const std::string kTree = std::string(QV_BINARY_DIR) + "/data-tree/";
const std::string kPack = std::string(QV_BINARY_DIR) + "/assets/data.qv";

// Reads in binary mode, so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string instead of an error, which is why callers check the parsed or matched result.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pack-tree paths of the files below a folder of the tree with the given extension, in sorted order.
std::vector<std::string> treeFiles(const std::string& folder, const std::string& extension)
{
    // A missing folder makes the directory iterator throw, so a mistyped folder fails the test
    // instead of giving an empty list. The extension is compared with its dot, as in ".json".
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kTree + folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            // Names are made relative to the tree and use forward slashes, so they can be handed
            // to the loaders, which resolve them through the search path, or appended to kTree for
            // a direct read.
            found.push_back(fs::relative(entry.path(), kTree).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting makes every run visit the files, and report
    // failures, in the same sequence.
    std::sort(found.begin(), found.end());
    return found;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Opens every table through the reading rule in place: each has rows, and none logs a line.
void expectEveryTableLoadsQuietly()
{
    // The capture starts before the tables are closed and reopened, so a line logged while a table
    // is parsed is seen. The close comes first because the tables are shared between tests and may
    // still be open from an earlier one.
    engine::LogCapture log;
    DataBaseSystem()->CloseAllDataBase();
    DataBaseSystem()->OpenAllDataBase();
    EXPECT_TRUE(log.lines().empty()) << joined(log.lines());
    for (const auto& table : CDataBaseSystem::s_dbToLoad) {
        // The handle is checked with a fatal assertion because the next line dereferences it. The
        // row count catches a table that opens without complaint but holds nothing.
        const CDataBase* handle = DataBaseSystem()->GetDataBase(table.id);
        ASSERT_NE(handle, nullptr) << table.fileName;
        EXPECT_GT(handle->GetRecordsNum(), 0) << table.fileName;
    }
    DataBaseSystem()->CloseAllDataBase();
}

// Points the file utilities at the loose data tree for one test. The director, the frame cache and
// the search paths are shared by the whole process, so whatever SetUp or a test body puts there
// has to be taken out again in TearDown.
class BuiltData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so a tree that was not built is
        // reported once, with its path, instead of as many load errors.
        ASSERT_TRUE(fs::is_directory(kTree)) << "the data tree is built by the assets target: " << kTree;
        engine::Director::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({kTree});
    }

    void TearDown() override
    {
        // Frames left in the shared cache could answer a lookup in a later test whose own sheet
        // lacks them.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::Director::destroyInstance();
    }
};

TEST_F(BuiltData, TheElevenTablesLoadWithRowsAndNoLogLine)
{
    expectEveryTableLoadsQuietly();
}

// The game's reading rule over the pack, with the resource key the data is made with; undone afterwards.
class BuiltPack : public BuiltData {
protected:
    // Builds on the base set-up and then swaps the source of the files. The steps depend on each
    // other: the search path is emptied so the loose tree cannot answer, the game's reading rule
    // is installed, the pack is opened, and the key is set before a test reads an entry.
    void SetUp() override
    {
        BuiltData::SetUp();
        ASSERT_TRUE(fs::exists(kPack)) << kPack;
        engine::FileUtils::getInstance()->setSearchPaths({});
        GameFileUtils::install();
        ASSERT_TRUE(PackManager()->open(kPack, true));
        const std::string& key = GameSettings::resourceKey();
        const std::string& signature = GameSettings::resourceSignature();
        // Key and signature go in as pointer and length, so their bytes are not cut at a zero.
        ResourcesDecode::sharedDecode()->setXXTeaKey(key.data(), static_cast<int>(key.size()), signature.data(),
                                                     static_cast<int>(signature.size()));
    }

    void TearDown() override
    {
        // Undoes the set-up in reverse: the key, the pack, the reading rule, and last the base
        // fixture's state. A delegate left in place would keep serving the tests that expect plain
        // tree files.
        ResourcesDecode::sharedDecode()->cleanupXXTEAKeyAndSign();
        PackManager()->close();
        engine::FileUtils::setDelegate(nullptr);
        BuiltData::TearDown();
    }
};

// Runs the same check as the tree test, so the two differ only in where the bytes come from. An
// enciphered entry has to be deciphered on the way for its table to show rows.
TEST_F(BuiltPack, TheElevenTablesLoadFromThePackWithoutALogLine)
{
    expectEveryTableLoadsQuietly();
}

// Asks the pack for the stored bytes directly, without the reading rule, and counts the entries
// that begin with the signature. Without one such entry, the load test above would pass without
// exercising the deciphering.
TEST_F(BuiltPack, SomeTablesAreStoredEnciphered)
{
    const std::string& signature = GameSettings::resourceSignature();
    int enciphered = 0;
    for (const auto& table : CDataBaseSystem::s_dbToLoad) {
        long size = 0;
        char* raw = PackManager()->getFileData(table.fileName, size);
        ASSERT_NE(raw, nullptr) << table.fileName;
        // The size is compared first so that memcmp stays inside a buffer shorter than the
        // signature. The comparison's result adds 0 or 1 to the count.
        enciphered += static_cast<std::size_t>(size) >= signature.size() &&
                      std::memcmp(raw, signature.data(), signature.size()) == 0;
        // The buffer from getFileData belongs to the caller and is released with free, not delete.
        std::free(raw);
    }
    EXPECT_GT(enciphered, 0);
}

// Every id the program's own preload lists and plane table name has its row or its animation in the data.
TEST_F(BuiltData, ThePreloadListsAndPlaneNamesFindTheirData)
{
    DataBaseSystem()->CloseAllDataBase();
    DataBaseSystem()->OpenAllDataBase();
    const CDataBase* enemies = DataBaseSystem()->GetDataBase(DBC_ENEMY);
    const CDataBase* bullets = DataBaseSystem()->GetDataBase(DBC_BULLET);
    // Capturing starts once the tables are open, so the later check on the log covers the row
    // lookups alone.
    engine::LogCapture log;
    // Checks one pool list against one table. Entries that ParsePoolEntry refuses are skipped; of
    // the parsed pair only the id matters here, and it must lead to a row. The entry's text goes
    // into the message to show which one failed.
    auto expectRows = [&](const CDataBase* table, const PoolList& list, const std::string& what) {
        for (int i = 0; i < list.count; ++i) {
            int id = 0;
            int count = 0;
            if (ParsePoolEntry(list.entries[i], id, count)) {
                EXPECT_NE(table->Search_LineNum_EQU(id), nullptr) << what << ": " << list.entries[i];
            }
        }
    };
    // Missions are numbered from 1, so the loop runs from 1 to 12 inclusive and asks for an enemy
    // list and a bullet list each time.
    for (int mission = 1; mission <= 12; ++mission) {
        expectRows(enemies, missionEnemyPool(mission), "enemies of mission " + std::to_string(mission));
        expectRows(bullets, missionBulletPool(mission), "bullets of mission " + std::to_string(mission));
    }
    // The count is written by hand, and expectRows indexes the entries up to it. It must not
    // exceed the length of menuPoolSizes and has to follow when that list shrinks.
    expectRows(bullets, PoolList{menuPoolSizes, 25}, "hangar bullets");
    EXPECT_TRUE(log.lines().empty()) << joined(log.lines());
    DataBaseSystem()->CloseAllDataBase();

    for (const char* plane : planeArmatureNames) {
        std::string path = plane;
        AnimationManager()->LoadAnimation(path);
        for (const char* name : {animNameNormal, animNameCrazy, animNameTransform}) {
            // Animations are stored under a key made from the file's path and the animation's
            // name, so the same three names can exist for every plane without clashing.
            std::string key = AnimationManager()->GetKeyName(path, name);
            EXPECT_NE(AnimationManager()->GetAnimation(key), nullptr) << key;
        }
    }
}

TEST_F(BuiltData, EverySheetLoadsWithEveryFrameItLists)
{
    // Finds frame names in the sheet's raw text, independently of the loader being tested. A key
    // counts only if it ends in .png and a dict follows it, so a key such as "size", or a .png key
    // with a string value, is passed over.
    const std::regex frameKey(R"(<key>([^<]+\.png)</key>\s*<dict>)");
    const auto sheets = treeFiles("Texture/Res", ".plist");
    ASSERT_FALSE(sheets.empty());
    for (const auto& sheet : sheets) {
        // A new capture for each sheet ties the logged lines to the sheet that caused them.
        engine::LogCapture log;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        EXPECT_TRUE(log.lines().empty()) << sheet << ":\n" << joined(log.lines());
        const std::string text = readFile(kTree + sheet);
        int listed = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), frameKey), end; it != end; ++it, ++listed) {
            EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName((*it)[1]), nullptr)
                << sheet << ": " << (*it)[1];
        }
        // Guards the loop above: if the pattern matched nothing, no frame would be looked up and
        // the sheet would pass unchecked.
        EXPECT_GT(listed, 0) << sheet;
    }
}

// Every effect of the program's effect table loads from its file with emitters whose images are in the particle
// sheet, and every effect name the tables give (plane deaths, bullets drawn as effects) is in that table.
TEST_F(BuiltData, EveryEffectLoadsAndTheTablesNameOnlyKnownEffects)
{
    // The particle sheet has to be in the cache before the loop, because each emitter's image is
    // looked up there by frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Texture/Res/particleAtlas0.plist");
    std::set<std::string> known;
    for (const EffectResInfo& effect : EffectManager()->GetEffectTable()) {
        // The names are gathered while the effects load; the second half of the test compares the
        // plane and bullet tables with this set.
        known.insert(effect.name);
        // An effect named "boom" would be read from "p0/boom.p".
        const std::string key = "p0/" + effect.name + ".p";
        engine::LogCapture log;
        ParticleEffect loaded;
        loaded.load(key, "particleAtlas0");
        EXPECT_TRUE(log.lines().empty()) << key << ":\n" << joined(log.lines());
        EXPECT_FALSE(loaded.getEmitters().empty()) << key;
        for (const auto& emitter : loaded.getEmitters()) {
            EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(emitter->getFrameName()), nullptr)
                << key << ": " << emitter->getFrameName();
        }
    }

    DataBaseSystem()->CloseAllDataBase();
    DataBaseSystem()->OpenAllDataBase();
    const CDataBase* planes = DataBaseSystem()->GetDataBase(DBC_PLANE);
    for (int line = 0; line < planes->GetRecordsNum(); ++line) {
        // Column 6 of a plane row is resolved to text through the table's GetString. "Null" is
        // accepted beside the known effect names, so such a row needs no effect file.
        const char* die = planes->GetString(planes->Search_LineNum_EQU(line)[6]);
        EXPECT_TRUE(known.count(die) != 0 || std::string(die) == "Null") << "db/plane.txt line " << line << ": " << die;
    }
    const CDataBase* bullets = DataBaseSystem()->GetDataBase(DBC_BULLET);
    for (int line = 0; line < bullets->GetRecordsNum(); ++line) {
        const auto* row = bullets->Search_LineNum_EQU(line);
        // Column 2 is read as an effect name only in rows whose column 1 is 1; other rows are left
        // out, since their column 2 is not checked as an effect.
        if (row[1].Int() == 1) {
            EXPECT_TRUE(known.count(bullets->GetString(row[2])) != 0) << "db/bullet.txt line " << line;
        }
    }
    DataBaseSystem()->CloseAllDataBase();
}

TEST_F(BuiltData, TheEventScriptFileRegistersEveryScript)
{
    const std::string file = kTree + "action/eScript.json";
    ASSERT_TRUE(fs::exists(file)) << file;
    rapidjson::Document document;
    // Parse copies the strings it keeps, so the temporary text may go away at the end of this
    // statement.
    document.Parse(readFile(file).c_str());
    // The order matters: a failed parse leaves a null document, and rapidjson allows HasMember
    // only on an object.
    ASSERT_TRUE(document.IsObject() && document.HasMember("event") && document["event"].IsArray());
    engine::LogCapture log;
    QVActionManager()->LoadAction("eScript");
    EXPECT_TRUE(log.lines().empty()) << joined(log.lines());
    // The expected number comes from the test's own parse of the file, so a script the manager
    // drops makes its count fall short.
    EXPECT_EQ(QVActionManager()->GetActionCount(), document["event"].Size());
}

TEST_F(BuiltData, TheBulletPatternsReadIntoEveryGroupTheGameNames)
{
    // The manager is a local object, so the groups found below can only come from this parse.
    engine::LogCapture log;
    QVShooterManager manager;
    manager.ParseShootersData();
    EXPECT_TRUE(log.lines().empty()) << joined(log.lines());
    // The list grows to 34 names: these 9, then boss1 to boss12, 8 beginning with "diji_", and
    // user1 to user5. A group renamed in the data fails here by its old name.
    std::vector<std::string> groups = {"baoxian", "liao1zuo", "liao1you", "liao2", "liao3", "liao4", "liao5zuo",
                                       "liao5you", "liao6"};
    for (int n = 1; n <= 12; ++n)
        groups.push_back("boss" + std::to_string(n));
    for (const char* kind : {"aim", "single", "pair", "fan", "ring", "burst", "heavy", "spiral"})
        groups.push_back(std::string("diji_") + kind);
    for (int n = 1; n <= 5; ++n)
        groups.push_back("user" + std::to_string(n));
    // The rfind call with position 0 is a prefix test: "user3" must have at least 7 shooters,
    // while "boss3" needs only one.
    for (const std::string& name : groups) {
        SCOPED_TRACE(name);
        QVShooterGroup* group = manager.GetShooterByName(name);
        ASSERT_NE(group, nullptr);
        // A player plane's levels name shooters 0 to 6 of its group.
        EXPECT_GE(group->GetShooters().size(), name.rfind("user", 0) == 0 ? 7u : 1u);
        for (const QVShooter* shooter : group->GetShooters()) {
            // Every shipped pattern advances its timer, so none is held to one volley a frame.
            EXPECT_TRUE(shooter->GetWaitTime() > 0.f || shooter->GetGroupWaitTime() > 0.f || shooter->GetGroup() >= 0);
        }
    }
}

TEST_F(BuiltData, EveryAnimationFileIsWellFormedAndLoads)
{
    const auto files = treeFiles("animation", ".json");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        rapidjson::Document document;
        document.Parse(readFile(kTree + file).c_str());
        // Fatal, because the structure check that follows needs a parsed document.
        ASSERT_FALSE(document.HasParseError()) << file;
        // The check returns an empty string for a well-formed document; otherwise its text appears
        // in the failure message.
        EXPECT_EQ(CheckAnimationDocument(document), "") << file;

        // LoadAnimation takes a path without the top folder and the extension, so
        // "animation/boss1.json" is cut to "boss1".
        std::string path = file.substr(std::string("animation/").size());
        path.resize(path.size() - std::string(".json").size());
        engine::LogCapture log;
        AnimationManager()->LoadAnimation(path);
        EXPECT_TRUE(AnimationManager()->isAnimationFileLoaded(path)) << file;
        EXPECT_TRUE(log.lines().empty()) << file << ":\n" << joined(log.lines());
    }
}

// Every layout file loads with the engine's reader, its sheets and images included, without a log line, and its root
// covers the design size in its name.
TEST_F(BuiltData, EveryLayoutLoadsAtItsDesignSizeWithoutALogLine)
{
    // The two groups capture width and height: "Texture/Menu480800.ExportJson" gives 480 and 800.
    // The whole path must match and the name may hold no slash, so files in subfolders and exports
    // without a size in their name are skipped.
    const std::regex layoutName(R"(Texture/[^/]+?(480|533|600)(800|854)\.ExportJson)");
    int layouts = 0;
    for (const auto& file : treeFiles("Texture", ".ExportJson")) {
        std::smatch size;
        if (!std::regex_match(file, size, layoutName)) {
            continue;
        }
        ++layouts;
        engine::LogCapture log;
        engine::ui::Widget* root = engine::ui::widgetFromJsonFile(file);
        ASSERT_NE(root, nullptr) << file << ":\n" << joined(log.lines());
        EXPECT_TRUE(log.lines().empty()) << file << ":\n" << joined(log.lines());
        // Exact comparison works because these whole numbers have exact float values.
        EXPECT_EQ(root->getContentSize(), engine::Size(std::stof(size[1]), std::stof(size[2]))) << file;
    }
    // At least 36 layouts must have matched, so a change of naming that makes the pattern skip
    // files cannot pass unnoticed.
    EXPECT_GE(layouts, 9 * 4);
}

// The skeletal exports the program names load with their sheets, build their armature with a display on every
// bone that names one, and play the movement the program starts.
TEST_F(BuiltData, TheSkeletalExportsLoadAndPlayTheirMovement)
{
    struct Export {
        const char* file;
        const char* armature;
        const char* movement;
    };
    // The movement's name need not equal the armature's: "meinv" plays "Animation1".
    const Export exports[] = {{"Texture/Loading.ExportJson", "Loading", "Loading"},
                              {"Texture/meinv.ExportJson", "meinv", "Animation1"}};
    for (const Export& e : exports) {
        engine::LogCapture log;
        ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(e.file))
            << e.file << ":\n" << joined(log.lines());
        engine::Armature* armature = engine::Armature::create(e.armature);
        ASSERT_NE(armature, nullptr) << e.file;
        // Bones that name neither a frame nor a file are skipped, since they have no display to
        // expect.
        for (const auto& bone : armature->getArmatureData().bones) {
            if (!bone.displayFrame.empty() || !bone.displayFile.empty()) {
                EXPECT_NE(armature->getBone(bone.name)->getDisplay(), nullptr) << e.file << ": " << bone.name;
            }
        }
        EXPECT_GT(armature->getContentSize().width, 0.f) << e.file;
        EXPECT_TRUE(armature->getAnimation()->play(e.movement)) << e.file;
        // The armature is in no scene, so the test advances it by hand. After half a second the
        // movement must still be playing.
        armature->update(0.5f);
        EXPECT_TRUE(armature->getAnimation()->isPlaying()) << e.file;
        EXPECT_TRUE(log.lines().empty()) << e.file << ":\n" << joined(log.lines());
    }
    // Drops the shared armature data so that later tests do not find these exports already loaded.
    engine::ArmatureDataManager::destroyInstance();
}

} // namespace
