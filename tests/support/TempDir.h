// A fresh directory under the system temp folder, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    // The path with a trailing '/', the form writable paths take.
    std::string str() const { return _path.string() + "/"; }
    std::filesystem::path write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path _path;
};

} // namespace testing_support
