// The update screen against an update server on 127.0.0.1: what lands in the downloads directory, "VERSION"
// after each package, the texts shown and the delegate's one answer.
#include "Platform/JniHelper.h"
#include "Platform/UpdateLayer.h"
#include "support/LocalHttpServer.h"
#include "support/NetTestSupport.h"
#include "support/TempDir.h"

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileReplace.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using net_test::CannedReply;
using net_test::filesUnder;
using testing_support::TempDir;

// Past 2^32, so a clock cut to 32 bits would show in the urls.
constexpr int64_t kNow = 5000000123;
// The query that requests are expected to carry. Its digits repeat kNow, so the two must change
// together. A stamp cut to 32 bits would read 5000000123 - 4294967296 = 705032827 and match none
// of the expected urls.
const std::string kStamp = "r=5000000123";

// Keeps the answers in the order they come. Comparing the list with a one-element vector therefore
// checks both the value and that it was given just once, while an empty list means no answer yet,
// which is what runScreen() waits on.
struct RecordingDelegate : CUpdateVersionDelegate {
    std::vector<bool> answers;
    void updateVersionEnd(bool ok) override { answers.push_back(ok); }
};

// Joins the texts without escaping them, so a caller can put a JSON escape into a version. Each
// entry announces 100 bytes whatever its package really holds, and the cases about oversized
// archives build on that.
std::string versionFile(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // One pair {"1.1", "a.zip"} ends up as {"version_info": [{"version": "1.1", "update_file":
    // "a.zip", "update_size": 100}]}, and no pairs at all leave an empty array.
    std::string text = R"({"version_info": [)";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The comma goes before every entry but the first. The std::string in the middle is
        // needed, since two plain literals cannot be joined with +.
        text += (i ? "," : "") + std::string(R"({"version": ")") + entries[i].first + R"(", "update_file": ")" +
                entries[i].second + R"(", "update_size": 100})";
    }
    return text + "]}";
}

// A 200 reply whose body is an archive with a single entry.
CannedReply zipOf(const std::string& file, const std::string& content)
{
    return {200, net_test::makeZip({{file, content}})};
}

