#include "Platform/VersionJson.h"

#include "engine/base/BoundedJson.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// The dot-separated parts of a version; "1..2" has an empty middle part.
std::vector<std::string_view> partsOf(std::string_view version)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

bool isNumber(std::string_view part)
{
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int sign(int value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// Numbers by value (no digits reads as 0, leading zeros count for nothing, any length), every number before every
// text, texts byte by byte.
int compareParts(std::string_view a, std::string_view b)
{
    const bool numberA = isNumber(a);
    const bool numberB = isNumber(b);
    if (numberA != numberB) {
        return numberA ? -1 : 1;
    }
    if (!numberA) {
        return sign(a.compare(b));
    }
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return sign(a.compare(b));
}

// Why the element cannot be an entry, or nothing when data now holds it.
std::optional<std::string> readEntry(const rapidjson::Value& element, CVersionData& data)
{
    if (!element.IsObject()) {
        return "is not an object";
    }
    const std::pair<const char*, std::string*> texts[] = {{"version", &data.version},
                                                          {"update_file", &data.update_file}};
    for (const auto& [key, text] : texts) {
        const auto member = element.FindMember(key);
        if (member == element.MemberEnd()) {
            continue;
        }
        if (!member->value.IsString()) {
            return "has a member of the wrong type";
        }
        // Taken with its length, so that a NUL inside cannot cut the text short unseen.
        text->assign(member->value.GetString(), member->value.GetStringLength());
        if (std::any_of(text->begin(), text->end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
            return "has a member holding a control character";
        }
    }
    const auto size = element.FindMember("update_size");
    if (size != element.MemberEnd()) {
        if (!size->value.IsInt()) {
            return "has a member of the wrong type";
        }
        data.update_size = size->value.GetInt();
    }
    if (data.version.empty()) {
        return "has no version";
    }
    // The installed version is read back from the store at the next start: one that came back otherwise (a blank
    // one comes back empty) would never match the package just installed, which would then install at every start.
    const std::string stored = engine::UserDefault::storedForm(data.version);
    if (stored != data.version) {
        return "has the version \"" + data.version + "\", which the key-value store gives back as \"" + stored + "\"";
    }
    return std::nullopt;
}

} // namespace

int CVersionJson::compareVersions(const std::string& a, const std::string& b)
{
    const std::vector<std::string_view> left = partsOf(a);
    const std::vector<std::string_view> right = partsOf(b);
    // A missing part reads as 0, so 1.2 and 1.2.0 are the same version.
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const int order = compareParts(i < left.size() ? left[i] : "0", i < right.size() ? right[i] : "0");
        if (order != 0) {
            return order;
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
    if (text.size() > kMostBytes) {
        error = std::to_string(text.size()) + " bytes, more than the " + std::to_string(kMostBytes) +
                " a version file may hold";
        return false;
    }
    rapidjson::Document document;
    if (!engine::parseBoundedJson(document, text, error)) {
        return false;
    }
    if (!document.IsObject() || !document.HasMember("version_info") || !document["version_info"].IsArray()) {
        return true;
    }
    const rapidjson::Value& list = document["version_info"];
    if (list.Size() > kMostEntries) {
        error = std::to_string(list.Size()) + " entries, more than the " + std::to_string(kMostEntries) +
                " a version file may list";
        return false;
    }
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        CVersionData data;
        if (const std::optional<std::string> fault = readEntry(list[i], data)) {
            engine::log("%s: entry %u %s and is skipped", kFileName, i, fault->c_str());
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
