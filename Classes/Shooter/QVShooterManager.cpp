/*
 * Loads the bullet pattern files and keeps one group of shooters per file, found by name.
 * ParseShootersData reads two list files; each name in them leads to a pattern file, whose text
 * ParseShooterText turns into shooters line by line. setField maps a key to a setter through
 * tables. The manager owns the groups, so the pointers it hands out last only until a group of the
 * same name replaces them.
 */
#include "Shooter/QVShooterManager.h"

#include "Common/QVFileUtils.h"

#include "engine/platform/FileUtils.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Lines as the pattern reader has always taken them: up to a line feed, shorter than this many characters; a
// line this long or longer is cut to that length and ends the file.
constexpr std::size_t kMaxLine = 8191;

// Calls take(line) for each non-empty line of text, with a trailing carriage return removed. The text ends at its
// first NUL, as a C string would.
template <class Take>
void forEachLine(const std::string& whole, Take take)
{
    std::string_view text(whole.c_str());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::size_t length = (end == std::string_view::npos ? text.size() : end) - pos;
        bool cut = length >= kMaxLine;
        std::string_view line = text.substr(pos, cut ? kMaxLine : length);
        // Steps over the line feed; after a last line without one, pos lies past the end and the
        // loop stops.
        pos += length + 1;
        // With the carriage return left on, neither a closing bracket nor the end line would be
        // recognised.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The record parser calls front() on its lines and relies on never getting an empty one.
        if (!line.empty())
            take(line);
        if (cut)
            return;
    }
}

