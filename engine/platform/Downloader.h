// The package downloader: fetches one zip archive into a storage folder on a thread of its own, unpacks it
// there, deletes the archive, and tells its delegate about progress, an error or success on the main thread.
// Destroying the downloader (main thread) abandons a transfer under way; nothing is reported after that.
#pragma once

#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

enum class DownloaderErrorCode {
    // The storage folder or the archive file could not be made.
    kCreateFile = 0,
    // The transfer failed or the server did not answer 2xx.
    kNetwork = 1,
    // Kept for the callers' table; deciding which version is newer is the caller's job, so it is never sent.
    kNoNewVersion = 2,
    // The archive is not a readable zip, an entry name is refused, or an entry could not be written.
    kUncompress = 3,
};

class DownloaderDelegate {
public:
    virtual ~DownloaderDelegate() = default;
    virtual void onError(DownloaderErrorCode code) = 0;
    // Percent of the archive received, 0 to 100, each value once; -1 while the size is unknown.
    virtual void onProgress(int percent) = 0;
    virtual void onSuccess() = 0;
};

class Downloader {
public:
    static constexpr int kDefaultConnectTimeoutSeconds = 10;
    // A transfer slower than one byte a second for this long counts as a network failure.
    static constexpr int kDefaultStallSeconds = 30;

    Downloader(std::string packageUrl, std::string storagePath);
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // The archive's name inside the storage folder; by default the last part of the url's path.
    void setArchiveFileName(const std::string& name) { _archiveName = name; }
    void setDelegate(DownloaderDelegate* delegate);
    void setConnectionTimeout(int seconds) { _connectTimeoutSeconds = seconds; }
    void setStallTimeout(int seconds) { _stallSeconds = seconds; }

    // Starts the work; a second call while one is under way does nothing. Main thread.
    void start();
    bool isRunning() const;

private:
    struct Shared;
    void work();
    // Writes the archive into file and closes it; the failure to report, if any.
    std::optional<DownloaderErrorCode> fetchArchive(std::FILE* file, const std::string& archivePath);
    void report(DownloaderErrorCode code);

    std::string _packageUrl;
    std::string _storagePath;
    std::string _archiveName;
    int _connectTimeoutSeconds = kDefaultConnectTimeoutSeconds;
    int _stallSeconds = kDefaultStallSeconds;
    std::shared_ptr<Shared> _shared;
    std::thread _worker;
};

} // namespace engine
