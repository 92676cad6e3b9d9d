/*
 * Checks the replacing of a file through a temporary file beside it, and the clearing away of
 * temporaries that stopped writers left. The name of a temporary depends on the path, the process
 * and the thread, and stays the same for one writer. The failure tests lean on that: they ask for
 * the name themselves and put a folder there before the replace is tried. Each test that touches
 * the disk works in a temporary folder of its own.
 */
#include "support/TempDir.h"

#include "engine/base/Log.h"
#include "engine/platform/FileReplace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(FileReplace, EachWriterHasATemporaryNameOfItsOwn)
{
    const std::string path = "/somewhere/qv.db";
    const std::string mine = engine::temporaryPathFor(path);
    EXPECT_EQ(mine, engine::temporaryPathFor(path)) << "one writer keeps its name";
    EXPECT_EQ(mine.rfind(path + ".tmp-" + std::to_string(::getpid()) + "-", 0), 0u) << mine;
    std::set<std::string> names{mine};
    std::vector<std::thread> writers;
    std::vector<std::string> theirs(4);
    for (std::string& name : theirs) {
        // Each thread writes only the element it was given, and the vector has its full size
        // before the first thread starts, so the references stay valid and no lock is needed.
        writers.emplace_back([&name, &path] { name = engine::temporaryPathFor(path); });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    names.insert(theirs.begin(), theirs.end());
    // One name from this thread and four from the others. The set drops duplicates, so two writers
    // sharing a name would give fewer than 5.
    EXPECT_EQ(names.size(), 5u) << "every thread writes through its own temporary file";
}

TEST(FileReplace, TemporaryNamesAreToldFromOtherNames)
{
    // A temporary's name is some name, then ".tmp-", a number, "-" and another number. Leaving out
    // either number, putting a letter into one ("12a") or having nothing before ".tmp-" makes it
    // an ordinary name, which the clearing must not take for a temporary.
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {"qv.db.tmp-123-1", true},
        {"UserDefault.xml.tmp-9-12", true},
        {"qv.db", false},
        {"qv.db.tmp", false},
        {"qv.db.tmp-123", false},
        {"qv.db.tmp-123-", false},
        {"qv.db.tmp-12a-1", false},
        {".tmp-1-1", false},
        {"notes.tmp-old-copy", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::isReplaceTemporary(c.name), c.temporary) << c.name;
    }
}

TEST(FileReplace, AReplacedFileHoldsTheNewBytesAndNoTemporaryIsLeft)
{
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "file").string();
    dir.write("file", "old");
    // The length is given because the bytes hold a NUL: 3 + 1 + 5 = 9. Built from the literal
    // alone, the string would end after "new".
    ASSERT_EQ(engine::replaceFile(path, std::string("new\0bytes", 9)), engine::ReplaceResult::Replaced);
    EXPECT_EQ(dir.read("file"), std::string("new\0bytes", 9));
    // Counts everything in the folder, so a temporary left beside the file would make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(FileReplace, AFailedReplaceLeavesTheOldFileAndSaysWhy)
{
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "file").string();
    dir.write("file", "old");
    {
        // A folder in the way of this writer's temporary file: nothing can be written.
        fs::create_directory(engine::temporaryPathFor(path));
        engine::LogCapture capture;
        EXPECT_EQ(engine::replaceFile(path, "new"), engine::ReplaceResult::NotOpened);
        // The name asked for here is the one replaceFile used, since both calls come from the same
        // thread.
        EXPECT_TRUE(capture.contains("cannot create " + engine::temporaryPathFor(path)));
        EXPECT_EQ(dir.read("file"), "old");
        fs::remove(engine::temporaryPathFor(path));
    }
    {
        // A folder with something in it where the file goes: the rename fails and the temporary file goes.
        const std::string blocked = (dir.path() / "blocked").string();
        // A file cannot be renamed over a folder that is not empty. The temporary file is written
        // first here, so the result is NotWritten, not the NotOpened of the case above, and there
        // is a temporary to clean up.
        fs::create_directories(dir.path() / "blocked" / "inside");
        engine::LogCapture capture;
        EXPECT_EQ(engine::replaceFile(blocked, "new"), engine::ReplaceResult::NotWritten);
        EXPECT_TRUE(capture.contains("cannot rename"));
        EXPECT_FALSE(fs::exists(engine::temporaryPathFor(blocked)));
        EXPECT_TRUE(fs::is_directory(dir.path() / "blocked" / "inside"));
    }
}

TEST(FileReplace, TemporariesLeftByStoppedWritersAreRemovedAndNothingElse)
{
    testing_support::TempDir dir;
    const std::vector<std::string> left = {"qv.db.tmp-4242-1", "UserDefault.xml.tmp-77-3", "data.qv.tmp-5-2"};
    // The last name has the full form of a temporary but lies in a subfolder: the clearing looks
    // only at the folder it is given.
    const std::vector<std::string> kept = {"qv.db", "qv.db.tmp", "notes.tmp-old-copy", "download/qv.db.tmp-1-1"};
    for (const std::string& name : left) {
        dir.write(name, "half");
    }
    for (const std::string& name : kept) {
        dir.write(name, "keep");
    }
    // Its name passes for a temporary, so only a check of what it is keeps it from being removed.
    fs::create_directory(dir.path() / "folder.tmp-1-1");
    engine::LogCapture capture;
    engine::removeLeftTemporaries(dir.str());
    for (const std::string& name : left) {
        EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
        EXPECT_TRUE(capture.contains("removed " + name)) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_EQ(dir.read(name), "keep") << name;
    }
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder.tmp-1-1")) << "only files are removed";
}

} // namespace