// One run of the screen: its own server, writable directory and Java side, undone when it goes.
class UpdateRig {
public:
    // The writable directory has to be in place before anything opens the key-value store, whose
    // file lies in it. That is why the old FileUtils goes first, the new path is set next and
    // restart() comes after.
    UpdateRig()
    {
        EXPECT_TRUE(server.isListening());
        engine::markMainThread();
        // A frozen clock makes the stamp in the urls predictable, so whole request lines can be
        // compared.
        engine::Clock::setFixedMilliseconds(kNow);
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(writable.str());
        restart();
        // appVersion is read when the call comes, not here, so a test may still change it between
        // building the rig and running the screen.
        java("getVersionName", "()Ljava/lang/String;", [this](const engine::JniArguments&) {
            return engine::JniValue(engine::JniObject::makeString(appVersion));
        });
        // Reads the file on disk and not the store object, so a version that was set in memory but
        // not yet written counts as false in storedAtSave.
        java("SaveVersion", "(Ljava/lang/String;)V", [this](const engine::JniArguments& arguments) {
            // What the store's file holds when the Java side hears of the package.
            const std::string stored = writable.read(engine::UserDefault::kFileName);
            const std::string version = engine::jniStringArgument(arguments, 0);
            savedVersions.push_back(version);
            // The version is looked for between ">" and "<", as the full text of an element.
            // Otherwise "1.1" would also be found inside "1.10".
            storedAtSave.push_back(stored.find(CUpdateLayer::kVersionKey) != std::string::npos &&
                                   stored.find(">" + version + "<") != std::string::npos);
            return engine::JniValue();
        });
        java("SaveResourcesPath", "(Ljava/lang/String;)V", [this](const engine::JniArguments& arguments) {
            savedPaths.push_back(engine::jniStringArgument(arguments, 0));
            return engine::JniValue();
        });
    }
    // The director goes first and the HTTP client after it, then whatever is still queued for the
    // main thread runs. The Java methods hold a pointer to this rig, so they are unregistered
    // before it is gone. The members are destroyed only after this body, so the server and the
    // directory are still there throughout.
    ~UpdateRig()
    {
        engine::Director::destroyInstance();
        engine::HttpClient::destroyInstance();
        // The queue is shared by the whole process. Running it empty here keeps a callback of this
        // run from firing in the next test.
        engine::MainThreadQueue::getInstance().runAll();
        engine::JniRegistry::getInstance().unregisterAll();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
        // An empty optional takes the fixed time away again, so later tests do not inherit it.
        engine::Clock::setFixedMilliseconds(std::nullopt);
    }
    // What a new start of the program sees: the store as its file holds it, a fresh director, no answer yet.
    void restart()
    {
        // Without its object the store has to be read from its file at the next use. A test that
        // sets a version and restarts before any run must flush it first.
        engine::UserDefault::destroyInstance();
        engine::Director::destroyInstance();
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size(480, 800));
        director->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::SHOW_ALL);
        // runScreen() waits for the list to become non-empty, so an answer left from the previous
        // start would end the next wait at once. The server's request list and the saved versions
        // are not cleared and add up over several starts.
        delegate.answers.clear();
    }
    void java(const char* name, const char* signature, engine::JniStaticMethod method)
    {
        engine::JniRegistry::getInstance().registerStaticMethod(CJniHelper::kJavaHelperClass, name, signature,
                                                                std::move(method));
    }
    // Sets the stored version only and puts no files in the downloads directory. A test that skips
    // this call leaves the key unset, as on a first start.
    void install(const std::string& version)
    {
        engine::UserDefault::getInstance()->setStringForKey(CUpdateLayer::kVersionKey, version);
    }
    // Opens the screen, which asks for the version file at once.
    void openScreen()
    {
        // The address is stored before the screen is created, so it is there whenever the screen
        // looks it up.
        engine::UserDefault::getInstance()->setStringForKey(CUpdateLayer::kServerKey, server.url("/server/"));
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        layer = CUpdateLayer::Create();
        // The delegate is set before the layer joins the running scene. An answer given without a
        // delegate is used up and not repeated later, as the last test of this file shows.
        layer->setCallBackDelegate(&delegate);
        scene->addChild(layer);
    }
    // Runs frames until done() holds or twenty seconds have passed.
    void runFramesUntil(const std::function<bool()>& done)
    {
        // Measured on the steady clock, because the engine's clock stands still in these tests.
        // Running out of time is not reported here: the caller sees it as a missing answer or a
        // short list.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Each frame tells the engine that a sixtieth of a second, about 16.7 ms, has passed,
            // while the loop sleeps only 2 ms. Timed steps of the screen so run faster than real
            // time, and the sleep leaves the transfers room to proceed.
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Opens the screen and runs frames until the delegate has answered, then two seconds more.
    void runScreen()
    {
        openScreen();
        runFramesUntil([this] { return !delegate.answers.empty(); });
        // 120 frames of 1/60 s are two seconds of engine time, run without sleeping. A second
        // answer arriving in them would lengthen the list and fail the comparison with a single
        // answer.
        for (int frame = 0; frame < 120; ++frame) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }
    fs::path downloads() const { return writable.path() / "download"; }
    // Asks the store object, so it also sees a value not yet written. Whether the file holds it is
    // what storedAtSave records.
    std::string storedVersion() const
    {
        return engine::UserDefault::getInstance()->getStringForKey(CUpdateLayer::kVersionKey);
    }

    // References to the rig's members, so that a structured binding gives a test short names for
    // the real objects and not copies. The layer is a reference to the pointer, because parts() is
    // called while it is still null and openScreen() fills it in later.
    struct Parts {
        net_test::LocalHttpServer& server;
        TempDir& writable;
        RecordingDelegate& delegate;
        CUpdateLayer*& layer;
    };
    Parts parts() { return {server, writable, delegate, layer}; }

    net_test::LocalHttpServer server;
    TempDir writable;
    std::string appVersion = "1.0.0";
    RecordingDelegate delegate;
    // Set by openScreen() and not reset by restart(), so after a restart it must not be used until
    // the screen has been opened again.
    CUpdateLayer* layer = nullptr;
    // One element for each SaveVersion call; storedAtSave gets its element in the same call, so
    // equal indexes belong together.
    std::vector<std::string> savedVersions;
    std::vector<bool> storedAtSave;
    std::vector<std::string> savedPaths;
};

