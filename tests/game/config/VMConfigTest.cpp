// The configuration file: plain and enciphered, and the faults that leave every setting at its default.
#include "Common/GameSettings.h"
#include "config/VMConfig.h"
#include "config/VMDES.h"
#include "support/TempDir.h"

#include "engine/base/Log.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempDir;
using vormis::VMConfig;
using vormis::VMConfigValues;

// Writes a configuration file into a temporary assets folder, loads it through the VMConfig
// singleton and compares the whole set of values at once. A good file must give fullValues, and a
// faulty one must leave every value at its default and log the reason. The configuration, the file
// utilities, the assets root and the game settings are shared by the whole process, so SetUp and
// TearDown put them back around each test. Within a test, VMConfig::destroy must come before a new
// load that should start from defaults.
const char* const kFullConfig = R"({"config": [{
    "image_encode": true, "splash_channel": true, "splash_channel_time": 1.5, "splash_channel_res": "ch.png",
    "splash_company": true, "splash_company_time": 2, "splash_company_res": "co.png", "about_us": true,
    "disclaimer": true, "more_games": true, "quit_game": true, "sound_switch": true, "social_feature": true,
    "watermark": true, "watermark_txt": "mark", "product_id": "sky", "channel_id": "desktop"},
    {"channel_id": "second"}]})";

// These mirror the first object of the config array in kFullConfig. The second object there has
// another channel_id, so a loader that read on past the first would fail the comparison.
VMConfigValues fullValues()
{
    VMConfigValues v;
    v.image_encode = v.splash_channel = v.splash_company = v.about_us = v.disclaimer = v.more_games = true;
    v.quit_game = v.sound_switch = v.social_feature = v.watermark = true;
    // Both times can be held exactly by a float, so comparing them with plain equality is sound.
    v.splash_channel_time = 1.5f;
    v.splash_company_time = 2.0f;
    v.splash_channel_res = "ch.png";
    v.splash_company_res = "co.png";
    v.watermark_txt = "mark";
    v.product_id = "sky";
    v.channel_id = "desktop";
    return v;
}

class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root is set before the singletons are dropped, so those built on the next use
        // already look in the temporary folder.
        engine::AssetsDirectory::getInstance().setRoot(assets.path().string());
        engine::FileUtils::destroyInstance();
        VMConfig::destroy();
    }
    void TearDown() override
    {
        VMConfig::destroy();
        // This undoes a key set by a test, which would otherwise decipher the files of the next
        // one.
        GameSettings::reset();
        engine::AssetsDirectory::getInstance().setRoot("");
        engine::FileUtils::destroyInstance();
    }
    // Only the file is replaced. An instance that has already loaded keeps its values until it is
    // destroyed or loads again.
    void store(const std::string& bytes) { assets.write(VMConfig::kConfigFile, bytes); }
    // The default key is the one the loader uses unless a test sets another. The result is a
    // 4-byte mark, "#VM#", followed by blocks of 8 bytes.
    static std::string encipher(const std::string& text, const std::string& key = GameSettings::kDefaultConfigKey)
    {
        return vormis::VM_DES_Encrypt_Str(key, text);
    }
    // Loads and expects the defaults, with a log line naming the file and holding fault.
    void expectRefused(const std::string& fault, const std::string& what)
    {
        // A fresh instance makes sure that values left by an earlier case cannot pass for, or
        // hide, those of this one.
        VMConfig::destroy();
        engine::LogCapture capture;
        EXPECT_FALSE(VMConfig::getInstance()->loadConfigFile()) << what;
        EXPECT_EQ(VMConfig::getInstance()->values(), VMConfigValues()) << what;
        bool named = false;
        for (const std::string& line : capture.lines()) {
            // The name and the fault must stand on the same line; two separate searches of the log
            // would also accept them on unrelated lines.
            named = named || (line.find(VMConfig::kConfigFile) != std::string::npos &&
                              line.find(fault) != std::string::npos);
        }
        EXPECT_TRUE(named) << what << ": no line names the file and \"" << fault << "\"";
        // The expected text stops at "line:", so it does not depend on where in the source the
        // message is written.
        EXPECT_TRUE(capture.contains("Classes/config/VMConfig function:loadConfigFile line:")) << what;
    }

    TempDir assets;
};

TEST_F(ConfigFile, PlainAndEncipheredFilesLoadEverySetting)
{
    // The same text goes in plain and enciphered, and both must give the same values, so the
    // loader tells the two forms apart by itself.
    for (const std::string& bytes : {std::string(kFullConfig), encipher(kFullConfig)}) {
        store(bytes);
        VMConfig::destroy();
        engine::LogCapture capture;
        EXPECT_TRUE(VMConfig::getInstance()->loadConfigFile());
        EXPECT_EQ(VMConfig::getInstance()->values(), fullValues());
        EXPECT_TRUE(capture.contains("VMConfig::loadConfigFile"));
        EXPECT_TRUE(capture.contains("VMConfig::readFile--vormis_res/vm_config.json"));
    }
}

