/*
 * Chooses a source for each requested file, reads it whole and passes the bytes through the
 * resource decoder. Both public reads share one raw read, which reports through a flag whether it
 * has logged its own failure. They differ in the result: one returns a malloc'd buffer, the other
 * fills a data object and treats an empty file as a failure.
 */
#include "Resource/GameFileUtils.h"

#include "Resource/PackManager.h"
#include "Resource/ResourcesDecode.h"

#include "engine/base/Log.h"

#include <cstdlib>

namespace {

// These are matched anywhere in the requested name, so a directory in front does not matter.
constexpr const char* kPackagedNames[] = {"UserDefault.xml", "data.qv", "vormis_res/"};
constexpr const char* kUndecodedName = "vormis_res/";

} // namespace

void GameFileUtils::install()
{
    engine::FileUtils::setDelegate(new GameFileUtils());
}

bool GameFileUtils::isPackagedName(const std::string& filename)
{
    for (const char* name : kPackagedNames) {
        if (filename.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

unsigned char* GameFileUtils::readRaw(const std::string& filename, long* size, bool& reported)
{
    *size = 0;
    // The size is zeroed first because the pack leaves it untouched on failure. The disk test
    // looks at the resolved path, so a file found there wins even over a packaged name.
    reported = false;
    const std::string full = fullPathForFilename(filename);
    if (isAbsolutePath(full)) {
        return readFileSystemFile(full, size);
    }
    if (!isPackagedName(filename)) {
        // The pack gets the name as requested, not the resolved path, since it builds its own
        // entry key from it.
        return reinterpret_cast<unsigned char*>(PackManager()->getFileData(filename, *size));
    }
    // Asset names are relative to the assets root: "assets/vormis_res/a.png" is read as
    // "vormis_res/a.png".
    const std::string assetName = full.rfind("assets/", 0) == 0 ? full.substr(7) : full;
    engine::logTagged("FileUtils", "relative path = %s", assetName.c_str());
    unsigned char* buffer = readAssetFile(assetName, size);
    if (buffer == nullptr) {
        engine::logTagged("FileUtils", "asset is nullptr");
        reported = true;
    }
    return buffer;
}

unsigned char* GameFileUtils::getFileData(const std::string& filename, const char* mode, long* size)
{
    long length = 0;
    if (size != nullptr) {
        *size = 0;
    }
    if (filename.empty() || mode == nullptr) {
        return nullptr;
    }
    bool reported = false;
    unsigned char* buffer = readRaw(filename, &length, reported);
    if (buffer == nullptr) {
        if (!reported) {
            engine::log("Get data from file(%s) failed!", filename.c_str());
        }
        return nullptr;
    }
    if (filename.find(kUndecodedName) == std::string::npos) {
        // The decoder takes over the buffer and may free it, so its return value must replace the
        // old pointer. A null result means deciphering failed, and the size is then reported as 0.
        buffer = ResourcesDecode::sharedDecode()->decodeData(buffer, length, &length);
    }
    if (size != nullptr) {
        *size = buffer != nullptr ? length : 0;
    }
    return buffer;
}

// Every buffer of the rule already ends in a NUL byte, so text and binary reads differ in nothing.
engine::Data GameFileUtils::getData(const std::string& filename, bool)
{
    engine::Data data;
    if (filename.empty()) {
        return data;
    }
    long length = 0;
    bool reported = false;
    unsigned char* buffer = readRaw(filename, &length, reported);
    // A buffer of length 0 can be non-null, for instance from an empty pack entry, and has to be
    // freed here.
    if (buffer == nullptr || length <= 0) {
        std::free(buffer);
        if (!reported) {
            engine::log("Get data from file(%s) failed!", filename.c_str());
        }
        return data;
    }
    if (filename.find(kUndecodedName) == std::string::npos) {
        buffer = ResourcesDecode::sharedDecode()->decodeData(buffer, length, &length);
    }
    if (buffer != nullptr && length > 0) {
        // On success the buffer is handed to the data object without a copy, so it must not be
        // freed afterwards.
        data.fastSet(buffer, static_cast<std::size_t>(length));
    } else {
        std::free(buffer);
    }
    return data;
}
