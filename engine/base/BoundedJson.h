// Parsing a JSON document that comes from outside the program (an update server, a file the player can touch):
// the parse keeps no recursion on the call stack and a document nested deeper than a limit is refused, so no
// input can exhaust the stack, neither while it is read nor when the document is freed.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace engine {

// Deeper than any document the game reads from outside; deep enough for hand-written files.
constexpr unsigned kMaxJsonDepth = 64;

// Parses text into document; false with the reason in error when it is not JSON or nests arrays and objects
// deeper than maxDepth.
bool parseBoundedJson(rapidjson::Document& document, const std::string& text, std::string& error,
                      unsigned maxDepth = kMaxJsonDepth);

} // namespace engine
