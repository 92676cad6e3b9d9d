// VMConfig: the configuration read from "vormis_res/vm_config.json": the values of its "config" object, as text.
#pragma once

#include <map>
#include <string>

class VMConfig {
public:
    static constexpr const char* kConfigFile = "vormis_res/vm_config.json";

    static VMConfig* getInstance();
    static void destroy();

    // False (logged) when the file is missing or is not a JSON object with a "config" object; the values
    // read before stay.
    bool loadConfigFile();
    // The value of a key of the "config" object, or fallback.
    std::string getValue(const std::string& key, const std::string& fallback = "") const;

private:
    VMConfig() = default;
    std::map<std::string, std::string> _values;
};
