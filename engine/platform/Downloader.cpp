/*
 * Fetches a package archive over HTTP on a worker thread, unpacks it into a staging folder and
 * installs it into the storage folder. start() launches work(), which checks the name and the free
 * space, then runs fetchArchive() and install() in that order and removes the work folder whatever
 * came of them. Progress and the final result travel back as closures posted to the main thread,
 * where the delegate is called. The Shared block links both threads and is held by shared_ptr, so
 * a report still queued when the downloader is destroyed finds valid memory and a cleared
 * delegate. Unless it is cancelled, a run ends in one finishing report, onSuccess or onError, and
 * that report is what permits the next start().
 */
#include "engine/platform/Downloader.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/DownloaderArchive.h"
#include "engine/platform/HttpTransfer.h"
#include "engine/platform/PackageInstall.h"
#include "engine/platform/ThreadNaming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kTag = "downloader";
// While the size is unknown the bytes received are told this often at most, a pace a screen can show.
constexpr std::chrono::milliseconds kBytesReportInterval(250);

// Cuts the query and fragment first, so a '/' inside them cannot be taken for the last slash:
// "a/pkg.zip?from=b/c" gives "pkg.zip". A URL that ends in '/' gives an empty name, which work()
// refuses.
std::string lastPathPart(const std::string& url)
{
    std::string path = url.substr(0, url.find_first_of("?#"));
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// What the worker and the reports posted to the main thread share with the downloader. The delegate is read and
// cleared on the main thread only; the flags are the worker's way to hear that the downloader went away.
struct Downloader::Shared : std::enable_shared_from_this<Downloader::Shared> {
    DownloaderDelegate* delegate = nullptr;
    bool running = false;
    std::atomic<bool> cancelled{false};
    // -2 stands for nothing told yet. It differs from -1 (size unknown) and from 0, so the first
    // progress call of a run is reported in either case.
    int lastPercent = -2;

    void post(std::function<void(DownloaderDelegate&)> call, bool finished)
    {
        // The closure holds its own reference to Shared, not to the Downloader, which may be gone
        // by the time it runs.
        MainThreadQueue::getInstance().post([self = shared_from_this(), call = std::move(call), finished] {
            if (finished) {
                // Cleared before the delegate is called, so a delegate can call start() again from
                // inside onSuccess or onError.
                self->running = false;
            }
            if (self->delegate && !self->cancelled) {
                call(*self->delegate);
            }
        });
    }
};

Downloader::Downloader(std::string packageUrl, std::string storagePath)
    : _packageUrl(std::move(packageUrl)), _storagePath(std::move(storagePath)), _shared(std::make_shared<Shared>())
{
    _archiveName = lastPathPart(_packageUrl);
}

Downloader::~Downloader()
{
    // Set before the join: the next progress callback sees it and aborts the transfer. An unpack
    // or install already under way does not look at the flag, so the join then waits for it to
    // finish.
    _shared->cancelled = true;
    _shared->delegate = nullptr;
    if (_worker.joinable()) {
        _worker.join();
    }
}

void Downloader::setDelegate(DownloaderDelegate* delegate)
{
    _shared->delegate = delegate;
}

bool Downloader::isRunning() const
{
    return _shared->running;
}

void Downloader::start()
{
    if (_shared->running) {
        return;
    }
    // The previous worker has posted its finishing report but is still joinable, and assigning to
    // a joinable std::thread would terminate the program.
    if (_worker.joinable()) {
        _worker.join();
    }
    _shared->running = true;
    _shared->lastPercent = -2;
    // Capturing this is sound because the destructor joins the worker before the members go away.
    _worker = std::thread([this] { work(); });
}

void Downloader::report(DownloaderErrorCode code)
{
    _shared->post([code](DownloaderDelegate& delegate) { delegate.onError(code); }, true);
}

// An announced size of zero or less counts as unknown and gets the ceiling. Comparing with ceiling
// minus margin avoids overflow in the sum. With a ceiling of 1000 and a margin of 100, 500 gives
// 600, while 950 is above 900 and gives 1000.
std::int64_t DownloadLimits::bodyLimitFor(std::int64_t announced) const
{
    if (announced <= 0 || announced > bodyCeilingBytes - bodyMarginBytes) {
        return bodyCeilingBytes;
    }
    return announced + bodyMarginBytes;
}

// Scales the body limit, not the announced size, and divides before multiplying so the product
// cannot overflow. With a ceiling of 1000 and a factor of 4, a body limit of 200 gives 800, while
// 300 is above 250 and gives 1000. The factor is raised to at least 1, which also keeps the
// division from dividing by zero.
std::int64_t DownloadLimits::unpackedLimitFor(std::int64_t announced) const
{
    const std::int64_t body = bodyLimitFor(announced);
    const std::int64_t factor = std::max<std::int64_t>(unpackedPerBodyByte, 1);
    return body > unpackedCeilingBytes / factor ? unpackedCeilingBytes : body * factor;
}

std::int64_t Downloader::bodyLimit() const
{
    return _limits.bodyLimitFor(_announcedBytes);
}

std::int64_t Downloader::unpackedLimit() const
{
    return _limits.unpackedLimitFor(_announcedBytes);
}

bool Downloader::hasRoomForThePackage() const
{
    std::error_code fsError;
    const std::filesystem::space_info space = std::filesystem::space(_storagePath, fsError);
    // The archive and its unpacked files lie side by side until the archive is deleted.
    const std::int64_t mayTake = bodyLimit() + unpackedLimit();
    // When the free space cannot be read the download goes ahead; a disk that is really full then
    // shows up as a write error.
    if (fsError || std::uintmax_t(mayTake) <= space.available) {
        return true;
    }
    logTagged(kTag, "%s has %ju bytes free, fewer than the %lld that %s may take", _storagePath.c_str(),
              space.available, static_cast<long long>(mayTake), _packageUrl.c_str());
    return false;
}

void Downloader::work()
{
    setCurrentThreadName("downloader");
    std::error_code fsError;
    std::filesystem::create_directories(_storagePath, fsError);
    // These checks come before the work folder is made, so the early returns have nothing to clean
    // up.
    if (!std::filesystem::is_directory(_storagePath) || _archiveName.empty() || !isSafeArchiveEntryName(_archiveName) ||
        _archiveName.find('/') != std::string::npos) {
        logTagged(kTag, "cannot store the archive \"%s\" in %s", _archiveName.c_str(), _storagePath.c_str());
        report(DownloaderErrorCode::kCreateFile);
        return;
    }
    if (!hasRoomForThePackage()) {
        report(DownloaderErrorCode::kCreateFile);
        return;
    }
    const PackageWorkFolder work = packageWorkFolder(_storagePath, _archiveName);
    std::FILE* file = nullptr;
    // create_directories returns true only when it made the directory, so a staging or archive
    // folder that already exists counts as failure here. The removal of work.root below then
    // clears it for a later start.
    if (resolveInterruptedInstall(_storagePath) && std::filesystem::create_directories(work.staging, fsError) &&
        std::filesystem::create_directories(work.archive.parent_path(), fsError)) {
        file = std::fopen(work.archive.c_str(), "wb");
    }
    if (!file) {
        logTagged(kTag, "cannot create %s", work.archive.c_str());
        std::filesystem::remove_all(work.root, fsError);
        report(DownloaderErrorCode::kCreateFile);
        return;
    }
    // fetchArchive closes the file on every path, so it must not be used or closed after this
    // call.
    std::optional<DownloaderErrorCode> failure = fetchArchive(file, work.archive.string());
    if (!failure && !_shared->cancelled) {
        failure = install();
    }
    std::filesystem::remove_all(work.root, fsError);
    // A cancelled run posts nothing: the flag is set only by the destructor, so no one is left to
    // be told.
    if (_shared->cancelled) {
        return;
    }
    if (failure) {
        report(*failure);
        return;
    }
    _shared->post([](DownloaderDelegate& delegate) { delegate.onSuccess(); }, true);
}

std::optional<DownloaderErrorCode> Downloader::install()
{
    const PackageWorkFolder work = packageWorkFolder(_storagePath, _archiveName);
    std::string error;
    // The byte limit follows the announced size, and the entry limit bounds archives made of many
    // tiny files.
    const UnpackLimits limits{std::uint64_t(unpackedLimit()), _limits.entries};
    bool unpacked = unpackArchive(work.archive.string(), work.staging.string(), limits, error);
    std::error_code fsError;
    // The archive goes whether or not it unpacked, and before the install, so that only the staged
    // files remain in the work folder.
    std::filesystem::remove_all(work.archive.parent_path(), fsError);
    if (!unpacked) {
        logTagged(kTag, "cannot unpack %s: %s", work.archive.c_str(), error.c_str());
        return DownloaderErrorCode::kUncompress;
    }
    if (fsError) {
        // Left there, it would keep the next start from finishing an install that a kill interrupts.
        logTagged(kTag, "cannot delete %s: %s", work.archive.c_str(), fsError.message().c_str());
        return DownloaderErrorCode::kCreateFile;
    }
    if (!installStagedPackage(work, _storagePath, error)) {
        logTagged(kTag, "cannot install %s: %s", _archiveName.c_str(), error.c_str());
        return DownloaderErrorCode::kUncompress;
    }
    return std::nullopt;
}

namespace {

struct Fetch {
    std::FILE* file;
    std::int64_t limit;
    std::int64_t received = 0;
    bool writeFailed = false;
    bool oversized = false;
    std::function<void(curl_off_t total, curl_off_t now)> progress;
    const std::atomic<bool>* cancelled;
};

// Curl's write callback. Returning fewer bytes than it was given makes curl abort the transfer;
// the two flags record why, since curl reports just a write error for both causes.
size_t writeToFile(char* bytes, size_t size, size_t count, void* user)
{
    auto* fetch = static_cast<Fetch*>(user);
    const std::int64_t length = std::int64_t(size * count);
    // Subtracting keeps the test free of overflow. With a limit of 600 and 590 received, a piece
    // of 10 fits and one of 11 is refused whole.
    if (length > fetch->limit - fetch->received) {
        fetch->oversized = true;
        return 0;
    }
    fetch->received += length;
    std::size_t written = std::fwrite(bytes, size, count, fetch->file);
    fetch->writeFailed = fetch->writeFailed || written != count;
    return written * size;
}

// Curl also calls this while no data arrives, so cancelling works on a stalled transfer too. A
// nonzero return aborts it.
int onTransferProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* fetch = static_cast<Fetch*>(user);
    if (fetch->cancelled->load()) {
        return 1;
    }
    fetch->progress(total, now);
    return 0;
}

} // namespace