// The server does offer p11.zip, so its absence from the requests shows that the screen left out
// 1.1 as older than the installed 1.2, and not that the download failed.
TEST(UpdateScreen, InstallsEveryNewerPackageInTurnAndAnswersTrue)
{
    UpdateRig rig;
    auto [server, writable, delegate, layer] = rig.parts();
    rig.install("1.2");
    server.setReply("/server/version_info.json",
                    {200, versionFile({{"1.1", "p11.zip"}, {"1.3", "p13.zip"}, {"1.4", "p14.zip"}})});
    server.setReply("/server/p11.zip", zipOf("db/old.txt", "old"));
    server.setReply("/server/p13.zip", zipOf("db/a.txt", "from 1.3"));
    server.setReply("/server/p14.zip", zipOf("Texture/b.txt", "from 1.4"));
    engine::LogCapture capture;
    rig.runScreen();

    EXPECT_EQ(delegate.answers, std::vector<bool>{true});
    // The whole list is compared, so order and number count too: the version file once, then each
    // newer package once, in the order of the file.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/server/version_info.json?" + kStamp,
                                                            "/server/p13.zip?" + kStamp, "/server/p14.zip?" + kStamp}));
    // The files of both packages lie side by side with the version file, and no archive is left
    // among them. Capital letters sort before small ones, so "Texture" comes before "db".
    EXPECT_EQ(filesUnder(rig.downloads()),
              (std::vector<std::string>{"Texture/b.txt", "db/a.txt", "version_info.json"}));
    EXPECT_EQ(writable.read("download/db/a.txt"), "from 1.3");
    EXPECT_EQ(rig.savedVersions, (std::vector<std::string>{"1.3", "1.4"}));
    EXPECT_EQ(rig.storedAtSave, (std::vector<bool>{true, true})) << "VERSION is flushed before the Java side hears";
    EXPECT_EQ(rig.savedPaths, (std::vector<std::string>{rig.downloads().string(), rig.downloads().string()}));
    EXPECT_EQ(rig.storedVersion(), "1.4");
    EXPECT_EQ(layer->getStatusLabel()->getString(), "Update Version Success!");
    EXPECT_EQ(layer->getPercentLabel()->getString(), "100%");
    EXPECT_TRUE(layer->getPercentLabel()->isVisible());
    EXPECT_TRUE(capture.contains("getCurrentTime=5000000123"));
    EXPECT_TRUE(capture.contains("download success"));
}

