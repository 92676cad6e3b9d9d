// The line readers of the particle-effect text: a stream over the whole text of one effect file, and the rules
// that turn a "label: value" line into a string, bool, int or float.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// Reads one effect file's text line by line. Lines end in a line feed; a carriage return in front of it (a file
// saved with CRLF) is dropped too, so both kinds of file read alike. The stream keeps the file name so that the
// readers can name the file in their log lines.
class ParticleStream {
public:
    // The stream reads the text in place: it must outlive the stream.
    ParticleStream(std::string_view text, std::string fileName);
    ParticleStream(const char* text, std::string fileName) : ParticleStream(std::string_view(text), std::move(fileName)) {}
    ParticleStream(std::string&& text, std::string fileName) = delete;

    // True while at least one character is left.
    bool hasMore() const { return m_pos < m_text.size(); }
    // The next line without its line ending; empty when nothing is left (and the stream then counts as overrun).
    std::string readLine();
    void skipLines(int count);
    // The next line of a value ("label: value"). A line whose colon is its last character is logged once per file.
    std::string readValueLine();

    // True once a read found no character left: the text ended inside a block.
    bool overran() const { return m_overran; }
    void clearOverrun() { m_overran = false; }
    const std::string& fileName() const { return m_fileName; }
    int lineNumber() const { return m_lineNumber; }
    // One log line naming the file and the line last read.
    void report(const char* what) const;

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_fileName;
    int m_lineNumber = 0;
    bool m_overran = false;
    bool m_colonEndReported = false;
};

// The next line inside a value.
std::string getLine(ParticleStream& stream);
// The value text: everything from the second character after the first colon on. A line without a colon loses
// its first character; a line that ends at its colon gives an empty text.
std::string readString(const std::string& line);
// True unless the value text contains "false".
bool readBool(const std::string& line);
// atoi of the value text (numbers beyond int saturate).
int readInt(const std::string& line);
// strtod of the value text, narrowed to float.
float readFloat(const std::string& line);
