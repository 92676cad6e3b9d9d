/*
 * Holds the run's settings in one shared object behind static getters and setters. A setter counts
 * only for code that reads the setting afterwards, so values that start-up uses have to be set
 * before launch. Nothing here locks, so changes belong before other threads begin to read.
 */
#include "Common/GameSettings.h"

namespace {

struct Values {
    std::string resourceKey = GameSettings::kDefaultResourceKey;
    std::string resourceSignature = GameSettings::kDefaultResourceSignature;
    std::string recordKey = GameSettings::kDefaultRecordKey;
    std::string configKey = GameSettings::kDefaultConfigKey;
    std::string updateServer;
    std::optional<long> randomSeed;
    bool waitForLoading = false;
};

// The object is built on the first call, so settings can be used even while other globals are
// still being initialised.
Values& values()
{
    static Values v;
    return v;
}

} // namespace

// The string getters return references into the shared object, so a reference kept by a caller
// shows the new text after a later set or reset.
const std::string& GameSettings::resourceKey() { return values().resourceKey; }
void GameSettings::setResourceKey(const std::string& key) { values().resourceKey = key; }
const std::string& GameSettings::resourceSignature() { return values().resourceSignature; }
void GameSettings::setResourceSignature(const std::string& signature) { values().resourceSignature = signature; }
const std::string& GameSettings::recordKey() { return values().recordKey; }
void GameSettings::setRecordKey(const std::string& key) { values().recordKey = key; }
const std::string& GameSettings::configKey() { return values().configKey; }
void GameSettings::setConfigKey(const std::string& key) { values().configKey = key; }
const std::string& GameSettings::updateServer() { return values().updateServer; }
void GameSettings::setUpdateServer(const std::string& url) { values().updateServer = url; }
std::optional<long> GameSettings::randomSeed() { return values().randomSeed; }
void GameSettings::setRandomSeed(std::optional<long> seed) { values().randomSeed = seed; }
bool GameSettings::waitForLoading() { return values().waitForLoading; }
void GameSettings::setWaitForLoading(bool wait) { values().waitForLoading = wait; }
// Assigning a fresh object restores each default declared in Values, including no update server
// and no fixed seed.
void GameSettings::reset() { values() = Values(); }
