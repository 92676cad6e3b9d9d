/*
 * Checks what adding, replacing, removing and compacting entries leaves in a pack, both through
 * the package interface and in the bytes on disk. Tests mostly build a pack in their own TempDir
 * with makePack, open it, act on it and close it; several then open it again, because a reopened
 * pack shows what really reached the disk. zp::open without a second argument gives a read-only
 * package, while passing 0 gives one that accepts changes. Removed and replaced entries are
 * finally dropped by zp::close, so counts are checked after it.
 */
#include "PackFixture.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace pack_fixture;
using testing_support::TempDir;

struct Info {
    unsigned long content = 0, stored = 0, flags = 0;
};

// A failed lookup is recorded as a test failure but does not stop the caller, which goes on with
// whatever the fields hold, zero unless the call filled them.
Info infoOf(zp::IPackage* package, const char* name)
{
    Info info;
    EXPECT_TRUE(package->getFileInfo(name, &info.content, &info.stored, &info.flags));
    return info;
}

struct StoredCase {
    const char* name;
    std::string content;
    unsigned long storedSize; // 0: smaller than the content
    unsigned long flags;
};

class WriterLayout : public ::testing::TestWithParam<StoredCase> {};

TEST_P(WriterLayout, StoresEachEntryAsTheReaderExpects)
{
    TempDir dir;
    const StoredCase& c = GetParam();
    // A second entry right behind the first shows that the first never runs into it.
    const std::string path = makePack(dir, {{"data\\x", c.content}, {"data\\next", noise(5000, 9)}});
    zp::IPackage* package = zp::open(path.c_str());
    ASSERT_NE(package, nullptr);
    const Info info = infoOf(package, "data\\x");
    EXPECT_EQ(info.content, c.content.size());
    EXPECT_EQ(info.flags, c.flags);
    // A storedSize of 0 is read in two ways: for content that shrinks it asks for anything below
    // the original size, but nothing is smaller than empty content, so there the exact size 0 is
    // checked.
    if (c.storedSize != 0 || c.content.empty()) {
        EXPECT_EQ(info.stored, c.storedSize);
    } else {
        EXPECT_LT(info.stored, c.content.size());
    }
    EXPECT_EQ(readEntry(package, "data\\x"), std::make_pair(true, c.content));
    EXPECT_EQ(readEntry(package, "data\\next").second, noise(5000, 9));
    zp::close(package);
}

