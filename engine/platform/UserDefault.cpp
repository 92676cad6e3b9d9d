/*
 * Keeps settings as text in a map that is filled from an XML file on construction and written back
 * whole by flush. Typed setters turn their value into text and go through setStringForKey; typed
 * getters parse the text on each call and fall back to the caller's default. A set changes memory
 * only, so it reaches the disk with the next flush. One mutex guards the singleton pointer and
 * another the values. A file that cannot be used leaves the map empty, and the reason is logged
 * unless the file is simply absent.
 */
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileReplace.h"
#include "engine/platform/FileUtils.h"

#include <tinyxml2.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kRootElement = "userDefault";
constexpr const char* kEntryElement = "entry";
constexpr const char* kKeyAttribute = "key";

std::mutex s_instanceMutex;
std::unique_ptr<UserDefault> s_instance;

// The store holds a few short values; a file far larger is not one the game wrote.
constexpr off_t kMostFileBytes = 1 << 20;

// The store's file read whole, when there is one and it is a regular file of a store's size. It is opened without
// blocking, so that a named pipe in its place cannot hold the start in its open.
bool readStoreFile(const std::string& path, std::string& text)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is the normal first start, so it is not logged.
        if (errno != ENOENT)
            logTagged("UserDefault", "%s cannot be opened (%s); starting empty", path.c_str(), std::strerror(errno));
        return false;
    }
    // The open descriptor is examined, not the path, so the checks and the read concern the same
    // file even if the path is replaced in between.
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (ok && !S_ISREG(info.st_mode)) {
        logTagged("UserDefault", "%s is not a regular file; starting empty", path.c_str());
        ok = false;
    } else if (ok && info.st_size > kMostFileBytes) {
        logTagged("UserDefault", "%s is larger than %ld bytes; starting empty", path.c_str(), long(kMostFileBytes));
        ok = false;
    }
    if (ok) {
        text.resize(std::size_t(info.st_size));
        std::size_t got = 0;
        // read may return fewer bytes than asked for, so it is repeated until the size is reached
        // or nothing more comes.
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        // If the file shrank after fstat, this drops the zero bytes that resize had put at the
        // end.
        text.resize(got);
    }
    ::close(fd);
    return ok;
}

// One value as the file holds it, and as it is read back: flush and load go through these, and so does storedForm.
void appendEntry(tinyxml2::XMLDocument& document, tinyxml2::XMLElement* root, const std::string& key,
                 const std::string& value)
{
    // The document owns the nodes it creates, so none is freed here. SetAttribute and SetText take
    // C strings: a key or value ends at its first NUL.
    tinyxml2::XMLElement* entry = document.NewElement(kEntryElement);
    entry->SetAttribute(kKeyAttribute, key.c_str());
    entry->SetText(value.c_str());
    root->InsertEndChild(entry);
}

std::string entryValue(const tinyxml2::XMLElement* entry)
{
    // An entry saved with an empty value has no text when read back, and GetText gives null for
    // it; a std::string must not be built from null.
    const char* text = entry->GetText();
    return text != nullptr ? text : "";
}

tinyxml2::XMLElement* appendRoot(tinyxml2::XMLDocument& document)
{
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(kRootElement);
    document.InsertEndChild(root);
    return root;
}

// The whole text must be a number that fits T. As an int, "42" parses; "42px" and "3.5" leave
// characters over, and "99999999999" is out of range. from_chars ignores the locale and accepts no
// leading space or plus sign.
template <class T>
bool parseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    std::lock_guard lock(s_instanceMutex);
    // The file is read inside this lock, so threads asking at the same time wait and get the one
    // loaded instance.
    if (!s_instance) {
        s_instance.reset(new UserDefault(FileUtils::getInstance()->getWritablePath() + kFileName));
    }
    return s_instance.get();
}

void UserDefault::destroyInstance()
{
    std::lock_guard lock(s_instanceMutex);
    // Pointers handed out earlier are invalid after this; the next getInstance reads the file
    // afresh.
    s_instance.reset();
}

