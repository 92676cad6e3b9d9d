/*
 * Turns the text of a version file into a list of packages and picks from it the ones an
 * installation lacks. Reading a file goes through the same parser as text passed in directly, and
 * both start by emptying the list, so a failed load leaves no entries from an earlier one. The
 * selection relies on the version comparison and on the file listing its versions in ascending
 * order, which is neither checked nor established here.
 */
#include "Platform/VersionJson.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <rapidjson/document.h>

#include <optional>

namespace {

// The numbers of a version like "1.10.2"; nullopt unless it is digits separated by single dots.
std::optional<std::vector<std::string>> numericParts(const std::string& version)
{
    // The loop runs one step past the last character so that the end closes the final number just
    // as a dot does. "1.02.0" gives "1", "2", "0"; "", "1." and "1..2" each meet an empty part and
    // give nullopt. Parts stay strings, so a very long number cannot overflow.
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = 0; i <= version.size(); ++i) {
        if (i == version.size() || version[i] == '.') {
            if (part.empty()) {
                return std::nullopt;
            }
            // Leading zeros do not make a number larger.
            const std::size_t first = part.find_first_not_of('0');
            parts.push_back(first == std::string::npos ? "0" : part.substr(first));
            part.clear();
        } else if (version[i] >= '0' && version[i] <= '9') {
            part += version[i];
        } else {
            return std::nullopt;
        }
    }
    return parts;
}

// Digit strings without leading zeros, of any length.
int compareNumbers(const std::string& a, const std::string& b)
{
    // Without leading zeros the longer string is the larger number, so "10" beats "9"; byte order
    // decides between equal lengths.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b);
}

} // namespace

int CVersionJson::compareVersions(const std::string& a, const std::string& b)
{
    const auto left = numericParts(a);
    const auto right = numericParts(b);
    // One non-numeric side is enough to compare both as plain text: "1.2b" against "1.10" is
    // decided by '2' over '1' and counts as newer.
    if (!left || !right) {
        const int order = a.compare(b);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    // The shorter version is padded with zeros, so "1.2" equals "1.2.0" and is older than "1.2.1".
    const std::size_t count = std::max(left->size(), right->size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& x = i < left->size() ? (*left)[i] : "0";
        const std::string& y = i < right->size() ? (*right)[i] : "0";
        const int order = compareNumbers(x, y);
        if (order != 0) {
            return order < 0 ? -1 : 1;
        }
    }
    return 0;
}

void CVersionJson::reloadFile(const std::string& path)
{
    m_vecData.clear();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (!files->isFileExist(fullPath)) {
        engine::log("[ ERROR ] CVersionJson::reloadFile_isFileExist");
        return;
    }
    std::string error;
    if (!parse(files->getStringFromFile(fullPath), error)) {
        engine::log("[ ERROR ] CVersionJson::reloadFile_doc.HasParseError()");
        engine::log("%s: %s", fullPath.c_str(), error.c_str());
    }
}

bool CVersionJson::parse(const std::string& text, std::string& error)
{
    m_vecData.clear();
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        error = "it is not JSON (error at byte " + std::to_string(document.GetErrorOffset()) + ")";
        return false;
    }
    // Valid JSON without a "version_info" array is not an error: the result is true with an empty
    // list.
    if (!document.IsObject() || !document.HasMember("version_info") || !document["version_info"].IsArray()) {
        return true;
    }
    const rapidjson::Value& list = document["version_info"];
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        const rapidjson::Value& element = list[i];
        if (!element.IsObject()) {
            engine::log("%s: entry %u is not an object and is skipped", kFileName, i);
            continue;
        }
        CVersionData data;
        bool good = true;
        // An absent member keeps its default; one that is not a string rejects the whole entry.
        // The first letter of the key selects the field to fill, so a further key here needs that
        // choice extended.
        for (const char* key : {"version", "update_file"}) {
            const auto member = element.FindMember(key);
            if (member == element.MemberEnd()) {
                continue;
            }
            if (!member->value.IsString()) {
                good = false;
                break;
            }
            (key[0] == 'v' ? data.version : data.update_file) = member->value.GetString();
        }
        const auto size = element.FindMember("update_size");
        if (good && size != element.MemberEnd()) {
            // A fraction or a number outside the int range is rejected like a wrong type.
            good = size->value.IsInt();
            data.update_size = good ? size->value.GetInt() : 0;
        }
        if (!good) {
            engine::log("%s: entry %u has a member of the wrong type and is skipped", kFileName, i);
            continue;
        }
        m_vecData.push_back(std::move(data));
    }
    return true;
}

std::vector<CVersionData> CVersionJson::getUpdateList(const std::string& current, const std::string& target) const
{
    std::vector<CVersionData> list;
    for (const CVersionData& data : m_vecData) {
        // Entries up to the installed version are passed over, but the first one beyond the target
        // ends the search. With 1.1, 1.2 and 1.3 in the file, current 1.1 and target 1.2 give just
        // 1.2.
        if (compareVersions(data.version, current) <= 0) {
            continue;
        }
        if (!target.empty() && compareVersions(data.version, target) > 0) {
            break;
        }
        list.push_back(data);
    }
    return list;
}

CVersionData CVersionJson::getDataById(const std::string& version) const
{
    // The match is on exact text, so "1.0" does not find "1.0.0". As an unknown version yields the
    // first entry, callers that care must compare the returned version.
    for (const CVersionData& data : m_vecData) {
        if (data.version == version) {
            return data;
        }
    }
    return m_vecData.empty() ? CVersionData() : m_vecData.front();
}
