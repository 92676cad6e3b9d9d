// The package downloader against a server on 127.0.0.1: a package unpacked into the storage folder with its
// archive gone, the error codes of failed downloads and bad archives, entry names that would leave the folder,
// the bounds of a package (body, time, unpacked size and folders, entries and their depth), packages that fail
// midway, archive names that are the downloader's own, a kill while a package moves in, and a downloader dropped
// while it works.
#include "support/LocalHttpServer.h"
#include "support/NetTestSupport.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/Downloader.h"
#include "engine/platform/DownloaderArchive.h"
#include "engine/platform/PackageInstall.h"

#include "support/KillAtRename.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <filesystem>
#include <optional>

namespace {

using namespace engine;
using net_test::filesUnder;
namespace fs = std::filesystem;

// Keeps all that a downloader reports, for a test to check once the download has ended. Each
// callback runs note first, so a single call from another thread is enough to be noticed. The
// members have no lock, as the calls are expected on the thread that pumps the main thread queue.
struct RecordingDelegate : DownloaderDelegate {
    std::vector<int> progress;
    std::vector<std::int64_t> received;
    std::optional<DownloaderErrorCode> error;
    // A count and not a flag, so that a success reported twice shows.
    int successes = 0;
    bool allOnMainThread = true;

    void onError(DownloaderErrorCode code) override { note(); error = code; }
    void onProgress(int percent) override { note(); progress.push_back(percent); }
    void onBytesReceived(std::int64_t bytes) override { note(); received.push_back(bytes); }
    void onSuccess() override { note(); ++successes; }
    // What the waiting loops ask for. Progress alone does not end a download; an error or a
    // success does.
    bool finished() const { return error.has_value() || successes > 0; }
    // Once false it stays false, whatever thread later calls come from.
    void note() { allOnMainThread = allOnMainThread && isMainThread(); }
};

// Gives each test a local server and an empty temporary folder. Storage lies two levels down and
// is not created here, so a download has to make it, and the work folder beside it still falls
// inside temp, where the tests can look for leftovers.
class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callbacks are handed over through the main thread queue, which this thread pumps in
        // download.
        markMainThread();
        ASSERT_TRUE(server.isListening());
        storage = temp.path() / "storage" / "download";
    }

    // Runs one download of path into the storage folder and waits for its end.
    RecordingDelegate download(const std::string& path, const DownloadLimits& limits = {}, std::int64_t announced = 0)
    {
        // Made before the downloader and so destroyed after it, since the downloader is given only
        // a pointer to it.
        RecordingDelegate delegate;
        // The query is sent to the server as it stands, while replies are set for the path alone.
        // Tests that read the request list see the "?r=99" in it.
        Downloader downloader(server.url(path + "?r=99"), storage.string());
        downloader.setArchiveFileName("package.zip");
        downloader.setLimits(limits);
        downloader.setAnnouncedSize(announced);
        downloader.setDelegate(&delegate);
        downloader.start();
        EXPECT_TRUE(downloader.isRunning());
        // The callbacks arrive only while this thread runs the queue, so waiting without pumping
        // would never see the end.
        EXPECT_TRUE(net_test::pumpMainThreadUntil([&] { return delegate.finished(); })) << path;
        EXPECT_FALSE(downloader.isRunning());
        return delegate;
    }

    net_test::LocalHttpServer server;
    testing_support::TempDir temp;
    fs::path storage;
};

