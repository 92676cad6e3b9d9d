// GameSettings: the keys the game's files are made with, and how a run is driven. Each is a setting whose default
// is the value the shipped data and the phone use; a build, a host or a test that wants otherwise sets them before
// start-up.
#pragma once

#include <optional>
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

    // The seed of the game's random numbers; empty: start-up seeds them from the clock, so no two runs are alike.
    static std::optional<long> randomSeed();
    static void setRandomSeed(std::optional<long> seed);

    // True: the frame that starts the loading thread waits for it, so the frame count of a run does not depend on
    // how fast the machine loads (runs without a window). False: the loading screen counts beside the thread.
    static bool waitForLoading();
    static void setWaitForLoading(bool wait);

    // All back to their defaults.
    static void reset();
};
