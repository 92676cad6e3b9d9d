#include "config/VMConfig.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {
VMConfig* s_instance = nullptr;
}

VMConfig* VMConfig::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new VMConfig();
    }
    return s_instance;
}

void VMConfig::destroy()
{
    delete s_instance;
    s_instance = nullptr;
}

bool VMConfig::loadConfigFile()
{
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(kConfigFile);
    if (text.empty()) {
        engine::log("%s: cannot be read; the configuration keeps its defaults", kConfigFile);
        return false;
    }
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("config") ||
        !document["config"].IsArray() || document["config"].Empty() || !document["config"][0].IsObject()) {
        engine::log("%s: not a JSON object whose \"config\" array starts with an object; the configuration keeps "
                    "its defaults",
                    kConfigFile);
        return false;
    }
    // Members by index: rapidjson's iterator comparison is ambiguous under C++20's reversed operators.
    const rapidjson::Value& settings = document["config"][0];
    for (rapidjson::SizeType i = 0; i < settings.MemberCount(); ++i) {
        const auto& member = *(settings.MemberBegin() + i);
        const std::string key = member.name.GetString();
        if (member.value.IsString()) {
            _values[key] = member.value.GetString();
        } else {
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            member.value.Accept(writer);
            _values[key] = buffer.GetString();
        }
    }
    return true;
}

std::string VMConfig::getValue(const std::string& key, const std::string& fallback) const
{
    const auto it = _values.find(key);
    return it != _values.end() ? it->second : fallback;
}
