/*
 * Checks how file names are resolved through search paths and how files are then read, from
 * packaged assets or from disk. A lookup tries the search paths in order and remembers its answer
 * until the cache is purged or the paths change. Relative results stand for assets and absolute
 * ones for files on disk. The remaining tests cover operations on absolute paths, the NUL that
 * follows each read, and replacing the shared instance with a subclass.
 */
#include "PlatformFixture.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

using engine::FileUtils;

// getFileData hands out buffers that are released with free, so the default delete of unique_ptr
// would be wrong.
struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<unsigned char, FreeDeleter>;

// Search order as the game sets it up: the writable "download" folder, then "download" and "data" in assets.
class FileUtilsResolution : public PlatformFixture {
protected:
    void SetUp() override
    {
        // Must run first, since the lines below use the folders it prepares.
        PlatformFixture::SetUp();
        assets.write("data.qv", "pack");
        assets.write("data/a.png", "asset a");
        assets.write("data/c.png", "asset c");
        assets.write("download/b.png", "asset b");
        // a.png exists in both the writable folder and the assets, so the order of the paths
        // decides which one is found.
        writable.write("download/a.png", "downloaded a");
        files()->setSearchPaths({writable.str() + "download", "download", "data"});
    }
};

TEST_F(FileUtilsResolution, ResolvesThroughSearchPathsInOrder)
{
    struct Case {
        std::string name;
        std::string expected; // "$W/" stands for the writable directory
    };
    const Case cases[] = {
        {"a.png", "$W/download/a.png"},  // the writable folder comes first and is absolute
        {"b.png", "download/b.png"},     // found in assets: relative, as a packaged asset
        {"c.png", "data/c.png"},
        {"data.qv", "data.qv"},          // bare name at the assets root
        {"data//c.png", "data/c.png"},   // bare name, tidied
        {"missing.png", "missing.png"},  // found nowhere: as given
        {"/no/such/file", "/no/such/file"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string expected = c.expected;
        // The writable folder is known only at run time. Dropping the three characters of "$W/"
        // turns "$W/download/a.png" into that folder followed by "download/a.png".
        if (expected.rfind("$W/", 0) == 0) {
            expected = writable.str() + expected.substr(3);
        }
        EXPECT_EQ(files()->fullPathForFilename(c.name), expected) << c.name;
    }
}

// The file is really there, one level above the new root, so it is the name that rules it out and
// not a missing file. The name comes back as given, and the existence check and the read both
// fail.
TEST_F(FileUtilsResolution, AssetNameThatClimbsOutIsNotLookedForInAssets)
{
    // A file just outside an assets root one level down.
    assets.write("root/data/a.png", "a");
    assets.write("secret.txt", "keep out");
    engine::AssetsDirectory::getInstance().setRoot((assets.path() / "root").string());
    engine::LogCapture capture;
    EXPECT_EQ(files()->fullPathForFilename("../secret.txt"), "../secret.txt");
    EXPECT_TRUE(capture.contains("climbs out"));
    EXPECT_FALSE(files()->isFileExist("../secret.txt"));
    EXPECT_TRUE(files()->getDataFromFile("../secret.txt").isNull());
}

TEST_F(FileUtilsResolution, DefaultSearchPathsFindAssetsByBareName)
{
    // The next files() call works on a new instance, which has no search paths; names relative to
    // the assets root still resolve.
    FileUtils::destroyInstance();
    EXPECT_TRUE(files()->getSearchPaths().empty());
    EXPECT_EQ(files()->fullPathForFilename("data.qv"), "data.qv");
    EXPECT_EQ(files()->fullPathForFilename("data/a.png"), "data/a.png");
}

TEST_F(FileUtilsResolution, AddSearchPathPutsPathInFrontOrBack)
{
    files()->setSearchPaths({"data"});
    // False appends and true puts in front: {"data"} becomes {"data", "download"}, and then the
    // writable folder goes before both.
    files()->addSearchPath("download", false);
    files()->addSearchPath(writable.str() + "download", true);
    EXPECT_EQ(files()->getSearchPaths(),
              (std::vector<std::string>{writable.str() + "download", "data", "download"}));
    EXPECT_EQ(files()->fullPathForFilename("a.png"), writable.str() + "download/a.png");
}

TEST_F(FileUtilsResolution, LookupsAreCachedUntilPurgedOrSearchPathsChange)
{
    EXPECT_EQ(files()->fullPathForFilename("b.png"), "download/b.png");
    // This file lies on the first search path and would win a new lookup, but the remembered
    // answer stays until the purge.
    writable.write("download/b.png", "new");
    EXPECT_EQ(files()->fullPathForFilename("b.png"), "download/b.png");
    files()->purgeCachedEntries();
    EXPECT_EQ(files()->fullPathForFilename("b.png"), writable.str() + "download/b.png");

    std::filesystem::remove(writable.path() / "download/b.png");
    // Changing the paths must drop the cache too; otherwise the answer would still be the file
    // just deleted.
    files()->setSearchPaths({"download"});
    EXPECT_EQ(files()->fullPathForFilename("b.png"), "download/b.png");
}

// Both checks go through the search paths and tell the kinds apart: a directory is not a file, and
// data.qv is not a directory.
TEST_F(FileUtilsResolution, ExistenceOfFilesAndDirectories)
{
    EXPECT_TRUE(files()->isFileExist("a.png"));
    EXPECT_TRUE(files()->isFileExist("c.png"));
    EXPECT_FALSE(files()->isFileExist("missing.png"));
    EXPECT_FALSE(files()->isFileExist("data")); // a directory is not a file
    EXPECT_TRUE(files()->isDirectoryExist("data"));
    EXPECT_TRUE(files()->isDirectoryExist(writable.str() + "download"));
    EXPECT_FALSE(files()->isDirectoryExist("nothing"));
    EXPECT_FALSE(files()->isDirectoryExist("data.qv"));
}

TEST_F(PlatformFixture, WritablePathIsAbsoluteAndEndsInSlash)
{
    const std::string current = std::filesystem::current_path().string();
    // A relative path is completed from the current directory, and a closing slash is added only
    // where it is missing, so callers can append a file name directly.
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/somewhere", "/tmp/somewhere/"},
        {"/tmp/other/", "/tmp/other/"},
        {"save/dir", current + "/save/dir/"},
    };
    for (const auto& [given, expected] : cases) {
        files()->setWritablePath(given);
        EXPECT_EQ(files()->getWritablePath(), expected) << given;
    }
}