// Every case runs on a rig of its own and is checked against the same set of results: answer,
// requests, files, stored version, label and log. A package that fails must leave nothing of
// itself behind, while the packages installed before it stay and count.
TEST(UpdateScreen, OutcomesOfTheVersionFileAndThePackages)
{
    const std::string goodZip = net_test::makeZip({{"db/one.txt", "one"}});
    // Only the second entry, index 1, is damaged. The first unpacks well, so the case can tell
    // whether files already unpacked are kept out of the downloads directory.
    const std::string failsMidway =
        net_test::damageZipEntry(net_test::makeZip({{"db/one.txt", "one"}, {"db/two.txt", std::string(4000, '2')}}), 1);
    // Far past the announced 100 bytes and their margin, once unpacked or as it comes.
    const std::string bomb = net_test::makeZip({{"db/bomb.bin", std::string(8 << 20, '\0')}});
    // Its one entry declares 10 bytes and unpacks to 8 MB.
    const std::string liar =
        net_test::lieAboutZipEntrySize(net_test::makeZip({{"db/liar.bin", std::string(8 << 20, '\0')}}), 0, 10);
    // 200 chains of 30 empty folders, declaring nothing.
    const std::string chains = net_test::makeZip(net_test::emptyFolderChains(200, 30));
    // A body of 8192 bytes that the server goes on sending, so the transfer can end only from the
    // client's side.
    CannedReply endless{200, std::string(8192, 'e')};
    endless.endless = true;
    // Past the bounds of a version file, each with an entry that would install.
    std::string oversized = versionFile({{"1.1", "a.zip"}});
    // Spaces after the closing brace are valid JSON, so the text stays well-formed and is refused
    // for its size alone, one byte past the bound.
    oversized += std::string(CVersionJson::kMostBytes + 1 - oversized.size(), ' ');
    std::vector<std::pair<std::string, std::string>> tooMany;
    // The <= makes one entry more than allowed: with a bound of 256 the versions run from 1.1.0 to
    // 1.1.256, which is 257 entries.
    for (std::size_t i = 0; i <= CVersionJson::kMostEntries; ++i) {
        tooMany.emplace_back("1.1." + std::to_string(i), "a.zip");
    }
    // One row of the table, first what the rig is given and then what must come out of it.
    const struct Case {
        const char* what;
        // Empty means that install() is not called and the key stays unset. The first case uses
        // this: 1.0.0 is then taken from appVersion, and only 1.0.1 is fetched.
        std::string installed;
        std::string appVersion;
        // Without a value no reply is set for the version file at all. A package missing from the
        // map below gets no reply either, which is how the 404 case is made.
        std::optional<CannedReply> versionFile;
        std::map<std::string, CannedReply> packages;
        std::vector<std::string> requests;
        std::vector<std::string> files;
        // The version stored at the end. With 1.1 installed and 1.2 failing it is 1.1, so the next
        // start has only the rest to fetch.
        std::string version;
        bool answer;
        // The label also carries the error texts. It stays at "1%" when no package was begun, ends
        // at "100%" after success and names the kind of error when a package failed.
        std::string percentText;
        // A part of a line that must be in the log; when empty, the log is not checked.
        std::string logLine;
    } cases[] = {
        {"one package, the app's version as the installed one", "", "1.0.0",
         CannedReply{200, versionFile({{"1.0.0", "p0.zip"}, {"1.0.1", "p1.zip"}})},
         {{"/server/p1.zip", {200, goodZip}}},
         {"/server/version_info.json?" + kStamp, "/server/p1.zip?" + kStamp},
         {"db/one.txt", "version_info.json"},
         "1.0.1", true, "100%", "download success"},
        {"1.10 is newer than 1.9", "1.9", "1.0.0", CannedReply{200, versionFile({{"1.10", "p.zip"}})},
         {{"/server/p.zip", {200, goodZip}}},
         {"/server/version_info.json?" + kStamp, "/server/p.zip?" + kStamp},
         {"db/one.txt", "version_info.json"},
         "1.10", true, "100%", "download success"},
        {"nothing newer", "1.4", "1.0.0", CannedReply{200, versionFile({{"1.3", "p.zip"}, {"1.4", "q.zip"}})}, {},
         {"/server/version_info.json?" + kStamp},
         {"version_info.json"},
         "1.4", false, "1%", ""},
        {"no version file", "1.0", "1.0.0", std::nullopt, {},
         {"/server/version_info.json?" + kStamp},
         {},
         "1.0", false, "1%", "Error: no version file get!"},
        {"a version file that is not JSON", "1.0", "1.0.0", CannedReply{200, "{\"version_info\": ["}, {},
         {"/server/version_info.json?" + kStamp},
         {"version_info.json"},
         "1.0", false, "1%", "[ ERROR ] CVersionJson::reloadFile_doc.HasParseError()"},
        {"a version file larger than a version file may be", "1.0", "1.0.0", CannedReply{200, oversized},
         {{"/server/a.zip", {200, goodZip}}},
         {"/server/version_info.json?" + kStamp},
         {},
         "1.0", false, "1%", "Error: no version file get!"},
        {"a version file listing more entries than it may", "1.0", "1.0.0", CannedReply{200, versionFile(tooMany)},
         {{"/server/a.zip", {200, goodZip}}},
         {"/server/version_info.json?" + kStamp},
         {"version_info.json"},
         "1.0", false, "1%", "entries, more than the 256 a version file may list"},
        {"404 on the second package", "1.0", "1.0.0",
         CannedReply{200, versionFile({{"1.1", "a.zip"}, {"1.2", "b.zip"}})},
         {{"/server/a.zip", {200, goodZip}}},
         {"/server/version_info.json?" + kStamp, "/server/a.zip?" + kStamp, "/server/b.zip?" + kStamp},
         {"db/one.txt", "version_info.json"},
         "1.1", false, "Net Error !", "kNetwork"},
        {"500 on the second package", "1.0", "1.0.0",
         CannedReply{200, versionFile({{"1.1", "a.zip"}, {"1.2", "b.zip"}})},
         {{"/server/a.zip", {200, goodZip}}, {"/server/b.zip", {500, "broken"}}},
         {"/server/version_info.json?" + kStamp, "/server/a.zip?" + kStamp, "/server/b.zip?" + kStamp},
         {"db/one.txt", "version_info.json"},
         "1.1", false, "Net Error !", "kNetwork"},
        {"a redirect with no place to go carrying a package", "1.0", "1.0.0",
         CannedReply{200, versionFile({{"1.1", "a.zip"}})},
         {{"/server/a.zip", {302, goodZip}}},
         {"/server/version_info.json?" + kStamp, "/server/a.zip?" + kStamp},
         {"version_info.json"},
         "1.0", false, "Net Error !", "kNetwork"},
        {"a corrupt archive", "1.0", "1.0.0", CannedReply{200, versionFile({{"1.1", "a.zip"}})},
         {{"/server/a.zip", {200, "PK\x03\x04 this is not a zip archive at all"}}},
         {"/server/version_info.json?" + kStamp, "/server/a.zip?" + kStamp},
         {"version_info.json"},
         "1.0", false, "Uncompress Error !", "kUncompress"},
        {"an archive entry that climbs out", "1.0", "1.0.0", CannedReply{200, versionFile({{"1.1", "a.zip"}})},
         {{"/server/a.zip", {200, net_test::makeZip({{"ok.txt", "fine"}, {"../evil", "outside"}})}}},
         {"/server/version_info.json?" + kStamp, "/server/a.zip?" + kStamp},
         {"version_info.json"},
         "1.0", false, "Uncompress Error !", "kUncompress"},
        {"a package that fails midway", "1.0", "1.0.0", CannedReply{200, versionFile({{"1.1", "a.zip"}})},
         {{"/server/a.zip", {200, failsMidway}}},
         {"/server/version_info.json?" + kStamp, "/server/a.zip?" + kStamp},
         {"version_info.json"},
         "1.0", false, "Uncompress Error !", "kUncompress"},
        {"an archive that unpacks far larger than announced", "1.0", "1.0.0",
         CannedReply{200, versionFile({{"1.1", "a.zip"}})},
         {{"/server/a.zip", {200, bomb}}},
         {"/server/version_info.json?" + kStamp, "/server/a.zip?" + kStamp},
         {"version_info.json"},
         "1.0", false, "Uncompress Error !", "kUncompress"},
        {"an archive whose entry lies about its size", "1.0", "1.0.0",
         CannedReply{200, versionFile({{"1.1", "a.zip"}})},
         {{"/server/a.zip", {200, liar}}},
         {"/server/version_info.json?" + kStamp, "/server/a.zip?" + kStamp},
         {"version_info.json"},
         "1.0", false, "Uncompress Error !", "kUncompress"},
        {"an archive of empty folders far past the bound", "1.0", "1.0.0",
         CannedReply{200, versionFile({{"1.1", "a.zip"}})},
         {{"/server/a.zip", {200, chains}}},
         {"/server/version_info.json?" + kStamp, "/server/a.zip?" + kStamp},
         {"version_info.json"},
         "1.0", false, "Uncompress Error !", "kUncompress"},
        {"an endless package body", "1.0", "1.0.0", CannedReply{200, versionFile({{"1.1", "a.zip"}})},
         {{"/server/a.zip", endless}},
         {"/server/version_info.json?" + kStamp, "/server/a.zip?" + kStamp},
         {"version_info.json"},
         "1.0", false, "Net Error !", "kNetwork"},
        {"a query string on the package url", "1.0", "1.0.0",
         CannedReply{200, versionFile({{"1.1", "packs/a.zip?token=abc"}})},
         {{"/server/packs/a.zip", {200, goodZip}}},
         {"/server/version_info.json?" + kStamp, "/server/packs/a.zip?token=abc&" + kStamp},
         {"db/one.txt", "version_info.json"},
         "1.1", true, "100%", "download success"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateRig rig;
        auto [server, writable, delegate, layer] = rig.parts();
        rig.appVersion = c.appVersion;
        if (!c.installed.empty()) {
            rig.install(c.installed);
        }
        // The table is const and shared, so the reply is handed over as a value and the row stays
        // as it is.
        if (c.versionFile) {
            server.setReply("/server/version_info.json", *c.versionFile);
        }
        for (const auto& [path, reply] : c.packages) {
            server.setReply(path, reply);
        }
        // Opened anew for each case, so a line logged by an earlier case cannot satisfy this one.
        engine::LogCapture capture;
        rig.runScreen();
        EXPECT_EQ(delegate.answers, std::vector<bool>{c.answer});
        EXPECT_EQ(server.requests(), c.requests);
        EXPECT_EQ(filesUnder(rig.downloads()), c.files);
        EXPECT_EQ(rig.storedVersion(), c.version);
        EXPECT_EQ(layer->getPercentLabel()->getString(), c.percentText);
        if (!c.logLine.empty()) {
            EXPECT_TRUE(capture.contains(c.logLine)) << c.logLine;
        }
        // The entry "../evil" of the climbing archive, taken from a folder directly under the
        // writable directory, would land exactly here.
        EXPECT_FALSE(fs::exists(writable.path() / "evil"));
        // Holds after success as well as after failure: no working folder may outlive the run.
        EXPECT_FALSE(fs::exists(writable.path() / "download.partial"));
        // Nor is any folder left but those of the files installed.
        std::set<std::string> folders;
        for (const std::string& file : c.files) {
            // Climbs from each file to the top: "db/one.txt" gives "db" and then an empty path,
            // which ends the loop, and "version_info.json" gives no folder. The set removes
            // duplicates and keeps the names sorted for the comparison.
            for (fs::path folder = fs::path(file).parent_path(); !folder.empty(); folder = folder.parent_path()) {
                folders.insert(folder.generic_string());
            }
        }
        EXPECT_EQ(net_test::foldersUnder(rig.downloads()), std::vector<std::string>(folders.begin(), folders.end()));
    }
}

// Every package holds 600 * 1024 = 614400 bytes. The first fits, but both together need 1228800
// and pass the bound that the update shares, so the second fails although it would be fine alone.
TEST(UpdateScreen, ManyPackagesTakeNoMoreThanTheUpdateAnnouncedAndOneMargin)
{
    // Twenty packages announced as a byte each; each unpacks within a package's own bound (sixteen times its
    // announced size and margin), but the update as a whole may take that much once, not twenty times.
    UpdateRig rig;
    rig.install("1.0");
    // Written out by hand because versionFile() announces 100 bytes for each entry and this test
    // needs 1.
    std::string entries;
    for (int i = 1; i <= 20; ++i) {
        const std::string name = "p" + std::to_string(i);
        entries += (i > 1 ? "," : "") + std::string(R"({"version": "1.)") + std::to_string(i) +
                   R"(", "update_file": ")" + name + R"(.zip", "update_size": 1})";
        rig.server.setReply("/server/" + name + ".zip", zipOf("db/" + name + ".bin", std::string(600 * 1024, '\0')));
    }
    rig.server.setReply("/server/version_info.json", {200, R"({"version_info": [)" + entries + "]}"});
    engine::LogCapture capture;
    rig.runScreen();
    EXPECT_EQ(rig.delegate.answers, std::vector<bool>{false});
    // The second package is downloaded and fails only while unpacking. The third is not even asked
    // for, since the update stops at the first error.
    EXPECT_EQ(rig.server.requests(), (std::vector<std::string>{"/server/version_info.json?" + kStamp,
                                                                "/server/p1.zip?" + kStamp,
                                                                "/server/p2.zip?" + kStamp}));
    EXPECT_EQ(filesUnder(rig.downloads()), (std::vector<std::string>{"db/p1.bin", "version_info.json"}));
    // The first package was complete before the second failed, so its version and its file remain.
    EXPECT_EQ(rig.storedVersion(), "1.1");
    EXPECT_EQ(rig.layer->getPercentLabel()->getString(), "Uncompress Error !");
    EXPECT_TRUE(capture.contains("the update has ")) << "the update's own bound is named";
}