std::optional<DownloaderErrorCode> Downloader::fetchArchive(std::FILE* file, const std::string& archivePath)
{
    CurlEasyHandle handle = makeCurlGet(_packageUrl, long(_connectTimeoutSeconds) * 1000);
    if (!handle) {
        std::fclose(file);
        logTagged(kTag, "cannot start the download of %s", _packageUrl.c_str());
        return DownloaderErrorCode::kNetwork;
    }
    std::shared_ptr<Shared> shared = _shared;
    const std::int64_t limit = bodyLimit();
    Fetch fetch{file, limit, 0, false, false,
                [shared, limit, lastBytesReport = std::chrono::steady_clock::time_point()](curl_off_t total,
                                                                                          curl_off_t now) mutable {
                    // The worker alone writes lastPercent while running; the main thread only reads reports.
                    int percent = total > 0 ? int(now * 100 / total) : -1;
                    // Posts only when the whole percent changes, which bounds the reports however
                    // often curl calls: 512 of 2048 bytes gives 25, and so does 520.
                    if (percent != shared->lastPercent) {
                        shared->lastPercent = percent;
                        shared->post([percent](DownloaderDelegate& delegate) { delegate.onProgress(percent); },
                                     false);
                    }
                    const auto clock = std::chrono::steady_clock::now();
                    if (total <= 0 && now > 0 && clock - lastBytesReport >= kBytesReportInterval) {
                        lastBytesReport = clock;
                        // The piece that passed the limit has come but is not kept: what is told is what is kept.
                        const std::int64_t bytes = std::min<std::int64_t>(now, limit);
                        shared->post([bytes](DownloaderDelegate& delegate) { delegate.onBytesReceived(bytes); },
                                     false);
                    }
                },
                &_shared->cancelled};
    char detail[CURL_ERROR_SIZE] = {};
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetch);
    // Curl leaves the progress callback uncalled unless this is 0, and cancelling depends on that
    // callback.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onTransferProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &fetch);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, long(_limits.lowestBytesPerSecond));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(_limits.stallSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(_limits.totalSeconds) * 1000);
    // Lets curl refuse a body whose announced length is too large; writeToFile holds the same
    // limit for a body that announces none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limit));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    CURLcode code = curl_easy_perform(curl);
    // Closed before the result is judged, because buffered bytes may fail to reach the disk only
    // at this point.
    bool closed = std::fclose(file) == 0;
    // The specific causes are tested before the general curl code, since an oversized body or a
    // failed write also makes curl_easy_perform fail and would otherwise be reported as a network
    // error.
    if (fetch.oversized || code == CURLE_FILESIZE_EXCEEDED) {
        logTagged(kTag, "download of %s stopped: the body is larger than the %lld bytes allowed", _packageUrl.c_str(),
                  static_cast<long long>(limit));
        return DownloaderErrorCode::kNetwork;
    }
    if (fetch.writeFailed || !closed) {
        logTagged(kTag, "cannot write %s", archivePath.c_str());
        return DownloaderErrorCode::kCreateFile;
    }
    if (code != CURLE_OK) {
        if (!_shared->cancelled) {
            logTagged(kTag, "download of %s failed: %s", _packageUrl.c_str(), describeCurlError(code, detail).c_str());
        }
        return DownloaderErrorCode::kNetwork;
    }
    // Only statuses of 400 and above fail the transfer itself; any other answer that is not 2xx (a redirect with
    // no place to go, "not modified") carries no package, whatever its body holds.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        logTagged(kTag, "download of %s failed: HTTP status %ld", _packageUrl.c_str(), status);
        return DownloaderErrorCode::kNetwork;
    }
    // With an unknown size the last value told is -1, so the delegate still gets 100 at the end; a
    // known size that already reached 100 is not told twice.
    if (shared->lastPercent != 100) {
        shared->lastPercent = 100;
        shared->post([](DownloaderDelegate& delegate) { delegate.onProgress(100); }, false);
    }
    return std::nullopt;
}

} // namespace engine
