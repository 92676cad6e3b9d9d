/*
 * Drives the saved player record through DBManager() and looks at the files it leaves: the
 * enciphered record, its last good copy and the damaged files set aside. A test plays a restart by
 * calling Reset, which drops the values in memory, and then LoadDB, so that what comes back has
 * come from disk. SetData, AddData and SetTaskOptionState save by themselves, which is why many
 * tests never call SaveDB. The later tests cover task thresholds, mission counters and the values
 * derived from upgrades, and check that these reach the file as well where they are saved.
 */
#include "GameDataFixture.h"
#include "RecordWrites.h"

#include "Common/GameSettings.h"
#include "Common/QVFileUtils.h"
#include "Common/Utils.h"
#include "TaskOption/TaskOptionMgr.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileReplace.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/MessageBox.h"
#include "support/FileSizeLimit.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class RecordTest : public GameDataFixture {
protected:
    std::string recordPath() const { return (writable.path() / QVDBManager::kFileName).string(); }
    bool recordExists() const { return std::filesystem::exists(recordPath()); }
    std::string plainRecord() const
    {
        std::string bytes = writable.read(QVDBManager::kFileName);
        // encrypt is its own reverse: a second pass over enciphered bytes gives the text back, so
        // the same call serves here and in writePlainRecord.
        QVFileUtils::encrypt(bytes.data(), bytes.size());
        return bytes;
    }
    void writePlainRecord(const std::string& text) const
    {
        std::string bytes = text;
        QVFileUtils::encrypt(bytes.data(), bytes.size());
        writable.write(QVDBManager::kFileName, bytes);
    }
    std::string asideName(int number) const
    {
        // The first name carries no number: qv.db.bad, then qv.db.bad.2, qv.db.bad.3 and so on up
        // to kMaxSetAside.
        return recordPath() + QVDBManager::kSetAsideSuffix + (number == 1 ? "" : "." + std::to_string(number));
    }
    // Folders on every name a set-aside record could take leave a damaged record nowhere to go.
    void blockSetAside() const
    {
        for (int number = 1; number <= QVDBManager::kMaxSetAside; ++number) {
            // The inner folder keeps the outer one from being empty, since a rename may replace an
            // empty folder by another folder.
            std::filesystem::create_directories(asideName(number) + "/full");
        }
    }
    std::set<int> doneTasks() const
    {
        std::set<int> done;
        for (int i = 0; i < QVDBManager::kTaskCount; ++i) {
            // State 1 counts as done; 2 is left out. States are indexed from 0 and task numbers
            // start at 1, so index 19 is task 20.
            if (DBManager()->GetTaskOptionStateByIndex(i) == 1) {
                done.insert(i + 1);
            }
        }
        return done;
    }
};

// Sixty-nine fields joined by colons: first the format number 1, then 29 data slots, 38 task
// states and the player's name. Slot n therefore stands in field n + 1, and task index i in field
// i + 30.
const std::string kDefaultText =
    "1:0:0:0:0:0:0:2:2:2:0:0:0:0:0:5001:1:1:1:1:1:0:0:0:0:0:1:0:0:0:"
    "0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:Player";

TEST_F(RecordTest, NewRecordIsTheDefaultTextEnciphered)
{
    ASSERT_EQ(kDefaultText.size(), 145u);
    DBManager()->LoadDB();
    ASSERT_TRUE(recordExists());
    EXPECT_NE(writable.read(QVDBManager::kFileName), kDefaultText);
    EXPECT_EQ(plainRecord(), kDefaultText);
    EXPECT_EQ(DBManager()->RecordText(), kDefaultText);
    // The save writes a temporary file and puts it in the record's place, so none may be left
    // over.
    EXPECT_FALSE(std::filesystem::exists(engine::temporaryPathFor(recordPath())));
}

TEST_F(RecordTest, LoadingLogsTheFileItReadsAndWhatItRead)
{
    DBManager()->LoadDB();
    const std::string stored = writable.read(QVDBManager::kFileName);
    engine::LogCapture capture;
    DBManager()->LoadDB();
    // The enciphered bytes can hold a NUL, where the logged text ends. Without one, find gives
    // npos and substr takes them all.
    const std::string expected[] = {
        "path = " + recordPath(),
        "count the file content len = 145",
        "has read Length = 145",
        "has read content = " + stored.substr(0, stored.find('\0')),
    };
    for (const std::string& line : expected) {
        EXPECT_TRUE(capture.contains(line)) << line;
    }
}

TEST_F(RecordTest, SavedValuesComeBack)
{
    DBManager()->SetData(PDS_DIAMOND, 1234);
    DBManager()->SetData(PDS_RANK, -3);
    DBManager()->SetTaskOptionState(37, 2);
    DBManager()->SetPlayerName("Ace");
    DBManager()->SaveDB();
    const std::string saved = DBManager()->RecordText();
    // From here the values can come from the file alone. A negative number, the last task index
    // and a name all have to survive the round trip.
    DBManager()->Reset();
    DBManager()->LoadDB();
    EXPECT_EQ(DBManager()->RecordText(), saved);
    EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), 1234);
    EXPECT_EQ(DBManager()->GetData(PDS_RANK), -3);
    EXPECT_EQ(DBManager()->GetTaskOptionStateByIndex(37), 2);
    EXPECT_EQ(DBManager()->GetPlayerName(), "Ace");
}