// Plays the game's restart loop: an answer of true means starting again from the stored version.
// From "2" with the listing 2, 10, 10a the first start installs 10 and 10a and answers true; the
// second finds nothing newer than 10a and answers false.
TEST(UpdateScreen, NoServerAnswersRestartTheGameTwiceFromOneStoredVersion)
{
    // Listings that mix numbers with texts or stand out of order, where a comparison that is not
    // one consistent order could send the game in circles.
    const std::vector<std::vector<std::string>> listings = {
        {"2", "10", "10a"}, {"1.2b", "1.10", "1.9"}, {"1.9", "1.2b", "1.10"}, {"3", "1", "2"}};
    for (const std::vector<std::string>& listing : listings) {
        for (const std::string& installed : listing) {
            SCOPED_TRACE("installed " + installed + ", listing " + listing.front() + " first");
            UpdateRig rig;
            std::vector<std::pair<std::string, std::string>> entries;
            for (const std::string& version : listing) {
                entries.emplace_back(version, "p" + version + ".zip");
                // All packages write the same file, so a later one replaces what an earlier one
                // installed.
                rig.server.setReply("/server/p" + version + ".zip", zipOf("db/v.txt", version));
            }
            rig.server.setReply("/server/version_info.json", {200, versionFile(entries)});
            rig.install(installed);
            // restart() drops the store object, so the starting version is written to the file
            // before the loop begins.
            engine::UserDefault::getInstance()->flush();
            std::set<std::string> restartedFrom;
            // Each restart must reach a higher version of a listing of three, so eight starts are
            // more than a correct run can use.
            for (int start = 0; start < 8; ++start) {
                // Read before the screen runs, since the run itself changes it.
                const std::string before = rig.storedVersion();
                rig.runScreen();
                ASSERT_EQ(rig.delegate.answers.size(), 1u);
                if (!rig.delegate.answers.front()) {
                    break;
                }
                // insert() reports false in second when the version is already in the set, which
                // would mean that the game is going in circles.
                EXPECT_TRUE(restartedFrom.insert(before).second) << "restarted twice from " << before;
                EXPECT_GT(CVersionJson::compareVersions(rig.storedVersion(), before), 0);
                rig.restart();
            }
            // Leaving the loop by break keeps the answer false in the list. If all eight starts
            // answered true, the last restart() has cleared the list, so an empty list here also
            // means that the loop did not settle.
            EXPECT_FALSE(rig.delegate.answers.empty() || rig.delegate.answers.front()) << "still restarting";
        }
    }
}

