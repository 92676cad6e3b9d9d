// Watches the writes of the saved record while a piece of code runs. Just before each write the file holds what a
// kill at that moment would leave behind, so the texts it collects are every record a restart could find.
// It takes the log over for its lifetime (a write announces itself with its "save file path" line) and gives
// it back to the default sink, so it is not meant to run inside a LogCapture.
#pragma once

#include "Common/QVFileUtils.h"
#include "DB/DBManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace game_test {

class RecordWrites {
public:
    RecordWrites() : _path(engine::FileUtils::getInstance()->getWritablePath() + QVDBManager::kFileName)
    {
        engine::setLogSink([this](const std::string& line) {
            if (line == "save file path = " + _path) {
                std::lock_guard lock(_mutex);
                _texts.push_back(onDisk());
                ++_writes;
            }
        });
    }
    ~RecordWrites() { engine::setLogSink({}); }
    RecordWrites(const RecordWrites&) = delete;
    RecordWrites& operator=(const RecordWrites&) = delete;

    int writes() const
    {
        std::lock_guard lock(_mutex);
        return _writes;
    }
    // The record before each write, then the one the file holds now.
    std::vector<std::string> texts() const
    {
        std::lock_guard lock(_mutex);
        std::vector<std::string> all = _texts;
        all.push_back(onDisk());
        return all;
    }

private:
    std::string onDisk() const
    {
        std::ifstream file(_path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        QVFileUtils::encrypt(bytes.data(), bytes.size());
        return bytes;
    }

    const std::string _path;
    mutable std::mutex _mutex;
    std::vector<std::string> _texts;
    int _writes = 0;
};

} // namespace game_test