TEST_F(DownloaderTest, PackageIsUnpackedIntoTheStorageFolderAndTheArchiveDeleted)
{
    // Large enough to come in many parts, so that there is progress to report before the end.
    std::string big(300000, 'r');
    // The "res/" entry is a folder and puts no file into the list checked below, while "res/deep/"
    // has no entry of its own and has to be made for its file.
    server.setReply("/1.3.zip", {200, net_test::makeZip({{"res/", ""},
                                                         {"res/a.txt", "alpha"},
                                                         {"res/deep/b.bin", big},
                                                         {"version.txt", "1.3"}}),
                                 0});
    RecordingDelegate delegate = download("/1.3.zip");
    EXPECT_EQ(delegate.successes, 1);
    EXPECT_FALSE(delegate.error);
    EXPECT_TRUE(delegate.allOnMainThread);
    ASSERT_FALSE(delegate.progress.empty());
    EXPECT_EQ(delegate.progress.back(), 100);
    for (std::size_t i = 1; i < delegate.progress.size(); ++i) {
        // Strictly rising: a percent that has not changed is not reported again.
        EXPECT_LT(delegate.progress[i - 1], delegate.progress[i]);
    }
    EXPECT_TRUE(delegate.received.empty()) << "a package of known size tells percents only";
    // The list names each file in storage, so it also shows that package.zip is not among them.
    EXPECT_EQ(filesUnder(storage), (std::vector<std::string>{"res/a.txt", "res/deep/b.bin", "version.txt"}));
    EXPECT_EQ(temp.read("storage/download/res/a.txt"), "alpha");
    EXPECT_EQ(temp.read("storage/download/res/deep/b.bin"), big);
    EXPECT_EQ(server.requests().back(), "/1.3.zip?r=99");
}

// The depth bound refuses only what lies past it: a file whose path has exactly as many parts as allowed installs.
TEST_F(DownloaderTest, AFileAsDeepAsAllowedIsInstalled)
{
    std::string path;
    // Starts at 1 because the file name is a part too: kMaxEntryDepth - 1 folders and the file
    // make exactly kMaxEntryDepth parts. Were the bound 3, the path would be "d/d/f.txt".
    for (std::size_t depth = 1; depth < kMaxEntryDepth; ++depth) {
        path += "d/";
    }
    path += "f.txt";
    server.setReply("/p.zip", {200, net_test::makeZip({{path, "deep"}})});
    RecordingDelegate delegate = download("/p.zip");
    EXPECT_EQ(delegate.successes, 1);
    EXPECT_FALSE(delegate.error);
    EXPECT_EQ(temp.read("storage/download/" + path), "deep");
}

TEST_F(DownloaderTest, ARedirectWithAPlaceToGoIsFollowedToThePackage)
{
    net_test::CannedReply moved{302, "moved", 0};
    moved.location = "/elsewhere/p.zip";
    server.setReply("/p.zip", moved);
    server.setReply("/elsewhere/p.zip", {200, net_test::makeZip({{"a.txt", "moved here"}}), 0});
    RecordingDelegate delegate = download("/p.zip");
    EXPECT_EQ(delegate.successes, 1);
    EXPECT_EQ(temp.read("storage/download/a.txt"), "moved here");
    // The second request goes to the location as the server gave it; the query of the first is not
    // carried over.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/p.zip?r=99", "/elsewhere/p.zip"}));
}