TEST_F(PlatformFixture, FileSystemOperationsOnAbsolutePaths)
{
    const std::string dir = writable.str() + "download/deep/er";
    // Creates the missing parents as well: neither download nor deep is made by this test
    // beforehand.
    EXPECT_TRUE(files()->createDirectory(dir));
    EXPECT_TRUE(files()->createDirectory(dir)); // already there
    EXPECT_TRUE(files()->isDirectoryExist(dir));

    writable.write("one.txt", "1");
    EXPECT_TRUE(files()->renameFile(writable.str() + "one.txt", writable.str() + "two.txt"));
    EXPECT_EQ(writable.read("two.txt"), "1");
    EXPECT_TRUE(files()->removeFile(writable.str() + "two.txt"));
    EXPECT_FALSE(files()->removeFile(writable.str() + "two.txt"));

    engine::LogCapture capture;
    // Relative names stand for assets, so operations that change the disk refuse them and log why.
    EXPECT_FALSE(files()->createDirectory("relative/dir"));
    EXPECT_TRUE(capture.contains("not an absolute path"));
}

// Every read, from assets or from disk, in every mode, ends with a NUL that the size does not count.
TEST_F(PlatformFixture, BufferReadsFromAssetsAndDiskEndWithUncountedNul)
{
    assets.write("data/t.txt", "asset text");
    writable.write("w.txt", "disk text!");
    struct Case {
        std::string name;
        const char* mode;
        std::string expected;
    };
    const Case cases[] = {
        {"data/t.txt", "r", "asset text"},
        {"data/t.txt", "rt", "asset text"},
        {"data/t.txt", "rb", "asset text"},
        {writable.str() + "w.txt", "r", "disk text!"},
        {writable.str() + "w.txt", "rb", "disk text!"},
    };
    for (const Case& c : cases) {
        // Starts at a value no read can give, so a size that was not written would be noticed.
        long size = -1;
        Buffer buffer(files()->getFileData(c.name, c.mode, &size));
        ASSERT_NE(buffer, nullptr) << c.name << " " << c.mode;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.get()), static_cast<std::size_t>(size)), c.expected);
        // Index size is one past the counted bytes, so the buffer must be at least size + 1 long.
        EXPECT_EQ(buffer.get()[size], 0) << c.name << " " << c.mode;
    }
}

