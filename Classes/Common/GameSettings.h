// GameSettings: the keys the game's files are made with. Each is a setting whose default is the value the
// shipped data uses; a build or a test that makes its data with other keys sets them before start-up.
#pragma once

#include <string>

class GameSettings {
public:
    static constexpr const char* kDefaultResourceKey = "q316w2097";
    static constexpr const char* kDefaultResourceSignature = "qv";
    static constexpr const char* kDefaultRecordKey = "Vq7r!Kd2#mW9x4Lp";
    static constexpr const char* kDefaultConfigKey = "vM3q#8Lz";

    // The key and signature of enciphered resources.
    static const std::string& resourceKey();
    static void setResourceKey(const std::string& key);
    static const std::string& resourceSignature();
    static void setResourceSignature(const std::string& signature);

    // The XOR key of the saved record.
    static const std::string& recordKey();
    static void setRecordKey(const std::string& key);

    // The 8-character key of the enciphered configuration file.
    static const std::string& configKey();
    static void setConfigKey(const std::string& key);

    // The update server's base URL (ending in '/'); empty: start-up goes straight into the game.
    static const std::string& updateServer();
    static void setUpdateServer(const std::string& url);

    // All back to their defaults.
    static void reset();
};