TEST_F(RecordTest, UnreadableRecordsAreMovedAsideBeforeTheDefaultsAreSaved)
{
    const std::string prefix = kDefaultText.substr(0, kDefaultText.rfind(':'));
    // The texts break the rules of the reader: the first field must be 1, no field may be missing,
    // and a numeric field must be a number to its end, so "7z" is refused and not read as 7.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"other_version", "2" + kDefaultText.substr(1)},
        {"too_few_fields", "1:0:0:0"},
        {"not_a_number", "1:x" + kDefaultText.substr(3)},
        {"number_with_junk", "1:0:7z" + kDefaultText.substr(5)},
        {"not_a_record", "\x01\x02garbage"},
        // Not an empty file: its first byte deciphers to NUL, so it reads as no text at all.
        {"first_byte_deciphers_to_nul", std::string(1, '\0') + kDefaultText.substr(1)},
    };
    for (const auto& c : cases) {
        writePlainRecord(c.text);
        DBManager()->Reset();
        // Saving the defaults makes the last good copy hold kDefaultText as well, so whichever way
        // the load recovers, the expected record is the same.
        DBManager()->SetData(PDS_DIAMOND, 0);
        // Frees the first set-aside name, or the next case would land in qv.db.bad.2.
        std::filesystem::remove(recordPath() + ".bad");
        writePlainRecord(c.text);
        engine::LogCapture capture;
        DBManager()->LoadDB();
        EXPECT_EQ(DBManager()->RecordText(), kDefaultText) << c.name;
        EXPECT_EQ(plainRecord(), kDefaultText) << c.name;
        std::string aside = writable.read(std::string(QVDBManager::kFileName) + ".bad");
        QVFileUtils::encrypt(aside.data(), aside.size());
        EXPECT_EQ(aside, c.text) << c.name;
        EXPECT_TRUE(capture.contains("moved to")) << c.name;
    }
}

TEST_F(RecordTest, AnOversizedRecordIsMovedAsideUnread)
{
    // Sparse: 2 GiB long on disk without taking the space.
    { std::ofstream(recordPath(), std::ios::binary) << "x"; }
    std::filesystem::resize_file(recordPath(), 2ull << 30);
    engine::LogCapture capture;
    DBManager()->LoadDB();
    // The size is checked before the read, so the file is never taken into memory; it is moved as
    // it is and keeps its length.
    EXPECT_TRUE(capture.contains("is longer than 65536 bytes; it is not read"));
    EXPECT_FALSE(capture.contains("has read Length"));
    EXPECT_TRUE(capture.contains("moved to"));
    EXPECT_EQ(std::filesystem::file_size(recordPath() + ".bad"), 2ull << 30);
    EXPECT_EQ(plainRecord(), kDefaultText);
}

TEST_F(RecordTest, ARecordThatCannotBeMovedAsideIsNeverSavedOver)
{
    const std::string unreadable = "\x01\x02garbage";
    writePlainRecord(unreadable);
    blockSetAside();
    const std::string stored = writable.read(QVDBManager::kFileName);
    engine::LogCapture capture;
    DBManager()->LoadDB();
    EXPECT_EQ(capture.count("in memory only"), 1u);
    EXPECT_EQ(DBManager()->RecordText(), kDefaultText);
    DBManager()->SetData(PDS_DIAMOND, 77);
    DBManager()->SetPlayerName("Ace");
    // SetData has already tried to save and been refused. The values stay in memory, and the
    // refusal is logged once for the load and the saves together.
    EXPECT_FALSE(DBManager()->SaveDB());
    EXPECT_EQ(writable.read(QVDBManager::kFileName), stored);
    EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), 77) << "play goes on with the record in memory";
    EXPECT_EQ(capture.count("in memory only"), 1u) << "said once";

    // One free name is enough, and the last one will do. The new load moves the file there, and
    // saving is allowed again.
    std::filesystem::remove_all(asideName(QVDBManager::kMaxSetAside));
    DBManager()->LoadDB();
    EXPECT_TRUE(DBManager()->SaveDB()) << "a later load that can move the file aside saves again";
}

// Adds a message box recorder, so that a test can check what the player is told. The tests that
// loop over cases call SetUp and TearDown themselves, so both must stand being run twice in a row.
class DamagedRecordTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        engine::markMainThread();
        engine::setMessageBoxBackend(boxes);
    }
    void TearDown() override
    {
        engine::setMessageBoxBackend(nullptr);
        RecordTest::TearDown();
    }
    std::string lastGoodName() const { return std::string(QVDBManager::kFileName) + QVDBManager::kLastGoodSuffix; }
    // A record with progress, saved: the record and its last good copy hold it.
    std::string saveProgress()
    {
        DBManager()->SetData(PDS_DIAMOND, 4321);
        DBManager()->SetData(PDS_MISSION_PROGRESS, 4);
        DBManager()->SetTaskOptionState(2, 2);
        DBManager()->SetPlayerName("Ace");
        DBManager()->SaveDB();
        return DBManager()->RecordText();
    }
    std::string plain(const std::string& name) const
    {
        std::string bytes = writable.read(name);
        QVFileUtils::encrypt(bytes.data(), bytes.size());
        return bytes;
    }
    std::vector<std::string> told() const
    {
        std::vector<std::string> texts;
        for (const engine::ShownMessageBox& box : boxes->shown()) {
            EXPECT_EQ(box.title, PlayerNotice::kTitle);
            texts.push_back(box.text);
        }
        return texts;
    }

    std::shared_ptr<engine::RecordingMessageBoxBackend> boxes = std::make_shared<engine::RecordingMessageBoxBackend>();
};

