/*
 * Loads a file's text and parses it into the caller's document, giving false on failure.
 */
#include "Action/JsonResource.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <rapidjson/error/en.h>

bool ReadJsonResource(const std::string& file, rapidjson::Document& document)
{
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(file);
    if (text.empty())
        return false;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        engine::log("%s is not valid JSON: %s at byte %zu", file.c_str(),
                    rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return false;
    }
    // Success means only that the text parsed; checking the document's shape is left to the
    // caller.
    return true;
}
