/*
 * Turns the text of a wave file into batches and builds the file's name. ReadWaveBatches cuts the
 * text into lines and hands each to one Reader, which fills a single working batch from the key
 * lines. At the closing line the batch is checked against the time and spawn limits and then
 * copied to the caller's vector. The Reader carries the open flag, the line number and the running
 * spawn total from line to line, so lines must arrive in file order.
 */
#include "Scene/WaveFile.h"

#include "Common/QVFileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// atoi's reading (blanks, sign, digits up to the first other character, 0 without digits), held to int's range.
int readInt(const std::string& value)
{
    // strtoll stops at the ends of its own range on overflow, so the two tests below hold for any
    // run of digits: "3000000000" reads as INT_MAX.
    long long number = std::strtoll(value.c_str(), nullptr, 10);
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

// strtod's reading narrowed to float; false for a value that is not a finite float.
bool readReal(const std::string& value, float& out)
{
    double number = std::strtod(value.c_str(), nullptr);
    // strtod accepts "inf" and "nan", and "1e39" is a finite double but too large for a float; all
    // three are refused before the narrowing. Text without digits gives 0 and counts as usable.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(number);
    return true;
}

// Holds references to the name and the output vector, so both must outlive it.
struct Reader {
    Reader(const std::string& file, std::vector<BatchInfo>& out) : name(file), batches(out) {}

    const std::string& name;
    std::vector<BatchInfo>& batches;
    BatchInfo batch;
    // True from a "pos" line to the next closing line; other keys are ignored while it is false.
    bool open = false;
    int lineNumber = 0;
    // Enemies of the batches accepted so far in this text; batches already in the caller's vector
    // are not counted.
    long spawns = 0;

    void real(const std::string& key, const std::string& value, float& field)
    {
        if (!readReal(value, field)) {
            engine::log("%s line %d: %s \"%s\" is not a usable number; it reads as 0", name.c_str(), lineNumber,
                        key.c_str(), value.c_str());
            field = 0.0f;
        }
    }

    // The closed batch, checked before it counts: its first and last spawn must fall within a battle, and its
    // enemies within the file's spawn bound.
    bool reachable()
    {
        const double count = batch.num > 0 ? double(batch.num) : 0.0;
        // pos counts 60 to the second: pos 600 with delay 2 gives a first spawn at 12 s, and 5
        // enemies 0.5 s apart put the last at 14 s. Working in double keeps large int values from
        // overflowing.
        const double first = double(batch.pos) / 60.0 + double(batch.delay);
        const double last = count > 0 ? first + double(batch.waitTime) * (count - 1) : first;
        // A negative waitTime puts the last spawn before the first, hence the larger of the two.
        if (std::max(first, last) > kLongestBattleSeconds) {
            engine::log("%s line %d: the batch at pos %d spawns %.0f s into the battle, past the longest battle "
                        "(%.0f s); the batch is refused",
                        name.c_str(), lineNumber, batch.pos, std::max(first, last), kLongestBattleSeconds);
            return false;
        }
        // Exactly kMaxWaveSpawns still passes: after 19990 enemies a batch of 10 is taken and one
        // of 11 refused. A later, smaller batch may still fit.
        if (double(spawns) + count > double(kMaxWaveSpawns)) {
            engine::log("%s line %d: the batch at pos %d brings %d enemies, more than the %ld the file may queue "
                        "(%ld before it); the batch is refused",
                        name.c_str(), lineNumber, batch.pos, batch.num, kMaxWaveSpawns, spawns);
            return false;
        }
        spawns += long(count);
        return true;
    }

    void handle(const std::string& line)
    {
        if (line.empty() || line[0] == '[')
            return;
        // Tested before the key split, because the mark contains blanks and would otherwise be
        // read as a key line.
        if (line.find("- end -") != std::string::npos) {
            // open is tested first, so a stray closing line neither adds a batch nor changes the
            // spawn total.
            if (open && reachable())
                batches.push_back(batch);
            open = false;
            return;
        }
        std::size_t blank = line.find(' ');
        if (blank == std::string::npos || blank == 0)
            return;
        std::string key = line.substr(0, blank);
        // The two characters after the blank are taken to be "= " without a look.
        std::size_t start = blank + 3;
        // In "pos = 120" the blank is at 3 and the value starts at 6. "pos =" has only 5
        // characters, and substr would throw for a start past the end; "pos = " passes with an
        // empty value.
        if (start > line.size()) {
            engine::log("%s line %d: key line \"%s\" has no value; it is ignored", name.c_str(), lineNumber,
                        line.c_str());
            return;
        }
        std::string value = line.substr(start);
        if (key == "pos") {
            // A second "pos" before the closing line starts over, and the unfinished batch is
            // dropped.
            batch.Clean();
            batch.pos = readInt(value);
            open = true;
            return;
        }
        if (!open)
            return;
        if (key == "x") {
            batch.x = readInt(value);
        } else if (key == "y") {
            batch.y = readInt(value);
        } else if (key == "model") {
            batch.model = readInt(value);
        } else if (key == "num") {
            batch.num = readInt(value);
        } else if (key == "waitPrev") {
            batch.waitPrev = value == "true";
        } else if (key == "delay") {
            real(key, value, batch.delay);
        } else if (key == "action") {
            batch.action = value;
        } else if (key == "offX") {
            batch.offX = readInt(value);
        } else if (key == "offY") {
            batch.offY = readInt(value);
        } else if (key == "waitTime") {
            real(key, value, batch.waitTime);
        }
    }
};

} // namespace

std::string WaveFileName(bool bossMission, int mission, int difficulty)
{
    static const char* const kDifficulty[] = {"easy", "normal", "hard"};
    // Guards the array index below, yet applies to ordinary missions too, which then also get an
    // empty name.
    if (difficulty < 0 || difficulty > 2)
        return std::string();
    std::string name = (mission < 10 ? "0" : "") + std::to_string(mission);
    if (bossMission)
        name += kDifficulty[difficulty];
    name += ".map";
    QVFileUtils::GetMapFullPath(name);
    return name;
}

void ReadWaveBatches(const std::string& text, const std::string& name, std::vector<BatchInfo>& batches)
{
    Reader reader(name, batches);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t feed = text.find('\n', at);
        std::size_t end = feed == std::string::npos ? text.size() : feed;
        ++reader.lineNumber;
        bool overlong = end - at > kWaveLineBuffer - 1;
        std::string line = text.substr(at, overlong ? kWaveLineBuffer - 1 : end - at);
        // With the carriage return left on, "true" would fail the exact comparison for waitPrev.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        reader.handle(line);
        // The first 8191 bytes of the long line have been handled by now; a batch still open is
        // lost.
        if (overlong) {
            engine::log("%s line %d: longer than %zu bytes; reading ends there", name.c_str(), reader.lineNumber,
                        kWaveLineBuffer - 1);
            return;
        }
        at = feed == std::string::npos ? text.size() : feed + 1;
    }
}
