/*
 * Creates a randomly named directory for a test, writes and reads files in it as raw bytes, and
 * deletes the tree in the destructor.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

TempDir::TempDir()
{
    std::random_device rd;
    for (;;) {
        _path = std::filesystem::temp_directory_path() / ("qvtest-" + std::to_string(rd()));
        // True only if a directory was really made, so a name already taken leads to another try
        // with a new number.
        if (std::filesystem::create_directories(_path)) {
            break;
        }
    }
}

TempDir::~TempDir()
{
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

std::filesystem::path TempDir::write(const std::string& relative, const std::string& bytes) const
{
    std::filesystem::path p = _path / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p;
}

std::string TempDir::read(const std::string& relative) const
{
    std::ifstream in(_path / relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace testing_support
