// The start-up the fuzz targets share, done on the first input and skipped after: the log silenced (bad inputs
// log a great deal) and, for targets that run battle objects, the game's design resolution; and reading the
// input as a JSON document.
#pragma once

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/ResolutionPolicy.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>

inline void silenceLog()
{
    static const bool once = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)once;
}

inline void startBattleScreen()
{
    static const bool once = [] {
        silenceLog();
        engine::Director::getInstance()->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::SHOW_ALL);
        return true;
    }();
    (void)once;
}

// False when the bytes are not one JSON document.
inline bool parseJson(const uint8_t* data, std::size_t size, rapidjson::Document& document)
{
    document.Parse(reinterpret_cast<const char*>(data), size);
    return !document.HasParseError();
}