TEST_F(PlatformFixture, DataAndStringReads)
{
    // The length is given because the bytes include a zero, at which a plain literal would be cut
    // short.
    assets.write("data/bin", std::string("\x01\x00\x02", 3));
    engine::Data data = files()->getDataFromFile("data/bin");
    ASSERT_EQ(data.getSize(), 3u);
    EXPECT_EQ(data.getBytes()[1], 0);
    EXPECT_EQ(data.getBytes()[2], 2);

    engine::Data text = files()->getData("data/bin", true);
    ASSERT_EQ(text.getSize(), 3u);
    // Read as a string, the data keeps its size of 3 and has the NUL just behind it.
    EXPECT_EQ(text.getBytes()[3], 0);

    writable.write("s.json", "{\"a\":1}");
    EXPECT_EQ(files()->getStringFromFile(writable.str() + "s.json"), "{\"a\":1}");
}

// An empty file is told apart from a missing one only by getFileData: it gives a buffer holding
// just the NUL, with size 0. Data treats size zero as null, and the string is empty.
TEST_F(PlatformFixture, EmptyFileIsAnEmptyBufferButNoData)
{
    assets.write("empty.txt", "");
    writable.write("empty.bin", "");
    for (const std::string& name : {std::string("empty.txt"), writable.str() + "empty.bin"}) {
        long size = -1;
        Buffer buffer(files()->getFileData(name, "rb", &size));
        ASSERT_NE(buffer, nullptr) << name;
        EXPECT_EQ(size, 0);
        EXPECT_EQ(buffer.get()[0], 0);
        EXPECT_TRUE(files()->getDataFromFile(name).isNull());
        EXPECT_EQ(files()->getStringFromFile(name), "");
    }
}

TEST_F(PlatformFixture, MissingFilesAndBadArgumentsGiveNothing)
{
    engine::LogCapture capture;
    // Starts at 7 to show that a failed read resets it to 0.
    long size = 7;
    EXPECT_EQ(files()->getFileData("nope.png", "rb", &size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(capture.contains("cannot read \"nope.png\""));
    EXPECT_EQ(files()->getFileData(writable.str() + "nope", "r", &size), nullptr);
    EXPECT_EQ(files()->getFileData("", "rb", &size), nullptr);
    EXPECT_EQ(files()->getFileData("data.qv", nullptr, &size), nullptr);
    EXPECT_EQ(files()->getFileData(writable.str(), "rb", &size), nullptr); // a directory
    EXPECT_TRUE(files()->getDataFromFile("nope.png").isNull());
    EXPECT_EQ(files()->getStringFromFile("nope.png"), "");
}

// The game installs a subclass that replaces the reads; both whole-file reads go through its getData.
class PrefixingFileUtils : public FileUtils {
public:
    // Lets the base class resolve and read, then returns a new Data with "rule:" in front. The
    // text is built from pointer and size, so it does not depend on a closing NUL.
    engine::Data getData(const std::string& filename, bool forString) override
    {
        engine::Data plain = FileUtils::getData(filename, forString);
        const std::string text = "rule:" + std::string(reinterpret_cast<const char*>(plain.getBytes()), plain.getSize());
        engine::Data result;
        result.copy(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        return result;
    }
};

TEST_F(PlatformFixture, DelegateInheritsSettingsAndReplacesReads)
{
    assets.write("data/x.txt", "x");
    files()->setSearchPaths({"data"});
    auto* rule = new PrefixingFileUtils();
    // The new instance takes over the search paths and the writable path already set; without
    // that, "x.txt" would not be found under data.
    FileUtils::setDelegate(rule);
    EXPECT_EQ(FileUtils::getInstance(), rule);
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{"data"});
    EXPECT_EQ(files()->getWritablePath(), writable.str());
    EXPECT_EQ(files()->getStringFromFile("x.txt"), "rule:x");
    // "rule:x" is 6 bytes, so the data read went through the override just as the string read did.
    EXPECT_EQ(files()->getDataFromFile("x.txt").getSize(), 6u);

    // Null brings back an ordinary instance rather than leaving none, and the search paths carry
    // over once more.
    FileUtils::setDelegate(nullptr);
    EXPECT_NE(FileUtils::getInstance(), nullptr);
    EXPECT_EQ(files()->getStringFromFile("x.txt"), "x");
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{"data"});
}

} // namespace
