/*
 * Gives the network tests a bounded wait that keeps the main-thread queue running, a sorted
 * listing of a folder, and zip bytes built with libzip by way of a temporary file.
 */
#include "support/NetTestSupport.h"

#include "engine/base/MainThreadQueue.h"

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace net_test {

bool pumpMainThreadUntil(const std::function<bool()>& done)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        engine::MainThreadQueue::getInstance().runAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Work queued during the last sleep still runs before the final answer. done() is called
    // repeatedly, so it must bear that.
    engine::MainThreadQueue::getInstance().runAll();
    return done();
}

std::vector<std::string> filesUnder(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    if (std::filesystem::exists(folder)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
            }
        }
    }
    // Directory order is not fixed; sorting lets a test compare with a written list.
    std::sort(files.begin(), files.end());
    return files;
}

std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    char path[] = "/tmp/net_test_zip_XXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0) {
        return {};
    }
    ::close(fd);
    int error = 0;
    zip_t* archive = zip_open(path, ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        std::remove(path);
        return {};
    }
    for (const auto& [name, content] : entries) {
        // The 0 leaves the buffer with the caller: libzip reads it as late as zip_close(), so
        // entries must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW) < 0) {
            // A successful add takes over the source, so it is freed here only when the add
            // failed.
            zip_source_free(source);
        }
    }
    zip_close(archive);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::remove(path);
    return bytes.str();
}

} // namespace net_test
