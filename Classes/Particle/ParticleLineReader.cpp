/*
 * Cuts the effect text into lines and turns a line's value text into a typed value. The typed
 * readers all go through readString, so the rule for where a value begins sits in one place.
 * Nothing moves the stream back, so callers must ask for lines in the order the file holds them.
 */
#include "Particle/ParticleLineReader.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

ParticleStream::ParticleStream(std::string_view text, std::string fileName)
    : m_text(text), m_fileName(std::move(fileName))
{
}

std::string ParticleStream::readLine()
{
    if (!hasMore()) {
        m_overran = true;
        return {};
    }
    std::size_t end = m_text.find('\n', m_pos);
    std::size_t next = end == std::string_view::npos ? m_text.size() : end + 1;
    if (end == std::string_view::npos)
        end = m_text.size();
    // next is already fixed, so reading still resumes after the line feed. The guard keeps an
    // empty line from testing a character in front of it.
    if (end > m_pos && m_text[end - 1] == '\r')
        --end;
    std::string line(m_text.substr(m_pos, end - m_pos));
    m_pos = next;
    ++m_lineNumber;
    return line;
}

void ParticleStream::skipLines(int count)
{
    for (int i = 0; i < count; ++i)
        readLine();
}

std::string ParticleStream::readValueLine()
{
    std::string line = readLine();
    std::size_t colon = line.find(':');
    if (colon != std::string::npos && colon + 1 == line.size() && !m_colonEndReported) {
        m_colonEndReported = true;
        report("value line ends at its colon, read as an empty value");
    }
    return line;
}

void ParticleStream::report(const char* what) const
{
    engine::log("particle file %s, line %d: %s", m_fileName.c_str(), m_lineNumber, what);
}

std::string getLine(ParticleStream& stream)
{
    return stream.readValueLine();
}

std::string readString(const std::string& line)
{
    std::size_t colon = line.find(':');
    std::size_t start = colon == std::string::npos ? 1 : colon + 2;
    // substr throws when start lies past the end, as with "a:", where start is 3 and the size is
    // 2.
    if (start >= line.size())
        return {};
    return line.substr(start);
}

bool readBool(const std::string& line)
{
    // The match is case-sensitive, and an empty value text reads as true.
    return readString(line).find("false") == std::string::npos;
}

int readInt(const std::string& line)
{
    // atoi's result, with numbers beyond int saturated instead of left undefined.
    long value = std::strtol(readString(line).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float readFloat(const std::string& line)
{
    return static_cast<float>(std::strtod(readString(line).c_str(), nullptr));
}
