// JSON text a game test writes, parsed into a document; text that is not valid JSON fails the test there, so a
// slip in the test's own text is not taken for a refusal by the loader under test.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

namespace game_test {

inline rapidjson::Document ParseJson(const std::string& json)
{
    rapidjson::Document document;
    document.Parse(json.c_str());
    EXPECT_FALSE(document.HasParseError()) << json;
    return document;
}

} // namespace game_test