// Content is split into chunks of 4096 bytes, and an entry of several chunks begins with a table
// of 4-byte positions. noise(10000) makes three chunks (4096 + 4096 + 1808), so it takes 10000 + 3
// * 4 = 10012 bytes and keeps its compress flag. noise(4000) is a single chunk that does not
// shrink, so it is stored as it is: 4000 bytes, flags 0.
INSTANTIATE_TEST_SUITE_P(
    Entries, WriterLayout,
    ::testing::Values(StoredCase{"empty_stays_compressed", "", 0, zp::FILE_COMPRESS},
                      StoredCase{"one_chunk_shrinks", std::string(4000, 'a'), 0, zp::FILE_COMPRESS},
                      StoredCase{"one_chunk_noise_becomes_plain", noise(4000), 4000, 0},
                      StoredCase{"chunks_of_noise_stay_compressed", noise(10000), 10000 + 12, zp::FILE_COMPRESS},
                      StoredCase{"two_full_chunks", std::string(8192, 'b'), 0, zp::FILE_COMPRESS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Writer, TwoChunkEntryHasAnEightBytePositionTable)
{
    TempDir dir;
    const std::string path = makePack(dir, {{"data\\x", noise(8192)}});
    const std::string bytes = readFile(path);
    uint32_t first = 0;
    // The first entry's data starts right behind the pack header, and its first 4 bytes tell where
    // its first chunk begins. 8192 / 4096 gives two chunks, so the table takes 2 * 4 = 8 bytes and
    // the chunk follows at 8.
    std::memcpy(&first, bytes.data() + zp::HEADER_SIZE, 4);
    EXPECT_EQ(first, 8u);
}

TEST(Writer, CreateNeedsAChunkSizeOfAtLeast4096)
{
    TempDir dir;
    // 4095 and 4096 lie on either side of the limit; a refused size gives a null package, which
    // needs no close.
    EXPECT_EQ(zp::create((dir.path() / "a.qv").c_str(), 4095), nullptr);
    zp::IPackage* package = zp::create((dir.path() / "b.qv").c_str(), 4096);
    EXPECT_NE(package, nullptr);
    zp::close(package);
}

TEST(Writer, ReplacingAnEntryFindsTheNewContent)
{
    TempDir dir;
    // Both names lead to the same entry, since neither case nor the kind of slash counts in a
    // lookup, so the second add replaces the first.
    const std::string path = makePack(dir, {{"data\\x", "old content"}, {"DATA/X", "new"}});
    zp::IPackage* package = zp::open(path.c_str(), 0);
    EXPECT_EQ(readEntry(package, "data\\x").second, "new");
    EXPECT_EQ(package->getFileCount(), 1u) << "the replaced entry is dropped when the pack is closed";
    zp::close(package);
}

TEST(Writer, RemovedEntriesAreGoneAfterClosing)
{
    TempDir dir;
    const std::string path = makePack(dir, {{"data\\a", "aaa"}, {"data\\b", "bbb"}});
    zp::IPackage* package = zp::open(path.c_str(), 0);
    EXPECT_TRUE(package->removeFile("data\\a"));
    // A removed entry can no longer be found even before the pack is closed, so removing it again
    // fails.
    EXPECT_FALSE(package->removeFile("data\\a"));
    EXPECT_TRUE(package->dirty());
    zp::close(package);
    package = zp::open(path.c_str());
    ASSERT_EQ(package->getFileCount(), 1u);
    char name[64];
    // The ul suffix picks the overload that takes an index; a plain 0 would also convert to a null
    // name pointer and make the call ambiguous.
    ASSERT_TRUE(package->getFileInfo(0ul, name, sizeof(name)));
    EXPECT_STREQ(name, "data\\b");
    EXPECT_FALSE(package->hasFile("data\\a"));
    zp::close(package);
}

TEST(Writer, DefragRefusesADirtyPackAndCompactsAClean)
{
    TempDir dir;
    const std::string big = noise(50000);
    const std::string path = makePack(dir, {{"data\\a", big}, {"data\\b", kTextOf(3000)}, {"data\\c", "ccc", 0}});
    zp::IPackage* package = zp::open(path.c_str(), 0);
    ASSERT_TRUE(package->removeFile("data\\a"));
    // The removal is not yet written, and defrag works only on a pack without pending changes;
    // flush clears the way.
    EXPECT_FALSE(package->defrag(nullptr, nullptr));
    ASSERT_TRUE(package->flush());
    // Flushing does not shrink the file, so this size still includes the gap of about 50000 bytes
    // that data\a left behind.
    const auto before = std::filesystem::file_size(path);
    int seen = 0;
    ASSERT_TRUE(package->defrag(
        [](const char*, unsigned long, void* count) {
            ++*static_cast<int*>(count);
            return true;
        },
        &seen));
    EXPECT_GE(seen, 2);
    EXPECT_EQ(readEntry(package, "data\\c").second, "ccc");
    zp::close(package);
    // Noise is stored at full length, so closing the gap must win back well over 40000 bytes.
    EXPECT_LT(std::filesystem::file_size(path), before - 40000);
    // Defrag must leave no file behind under the pack's name with an underscore added.
    EXPECT_FALSE(std::filesystem::exists(path + "_"));
    package = zp::open(path.c_str());
    EXPECT_EQ(readEntry(package, "data\\b").second, kTextOf(3000));
    EXPECT_EQ(readEntry(package, "data\\c").second, "ccc");
    zp::close(package);
}

TEST(Writer, DefragStopsWhenTheCallbackSaysSo)
{
    TempDir dir;
    const std::string path = makePack(dir, {{"data\\a", "aaa"}});
    zp::IPackage* package = zp::open(path.c_str(), 0);
    // A callback that returns false ends the defrag, which then reports failure. The same package
    // must stay usable, with its entries where they were.
    EXPECT_FALSE(package->defrag([](const char*, unsigned long, void*) { return false; }, nullptr));
    EXPECT_FALSE(std::filesystem::exists(path + "_"));
    EXPECT_EQ(readEntry(package, "data\\a").second, "aaa");
    zp::close(package);
}

TEST(Writer, ReadOnlyPackChangesNothing)
{
    TempDir dir;
    const std::string path = makePack(dir, {{"data\\a", "aaa"}});
    const std::string source = dir.write("src", "zz").string();
    const std::string before = readFile(path);
    zp::IPackage* package = zp::open(path.c_str());
    // The source really holds the 2 bytes asked for, so only the read-only mode can be the reason
    // for the refusal.
    EXPECT_FALSE(package->addFile("data\\b", source.c_str(), 2, 0));
    EXPECT_EQ(package->createFile("data\\b", 2, 2), nullptr);
    EXPECT_EQ(package->openFileToWrite("data\\a"), nullptr);
    EXPECT_FALSE(package->removeFile("data\\a"));
    const unsigned char data[1] = {1};
    // A length of 0 fits any user data size, so the refusal cannot come from the length.
    EXPECT_FALSE(package->writeFileUserData("data\\a", data, 0));
    // The available size is reached through the concrete class and by name hash. The static_cast
    // is unchecked and relies on zp::open returning a zp::Package.
    auto* concrete = static_cast<zp::Package*>(package);
    const uint64_t hash = zp::stringHash("data\\a");
    const unsigned long available = concrete->getFileAvailableSize(hash);
    EXPECT_FALSE(concrete->setFileAvailableSize(hash, 1));
    EXPECT_EQ(concrete->getFileAvailableSize(hash), available);
    EXPECT_FALSE(package->dirty());
    zp::close(package);
    EXPECT_EQ(readFile(path), before);
}

TEST(Writer, ShortSourceFailsTheAdd)
{
    TempDir dir;
    const std::string path = makePack(dir, {});
    const std::string source = dir.write("src", "short").string();
    zp::IPackage* package = zp::open(path.c_str(), 0);
    engine::LogCapture capture;
    // The source has 5 bytes, fewer than either add asks for. The plain and the compressed add
    // must both fail and leave no entry that could be found later.
    EXPECT_FALSE(package->addFile("data\\x", source.c_str(), 100, 0));
    EXPECT_FALSE(package->addFile("data\\y", source.c_str(), 100000, zp::FILE_COMPRESS));
    EXPECT_FALSE(package->addFile("data\\z", (dir.path() / "missing").c_str(), 1, 0));
    EXPECT_FALSE(package->hasFile("data\\x"));
    EXPECT_FALSE(package->hasFile("data\\y"));
    zp::close(package);
}

TEST(Writer, WriteHandlesFillTheirEntry)
{
    TempDir dir;
    const std::string path = makePack(dir, {}, zp::MIN_CHUNK_SIZE, "w.qv");
    zp::IPackage* package = zp::open(path.c_str(), 0);
    // The entry gets room for 6 bytes, and the last argument, 42, is the user value read back
    // below. The available size follows the writes: 4 after the first, and the second gets only
    // the remaining 6 - 4 = 2 bytes in.
    zp::IWriteFile* file = package->createFile("data\\w", 6, 6, 0, 0, 42);
    ASSERT_NE(file, nullptr);
    const unsigned char bytes[] = "abcdefgh";
    EXPECT_EQ(file->write(bytes, 4), 4u);
    unsigned long available = 0;
    unsigned long long user = 0;
    package->getFileInfo("data\\w", nullptr, nullptr, nullptr, &available, &user);
    EXPECT_EQ(available, 4u);
    EXPECT_EQ(user, 42u);
    EXPECT_EQ(file->write(bytes + 4, 4), 2u) << "writes stop at the entry's size";
    package->closeFile(file);

    file = package->openFileToWrite("data\\w");
    ASSERT_NE(file, nullptr);
    // Removing an entry while a write handle is open on it leaves the handle valid but without
    // effect: it writes nothing, reports size 0 and must still be closed.
    ASSERT_TRUE(package->removeFile("data\\w"));
    EXPECT_EQ(file->write(bytes, 1), 0u);
    EXPECT_EQ(file->size(), 0u);
    package->closeFile(file);
    zp::close(package);
}

TEST(Writer, UserDataRoundTripsWithinItsSize)
{
    TempDir dir;
    const std::string path = (dir.path() / "u.qv").string();
    // The third argument fixes the user data size per entry at 8 bytes for the whole pack; longer
    // reads and writes are refused, not cut short.
    zp::IPackage* package = zp::create(path.c_str(), zp::MIN_CHUNK_SIZE, 8);
    const std::string source = dir.write("src", "content").string();
    ASSERT_TRUE(package->addFile("data\\u", source.c_str(), 7, 0));
    EXPECT_EQ(package->getFileUserDataSize(), 8u);
    const unsigned char in[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    unsigned char out[9] = {};
    EXPECT_TRUE(package->writeFileUserData("data\\u", in, 8));
    EXPECT_FALSE(package->writeFileUserData("data\\u", in, 9));
    EXPECT_FALSE(package->writeFileUserData("data\\none", in, 1));
    zp::close(package);
    package = zp::open(path.c_str());
    EXPECT_TRUE(package->readFileUserData("data\\u", out, 8));
    EXPECT_EQ(std::memcmp(in, out, 8), 0);
    EXPECT_FALSE(package->readFileUserData("data\\u", out, 9));
    EXPECT_EQ(readEntry(package, "data\\u").second, "content");
    zp::close(package);
}

TEST(Writer, ManyEntriesGrowTheHashTable)
{
    TempDir dir;
    std::vector<Entry> entries;
    for (int i = 0; i < 300; ++i) {
        entries.push_back({"data\\f" + std::to_string(i), "v" + std::to_string(i), 0});
    }
    const std::string path = makePack(dir, entries);
    zp::IPackage* package = zp::open(path.c_str());
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->getFileCount(), 300u);
    // Steps of 37 sample nine entries from 0 to 296, so early and late additions are both looked
    // up.
    for (int i = 0; i < 300; i += 37) {
        EXPECT_EQ(readEntry(package, ("data\\f" + std::to_string(i)).c_str()).second, "v" + std::to_string(i));
    }
    zp::close(package);
}

} // namespace
