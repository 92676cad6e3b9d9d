// The shape an animation file must have before any of it is registered: what the loader reads must be there with
// the right JSON type, and no animation or frame may exceed the format's capacities.
#pragma once

#include <rapidjson/document.h>

#include <string>

// Empty when the document can be loaded; otherwise where and what is wrong.
std::string CheckAnimationDocument(const rapidjson::Value& document);