TEST_F(DamagedRecordTest, ARecordThatLoadsWellIsKeptAsTheLastGoodCopy)
{
    // A record written before the copy existed: it loads unchanged, the file is not rewritten, and it becomes
    // the copy.
    const std::string text = saveProgress();
    std::filesystem::remove(writable.path() / lastGoodName());
    const std::string stored = writable.read(QVDBManager::kFileName);
    DBManager()->Reset();
    DBManager()->LoadDB();
    EXPECT_EQ(DBManager()->RecordText(), text);
    EXPECT_EQ(writable.read(QVDBManager::kFileName), stored);
    EXPECT_EQ(plain(lastGoodName()), text);
    EXPECT_TRUE(told().empty());
    DBManager()->SetData(PDS_DIAMOND, 5);
    EXPECT_EQ(plain(lastGoodName()), DBManager()->RecordText()) << "each save keeps its copy";
    EXPECT_FALSE(std::filesystem::exists(engine::temporaryPathFor((writable.path() / lastGoodName()).string())));
}

TEST_F(DamagedRecordTest, ADamagedRecordIsSetAsideAndTheLastGoodCopyLoadedAndTold)
{
    // damage is empty for the case where the record is deleted. "a_byte_changed" flips one bit of
    // the third stored byte, which is enough to have the record refused.
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> damage; // the stored bytes, damaged
    } cases[] = {
        {"truncated", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"a_byte_changed", [](const std::string& bytes) { return bytes.substr(0, 2) + char(bytes[2] ^ 0x40) + bytes.substr(3); }},
        {"zeroed", [](const std::string& bytes) { return std::string(bytes.size(), '\0'); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"missing", nullptr},
    };
    for (const auto& c : cases) {
        SetUp();
        // The folder outlives a case, so what the last one left, its copy and set-aside files
        // included, is cleared before new progress is saved.
        for (const auto& entry : std::filesystem::directory_iterator(writable.path())) {
            std::filesystem::remove_all(entry.path());
        }
        const std::string text = saveProgress();
        const std::string stored = writable.read(QVDBManager::kFileName);
        if (c.damage) {
            writable.write(QVDBManager::kFileName, c.damage(stored));
        } else {
            std::filesystem::remove(recordPath());
        }
        // A missing or zero-length record leaves nothing to keep, so no .bad file is made; the
        // copy is loaded and the player told all the same.
        const bool setAside = c.damage && !c.damage(stored).empty();
        DBManager()->Reset();
        DBManager()->LoadDB();
        EXPECT_EQ(DBManager()->RecordText(), text) << c.name;
        EXPECT_EQ(plainRecord(), text) << c.name;
        EXPECT_EQ(std::filesystem::exists(recordPath() + ".bad"), setAside) << c.name;
        if (setAside) {
            EXPECT_EQ(writable.read(std::string(QVDBManager::kFileName) + ".bad"), c.damage(stored)) << c.name;
        }
        const std::vector<std::string> texts = told();
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_NE(texts[0].find("the last good copy of it was loaded"), std::string::npos) << c.name;
        EXPECT_EQ(texts[0].find("qv.db.bad") != std::string::npos, setAside) << c.name;
        TearDown();
        // A fresh recorder, because told() would go on returning the message of the case before.
        // The next SetUp installs it.
        boxes = std::make_shared<engine::RecordingMessageBoxBackend>();
    }
}

TEST_F(DamagedRecordTest, SetAsideRecordsAreNumberedNeverOverwritten)
{
    const std::string text = saveProgress();
    const std::string damaged[] = {"\x01first", "\x01second", "\x01third"};
    for (const std::string& bytes : damaged) {
        writable.write(QVDBManager::kFileName, bytes);
        DBManager()->Reset();
        DBManager()->LoadDB();
        EXPECT_EQ(DBManager()->RecordText(), text);
    }
    EXPECT_EQ(writable.read("qv.db.bad"), damaged[0]);
    EXPECT_EQ(writable.read("qv.db.bad.2"), damaged[1]);
    EXPECT_EQ(writable.read("qv.db.bad.3"), damaged[2]);
    const std::vector<std::string> texts = told();
    ASSERT_EQ(texts.size(), 3u) << "once for each start that found its record damaged";
    EXPECT_NE(texts[2].find("qv.db.bad.3"), std::string::npos);
}

TEST_F(DamagedRecordTest, WhenNeitherReadsANewRecordIsStartedAndTold)
{
    saveProgress();
    writable.write(QVDBManager::kFileName, "\x01record");
    // With the copy damaged as well, both files are set aside under their own names, and one
    // message covers the two.
    writable.write(lastGoodName(), "\x01copy");
    DBManager()->Reset();
    engine::LogCapture capture;
    DBManager()->LoadDB();
    EXPECT_EQ(DBManager()->RecordText(), kDefaultText);
    EXPECT_EQ(plainRecord(), kDefaultText);
    EXPECT_EQ(plain(lastGoodName()), kDefaultText);
    EXPECT_EQ(writable.read("qv.db.bad"), "\x01record");
    EXPECT_EQ(writable.read("qv.db.last.bad"), "\x01copy");
    const std::vector<std::string> texts = told();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("a new record was started"), std::string::npos);
    EXPECT_TRUE(capture.contains("message box \"Saved progress\": Your saved progress could not be read"))
        << "headless, the box is a log line";
}