UserDefault::UserDefault(std::string filePath) : _filePath(std::move(filePath))
{
    load();
}

void UserDefault::load()
{
    std::string text;
    if (!readStoreFile(_filePath, text)) {
        return;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        logTagged("UserDefault", "%s is unreadable (%s); starting empty", _filePath.c_str(), document.ErrorStr());
        return;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::strcmp(root->Name(), kRootElement) != 0) {
        logTagged("UserDefault", "%s has no <%s> root; starting empty", _filePath.c_str(), kRootElement);
        return;
    }
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(kEntryElement); entry != nullptr;
         entry = entry->NextSiblingElement(kEntryElement)) {
        const char* key = entry->Attribute(kKeyAttribute);
        if (key == nullptr) {
            logTagged("UserDefault", "%s line %d: entry without a key skipped", _filePath.c_str(), entry->GetLineNum());
            continue;
        }
        // When a key occurs twice in the file, the later entry wins.
        _values[key] = entryValue(entry);
    }
}

// The caller must hold _mutex for as long as it uses the result, which points into the map.
const std::string* UserDefault::find(const std::string& key) const
{
    const auto found = _values.find(key);
    return found != _values.end() ? &found->second : nullptr;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    std::lock_guard lock(_mutex);
    const std::string* value = find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (*value == "true") {
        return true;
    }
    if (*value == "false") {
        return false;
    }
    // Only the exact words setBoolForKey writes are understood; "1" or "TRUE" gives the default.
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    std::lock_guard lock(_mutex);
    const std::string* value = find(key);
    int result = 0;
    return value != nullptr && parseNumber(*value, result) ? result : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    std::lock_guard lock(_mutex);
    const std::string* value = find(key);
    float result = 0.0f;
    return value != nullptr && parseNumber(*value, result) ? result : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    std::lock_guard lock(_mutex);
    const std::string* value = find(key);
    return value != nullptr ? *value : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    // No lock is taken here, since setStringForKey takes it.
    setStringForKey(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    setStringForKey(key, std::to_string(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value)
{
    // to_chars writes the shortest text that reads back as the same float, 0.1f as "0.1", so 32
    // characters are ample. It adds no terminating NUL, hence the string is built up to
    // result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    setStringForKey(key, std::string(text, result.ptr));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    std::lock_guard lock(_mutex);
    _values[key] = value;
}

// Writes the value into a document in memory and parses it again, so the result is what a flush
// and a reload would give. It can differ from the input: "a\r\nb" comes back as "a\nb", because
// XML parsing normalizes line ends. Neither the map nor the file is touched, so no lock is needed.
std::string UserDefault::storedForm(const std::string& value)
{
    tinyxml2::XMLDocument written;
    appendEntry(written, appendRoot(written), "value", value);
    tinyxml2::XMLPrinter printer;
    written.Print(&printer);
    tinyxml2::XMLDocument read;
    // CStrSize counts the terminating NUL, which is not part of the text.
    if (read.Parse(printer.CStr(), std::size_t(printer.CStrSize() - 1)) != tinyxml2::XML_SUCCESS) {
        return "";
    }
    const tinyxml2::XMLElement* entry = read.RootElement()->FirstChildElement(kEntryElement);
    return entry != nullptr ? entryValue(entry) : "";
}

bool UserDefault::flush()
{
    // Held through the write as well, so setters wait and two flushes of this instance cannot
    // overlap.
    std::lock_guard lock(_mutex);
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = appendRoot(document);
    for (const auto& [key, value] : _values) {
        appendEntry(document, root, key, value);
    }

    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    const ReplaceResult result =
        replaceFile(_filePath, std::string_view(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1)));
    if (result == ReplaceResult::NotOpened) {
        logTagged("UserDefault", "cannot write %s", _filePath.c_str());
    } else if (result == ReplaceResult::NotWritten) {
        logTagged("UserDefault", "cannot save %s", _filePath.c_str());
    }
    // After a failure the values are still in memory, and a later flush writes them all again.
    return result == ReplaceResult::Replaced;
}

} // namespace engine