TEST_F(ConfigFile, TheKeyIsASettingAndTheMemberKeyIsNotUsed)
{
    GameSettings::setConfigKey("Other#12");
    store(encipher(kFullConfig, "Other#12"));
    // The member key can be set and read back, but loading goes by the setting: the file still
    // opens although "ignored!" would not decipher it.
    VMConfig::getInstance()->setEncryptKey("ignored!");
    EXPECT_EQ(VMConfig::getInstance()->getEncryptKey(), "ignored!");
    EXPECT_TRUE(VMConfig::getInstance()->loadConfigFile());
    EXPECT_EQ(VMConfig::getInstance()->values(), fullValues());
    VMConfig::destroy();
    // A new instance takes its member key from the setting in force, not from the value the old
    // instance was given.
    EXPECT_EQ(VMConfig::getInstance()->getEncryptKey(), "Other#12");
}

TEST_F(ConfigFile, AMissingFileNamesItsFullPath)
{
    engine::LogCapture capture;
    // Nothing has been stored, so the temporary folder holds no configuration at all.
    EXPECT_FALSE(VMConfig::getInstance()->loadConfigFile());
    EXPECT_TRUE(capture.contains("*error: File:vormis_res/vm_config.json, is not exist!!"));
    EXPECT_EQ(VMConfig::getInstance()->values(), VMConfigValues());
}

TEST_F(ConfigFile, BrokenFilesKeepTheDefaults)
{
    const std::string enciphered = encipher(kFullConfig);
    // Cutting after 4 + 16 bytes keeps the mark and two whole blocks, so the deciphering works and
    // the text fails as JSON. Cutting 5 bytes off the end leaves a broken block, which is refused
    // before that. The long runs of brackets must be stopped by a depth limit before nesting can
    // exhaust the stack. The last case is well-formed JSON with balanced brackets, so only its
    // depth can have it refused, even under a key the loader does not know.
    const struct {
        std::string bytes;
        const char* fault;
        const char* what;
    } cases[] = {
        {enciphered.substr(0, 4 + 16), "not JSON", "truncated at a block boundary"},
        {enciphered.substr(0, enciphered.size() - 5), "not a whole number of 8-byte blocks", "a wrong block count"},
        {"#VM#", "not a whole number of 8-byte blocks", "an empty body"},
        {encipher(kFullConfig, "wrongkey"), "not JSON", "another key"},
        {"{not json", "not JSON", "plain text that is not JSON"},
        {"[1, 2]", "no \"config\"", "an array"},
        {R"({"other": 1})", "no \"config\"", "no config"},
        {R"({"config": {"channel_id": "x"}})", "not an array that starts with an object", "config an object"},
        {R"({"config": []})", "not an array that starts with an object", "config empty"},
        {R"({"config": [5]})", "not an array that starts with an object", "config of numbers"},
        {std::string(300000, '['), "nests deeper", "plain nesting far deeper than the stack could follow"},
        {encipher(std::string(90000, '[')), "nests deeper", "enciphered nesting that fills the buffer"},
        {R"({"config": [{"channel_id": "x", "more": )" + std::string(65, '[') + std::string(65, ']') + "}]}",
         "nests deeper", "a deep member beside the settings"},
    };
    for (const auto& c : cases) {
        store(c.bytes);
        expectRefused(c.fault, c.what);
    }
}

TEST_F(ConfigFile, AMemberOfTheWrongTypeRefusesTheWholeObject)
{
    // Types are not converted: 1 is not true, "1.5" is not a number, and null is a wrong type and
    // not a missing key. 1e300 is a valid JSON number but far above the largest float.
    const struct {
        const char* member;
        const char* fault;
    } cases[] = {
        {R"("image_encode": 1)", "\"image_encode\" is not true or false"},
        {R"("sound_switch": "true")", "\"sound_switch\" is not true or false"},
        {R"("splash_channel_time": "1.5")", "\"splash_channel_time\" is not a number"},
        {R"("splash_company_time": 1e300)", "\"splash_company_time\" is out of the range of a float"},
        {R"("product_id": 7)", "\"product_id\" is not a string"},
        {R"("channel_id": null)", "\"channel_id\" is not a string"},
        {R"("watermark_txt": ["a"])", "\"watermark_txt\" is not a string"},
    };
    for (const auto& c : cases) {
        // Two good members stand before the faulty one. They must not remain set, so the object is
        // either taken whole or not at all.
        store(std::string(R"({"config": [{"about_us": true, "splash_company_res": "kept out", )") + c.member + "}]}");
        expectRefused(c.fault, c.member);
    }
}

TEST_F(ConfigFile, MissingAndUnknownKeysKeepTheirDefaults)
{
    // The unknown key holds a nested value to show that it is skipped whole, and that shallow
    // nesting is accepted.
    store(R"({"config": [{"about_us": true, "splash_channel_time": 1.5, "unknown": [1, {"x": 2}]}]})");
    EXPECT_TRUE(VMConfig::getInstance()->loadConfigFile());
    VMConfigValues expected;
    expected.about_us = true;
    expected.splash_channel_time = 1.5f;
    EXPECT_EQ(VMConfig::getInstance()->values(), expected);
}

TEST_F(ConfigFile, DestroyTwiceIsHarmlessAndAFreshInstanceHasTheDefaults)
{
    store(kFullConfig);
    // Loading first gives the instance values other than the defaults, so the checks below would
    // notice any that outlived it.
    VMConfig::getInstance()->loadConfigFile();
    VMConfig::destroy();
    // The second call finds no instance left to destroy.
    VMConfig::destroy();
    EXPECT_EQ(VMConfig::getInstance()->values(), VMConfigValues());
    EXPECT_EQ(VMConfig::getInstance()->getEncryptKey(), GameSettings::kDefaultConfigKey);
}

} // namespace
