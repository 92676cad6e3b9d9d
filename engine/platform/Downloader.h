// The package downloader: fetches one zip archive on a thread of its own, unpacks it and moves it into a storage
// folder whole (PackageInstall.h), and tells its delegate about progress, an error or success on the main thread.
// What a package may take is bounded: the body by the size the server announced plus a margin and by a ceiling,
// the transfer by a total time and a lowest speed, the unpacked files by their size and count; past a bound the
// download fails like any other. A package that may take more than the storage folder's free space is not
// fetched. Destroying the downloader (main thread) abandons a transfer under way; nothing is reported after that.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

enum class DownloaderErrorCode {
    // The storage folder or the archive file could not be made, or the disk has no room for the package.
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
    // While the size is unknown, the bytes received so far, a few times a second at most; a delegate that shows
    // only percents may leave it.
    virtual void onBytesReceived(std::int64_t) {}
    virtual void onSuccess() = 0;
};

struct DownloadLimits {
    // The body may be this much larger than announced: a server that knows its archive announces it exactly.
    std::int64_t bodyMarginBytes = 64 * 1024;
    // Whatever was announced, no body is larger; nor is one when nothing was announced.
    std::int64_t bodyCeilingBytes = std::int64_t(256) << 20;
    // The unpacked files may take this many times the body's bound, and never more than the ceiling.
    std::int64_t unpackedPerBodyByte = 16;
    std::int64_t unpackedCeilingBytes = std::int64_t(1) << 30;
    std::uint64_t entries = 10000;
    int totalSeconds = 600;
    // A transfer slower than this for stallSeconds counts as a network failure, a trickle as much as a stall.
    int lowestBytesPerSecond = 1024;
    int stallSeconds = 20;

    // The largest body and the largest unpacked total of a package announced as this many bytes (zero or less
    // for none).
    std::int64_t bodyLimitFor(std::int64_t announced) const;
    std::int64_t unpackedLimitFor(std::int64_t announced) const;
};

class Downloader {
public:
    static constexpr int kDefaultConnectTimeoutSeconds = 10;

    Downloader(std::string packageUrl, std::string storagePath);
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // The archive's name inside the storage folder; by default the last part of the url's path.
    void setArchiveFileName(const std::string& name) { _archiveName = name; }
    void setDelegate(DownloaderDelegate* delegate);
    void setConnectionTimeout(int seconds) { _connectTimeoutSeconds = seconds; }
    // The archive's size as the server announced it; zero or less when it announced none.
    void setAnnouncedSize(std::int64_t bytes) { _announcedBytes = bytes; }
    void setLimits(const DownloadLimits& limits) { _limits = limits; }
    // The largest body and the largest unpacked total this download accepts.
    std::int64_t bodyLimit() const;
    std::int64_t unpackedLimit() const;

    // Starts the work; a second call while one is under way does nothing. Main thread.
    void start();
    bool isRunning() const;

private:
    struct Shared;
    void work();
    // False, with a log line, when the storage folder's disk has less free space than the package may take.
    bool hasRoomForThePackage() const;
    // Writes the archive into file and closes it; the failure to report, if any.
    std::optional<DownloaderErrorCode> fetchArchive(std::FILE* file, const std::string& archivePath);
    // Unpacks the fetched archive into the staging folder and moves it into storage; the failure, if any.
    std::optional<DownloaderErrorCode> install();
    void report(DownloaderErrorCode code);

    std::string _packageUrl;
    std::string _storagePath;
    std::string _archiveName;
    int _connectTimeoutSeconds = kDefaultConnectTimeoutSeconds;
    std::int64_t _announcedBytes = 0;
    DownloadLimits _limits;
    std::shared_ptr<Shared> _shared;
    std::thread _worker;
};

} // namespace engine