TEST_F(DamagedRecordTest, AFreshInstallStartsANewRecordSilently)
{
    DBManager()->LoadDB();
    EXPECT_EQ(plainRecord(), kDefaultText);
    EXPECT_EQ(plain(lastGoodName()), kDefaultText);
    // Neither file existed, so no progress was lost and nothing is said. Had a copy been there,
    // the missing record would have been reported.
    EXPECT_TRUE(told().empty());
}

// A record that cannot be read nor moved aside is never saved over, yet its last good copy still reads: the game
// plays on the copy and tells, in one message, that the copy was loaded and that nothing can be saved.
TEST_F(DamagedRecordTest, ARecordThatCannotBeMovedAsideLoadsTheLastGoodCopyAndTellsThatNothingIsSaved)
{
    const std::string text = saveProgress();
    // The literal is in two parts because a hex escape takes in the hex digits after it: written
    // as one, \x01da would be read as a single character too large for a byte.
    const std::string damaged = "\x01" "damaged";
    writable.write(QVDBManager::kFileName, damaged);
    blockSetAside();
    DBManager()->Reset();
    DBManager()->LoadDB();
    EXPECT_EQ(DBManager()->RecordText(), text);
    DBManager()->SetData(PDS_DIAMOND, 5);
    EXPECT_FALSE(DBManager()->SaveDB());
    EXPECT_EQ(writable.read(QVDBManager::kFileName), damaged) << "never saved over";
    // The refused save leaves the copy alone too, so it still holds 4321 diamonds and not 5.
    EXPECT_EQ(plain(lastGoodName()), text);
    const std::vector<std::string> texts = told();
    ASSERT_EQ(texts.size(), 1u) << "once, for the load and every save after it";
    EXPECT_NE(texts[0].find("the last good copy of it was loaded"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("cannot be saved"), std::string::npos) << texts[0];
}

// A save that fails (here: not a byte more fits on the disk) leaves the record and its copy as they were, keeps
// the values in memory and is told once; every later save tries again, and a failure is told again only after a
// save went through in between.
TEST_F(DamagedRecordTest, AFailedSaveIsToldOnceAndAgainOnlyAfterASaveWentThrough)
{
    const std::string text = saveProgress();
    const std::string stored = writable.read(QVDBManager::kFileName);
    const auto failingSaves = [] {
        // The limit lasts as long as this object, that is for one call of the lambda. AddData,
        // SetTaskOptionState and SaveDB each try to save under it, which makes three failures a
        // call.
        testing_support::FileSizeLimit diskFull(0);
        DBManager()->AddData(PDS_DIAMOND, 100);
        DBManager()->SetTaskOptionState(5, 1);
        return DBManager()->SaveDB();
    };
    EXPECT_FALSE(failingSaves());
    EXPECT_EQ(writable.read(QVDBManager::kFileName), stored);
    EXPECT_EQ(plain(lastGoodName()), text);
    for (const auto& entry : std::filesystem::directory_iterator(writable.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), 4321 + 100) << "play goes on with the values in memory";
    ASSERT_EQ(told().size(), 1u) << "three failed saves, one message";
    EXPECT_NE(told()[0].find("cannot be saved right now"), std::string::npos) << told()[0];

    EXPECT_FALSE(failingSaves());
    EXPECT_EQ(told().size(), 1u) << "no save went through in between";

    EXPECT_TRUE(DBManager()->SaveDB());
    EXPECT_EQ(plainRecord(), DBManager()->RecordText()) << "the next save writes what was kept in memory";
    EXPECT_EQ(told().size(), 1u) << "a save that goes through says nothing";

    // The save in between re-arms the message, so the count goes from 1 to 2, again one message
    // for three failures.
    EXPECT_FALSE(failingSaves());
    EXPECT_EQ(told().size(), 2u) << "a failure after a save that went through is told again";
}

// Opens the named pipes for writing when a load has not come back in time, which lets a reader blocked in its
// open go; released() then tells the test that the load would have hung.
class PipeWatchdog {
public:
    explicit PipeWatchdog(std::vector<std::string> pipes)
        : _pipes(std::move(pipes)), _thread([this] {
              std::unique_lock lock(_mutex);
              // The wait ends early once finish() sets the flag; the condition also covers a
              // finish() that comes before the wait and a wake-up without cause. False means ten
              // seconds went by.
              if (!_done.wait_for(lock, std::chrono::seconds(10), [this] { return _finished; })) {
                  _released = true;
                  for (const std::string& pipe : _pipes) {
                      // Without O_NONBLOCK this open would itself block on a pipe that nobody
                      // reads; with it the call fails at once there. Where a reader is waiting it
                      // succeeds, the reader's open returns, and the close gives it end of file.
                      const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0) {
                          ::close(fd);
                      }
                  }
              }
          })
    {
    }
    // A std::thread destroyed while joinable ends the program, so the thread is joined even when a
    // test leaves early.
    ~PipeWatchdog() { finish(); }
    // True when the load had to be let go.
    bool finish()
    {
        {
            std::lock_guard lock(_mutex);
            _finished = true;
        }
        _done.notify_all();
        // finish() may run twice, once from the test and once from the destructor; the second time
        // there is nothing to join.
        if (_thread.joinable()) {
            _thread.join();
        }
        // Read without the lock, which works because the thread has ended by now.
        return _released;
    }

private:
    std::vector<std::string> _pipes;
    std::mutex _mutex;
    std::condition_variable _done;
    bool _finished = false;
    bool _released = false;
    // Declared last, since members are built in this order and the thread uses the mutex, the
    // condition and the flags as soon as it starts.
    std::thread _thread;
};

