// UserDefault: the key-value store, kept in the XML file "UserDefault.xml" in the writable directory.
// Values live in memory; flush writes them to a temporary file and renames it over the old one.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace engine {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.xml";

    // Loads the file from FileUtils' writable path on the first call. A missing file starts empty; a file
    // that does not parse is logged and starts empty (the next flush replaces it).
    static UserDefault* getInstance();
    // Drops the instance without flushing; the next getInstance reads the file again.
    static void destroyInstance();

    // A missing key, or a value of the wrong form, gives the default.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // False (with a log line) when the file could not be written; the old file is then left as it was.
    bool flush();

    // The value as getStringForKey gives it back once the file has been read again. The file's XML keeps most
    // texts as they are, but not all (a carriage return comes back as a line feed, a blank text as empty), so a
    // caller that must find again exactly what it stored compares against this.
    static std::string storedForm(const std::string& value);

    const std::string& getFilePath() const { return _filePath; }

private:
    explicit UserDefault(std::string filePath);
    void load();
    const std::string* find(const std::string& key) const;

    mutable std::mutex _mutex;
    std::string _filePath;
    std::map<std::string, std::string> _values;
};

} // namespace engine