// The C library's decimal conversion, held inside int range instead of overflowing.
int toInt(const std::string& value)
{
    // Leading blanks are skipped, which matters because a value keeps the blank after its equals
    // sign. Text without digits gives 0.
    long v = std::strtol(value.c_str(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

float toFloat(const std::string& value)
{
    return static_cast<float>(std::strtod(value.c_str(), nullptr));
}

// Sets the field that key names from value; an unknown key changes nothing.
void setField(QVShooter& s, const std::string& key, const std::string& value)
{
    using IntSetter = void (QVShooter::*)(int);
    using FloatSetter = void (QVShooter::*)(float);
    using BoolSetter = void (QVShooter::*)(bool);
    struct IntKey { const char* key; IntSetter set; };
    struct FloatKey { const char* key; FloatSetter set; };
    struct BoolKey { const char* key; BoolSetter set; };
    // The keys end in a blank because lines are split at the equals sign without trimming: "num =
    // 5" gives "num " and " 5". A line written "num=5" gives "num", which matches no key.
    static const IntKey ints[] = {{"bulletType ", &QVShooter::SetType}, {"model ", &QVShooter::SetResId},
                                  {"group ", &QVShooter::SetGroup}, {"num ", &QVShooter::SetNum}};
    static const FloatKey floats[] = {
        {"offX ", &QVShooter::SetOffX}, {"offY ", &QVShooter::SetOffY}, {"speed ", &QVShooter::SetSpeed},
        {"degree ", &QVShooter::SetDegree}, {"duration ", &QVShooter::SetDuration}, {"delay ", &QVShooter::SetDelay},
        {"waitTime ", &QVShooter::SetWaitTime}, {"groupWaitTime ", &QVShooter::SetGroupWaitTime},
        {"degreeDelta ", &QVShooter::SetDegreeDelta}, {"groupDegreeDelta ", &QVShooter::SetGroupDegreeDelta},
        {"speedDelta ", &QVShooter::SetSpeedDelta}, {"burstTime ", &QVShooter::SetBurstTime},
        {"minSpeed ", &QVShooter::SetMinSpeed}, {"maxSpeed ", &QVShooter::SetMaxSpeed},
        {"deltaSpeed ", &QVShooter::SetDeltaSpeed}, {"maxDeltaDegree ", &QVShooter::SetMaxDeltaDegree}};
    static const BoolKey bools[] = {{"canThrough ", &QVShooter::SetCanThrough},
                                    {"deltaSpeedChange ", &QVShooter::SetDeltaSpeedChange}};
    if (key == "shooterPath ") {
        s.SetPath(value);
        return;
    }
    for (const IntKey& k : ints)
        if (key == k.key)
            return (s.*k.set)(toInt(value));
    for (const FloatKey& k : floats)
        if (key == k.key)
            return (s.*k.set)(toFloat(value));
    // Flags are read as numbers, so 1 sets one, while the word true has no digits and reads as
    // false.
    for (const BoolKey& k : bools)
        if (key == k.key)
            return (s.*k.set)(toInt(value) != 0);
}

// The parts of line between its equals signs, empty parts dropped.
std::vector<std::string> splitAtEquals(std::string_view line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "speed = 3 = 4" gives three parts, of which the caller uses the first two. "speed =" gives
    // only one, and the caller then leaves the field as it was.
    while (start <= line.size()) {
        std::size_t end = line.find('=', start);
        if (end == std::string_view::npos)
            end = line.size();
        if (end > start)
            parts.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace

QVShooterManager* ShooterManager()
{
    // Built on the first call and kept until the program exits; callers must not delete it.
    static QVShooterManager manager;
    return &manager;
}

void QVShooterManager::ParseShootersData()
{
    // Both lists store under the bare file name, so for a name in both, the group from the second
    // call replaces the one from user/.
    parseShooterFile("user/", "user/list.txt");
    parseShooterFile("", "list.txt");
}

void QVShooterManager::parseShooterFile(const std::string& directory, const std::string& listPath)
{
    // Copied because GetShooterFullPath changes its argument in place.
    std::string path = listPath;
    QVFileUtils::GetShooterFullPath(path);
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    std::vector<std::string> names;
    forEachLine(text, [&](std::string_view line) { names.emplace_back(line); });
    for (const std::string& name : names)
        parseShooterData(directory, name);
}

void QVShooterManager::parseShooterData(const std::string& directory, const std::string& fileName)
{
    std::string path = directory + fileName;
    QVFileUtils::GetShooterFullPath(path);
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    // Drops the last three characters: "ship.xy" is stored as "ship". Names of three characters or
    // fewer all share the empty key.
    std::string key = fileName.size() > 3 ? fileName.substr(0, fileName.size() - 3) : std::string();
    auto group = std::make_unique<QVShooterGroup>();
    // Taken before the move, which empties group; the object itself stays where it is. Assigning
    // to an existing key deletes the old group and its shooters, so no firing logic may still
    // point at them.
    QVShooterGroup& filled = *group;
    m_groups[key] = std::move(group);
    ParseShooterText(text, path, filled);
}

void QVShooterManager::ParseShooterText(const std::string& text, const std::string& fileName, QVShooterGroup& group)
{
    QVShooter* current = nullptr;
    forEachLine(text, [&](std::string_view line) {
        if (!current) {
            // Outside a record only a "[name]" line has an effect. Inside one, such a line opens
            // nothing, so a record without its end line also takes in the keys of the next.
            if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
                current = new QVShooter;
                current->SetName(std::string(line.substr(1, line.size() - 2)));
                current->SetFileName(fileName);
                // Added before its fields are read, so a record still open when the text ends
                // stays in the group with what it has.
                group.AddShooter(current);
            }
            return;
        }
        // The whole line must match. With a trailing blank it falls to the check below, which
        // skips it, and the record stays open.
        if (line == "- end -") {
            current = nullptr;
            return;
        }
        if (line.front() == '-' || line.find('=') == std::string_view::npos)
            return;
        std::vector<std::string> parts = splitAtEquals(line);
        if (parts.size() >= 2)
            setField(*current, parts[0], parts[1]);
    });
}

QVShooterGroup* QVShooterManager::GetShooterByName(const std::string& name) const
{
    // An unknown name gives null. A file whose text held no records is still found, as an empty
    // group.
    auto found = m_groups.find(name);
    return found == m_groups.end() ? nullptr : found->second.get();
}