// How often each package of the server was asked for.
std::map<std::string, int> packageRequests(const net_test::LocalHttpServer& server)
{
    std::map<std::string, int> counts;
    for (const std::string& request : server.requests()) {
        // Cuts off the stamp, so that "/server/a.zip?r=5000000123" is counted as "/server/a.zip".
        // Without a question mark find() gives npos and the whole request is kept.
        const std::string path = request.substr(0, request.find('?'));
        // Every start asks for the version file, so counting it would only hide whether a package
        // came twice.
        if (path != "/server/version_info.json") {
            ++counts[path];
        }
    }
    return counts;
}

// If such a version were installed, the store would give back another text at the next start, the
// entry would look newer again and the game would install it and restart without end. The entry
// has to be refused while the good one before it is still installed.
TEST(UpdateScreen, AVersionTheStoreWouldGiveBackOtherwiseIsNeverInstalledSoNoStartInstallsAgain)
{
    // As the versions stand in the file's JSON; each is the last and newest offered.
    for (const char* version : {"1.0.3\\r", "1.0.3\\r\\n", "   ", "", "1.0.3\\u0000"}) {
        SCOPED_TRACE(version);
        UpdateRig rig;
        rig.install("1.0.1");
        // The loop below begins with restart(), so without this the 1.0.1 might not be in the file
        // yet.
        engine::UserDefault::getInstance()->flush();
        rig.server.setReply("/server/version_info.json", {200, versionFile({{"1.0.2", "a.zip"}, {version, "b.zip"}})});
        rig.server.setReply("/server/a.zip", zipOf("db/a.txt", "a"));
        rig.server.setReply("/server/b.zip", zipOf("db/b.txt", "b"));
        engine::LogCapture capture;
        int starts = 0;
        // starts is also increased after the run that answers false. One installing start and one
        // that finds nothing therefore make 2, and the limit of six only stops a run that would
        // not end.
        for (bool restarting = true; restarting && starts < 6; ++starts) {
            rig.restart();
            rig.runScreen();
            ASSERT_EQ(rig.delegate.answers.size(), 1u);
            restarting = rig.delegate.answers.front();
        }
        EXPECT_EQ(starts, 2) << "one start installs, the next finds nothing newer";
        // Counted over both starts, since the server outlives restart(). One request for a.zip
        // shows that the second start did not install again, and b.zip must not appear at all.
        EXPECT_EQ(packageRequests(rig.server), (std::map<std::string, int>{{"/server/a.zip", 1}}));
        EXPECT_EQ(rig.storedVersion(), "1.0.2");
        EXPECT_EQ(filesUnder(rig.downloads()), (std::vector<std::string>{"db/a.txt", "version_info.json"}));
        EXPECT_TRUE(capture.contains("version_info.json: entry 1 ")) << "the refused entry is named";
    }
}

