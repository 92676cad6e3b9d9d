// VMConfig: the configuration read from "vormis_res/vm_config.json": the values of the first object of its
// "config" array, as text. Enciphered files arrive with the platform bridge.
#pragma once

#include <map>
#include <string>

class VMConfig {
public:
    static constexpr const char* kConfigFile = "vormis_res/vm_config.json";

    static VMConfig* getInstance();
    static void destroy();

    // False (logged) when the file is missing or is not a JSON object whose "config" array starts with an
    // object; the values read before stay.
    bool loadConfigFile();
    // The value of a key of the "config" object, or fallback.
    std::string getValue(const std::string& key, const std::string& fallback = "") const;

private:
    VMConfig() = default;
    std::map<std::string, std::string> _values;
};
