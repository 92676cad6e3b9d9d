// Reads a JSON resource of the game (scripts, animations) by its relative name through the file utilities, so
// through the game's reading rule, and parses it.
#pragma once

#include <rapidjson/document.h>

#include <string>

// False when the resource is missing or empty (silently) or is not valid JSON (with a log line naming it).
bool ReadJsonResource(const std::string& file, rapidjson::Document& document);
