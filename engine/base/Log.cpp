#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

std::mutex& sinkMutex()
{
    static std::mutex m;
    return m;
}

LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}

void emit(const char* tag, const char* format, va_list args)
{
    char buffer[2048];
    std::size_t offset = 0;
    if (tag) {
        // snprintf answers with the length it wanted; a tag longer than the line leaves no room for the text.
        const int wanted = std::snprintf(buffer, sizeof buffer, "[%s] ", tag);
        offset = wanted < 0 ? 0 : std::min(std::size_t(wanted), sizeof buffer - 1);
    }
    std::vsnprintf(buffer + offset, sizeof buffer - offset, format, args);
    std::size_t length = std::strlen(buffer);
    while (length > 0 && (buffer[length - 1] == '\n' || buffer[length - 1] == '\r')) {
        --length;
    }
    // Lines are written during battle frames (a sound effect's line, for one): each thread keeps one line whose
    // storage has grown to the longest line so far, so writing a line allocates nothing.
    thread_local std::string line;
    line.assign(buffer, length);
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

// Swaps under the same lock that emit holds, so once this returns no thread is still inside the
// old sink.
LogSink exchangeSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

} // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(nullptr, format, args);
    va_end(args);
}

void logTagged(const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(tag, format, args);
    va_end(args);
}

void setLogSink(LogSink sink)
{
    exchangeSink(std::move(sink));
}

LogCapture::LogCapture()
{
    _previous = exchangeSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.push_back(line);
    });
}

LogCapture::~LogCapture()
{
    // Captures must end in the reverse order of their creation, since each puts back the sink it
    // found.
    exchangeSink(std::move(_previous));
}

std::vector<std::string> LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

bool LogCapture::contains(const std::string& fragment) const
{
    return count(fragment) > 0;
}

// Counts matching lines, not occurrences: a line that holds the fragment twice adds one.
std::size_t LogCapture::count(const std::string& fragment) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::size_t n = 0;
    for (const std::string& line : _lines) {
        if (line.find(fragment) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

} // namespace engine