// The package arrives and is a good archive; only the writing of its version fails. Answering true
// here would restart the game from the old version and install the same package over and over.
TEST(UpdateScreen, AVersionThatCannotBeStoredStopsTheUpdateWithoutARestart)
{
    UpdateRig rig;
    rig.install("1.0");
    rig.server.setReply("/server/version_info.json", {200, versionFile({{"1.1", "a.zip"}})});
    rig.server.setReply("/server/a.zip", zipOf("db/a.txt", "a"));
    // The store writes a temporary file beside its own; a folder in that place makes every write fail.
    fs::create_directories(engine::temporaryPathFor((rig.writable.path() / engine::UserDefault::kFileName).string()));
    engine::LogCapture capture;
    rig.runScreen();
    EXPECT_EQ(rig.delegate.answers, std::vector<bool>{false});
    EXPECT_EQ(rig.layer->getPercentLabel()->getString(), "Create File Error !");
    EXPECT_TRUE(rig.savedVersions.empty()) << "the Java side hears of no version that was not stored";
    EXPECT_TRUE(capture.contains("VERSION cannot be stored"));
}

// Without an announced length no percentage can be worked out, so the label must show the count of
// bytes. A label that stood still would look like a hung download.
TEST(UpdateScreen, APackageOfUnknownSizeShowsTheBytesReceivedMoving)
{
    UpdateRig rig;
    rig.install("1.0");
    rig.server.setReply("/server/version_info.json", {200, versionFile({{"1.1", "a.zip"}})});
    // About 4 KB a second with no length announced, above the lowest speed and without an end.
    CannedReply unsized{200, std::string(512, 'u')};
    unsized.endless = true;
    // 256 bytes every 60 ms are about 4270 bytes a second, slow enough for several texts to be
    // seen one after the other.
    unsized.pieceBytes = 256;
    unsized.pauseMilliseconds = 60;
    rig.server.setReply("/server/a.zip", unsized);
    rig.openScreen();
    std::vector<std::string> shown;
    rig.runFramesUntil([&] {
        const std::string text = rig.layer->getPercentLabel()->getString();
        // Keeps a text only when it differs from the last one, so the list holds the changes of
        // the label and not one element per frame.
        if (shown.empty() || shown.back() != text) {
            shown.push_back(text);
        }
        // Four texts are enough: the two percentages and two different byte counts, which prove
        // movement. An early answer also ends the wait, so a failed download does not use up the
        // twenty seconds.
        return shown.size() >= 4 || !rig.delegate.answers.empty();
    });
    // Must be an ASSERT, because the lines after it read fixed positions of the list.
    ASSERT_GE(shown.size(), 4u) << "the label stood still at " << shown.back();
    EXPECT_EQ(shown[0], "1%");
    EXPECT_EQ(shown[1], "0%");
    for (std::size_t i = 2; i < shown.size(); ++i) {
        // B, KB and MB all end in this letter, while a percentage or an error text does not.
        EXPECT_EQ(shown[i].back(), 'B') << shown[i];
    }
    EXPECT_TRUE(rig.layer->getPercentLabel()->isVisible());
    // The body has no end, so the download is still running here and is broken off when the rig
    // goes.
    EXPECT_TRUE(rig.delegate.answers.empty());
}