// Each case answers the same path with another reply and expects one error code, one message and
// an empty folder. Faults in the reply itself are kNetwork, faults in an archive that arrived are
// kUncompress.
TEST_F(DownloaderTest, FailuresReportTheirCodeAndLeaveNoArchive)
{
    struct Case {
        const char* what;
        net_test::CannedReply reply;
        DownloaderErrorCode code;
        const char* logFragment;
    };
    // The replies with status 300, 302 and 304 carry a package that would unpack, so only the
    // status can turn them down. An archive cut to its first 100 bytes has lost the directory a
    // zip keeps at its end. Where a good entry comes before a refused name, the good one must not
    // be installed either.
    const Case cases[] = {
        {"not found", {404, "gone", 0}, DownloaderErrorCode::kNetwork, "download of"},
        {"server error", {500, "broken", 0}, DownloaderErrorCode::kNetwork, "download of"},
        {"a redirect with no place to go, carrying a package", {302, net_test::makeZip({{"a.txt", "a"}}), 0},
         DownloaderErrorCode::kNetwork, "HTTP status 302"},
        {"not modified, carrying a package", {304, net_test::makeZip({{"a.txt", "a"}}), 0},
         DownloaderErrorCode::kNetwork, "HTTP status 304"},
        {"a multiple choice, carrying a package", {300, net_test::makeZip({{"a.txt", "a"}}), 0},
         DownloaderErrorCode::kNetwork, "HTTP status 300"},
        {"not a zip", {200, std::string(5000, 'Z'), 0}, DownloaderErrorCode::kUncompress, "not a readable zip"},
        {"cut short", {200, net_test::makeZip({{"a.txt", std::string(4000, 'a')}}).substr(0, 100), 0},
         DownloaderErrorCode::kUncompress, "not a readable zip"},
        {"climbs out", {200, net_test::makeZip({{"ok.txt", "fine"}, {"../evil", "bad"}}), 0},
         DownloaderErrorCode::kUncompress, "refused entry name"},
        {"climbs out deeper", {200, net_test::makeZip({{"ok/../../evil", "bad"}}), 0},
         DownloaderErrorCode::kUncompress, "refused entry name"},
        {"root path", {200, net_test::makeZip({{"ok.txt", "fine"}, {"/abs", "bad"}}), 0},
         DownloaderErrorCode::kUncompress, "refused entry name"},
        {"absolute into the temp folder",
         {200, net_test::makeZip({{(temp.path() / "evil_abs").string(), "bad"}}), 0},
         DownloaderErrorCode::kUncompress, "refused entry name"},
    };
    for (const Case& c : cases) {
        server.setReply("/p.zip", c.reply);
        // A new capture for each case, so that a message of the case before cannot satisfy this
        // one.
        LogCapture capture;
        RecordingDelegate delegate = download("/p.zip");
        ASSERT_TRUE(delegate.error) << c.what;
        EXPECT_EQ(*delegate.error, c.code) << c.what;
        EXPECT_EQ(delegate.successes, 0) << c.what;
        EXPECT_TRUE(delegate.allOnMainThread) << c.what;
        EXPECT_TRUE(capture.contains(c.logFragment)) << c.what;
        // Nothing at all is written: neither the good entries of a refused archive nor anything outside.
        EXPECT_EQ(filesUnder(temp.path()), std::vector<std::string>{}) << c.what;
        EXPECT_FALSE(fs::exists("/abs")) << c.what;
    }
}

// Bounds small enough that each is passed within a couple of seconds.
DownloadLimits tightLimits()
{
    DownloadLimits limits;
    // With 1000 bytes announced, the body may take 1000 + 4096 = 5096 bytes. With nothing
    // announced, the limit is the ceiling of 256 KB.
    limits.bodyMarginBytes = 4096;
    limits.bodyCeilingBytes = 256 * 1024;
    // What may be unpacked is the body limit times 16, but no more than the ceiling. With nothing
    // announced, 256 KB times 16 would be 4 MB, so the ceiling of 1 MB holds.
    limits.unpackedPerBodyByte = 16;
    limits.unpackedCeilingBytes = 1 << 20;
    limits.entries = 20;
    limits.totalSeconds = 2;
    // A transfer that stays below this rate for stallSeconds is given up, even if bytes still
    // arrive.
    limits.lowestBytesPerSecond = 1024;
    limits.stallSeconds = 1;
    return limits;
}

// A body that stops coming after its first bytes.
net_test::CannedReply stallingReply()
{
    net_test::CannedReply stall{200, std::string(100, 's')};
    // Promises 5000 bytes and sends 100. The connection is held open, so the client sees no early
    // end that would fail the download by itself and has to give up on its own.
    stall.contentLength = 5000;
    stall.holdOpen = true;
    return stall;
}