TEST_F(DamagedRecordTest, ARecordThatIsNotARegularFileIsSetAsideUnopenedAndTheCopyLoaded)
{
    namespace fs = std::filesystem;
    // make puts the odd entry at path. elsewhere names an older record that is readable, so a load
    // that followed the link would find 11 diamonds instead of falling back on the copy.
    const struct {
        const char* name;
        fs::file_type type;
        std::function<void(const std::string& path, const std::string& elsewhere)> make;
    } cases[] = {
        {"a_named_pipe", fs::file_type::fifo, [](const std::string& path, const std::string&) { ::mkfifo(path.c_str(), 0644); }},
        {"a_link_to_a_record", fs::file_type::symlink,
         [](const std::string& path, const std::string& elsewhere) { fs::create_symlink(elsewhere, path); }},
        {"a_dangling_link", fs::file_type::symlink,
         [](const std::string& path, const std::string& elsewhere) { fs::create_symlink(elsewhere + ".gone", path); }},
        {"a_folder", fs::file_type::directory, [](const std::string& path, const std::string&) { fs::create_directory(path); }},
    };
    for (const auto& c : cases) {
        SetUp();
        for (const auto& entry : fs::directory_iterator(writable.path())) {
            fs::remove_all(entry.path());
        }
        // The record a link points to: an older one, kept out of the folder.
        DBManager()->Reset();
        DBManager()->SetData(PDS_DIAMOND, 11);
        const std::string elsewhere = (writable.path() / "elsewhere").string();
        fs::rename(recordPath(), elsewhere);
        const std::string olderBytes = writable.read("elsewhere");
        const std::string text = saveProgress();
        fs::remove(recordPath());
        c.make(recordPath(), elsewhere);
        DBManager()->Reset();
        engine::LogCapture capture;
        // It must be running before LoadDB, since opening a pipe for reading blocks until a writer
        // comes.
        PipeWatchdog watchdog({recordPath()});
        DBManager()->LoadDB();
        EXPECT_FALSE(watchdog.finish()) << c.name << ": the load hung in the record's open";
        EXPECT_EQ(DBManager()->RecordText(), text) << c.name;
        EXPECT_TRUE(capture.contains(recordPath() + " is not a regular file")) << c.name;
        // symlink_status looks at the entry itself. status would follow the link and report its
        // target, or nothing for the dangling one.
        EXPECT_EQ(fs::symlink_status(recordPath() + ".bad").type(), c.type) << c.name << ": set aside as it was";
        DBManager()->SetData(PDS_DIAMOND, 99);
        EXPECT_EQ(fs::symlink_status(recordPath()).type(), fs::file_type::regular) << c.name;
        EXPECT_EQ(plainRecord(), DBManager()->RecordText()) << c.name;
        EXPECT_EQ(writable.read("elsewhere"), olderBytes) << c.name << ": nothing is written through a link";
        const std::vector<std::string> texts = told();
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_NE(texts[0].find("the last good copy of it was loaded"), std::string::npos) << c.name;
        TearDown();
        boxes = std::make_shared<engine::RecordingMessageBoxBackend>();
    }
}

TEST_F(DamagedRecordTest, APipeInPlaceOfTheCopyWithNoRecordStartsANewRecord)
{
    saveProgress();
    std::filesystem::remove(recordPath());
    const std::string copy = (writable.path() / lastGoodName()).string();
    std::filesystem::remove(copy);
    // Something stands at the copy's name, so this is no fresh install: the player is told that a
    // new record was started, unlike when both files are absent.
    ASSERT_EQ(::mkfifo(copy.c_str(), 0644), 0);
    DBManager()->Reset();
    PipeWatchdog watchdog({copy});
    DBManager()->LoadDB();
    EXPECT_FALSE(watchdog.finish()) << "the load hung in the copy's open";
    EXPECT_EQ(DBManager()->RecordText(), kDefaultText);
    EXPECT_EQ(plainRecord(), kDefaultText);
    EXPECT_EQ(std::filesystem::symlink_status(copy + ".bad").type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(plain(lastGoodName()), kDefaultText);
    const std::vector<std::string> texts = told();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("nor its last good copy"), std::string::npos);
}

