/*
 * Parses JSON by sending the reader's events through a depth counter into the rapidjson document.
 * The counter refuses an event by returning false, which makes the reader stop; parseBoundedJson
 * then tells that stop apart from a syntax error and words the reason.
 */
#include "engine/base/BoundedJson.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine {

namespace {

// Follows the nesting while the document is built and stops the parse at the first level too deep.
class DepthLimitedBuilder {
public:
    DepthLimitedBuilder(rapidjson::Document& document, unsigned maxDepth) : _document(document), _maxDepth(maxDepth) {}

    bool tooDeep() const { return _tooDeep; }

    bool Null() { return _document.Null(); }
    bool Bool(bool value) { return _document.Bool(value); }
    bool Int(int value) { return _document.Int(value); }
    bool Uint(unsigned value) { return _document.Uint(value); }
    bool Int64(int64_t value) { return _document.Int64(value); }
    bool Uint64(uint64_t value) { return _document.Uint64(value); }
    bool Double(double value) { return _document.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return _document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return _document.String(text, length, copy); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return _document.Key(text, length, copy); }
    // The depth check comes first, so the document never sees the start of a level that is
    // refused.
    bool StartObject() { return enter() && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType count)
    {
        --_depth;
        return _document.EndObject(count);
    }
    bool StartArray() { return enter() && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType count)
    {
        --_depth;
        return _document.EndArray(count);
    }

private:
    // Depth grows by one at a time, so testing for equality is enough. With a limit of 2, [[1]]
    // passes and [[[1]]] stops at the third bracket; with a limit of 0 a bare number still passes.
    bool enter()
    {
        if (_depth == _maxDepth) {
            _tooDeep = true;
            return false;
        }
        ++_depth;
        return true;
    }

    rapidjson::Document& _document;
    unsigned _maxDepth;
    unsigned _depth = 0;
    bool _tooDeep = false;
};

} // namespace

bool parseBoundedJson(rapidjson::Document& document, const std::string& text, std::string& error, unsigned maxDepth)
{
    rapidjson::MemoryStream bytes(text.data(), text.size());
    // Skips a UTF-8 byte order mark if the text begins with one.
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generate = [&](rapidjson::Document& handler) {
        DepthLimitedBuilder builder(handler, maxDepth);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, builder);
        tooDeep = builder.tooDeep();
        return !result.IsError();
    };
    // Populate takes over the built value when generate returns true; after a failed parse the
    // document keeps the value it had.
    document.Populate(generate);
    // Tested first because a refusal by the builder also sets a parse error, which would otherwise
    // be reported as text that is not JSON.
    if (tooDeep) {
        error = "it nests deeper than " + std::to_string(maxDepth) + " levels (at byte " +
                std::to_string(result.Offset()) + ")";
        return false;
    }
    if (result.IsError()) {
        error = "it is not JSON (error at byte " + std::to_string(result.Offset()) + ": " +
                rapidjson::GetParseError_En(result.Code()) + ")";
        return false;
    }
    return true;
}

} // namespace engine
