// VMConfig: the app's configuration file "vormis_res/vm_config.json", plain or in the enciphered "#VM#" form.
// It is read once at launch; the settings of the first object of its "config" array stay until the
// application object goes.
#pragma once

#include <string>

namespace vormis {

// The settings with their defaults; each is filled from the key of the same name.
struct VMConfigValues {
    bool image_encode = false;
    bool splash_channel = false;
    float splash_channel_time = 0;
    std::string splash_channel_res;
    bool splash_company = false;
    float splash_company_time = 0;
    std::string splash_company_res;
    bool about_us = false;
    bool disclaimer = false;
    bool more_games = false;
    bool quit_game = false;
    bool sound_switch = false;
    bool social_feature = false;
    bool watermark = false;
    std::string watermark_txt;
    std::string product_id;
    std::string channel_id;

    bool operator==(const VMConfigValues&) const = default;
};

class VMConfig final {
public:
    static constexpr const char* kConfigFile = "vormis_res/vm_config.json";

    static VMConfig* getInstance();
    static void destroy();

    virtual std::string getEncryptKey() const { return _encryptKey; }
    virtual void setEncryptKey(const std::string& key) { _encryptKey = key; }

    // False, with a log line naming the file and the fault, when the file is missing, unreadable, not JSON, or
    // its "config" array does not start with an object whose settings have their types; every setting then
    // keeps the value it had. A setting the object lacks keeps its value too.
    bool loadConfigFile();
    // The file's text, deciphered with the configured key when it carries the marker; empty when it is missing.
    std::string readFile(const char* name);
    // The settings of a configuration text; false, with why in error, as for loadConfigFile.
    static bool parseConfig(const std::string& text, VMConfigValues& values, std::string& error);

    const VMConfigValues& values() const { return _values; }

private:
    VMConfig();

    std::string _encryptKey;
    VMConfigValues _values;
};

} // namespace vormis