// Two writers of the record at once (two games on one folder, before the folder is held) each write through a
// temporary file of their own: neither renames the other's away, and every save takes effect whole.
TEST_F(RecordTest, TwoWritersOfTheRecordNeverShareATemporaryFile)
{
    // The same record with another name. The last colon is at 138, so substr(1, 138) runs from the
    // second character to that colon, and "Second" replaces "Player" at the same length, 145.
    const std::string texts[2] = {kDefaultText, "1" + kDefaultText.substr(1, kDefaultText.rfind(':')) + "Second"};
    std::atomic<int> failures{0};
    engine::LogCapture capture;
    std::vector<std::thread> writers;
    for (const std::string& text : texts) {
        writers.emplace_back([&failures, &text] {
            for (int save = 0; save < 300; ++save) {
                failures += QVFileUtils::SaveFile(QVDBManager::kFileName, text) ? 0 : 1;
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(failures.load(), 0);
    const std::string stored = plainRecord();
    // Which writer came last is open, but a mix of the two texts would mean they shared a file.
    EXPECT_TRUE(stored == texts[0] || stored == texts[1]) << stored;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(writable.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{QVDBManager::kFileName}) << "no temporary file is left";
}

TEST_F(RecordTest, NamesCannotBreakTheRecord)
{
    // A colon separates the fields, so it is taken out of a name. Eleven characters are kept,
    // counted as characters and not bytes: the two-byte letters fill 22 bytes and none is cut in
    // half.
    const struct {
        std::string in;
        std::string stored;
    } cases[] = {
        {"a:b:c", "abc"},
        {"abcdefghijklmnop", "abcdefghijk"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
        {":::", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        DBManager()->Reset();
        DBManager()->SetData(PDS_DIAMOND, 77);
        DBManager()->SetPlayerName(c.in);
        DBManager()->SaveDB();
        DBManager()->Reset();
        DBManager()->LoadDB();
        EXPECT_EQ(DBManager()->GetPlayerName(), c.stored);
        EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), 77) << "the record was read, not replaced";
        EXPECT_FALSE(std::filesystem::exists(recordPath() + ".bad"));
    }
}

TEST_F(RecordTest, ThresholdsFireTheirTasks)
{
    // tasks holds task numbers from 1. Fire at 5 completes task 20, and task 24 as well once the
    // six parts are all at 5. The check of all parts also runs for other slots: setting the
    // tutorial step fires 24 but not 20. Rank counts downwards, so 2 completes thirteen tasks and
    // 4999 one.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> before; // slots set without thresholds
        int slot;
        int value;
        std::set<int> tasks;
    } cases[] = {
        {"fire_part", {}, PDS_UPGRADE_FIRE, 5, {20}},
        {"fire_part_below", {}, PDS_UPGRADE_FIRE, 4, {}},
        {"all_parts", {{0, 5}, {1, 6}, {3, 5}, {4, 5}, {5, 9}}, PDS_UPGRADE_FIRE, 5, {20, 24}},
        {"all_parts_any_slot", {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}, PDS_TUTORIAL_STEP, 1, {24}},
        {"kills", {}, PDS_KILLS, 1000, {8, 9}},
        {"diamond_total", {}, PDS_DIAMOND_TOTAL, 10000, {11}},
        {"score", {}, PDS_SCORE, 500000, {14, 15, 16}},
        {"rank", {}, PDS_RANK, 2, {26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38}},
        {"rank_4999", {}, PDS_RANK, 4999, {26}},
        {"other_slot", {}, PDS_DIAMOND, 100000, {}},
    };
    for (const auto& c : cases) {
        DBManager()->Reset();
        for (const auto& [slot, value] : c.before) {
            DBManager()->SetData(slot, value);
        }
        // The slots in before may have completed tasks already. Clearing the states here, ahead of
        // CreatTaskOption, leaves doneTasks with what the next SetData fires.
        for (int i = 0; i < QVDBManager::kTaskCount; ++i) {
            DBManager()->SetTaskOptionState(i, 0);
        }
        TaskMgr()->CreatTaskOption();
        DBManager()->SetData(c.slot, c.value);
        EXPECT_EQ(doneTasks(), c.tasks) << c.name;
        EXPECT_EQ(plainRecord(), DBManager()->RecordText()) << c.name;
    }
}

TEST_F(RecordTest, DoneOrClaimedAndUnknownTasksStayAsTheyAre)
{
    // Index 19 is task 20, the one that fire at level 5 would complete; its 2 must not fall back
    // to 1.
    DBManager()->SetTaskOptionState(19, 2);
    TaskMgr()->CreatTaskOption();
    DBManager()->SetData(PDS_UPGRADE_FIRE, 5);
    EXPECT_EQ(DBManager()->GetTaskOptionStateByIndex(19), 2);
    TaskMgr()->DoneTaskOption(99);
    TaskMgr()->DoneTaskOption(0);
    EXPECT_EQ(DBManager()->GetTaskOptionStateByIndex(37), 0);
}

TEST_F(RecordTest, SlotsAndTasksOutsideTheirRangesAreIgnored)
{
    // Slots run from 0 to 28 and task indexes from 0 to 37. Outside them a write does nothing, not
    // even a save, and a read gives -1.
    DBManager()->SetData(29, 1);
    DBManager()->AddData(-1, 1);
    EXPECT_FALSE(recordExists()) << "nothing was saved";
    EXPECT_EQ(DBManager()->GetData(29), -1);
    EXPECT_EQ(DBManager()->GetData(-1), -1);
    EXPECT_EQ(DBManager()->GetTaskOptionStateByIndex(38), -1);
    EXPECT_FALSE(DBManager()->SetTaskOptionState(38, 1));
    DBManager()->AddData(PDS_BOMB, 3);
    EXPECT_EQ(DBManager()->GetData(PDS_BOMB), 5);
    EXPECT_TRUE(recordExists());
}

TEST_F(RecordTest, CrystalsTurnIntoDiamonds)
{
    DBManager()->SetData(PDS_UPGRADE_DIAMOND, 3);
    DBManager()->InitMissonData();
    // The remainder counts thousandths of a diamond. With the upgrade at 3 a crystal is worth 1030
    // of them, so ten give 10 diamonds and leave 300. On the fourth step 900 + 300 = 1200 yields
    // an extra diamond and leaves 200.
    const struct {
        int gain;
        int remainder;
    } steps[] = {{10, 300}, {10, 600}, {10, 900}, {11, 200}};
    int diamonds = 0;
    for (const auto& step : steps) {
        DBManager()->AddDiamondByCrystal(10);
        diamonds += step.gain;
        EXPECT_EQ(DBManager()->GetMissionDiamond(), diamonds);
        EXPECT_EQ(DBManager()->GetMissionCrystalRemainder(), step.remainder);
    }
    // Without the upgrade a crystal is worth exactly one diamond, and the mission's count starts
    // again from zero.
    DBManager()->Reset();
    DBManager()->InitMissonData();
    DBManager()->AddDiamondByCrystal(1);
    EXPECT_EQ(DBManager()->GetMissionDiamond(), 1);
    EXPECT_EQ(DBManager()->GetMissionCrystalRemainder(), 0);
}

TEST_F(RecordTest, MissionCountersAreSpentOnlyWhenThereIsEnough)
{
    // The mission starts with 2 bombs, 2 lives and 2 shields from the default record. A use of 0
    // is refused, and one larger than the stock takes nothing: after one bomb, asking for 2 still
    // leaves 1.
    DBManager()->InitMissonData();
    EXPECT_FALSE(DBManager()->UseMissionBomb(0));
    EXPECT_TRUE(DBManager()->UseMissionBomb(1));
    EXPECT_FALSE(DBManager()->UseMissionBomb(2));
    EXPECT_EQ(DBManager()->GetMissionBomb(), 1);
    EXPECT_TRUE(DBManager()->UseMissionLife(2));
    EXPECT_FALSE(DBManager()->UseMissionLife(1));
    DBManager()->AddMissionShield(3);
    EXPECT_TRUE(DBManager()->UseMissionShield(5));
    EXPECT_EQ(DBManager()->GetMissionShield(), 0);
}

TEST_F(RecordTest, MissionSaveWritesTheCountersBackAndReportsPurchases)
{
    std::vector<std::string> calls;
    engine::JniRegistry& java = engine::JniRegistry::getInstance();
    java.registerStaticMethod(engine::kEngineJavaHelperClass, "use", "(Ljava/lang/String;II)V",
                              [&](const engine::JniArguments& a) {
                                  calls.push_back("use " + engine::jniStringArgument(a, 0) + "," +
                                                  std::to_string(engine::jniIntArgument(a, 1)) + "," +
                                                  std::to_string(engine::jniIntArgument(a, 2)));
                                  return engine::JniValue();
                              });
    java.registerStaticMethod(engine::kEngineJavaHelperClass, "bonus", "(II)V", [&](const engine::JniArguments& a) {
        calls.push_back("bonus " + std::to_string(engine::jniIntArgument(a, 0)) + "," +
                        std::to_string(engine::jniIntArgument(a, 1)));
        return engine::JniValue();
    });
    DBManager()->SetData(PDS_DIAMOND, 50);
    DBManager()->SetData(PDS_DIAMOND_TOTAL, 100);
    DBManager()->InitMissonData();
    DBManager()->UseMissionLife(1);
    DBManager()->UseMissionBomb(2);
    DBManager()->AddMissionScore(700);
    DBManager()->AddMissionKilled();
    DBManager()->AddMissionDiamon(-20);
    DBManager()->SaveMissonDataToDBData();
    // The registered functions refer to calls, so they are removed before it goes out of scope.
    java.unregisterAll();
    // Shields were not used and give no entry. The loss of 20 diamonds arrives as a positive
    // number, while the balance goes from 50 to 30.
    EXPECT_EQ(calls, (std::vector<std::string>{"use Buy_Life,1,0", "use Buy_Bomb,2,0", "bonus 20,2"}));
    EXPECT_EQ(DBManager()->GetData(PDS_LIFE), 1);
    EXPECT_EQ(DBManager()->GetData(PDS_BOMB), 0);
    EXPECT_EQ(DBManager()->GetData(PDS_SHIELD), 2);
    EXPECT_EQ(DBManager()->GetData(PDS_SCORE), 700);
    EXPECT_EQ(DBManager()->GetData(PDS_KILLS), 1);
    EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), 30);
    EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND_TOTAL), 130);
    EXPECT_EQ(plainRecord(), DBManager()->RecordText());
}

