// CVersionJson: the update server's version file "version_info.json": the resource packages it offers, in
// ascending version order, and which of them an installation still needs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct CVersionData {
    std::string version;
    std::string update_file;
    int update_size = 0;
};

class CVersionJson {
public:
    static constexpr const char* kFileName = "version_info.json";
    // A real version file is a few hundred bytes and lists a handful of versions; one past either bound is
    // refused whole, so that no server can make the game hold or work through an endless list.
    static constexpr std::size_t kMostBytes = std::size_t(1) << 20;
    static constexpr std::size_t kMostEntries = 256;

    // Empties the list, then fills it from the file; a missing or unreadable file leaves it empty (logged).
    void reloadFile(const std::string& path);
    // Fills the list from a version file's text; false, with why in error, when it is not JSON or is past a
    // bound. An element that is not an object, has a member of another type or holding a control character, or
    // has a version that is empty or that the key-value store would not give back as written, is skipped with a
    // log line: a version that came back otherwise would be installed again at every start.
    bool parse(const std::string& text, std::string& error);

    // The entries newer than current, in file order, up to target when target is not empty.
    std::vector<CVersionData> getUpdateList(const std::string& current, const std::string& target) const;
    // The entry of that version, or else the first one (an empty entry when there is none).
    CVersionData getDataById(const std::string& version) const;

    const std::vector<CVersionData>& entries() const { return m_vecData; }

    // -1, 0 or 1 as a is older than, the same as or newer than b. The dot-separated parts are compared in turn, a
    // missing part reading as 0: numbers as numbers, any number older than any text, texts byte by byte. It is one
    // order over all texts, so no list of versions can make an installation go round in a circle.
    static int compareVersions(const std::string& a, const std::string& b);

private:
    std::vector<CVersionData> m_vecData;
};
