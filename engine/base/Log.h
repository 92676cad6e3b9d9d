// The engine's log: printf-style lines, an optional tag, and a replaceable sink (tests capture lines with LogCapture).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

// printf-style; one call is one line (a trailing newline is not needed). Safe from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, with "[tag] " in front of the line.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Replaces the sink; an empty sink restores the default, which writes to stderr.
void setLogSink(LogSink sink);

// Collects every log line for its lifetime and restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    std::size_t count(const std::string& fragment) const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    LogSink _previous;
};

} // namespace engine