TEST_F(RecordTest, AMissionsWinningsAndProgressAreOneWrite)
{
    DBManager()->SetData(PDS_DIAMOND, 50);
    DBManager()->InitMissonData();
    DBManager()->AddMissionScore(700);
    DBManager()->AddMissionKilled();
    DBManager()->AddMissionDiamon(40);
    const std::string before = DBManager()->RecordText();
    DBManager()->NextMissonRise();
    {
        game_test::RecordWrites writes;
        DBManager()->SaveMissonDataToDBData();
        EXPECT_EQ(writes.writes(), 1);
        // Still the text from before NextMissonRise: the rise alone writes nothing, and the one
        // write that follows carries winnings and progress together.
        EXPECT_EQ(writes.texts().front(), before);
    }
    EXPECT_EQ(DBManager()->GetData(PDS_MISSION_PROGRESS), 2);
    EXPECT_EQ(plainRecord(), DBManager()->RecordText());
}

TEST_F(RecordTest, ProgressRisesUpToTheMissionCount)
{
    DBManager()->SetData(PDS_MISSION_PROGRESS, 5);
    DBManager()->NextMissonRise();
    EXPECT_EQ(DBManager()->GetData(PDS_MISSION_PROGRESS), 6);
    DBManager()->NextMissonRise();
    EXPECT_EQ(DBManager()->GetData(PDS_MISSION_PROGRESS), 6);
    DBManager()->NextBossMissonRise();
    EXPECT_EQ(DBManager()->GetData(PDS_BOSS_PROGRESS), 2);
    // Mission 6 does not count as common while 3 does, and the boss flag overrides the number.
    DBManager()->SetCurrMission(6);
    EXPECT_FALSE(DBManager()->IsCommonMission());
    DBManager()->SetCurrMission(3);
    EXPECT_TRUE(DBManager()->IsCommonMission());
    DBManager()->SetBossMission(true);
    EXPECT_FALSE(DBManager()->IsCommonMission());
}

