/*
 * Turns a JSON settings file into a VMConfigValues by way of a table that ties each key to the
 * struct member it fills. Loading fetches the file's text, deciphers it if it starts with the
 * marker, then parses and checks it. Parsing fills a copy and hands it over only once the whole
 * text has passed, so a rejected file leaves the earlier settings untouched. The one shared
 * instance is created on first use, with no locking around its creation or destruction.
 */
#include "config/VMConfig.h"

#include "Common/GameSettings.h"
#include "config/VMDES.h"

#include "engine/base/BoundedJson.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace vormis {

namespace {

VMConfig* s_pInstance = nullptr;

// Each row sets one of the three member pointers, and the one that is set decides which JSON type
// the key accepts. A new setting needs a member in VMConfigValues and a row here.
struct Setting {
    const char* key;
    bool VMConfigValues::*flag = nullptr;
    float VMConfigValues::*number = nullptr;
    std::string VMConfigValues::*text = nullptr;
};

// In the order the keys are read.
const Setting kSettings[] = {
    {"image_encode", &VMConfigValues::image_encode},
    {"splash_channel", &VMConfigValues::splash_channel},
    {"splash_channel_time", nullptr, &VMConfigValues::splash_channel_time},
    {"splash_channel_res", nullptr, nullptr, &VMConfigValues::splash_channel_res},
    {"splash_company", &VMConfigValues::splash_company},
    {"splash_company_time", nullptr, &VMConfigValues::splash_company_time},
    {"splash_company_res", nullptr, nullptr, &VMConfigValues::splash_company_res},
    {"about_us", &VMConfigValues::about_us},
    {"disclaimer", &VMConfigValues::disclaimer},
    {"more_games", &VMConfigValues::more_games},
    {"quit_game", &VMConfigValues::quit_game},
    {"sound_switch", &VMConfigValues::sound_switch},
    {"social_feature", &VMConfigValues::social_feature},
    {"watermark", &VMConfigValues::watermark},
    {"watermark_txt", nullptr, nullptr, &VMConfigValues::watermark_txt},
    {"product_id", nullptr, nullptr, &VMConfigValues::product_id},
    {"channel_id", nullptr, nullptr, &VMConfigValues::channel_id},
};

// Copies one setting; false, with why, when its value has another type.
bool readSetting(const Setting& setting, const rapidjson::Value& value, VMConfigValues& into, std::string& error)
{
    if (setting.flag != nullptr && value.IsBool()) {
        into.*setting.flag = value.GetBool();
        return true;
    }
    if (setting.number != nullptr && value.IsNumber()) {
        const double number = value.GetDouble();
        // Checked while still a double, since narrowing an out-of-range value to float is
        // undefined: 1e39 is a finite double but exceeds FLT_MAX, about 3.4e38.
        if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) {
            error = std::string("\"") + setting.key + "\" is out of the range of a float";
            return false;
        }
        into.*setting.number = static_cast<float>(number);
        return true;
    }
    // The explicit length keeps any NUL character that the JSON string contains.
    if (setting.text != nullptr && value.IsString()) {
        (into.*setting.text).assign(value.GetString(), value.GetStringLength());
        return true;
    }
    // Reached when the value's type does not fit the row: "sound_switch": 1 ends here, as numbers
    // are not taken for booleans.
    error = std::string("\"") + setting.key + "\" is not " +
            (setting.flag != nullptr ? "true or false" : setting.number != nullptr ? "a number" : "a string");
    return false;
}

} // namespace

VMConfig::VMConfig() : _encryptKey(GameSettings::configKey()) {}

VMConfig* VMConfig::getInstance()
{
    if (s_pInstance == nullptr) {
        s_pInstance = new VMConfig();
    }
    return s_pInstance;
}

void VMConfig::destroy()
{
    delete s_pInstance;
    // Lets the next getInstance build a fresh instance with default settings; pointers obtained
    // earlier are dangling by now.
    s_pInstance = nullptr;
}

bool VMConfig::parseConfig(const std::string& text, VMConfigValues& values, std::string& error)
{
    // A missing file also arrives here as empty text, because readFile returns an empty string for
    // it.
    if (text.empty()) {
        error = "it is empty";
        return false;
    }
    rapidjson::Document document;
    if (!engine::parseBoundedJson(document, text, error)) {
        return false;
    }
    if (!document.IsObject() || !document.HasMember("config")) {
        error = "it has no \"config\"";
        return false;
    }
    const rapidjson::Value& config = document["config"];
    // The order matters: config[0] may be looked at only once the value is known to be a non-empty
    // array.
    if (!config.IsArray() || config.Empty() || !config[0].IsObject()) {
        error = "its \"config\" is not an array that starts with an object";
        return false;
    }
    const rapidjson::Value& first = config[0];
    // Starting from the caller's values is what lets an absent key keep its setting. If
    // "watermark" reads well but "product_id" is a number, both changes are dropped with this
    // copy.
    VMConfigValues read = values;
    for (const Setting& setting : kSettings) {
        // The lookup goes from table to object, so unknown keys are ignored, and of a repeated key
        // the first one counts.
        const auto member = first.FindMember(setting.key);
        if (member == first.MemberEnd()) {
            continue;
        }
        if (!readSetting(setting, member->value, read, error)) {
            return false;
        }
    }
    values = read;
    return true;
}

bool VMConfig::loadConfigFile()
{
    engine::log("VMConfig::loadConfigFile");
    const std::string text = readFile(kConfigFile);
    std::string error;
    if (!parseConfig(text, _values, error)) {
        engine::logTagged("assert", "%s function:%s line:%d", "Classes/config/VMConfig", "loadConfigFile", __LINE__);
        engine::log("%s: %s; the configuration keeps its settings", kConfigFile, error.c_str());
        return false;
    }
    return true;
}

std::string VMConfig::readFile(const char* name)
{
    engine::log("VMConfig::readFile--%s", name);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(name);
    engine::log("VMConfig::readFile--%s", fullPath.c_str());
    if (!files->isFileExist(fullPath)) {
        engine::log("*error: File:%s, is not exist!!", fullPath.c_str());
        return {};
    }
    const std::string text = files->getStringFromFile(fullPath);
    // A text shorter than the marker simply compares unequal here.
    if (text.compare(0, std::strlen(kVMMarker), kVMMarker) == 0) {
        // Takes the path, not the text just read; a failure comes back as empty text, which
        // parseConfig rejects.
        return VM_DES_Decrypt_To_Str(GameSettings::configKey().c_str(), fullPath);
    }
    return text;
}

} // namespace vormis