// 40 bytes a second, for a hundred seconds.
net_test::CannedReply tricklingReply()
{
    net_test::CannedReply trickle{200, std::string(4000, 't')};
    // Pieces of 4 bytes with 100 milliseconds between them. Something arrives all the time, so
    // waiting for a complete silence would not end this one.
    trickle.pieceBytes = 4;
    trickle.pauseMilliseconds = 100;
    return trickle;
}

TEST_F(DownloaderTest, APackagePastABoundFailsAndLeavesNothing)
{
    // Declares its 8 MB truthfully, and zeros pack very small. Even with its size announced the
    // package may unpack to 1 MB at most.
    const std::string bomb = net_test::makeZip({{"bomb.bin", std::string(8 << 20, '\0')}});
    std::vector<std::pair<std::string, std::string>> many;
    // 25 entries against the 20 that tightLimits allows.
    for (int i = 0; i < 25; ++i) {
        many.emplace_back("f" + std::to_string(i) + ".txt", "x");
    }
    // Only the second entry is damaged, so the first unpacks well before the archive fails.
    const std::string midway =
        net_test::damageZipEntry(net_test::makeZip({{"a.txt", "first"}, {"b.txt", std::string(4000, 'b')}}), 1);
    net_test::CannedReply endless{200, std::string(8192, 'e')};
    endless.endless = true;
    // Declared as 10 bytes in both headers, so only the count of what is written stops it.
    const std::string liar =
        net_test::lieAboutZipEntrySize(net_test::makeZip({{"liar.bin", std::string(8 << 20, '\0')}}), 0, 10);
    // 20 chains of 30 empty folders: 600 folders declaring nothing, each a block of the disk.
    const std::string chains = net_test::makeZip(net_test::emptyFolderChains(20, 30));
    std::string deep;
    // One folder more than in the test of the deepest file allowed: kMaxEntryDepth folders and the
    // file name make one part too many.
    for (std::size_t depth = 0; depth < kMaxEntryDepth; ++depth) {
        deep += "d/";
    }
    // Pieces of 4096 bytes every 50 milliseconds are about 80 KB a second, so 200000 bytes take
    // some 2.4 seconds. That is past the 2 seconds allowed, while the speed and the size stay
    // within their bounds, leaving the total time as the one bound that stops it.
    net_test::CannedReply slow{200, std::string(200000, 'w')};
    slow.pieceBytes = 4096;
    slow.pauseMilliseconds = 50;
    struct Case {
        const char* what;
        net_test::CannedReply reply;
        // The size told to the downloader beforehand, 0 for none. The bomb and the lying archive
        // announce their true size, so their bodies arrive whole and it is the unpacking that is
        // stopped.
        std::int64_t announced;
        DownloaderErrorCode code;
        const char* logFragment;
    };
    const Case cases[] = {
        {"a body that stops coming", stallingReply(), 0, DownloaderErrorCode::kNetwork, "download of"},
        {"a trickle of 40 bytes a second", tricklingReply(), 0, DownloaderErrorCode::kNetwork, "download of"},
        {"an endless body past the announced size", endless, 1000, DownloaderErrorCode::kNetwork, "larger than"},
        {"an endless body with nothing announced", endless, 0, DownloaderErrorCode::kNetwork, "larger than"},
        {"a body larger than announced", {200, std::string(100000, 'o')}, 1000, DownloaderErrorCode::kNetwork,
         "larger than"},
        {"a transfer longer than the total time", slow, 0, DownloaderErrorCode::kNetwork, "download of"},
        {"an archive that unpacks a thousand times larger", {200, bomb}, std::int64_t(bomb.size()),
         DownloaderErrorCode::kUncompress, "more than the"},
        {"an entry that declares 10 bytes and unpacks to 8 MB", {200, liar}, std::int64_t(liar.size()),
         DownloaderErrorCode::kUncompress, "unpacks past the limit"},
        {"chains of empty folders past the bound", {200, chains}, 0,
         DownloaderErrorCode::kUncompress, "take the package past its limit"},
        {"a file nested deeper than allowed", {200, net_test::makeZip({{deep + "f.txt", "x"}})}, 0,
         DownloaderErrorCode::kUncompress, "nested deeper than"},
        {"more entries than allowed", {200, net_test::makeZip(many)}, 0, DownloaderErrorCode::kUncompress,
         "entries, more than"},
        {"a symbolic link", {200, net_test::makeZip({{"ok.txt", "fine"}, {"db/link", "/etc/passwd"}}, {"db/link"})},
         0, DownloaderErrorCode::kUncompress, "refused symbolic link"},
        {"an entry that fails to read after a good one", {200, midway}, 0, DownloaderErrorCode::kUncompress,
         "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply("/p.zip", c.reply);
        LogCapture capture;
        RecordingDelegate delegate = download("/p.zip", tightLimits(), c.announced);
        ASSERT_TRUE(delegate.error);
        EXPECT_EQ(*delegate.error, c.code);
        EXPECT_EQ(delegate.successes, 0);
        EXPECT_TRUE(capture.contains(c.logFragment)) << c.logFragment;
        EXPECT_EQ(filesUnder(temp.path()), std::vector<std::string>{});
        // Asked for separately, as the list above names files only and would not show an empty
        // work folder.
        EXPECT_FALSE(fs::exists(storage.string() + ".partial"));
    }
}

TEST_F(DownloaderTest, TheLowestSpeedEndsAStallOrATrickleLongBeforeTheTotalTime)
{
    // Keeps the other tight bounds, among them 1024 bytes a second over 1 second. The stall sends
    // nothing more and the trickle 40 bytes a second, so both fall below it.
    DownloadLimits limits = tightLimits();
    // Far past the wait for the end of a download, so that only the lowest speed can end these within it.
    limits.totalSeconds = 3600;
    const std::pair<const char*, net_test::CannedReply> cases[] = {
        {"a body that stops coming", stallingReply()},
        {"a trickle of 40 bytes a second", tricklingReply()},
    };
    for (const auto& [what, reply] : cases) {
        SCOPED_TRACE(what);
        server.setReply("/p.zip", reply);
        LogCapture capture;
        RecordingDelegate delegate = download("/p.zip", limits);
        ASSERT_TRUE(delegate.error);
        EXPECT_EQ(*delegate.error, DownloaderErrorCode::kNetwork);
        // The code kNetwork covers other failures too; the message is what tells that the speed
        // ended this one.
        EXPECT_TRUE(capture.contains("too slow"));
        EXPECT_EQ(filesUnder(temp.path()), std::vector<std::string>{});
    }
}

TEST_F(DownloaderTest, APackageOfUnknownSizeTellsTheBytesReceivedAsTheyCome)
{
    // About 50 KB a second with no length announced, until the ceiling stops it after a second or so.
    net_test::CannedReply unsized{200, std::string(1024, 'u')};
    unsized.endless = true;
    // 1024 bytes every 20 milliseconds are about 51200 a second, so the 65536 bytes of the ceiling
    // are reached after about 1.3 seconds. That is before the total time of 2 seconds and far
    // above the lowest speed, so neither of those ends the download first.
    unsized.pieceBytes = 1024;
    unsized.pauseMilliseconds = 20;
    server.setReply("/p.zip", unsized);
    DownloadLimits limits = tightLimits();
    limits.bodyCeilingBytes = 64 * 1024;
    RecordingDelegate delegate = download("/p.zip", limits);
    ASSERT_TRUE(delegate.error);
    EXPECT_EQ(*delegate.error, DownloaderErrorCode::kNetwork);
    // An unknown size is told once as -1. From then on only onBytesReceived tells how far the
    // download is.
    EXPECT_EQ(delegate.progress, std::vector<int>{-1});
    ASSERT_GE(delegate.received.size(), 2u);
    EXPECT_GT(delegate.received.front(), 0);
    // What lies past the ceiling is never reported as received.
    EXPECT_LE(delegate.received.back(), limits.bodyCeilingBytes);
    for (std::size_t i = 1; i < delegate.received.size(); ++i) {
        EXPECT_LT(delegate.received[i - 1], delegate.received[i]);
    }
    EXPECT_TRUE(delegate.allOnMainThread);
}

// Installs over a folder that already holds a.txt, with a package whose first entry is fine and
// whose second is not. The old a.txt must survive, so no entry may take its place before the whole
// package is known to fit.
TEST_F(DownloaderTest, AFailedPackageLeavesTheInstalledFilesAsTheyWere)
{
    const std::string package = net_test::makeZip({{"a.txt", "new"}, {"b.txt", std::string(4000, 'b')}});
    const struct {
        const char* what;
        std::string zip;
        bool folderInTheWay;
        const char* logFragment;
    } cases[] = {
        {"the second entry cannot be read", net_test::damageZipEntry(package, 1), false, "cannot unpack"},
        {"a folder stands where the second entry goes", package, true, "is in the way"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from nothing, so that neither files nor a folder left by another case
        // count in the check.
        fs::remove_all(temp.path() / "storage");
        temp.write("storage/download/a.txt", "old");
        if (c.folderInTheWay) {
            fs::create_directories(storage / "b.txt");
        }
        server.setReply("/p.zip", {200, c.zip});
        LogCapture capture;
        RecordingDelegate delegate = download("/p.zip");
        ASSERT_TRUE(delegate.error);
        EXPECT_EQ(*delegate.error, DownloaderErrorCode::kUncompress);
        EXPECT_TRUE(capture.contains(c.logFragment)) << c.logFragment;
        // Lists the whole temporary folder, so a new a.txt still lying in the work folder would
        // show as well.
        EXPECT_EQ(filesUnder(temp.path()), std::vector<std::string>{"storage/download/a.txt"});
        EXPECT_EQ(temp.read("storage/download/a.txt"), "old");
    }
}

TEST(DownloadLimitsTest, TheBodyFollowsTheAnnouncedSizeUpToTheCeiling)
{
    const DownloadLimits limits;
    // Zero or a negative size means that none is known and gives the ceiling. Otherwise the limit
    // is the size plus the margin, capped at the ceiling; the fourth case lands on it exactly. For
    // the largest 64-bit number the sum would overflow, so the cap has to be applied without
    // adding first.
    const struct {
        std::int64_t announced;
        std::int64_t body;
    } cases[] = {
        {0, limits.bodyCeilingBytes},
        {-5, limits.bodyCeilingBytes},
        {1000, 1000 + limits.bodyMarginBytes},
        {limits.bodyCeilingBytes - limits.bodyMarginBytes, limits.bodyCeilingBytes},
        {limits.bodyCeilingBytes, limits.bodyCeilingBytes},
        {std::numeric_limits<std::int64_t>::max(), limits.bodyCeilingBytes},
    };
    for (const auto& c : cases) {
        // Never started, so nothing is sent to this address and the folder is not made. The limits
        // are worked out from the settings alone.
        Downloader downloader("http://127.0.0.1:1/p.zip", "/nowhere");
        downloader.setAnnouncedSize(c.announced);
        EXPECT_EQ(downloader.bodyLimit(), c.body) << c.announced;
        EXPECT_EQ(downloader.unpackedLimit(),
                  std::min(c.body * limits.unpackedPerBodyByte, limits.unpackedCeilingBytes))
            << c.announced;
    }
}

TEST_F(DownloaderTest, APackageThatMayTakeMoreThanTheFreeSpaceIsNotFetched)
{
    server.setReply("/p.zip", {200, net_test::makeZip({{"a.txt", "a"}}), 0});
    // Bounds far past any disk, so that what the package may take cannot fit.
    DownloadLimits limits;
    // 1 << 60 bytes are an exbibyte. The space needed is judged by what the limits allow the
    // package to take, not by the few bytes it really has.
    limits.bodyCeilingBytes = std::int64_t(1) << 60;
    limits.unpackedCeilingBytes = std::int64_t(1) << 61;
    LogCapture capture;
    RecordingDelegate delegate = download("/p.zip", limits);
    ASSERT_TRUE(delegate.error);
    EXPECT_EQ(*delegate.error, DownloaderErrorCode::kCreateFile);
    EXPECT_TRUE(capture.contains("bytes free, fewer than the"));
    // The free space is checked before the server is asked, so a package that may not fit costs no
    // transfer.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(filesUnder(temp.path()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(storage.string() + ".partial"));
}

TEST_F(DownloaderTest, StorageThatCannotBeMadeIsACreateFileError)
{
    // A file takes the place of the parent folder, so storage/download cannot be created below it.
    temp.write("storage", "a file where the folder should be");
    server.setReply("/p.zip", {200, net_test::makeZip({{"a.txt", "a"}}), 0});
    RecordingDelegate delegate = download("/p.zip");
    ASSERT_TRUE(delegate.error);
    EXPECT_EQ(*delegate.error, DownloaderErrorCode::kCreateFile);
    // The folders are made before the request, so this failure too shows up without any traffic.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DownloaderTest, ArchiveNamesThatLeaveTheStorageFolderAreACreateFileError)
{
    server.setReply("/p.zip", {200, net_test::makeZip({{"a.txt", "a"}}), 0});
    // The archive name has to be one plain file name. "sub/p.zip" would stay inside the folder and
    // is refused all the same, because it has a separator in it.
    for (const char* name : {"../escape.zip", "sub/p.zip", "/tmp/p.zip", ""}) {
        RecordingDelegate delegate;
        Downloader downloader(server.url("/p.zip"), storage.string());
        downloader.setArchiveFileName(name);
        downloader.setDelegate(&delegate);
        downloader.start();
        ASSERT_TRUE(net_test::pumpMainThreadUntil([&] { return delegate.finished(); })) << name;
        ASSERT_TRUE(delegate.error) << name;
        EXPECT_EQ(*delegate.error, DownloaderErrorCode::kCreateFile) << name;
    }
    EXPECT_TRUE(server.requests().empty());
    // Looks at the whole temporary folder, as "../escape.zip" would land beside storage and not in
    // it.
    EXPECT_EQ(filesUnder(temp.path()), std::vector<std::string>{});
}

// The archive keeps the server's name, which may be any name the downloader gives its own work files.
TEST_F(DownloaderTest, AnArchiveNamedAsAWorkFileInstallsLikeAnyOther)
{
    server.setReply("/p.zip", {200, net_test::makeZip({{"db/a.txt", "a"}, {"b.txt", "b"}}), 0});
    // These are the names of the marker, the staging folder and the archive's folder. They cannot
    // clash, because the archive is kept inside "fetch" and the marker and the staging folder lie
    // outside it.
    for (const char* name : {"complete", "staging", "fetch"}) {
        SCOPED_TRACE(name);
        // Clears what the name before installed, so that the files found below come from this
        // round.
        fs::remove_all(temp.path() / "storage");
        RecordingDelegate delegate;
        Downloader downloader(server.url("/p.zip"), storage.string());
        downloader.setArchiveFileName(name);
        downloader.setDelegate(&delegate);
        downloader.start();
        ASSERT_TRUE(net_test::pumpMainThreadUntil([&] { return delegate.finished(); }));
        EXPECT_FALSE(delegate.error);
        EXPECT_EQ(delegate.successes, 1);
        EXPECT_EQ(filesUnder(temp.path()), (std::vector<std::string>{"storage/download/b.txt",
                                                                      "storage/download/db/a.txt"}));
    }
}

// A child process is killed while it installs, and this process then does what the next start
// would do. The files of the package must all end up new, and a file that is not part of it must
// stay as it was.
TEST_F(DownloaderTest, AKillWhileAPackageMovesInIsFinishedAtTheNextStart)
{
    temp.write("storage/download/a.txt", "old");
    temp.write("storage/download/keep.txt", "kept");
    server.setReply("/p.zip", {200, net_test::makeZip({{"a.txt", "new"}, {"c.txt", "new"}, {"db/b.txt", "new"}}), 0});
    // The killed child must be this very process forked, working on this test's folder and server.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Passes only if the child dies from SIGKILL. The exit with 0 is reached when the kill never
    // came, and it makes the check fail instead of letting the child run on into the rest of the
    // tests.
    EXPECT_EXIT(
        {
            // The second file to take its place in storage.
            testing_support::killAtRename(2);
            download("/p.zip");
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const PackageWorkFolder work = packageWorkFolder(storage);
    // The package has three files and the kill comes at the second rename, before it is done: 3 -
    // 1 = 2 are still staged. With another count the rest of the test would not be about a half
    // moved package.
    ASSERT_EQ(filesUnder(work.staging).size(), 2u) << "the kill falls after one file moved in";

    LogCapture capture;
    EXPECT_TRUE(resolveInterruptedInstall(storage));
    EXPECT_TRUE(capture.contains("finished moving"));
    EXPECT_FALSE(fs::exists(work.root));
    // The file that moved before the kill, the two moved now, and the one that was there already.
    EXPECT_EQ(filesUnder(storage), (std::vector<std::string>{"a.txt", "c.txt", "db/b.txt", "keep.txt"}));
    for (const char* name : {"a.txt", "c.txt", "db/b.txt"}) {
        EXPECT_EQ(temp.read(std::string("storage/download/") + name), "new") << name;
    }
    EXPECT_EQ(temp.read("storage/download/keep.txt"), "kept");
}

TEST_F(DownloaderTest, DroppedDownloaderReportsNothing)
{
    server.setReply("/slow.zip", {200, net_test::makeZip({{"a.txt", "a"}}), 3000});
    // Declared outside the block, so it outlives the downloader and can show a call that comes too
    // late.
    RecordingDelegate delegate;
    {
        Downloader downloader(server.url("/slow.zip"), storage.string());
        downloader.setDelegate(&delegate);
        downloader.start();
        // Waits until the server has seen the request, so the downloader is dropped in the middle
        // of its work and not before it began.
        ASSERT_TRUE(net_test::pumpMainThreadUntil([&] { return !server.requests().empty(); }));
    }
    // Runs whatever was queued before the drop. Those calls are still in the queue and must no
    // longer reach the delegate.
    MainThreadQueue::getInstance().runAll();
    EXPECT_FALSE(delegate.finished());
    // Some progress may have been told while the queue was pumped inside the block, so only a
    // finished 100 is ruled out.
    EXPECT_TRUE(delegate.progress.empty() || delegate.progress.back() != 100);
    EXPECT_EQ(filesUnder(storage), std::vector<std::string>{});
}

TEST(DownloaderArchiveTest, EntryNamesThatStayInsideTheFolder)
{
    // A ".." standing as a whole part is refused even where the path would end in the folder
    // itself, as "a/.." does, while "a..b" is an ordinary name. A leading slash, a drive letter
    // and backslashes used as separators are refused too, as is a name with nothing in it.
    const std::pair<const char*, bool> names[] = {
        {"a.txt", true},      {"res/ui/b.png", true}, {"dir/", true},        {"a..b", true},
        {"./c", true},        {"..", false},          {"../evil", false},    {"a/../../evil", false},
        {"a/..", false},      {"/abs", false},        {"C:/x", false},       {"a\\..\\evil", false},
        {"", false},
    };
    for (const auto& [name, safe] : names) {
        EXPECT_EQ(isSafeArchiveEntryName(name), safe) << name;
    }
}

} // namespace