TEST_F(RecordTest, DerivedPlaneValues)
{
    // Levels are held to 0 to 5, so 9 counts as 5 and -2 as 0. The table follows 100 + 50 * (level
    // / 2) for the attack, (level + 1) / 2 for the weapon, twice that for the wings and 50 * level
    // for their attack, in whole numbers: level 3 gives 150, 2, 4 and 150.
    const struct {
        int level;
        int attack, weapon, wingNum, wingAttack;
    } cases[] = {{0, 100, 0, 0, 0},   {1, 100, 1, 2, 50},   {2, 150, 1, 2, 100}, {3, 150, 2, 4, 150},
                 {4, 200, 2, 4, 200}, {5, 200, 3, 6, 250}, {9, 200, 3, 6, 250}, {-2, 100, 0, 0, 0}};
    for (const auto& c : cases) {
        DBManager()->SetData(PDS_UPGRADE_FIRE, c.level);
        DBManager()->SetData(PDS_UPGRADE_WING, c.level);
        DBManager()->calcPlayerData();
        EXPECT_EQ(DBManager()->GetPlaneAttack(), c.attack) << c.level;
        EXPECT_EQ(DBManager()->GetPlaneWeaponLevel(), c.weapon) << c.level;
        EXPECT_EQ(DBManager()->GetWingNum(), c.wingNum) << c.level;
        EXPECT_EQ(DBManager()->GetWingAttack(), c.wingAttack) << c.level;
    }
    DBManager()->SetData(PDS_UPGRADE_CRAZY, 2);
    DBManager()->SetData(PDS_UPGRADE_SHIELD, 4);
    EXPECT_EQ(DBManager()->GetCrazyTime(), 5);
    EXPECT_EQ(DBManager()->GetProtectNum(), 4);
}

TEST_F(RecordTest, SavedSwitchesReachTheSoundSystemWhenApplied)
{
    // Fields 19 and 20 hold the music and effect switches (slots 18 and 19).
    std::vector<std::string> fields;
    // split drops empty fields, so an index matches the field number just because this text has
    // none.
    Utils()->split(kDefaultText, fields, ":", 0);
    fields[19] = "0";
    fields[20] = "0";
    std::string text = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i) {
        text += ":" + fields[i];
    }
    writePlainRecord(text);
    DBManager()->LoadDB();
    EXPECT_TRUE(SoundSystem()->getBackgroundMusicState()) << "loading alone leaves the switches";
    DBManager()->ApplySoundSwitches();
    EXPECT_FALSE(SoundSystem()->getBackgroundMusicState());
    EXPECT_FALSE(SoundSystem()->getEffectState());
    // The default passed is true, so false shows that the switch was really stored.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("BackgroundSound", true));
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("EffectSound", true));
}

TEST_F(RecordTest, RecordKeyIsASetting)
{
    DBManager()->SetData(PDS_DIAMOND, 9);
    const std::string withDefault = writable.read(QVDBManager::kFileName);
    // Same values, another key: the stored bytes must differ, and a load under the key they were
    // saved with must still read them.
    GameSettings::setRecordKey("another key 1234");
    DBManager()->SaveDB();
    const std::string withOther = writable.read(QVDBManager::kFileName);
    DBManager()->Reset();
    DBManager()->LoadDB();
    // The key is a global setting. It goes back after the load, which needs the other key, and
    // before the checks, so that later tests find the usual one.
    GameSettings::reset();
    EXPECT_NE(withDefault, withOther);
    EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), 9);
}

} // namespace