TEST(UpdateScreen, ABytesCountReadsInTheUnitThatSuitsIt)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 B"}, {812, "812 B"}, {1024, "1 KB"}, {524287, "511 KB"}, {1048576, "1.0 MB"}, {3565158, "3.4 MB"},
        {std::int64_t(300) << 20, "300.0 MB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(CUpdateLayer::bytesText(bytes), text) << bytes;
    }
}

// Calls onProgress() directly and runs no frame in between, so the label must change within the
// call itself.
TEST(UpdateScreen, ProgressIgnoresNegativeValues)
{
    UpdateRig rig;
    CUpdateLayer* screen = CUpdateLayer::Create();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    scene->addChild(screen);
    screen->onProgress(37);
    EXPECT_EQ(screen->getPercentLabel()->getString(), "37%");
    // A negative value must leave the last text standing, neither showing "-1%" nor falling back
    // to zero.
    screen->onProgress(-1);
    EXPECT_EQ(screen->getPercentLabel()->getString(), "37%");
    screen->onProgress(100);
    EXPECT_EQ(screen->getPercentLabel()->getString(), "100%");
}

// Neither screen is put into a scene, so the answers come only from the calls made here. The one
// answer is used up by the first call, whether or not a delegate was there to hear it.
TEST(UpdateScreen, TheDelegateHearsOnceAndNotAtAllWithoutOne)
{
    UpdateRig rig;
    RecordingDelegate& delegate = rig.delegate;
    CUpdateLayer* screen = CUpdateLayer::Create();
    screen->checkDelegateCallBack(true);
    screen->setCallBackDelegate(&delegate);
    // The call before the delegate was set has already spent the answer, so this one reaches
    // nobody.
    screen->checkDelegateCallBack(false);
    EXPECT_TRUE(delegate.answers.empty());
    CUpdateLayer* second = CUpdateLayer::Create();
    second->setCallBackDelegate(&delegate);
    second->checkDelegateCallBack(false);
    // The first answer stands; a later one that differs is dropped.
    second->checkDelegateCallBack(true);
    EXPECT_EQ(delegate.answers, std::vector<bool>{false});
    EXPECT_EQ(second->getDownloadDir(), rig.writable.str() + "download");
}

} // namespace
