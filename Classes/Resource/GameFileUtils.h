// GameFileUtils: the game's reading rule, installed over the engine's file utilities. A name resolved to an
// absolute path is read from disk; the pack itself, the key-value store's file and "vormis_res/" come from
// the packaged assets; every other relative name is read from the resource pack. What was read is passed
// through the resource decoder, except for "vormis_res/" files.
#pragma once

#include "engine/platform/FileUtils.h"

class GameFileUtils : public engine::FileUtils {
public:
    // Replaces the engine's file utilities by the reading rule (keeping search and writable paths).
    static void install();

    engine::Data getData(const std::string& filename, bool forString) override;
    unsigned char* getFileData(const std::string& filename, const char* mode, long* size) override;

    // True for names read from the packaged assets instead of the pack.
    static bool isPackagedName(const std::string& filename);

private:
    // The rule's read, before decoding; null when nothing could be read from the chosen source. A missing
    // packaged asset has its own log line, and reported is set so that no failure line follows it.
    unsigned char* readRaw(const std::string& filename, long* size, bool& reported);
};
