/*
 * Drives the pack reader and CPackManager with two kinds of input: packs written by the library
 * itself through makePack, which must read back unchanged, and packs laid out by hand with
 * RawPack, in which one field or a few bytes are bent. The hand-made packs go to a temporary file,
 * are opened with zp::open, and are then checked for refusal, for a handle that cannot be made, or
 * for a read that comes up short. Packs with very large size claims run in a child process under a
 * memory limit. The last tests go through CPackManager, covering name mapping, buffer ownership,
 * failed opens and reads from two threads.
 */
#include "PackFixture.h"

#include "Resource/PackManager.h"
#include "Resource/ZpPackage.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <functional>
#include <thread>
#include <zlib.h>

namespace {

using namespace pack_fixture;
using testing_support::TempDir;

std::string zlibPack(const std::string& bytes)
{
    // compressBound gives the worst case, so the buffer also holds input that grows when packed.
    // The length goes in as the capacity and comes back as the real size, and the resize drops the
    // unused tail; without it the stored size of an entry would count padding.
    std::string out(compressBound(bytes.size()), '\0');
    uLongf length = out.size();
    compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    out.resize(length);
    return out;
}

// Stored bytes of a chunked entry: the position table, then each chunk packed with zlib.
std::string chunked(const std::string& content, std::size_t chunkSize)
{
    // Rounds up: the 20000 bytes of kText in chunks of 4096 give 5 chunks, the last one holding
    // 3616 bytes. Empty content gives no chunks and an empty result.
    const std::size_t n = (content.size() + chunkSize - 1) / chunkSize;
    std::vector<uint32_t> positions(n);
    std::string chunks;
    for (std::size_t i = 0; i < n; ++i) {
        // Positions count from the start of the stored bytes, so the table's own length is added.
        // With 5 chunks the first position is 20, and each later one is the end of the chunk
        // before it.
        positions[i] = static_cast<uint32_t>(4 * n + chunks.size());
        chunks += zlibPack(content.substr(i * chunkSize, chunkSize));
    }
    std::string table(4 * n, '\0');
    std::memcpy(table.data(), positions.data(), table.size());
    return table + chunks;
}

// The hash is pinned to exact numbers because RawPack::add stores it in the entry table and
// lookups go by it. Each character multiplies the running value by 131 and is then added: "ab" is
// 97 * 131 + 98 = 12805. The "\xff" case fixes that a byte above 127 is added as a negative
// number, here -1 widened to 64 bits.
TEST(StringHash, FoldsCaseAndSlashes)
{
    struct Case {
        const char* name;
        uint64_t hash;
    };
    const Case cases[] = {
        {"", 0},
        {"ab", 97 * 131 + 98},
        {"AB", 97 * 131 + 98},
        {"\xff", static_cast<uint64_t>(-1)},
        {"a\\b", zp::stringHash("a/b")},
        {"DATA/DB/ENEMY.TXT", zp::stringHash("data\\db\\enemy.txt")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zp::stringHash(c.name), c.hash) << c.name;
    }
    // Order counts: "ba" gives 98 * 131 + 97 = 12935, not 12805.
    EXPECT_NE(zp::stringHash("ab"), zp::stringHash("ba"));
}

struct ContentCase {
    const char* name;
    std::string content;
    // Passed to the entry as its flags; 0 stores the bytes plain.
    unsigned long flags;
};

class PackContent : public ::testing::TestWithParam<ContentCase> {};

// The second entry lies behind the one under test, so a wrong stored size or offset for the first
// would also show up when "data\\after" is read.
TEST_P(PackContent, ReadsBackWholeAndInPieces)
{
    TempDir dir;
    const ContentCase& c = GetParam();
    const std::string path = makePack(dir, {{"data\\x.bin", c.content, c.flags}, {"data\\after", "tail", 0}});
    zp::IPackage* package = zp::open(path.c_str());
    ASSERT_NE(package, nullptr);
    // Asked for with another case and slash than it was added with; both spellings hash alike.
    EXPECT_EQ(readEntry(package, "data/X.BIN"), std::make_pair(true, c.content));
    EXPECT_EQ(readEntry(package, "data\\after"), std::make_pair(true, std::string("tail")));

    // Pieces that cross chunk borders, read out of order through one handle.
    zp::IReadFile* file = package->openFile("data\\x.bin");
    ASSERT_NE(file, nullptr);
    // Not a divisor of the chunk size, so pieces straddle borders: the piece from 3000 to 6000
    // crosses the one at 4096.
    const std::size_t piece = 3000;
    std::string assembled(c.content.size(), '\0');
    // Walks from the last piece back to the first. For 20000 bytes it starts at 18000 and expects
    // 2000 bytes there, then full pieces down to 0. Empty content starts at 0 and expects a read
    // of 0 bytes. The exit sits inside the body because start is unsigned: subtracting from 0
    // would wrap, and a test for start >= 0 would always hold.
    for (std::size_t start = (c.content.size() / piece) * piece;; start -= piece) {
        file->seek(static_cast<unsigned long>(start));
        const unsigned long got =
            file->read(reinterpret_cast<unsigned char*>(assembled.data() + start), piece);
        EXPECT_EQ(got, std::min(piece, c.content.size() - start));
        if (start == 0) {
            break;
        }
    }
    EXPECT_EQ(assembled, c.content);
    // A seek beyond the end stops at the end, and a read from there returns 0.
    file->seek(static_cast<unsigned long>(c.content.size() + 10));
    EXPECT_EQ(file->tell(), c.content.size());
    unsigned char byte;
    EXPECT_EQ(file->read(&byte, 1), 0u);
    package->closeFile(file);
    zp::close(package);
}

// Comes to exactly 20000 bytes: 70 from the one-digit lines, 720 from two digits, 8100 from three,
// then 1111 lines of 10 bytes. The cases below cut prefixes from it and count on it spanning five
// chunks of 4096.
const std::string kText = [] {
    std::string s;
    for (int i = 0; s.size() < 20000; ++i) {
        s += "line " + std::to_string(i) + "\n";
    }
    return s;
}();

// The sizes sit around the 4096-byte chunk: 4000 stays within one, 8192 fills two with no
// remainder, and 10000 leaves a short third. In mixed_chunks the text ends at 5000, so one chunk
// is text, one is both and the last is noise. The name becomes part of the test name, so it must
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Entries, PackContent,
    ::testing::Values(ContentCase{"plain", kText, 0}, ContentCase{"one_chunk", kText.substr(0, 4000), zp::FILE_COMPRESS},
                      ContentCase{"many_chunks", kText, zp::FILE_COMPRESS},
                      ContentCase{"exactly_two_chunks", kText.substr(0, 8192), zp::FILE_COMPRESS},
                      ContentCase{"incompressible_chunks", noise(10000), zp::FILE_COMPRESS},
                      ContentCase{"mixed_chunks", kText.substr(0, 5000) + noise(5000), zp::FILE_COMPRESS},
                      ContentCase{"empty_compressed", "", zp::FILE_COMPRESS}, ContentCase{"empty_plain", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A pack whose header is changed after the bytes are laid out.
std::string withHeader(const std::function<void(zp::PackageHeader&)>& change)
{
    RawPack raw;
    raw.add("data\\a", "alpha");
    // Must run before the change, since bytes() fills in the counts, offsets and sizes of the
    // header. Calling it again afterwards would overwrite those edits, which is why only the
    // header is written anew and the old body is put behind it.
    std::string bytes = raw.bytes();
    change(raw.header);
    return raw.headerBytes() + bytes.substr(sizeof(zp::PackageHeader));
}

struct HeaderCase {
    const char* name;
    // A function, so the pack is built when the test runs and not when the case list is made.
    std::function<std::string()> bytes;
    unsigned long flags;
    bool opens;
};

class PackHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PackHeader, OpensOrIsRefused)
{
    TempDir dir;
    const HeaderCase& c = GetParam();
    const std::string path = dir.write("p.qv", c.bytes()).string();
    // Set up before the open, so that the refusal message is caught.
    engine::LogCapture capture;
    zp::IPackage* package = zp::open(path.c_str(), c.flags);
    EXPECT_EQ(package != nullptr, c.opens);
    if (!c.opens) {
        EXPECT_TRUE(capture.contains(path)) << "the refusal names the file";
    }
    zp::close(package);
}

// Each case bends one property of a valid one-entry pack. Several sit right on a border: the names
// start where the table ends, so moving them back by 1 overlaps it, and they are the last block,
// so 1 more byte runs past the file. The huge offsets lie so near the top of 64 bits that adding
// the block's size wraps to a small number, which a plain "offset + size <= file size" check would
// accept. Some outcomes depend on the flags: another version opens only for reading, and absent
// names pass only with OPEN_NO_FILENAME.
INSTANTIATE_TEST_SUITE_P(
    Mutations, PackHeader,
    ::testing::Values(
        HeaderCase{"valid", [] { return withHeader([](auto&) {}); }, zp::OPEN_READONLY, true},
        HeaderCase{"short_file", [] { return withHeader([](auto&) {}).substr(0, 127); }, zp::OPEN_READONLY, false},
        HeaderCase{"lower_case_magic", [] { return withHeader([](auto& h) { h.sign = 0x00707671; }); },
                   zp::OPEN_READONLY, false},
        HeaderCase{"header_size", [] { return withHeader([](auto& h) { h.headerSize = 64; }); }, zp::OPEN_READONLY, false},
        HeaderCase{"table_before_header", [] { return withHeader([](auto& h) { h.fileEntryOffset = 100; }); },
                   zp::OPEN_READONLY, false},
        HeaderCase{"table_past_end", [] { return withHeader([](auto& h) { h.allFileEntrySize += 1000; }); },
                   zp::OPEN_READONLY, false},
        HeaderCase{"table_offset_huge", [] { return withHeader([](auto& h) { h.fileEntryOffset = ~0ull - 10; }); },
                   zp::OPEN_READONLY, false},
        HeaderCase{"names_overlap_table", [] { return withHeader([](auto& h) { h.filenameOffset -= 1; }); },
                   zp::OPEN_READONLY, false},
        HeaderCase{"names_past_end", [] { return withHeader([](auto& h) { h.allFilenameSize += 1; }); },
                   zp::OPEN_READONLY, false},
        HeaderCase{"names_offset_huge", [] { return withHeader([](auto& h) { h.filenameOffset = ~0ull - 2; }); },
                   zp::OPEN_READONLY, false},
        HeaderCase{"chunk_4095", [] { return withHeader([](auto& h) { h.chunkSize = 4095; }); }, zp::OPEN_READONLY, false},
        HeaderCase{"chunk_4096", [] { return withHeader([](auto& h) { h.chunkSize = 4096; }); }, zp::OPEN_READONLY, true},
        HeaderCase{"other_version_read_only", [] { return withHeader([](auto& h) { h.version = 0x30303032; }); },
                   zp::OPEN_READONLY, true},
        HeaderCase{"other_version_writable", [] { return withHeader([](auto& h) { h.version = 0x30303032; }); }, 0, false},
        HeaderCase{"entry_size_47", [] { return withHeader([](auto& h) { h.fileEntrySize = 47; }); }, zp::OPEN_READONLY,
                   false},
        HeaderCase{"entry_size_above_1k_of_user_data",
                   [] { return withHeader([](auto& h) { h.fileEntrySize = zp::MAX_ENTRY_SIZE + 1; }); },
                   zp::OPEN_READONLY, false},
        HeaderCase{"chunk_above_16_mib", [] { return withHeader([](auto& h) { h.chunkSize = zp::MAX_CHUNK_SIZE + 1; }); },
                   zp::OPEN_READONLY, false},
        HeaderCase{"entries_beyond_the_hash_table",
                   [] { return withHeader([](auto& h) { h.fileCount = zp::MAX_ENTRY_COUNT + 1; }); }, zp::OPEN_READONLY,
                   false},
        HeaderCase{"names_claim_more_than_their_entries_hold",
                   [] { return withHeader([](auto& h) { h.originFilenamesSize = 1025; }); }, zp::OPEN_READONLY, false},
        HeaderCase{"entry_count_beyond_table", [] { return withHeader([](auto& h) { h.fileCount = 3; }); },
                   zp::OPEN_READONLY, false},
        HeaderCase{"names_missing", [] { return withHeader([](auto& h) { h.allFilenameSize = 0; }); }, zp::OPEN_READONLY,
                   false},
        HeaderCase{"names_missing_not_read", [] { return withHeader([](auto& h) { h.allFilenameSize = 0; }); },
                   zp::OPEN_READONLY | zp::OPEN_NO_FILENAME, true},
        HeaderCase{"writable_without_names", [] { return withHeader([](auto&) {}); }, zp::OPEN_NO_FILENAME, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PackOpen, EmptyPackOpensAndEveryReadMisses)
{
    TempDir dir;
    // With no items, bytes() sets the count and both block sizes to 0, and both block offsets to
    // HEADER_SIZE.
    RawPack raw;
    const std::string path = dir.write("p.qv", raw.bytes()).string();
    zp::IPackage* package = zp::open(path.c_str());
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->getFileCount(), 0u);
    EXPECT_EQ(package->openFile("data\\a"), nullptr);
    zp::close(package);
}

// Names serve only for listing, while lookups use the hashes in the entry table. A name of 1105
// characters is cut to 1023 and the names after it come back empty, yet all three entries are
// still found by their full names.
TEST(PackOpen, OverlongNameEndsTheNamesButNotTheLookups)
{
    TempDir dir;
    RawPack raw;
    const std::string longName = "data\\" + std::string(1100, 'x');
    raw.add("data\\a", "first");
    raw.add(longName, "second");
    raw.add("data\\c", "third");
    const std::string path = dir.write("p.qv", raw.bytes()).string();
    zp::IPackage* package = zp::open(path.c_str());
    ASSERT_NE(package, nullptr);
    const std::string expected[] = {"data\\a", longName.substr(0, 1023), ""};
    for (unsigned long i = 0; i < 3; ++i) {
        // Larger than the long name, so the cut at 1023 cannot come from this buffer. Filling it
        // with '?' leaves no terminator, so the empty third name is equal only if getFileInfo
        // writes one.
        std::vector<char> name(2048, '?');
        ASSERT_TRUE(package->getFileInfo(i, name.data(), name.size())) << i;
        EXPECT_EQ(std::string(name.data()), expected[i]) << i;
    }
    for (const std::string& entry : {std::string("data\\a"), longName, std::string("data/C")}) {
        EXPECT_TRUE(package->hasFile(entry.c_str())) << entry.substr(0, 12);
    }
    zp::close(package);
}

// "data\\a" and "DATA/A" fold to the same hash, so a lookup could not tell them apart. With the
// first flagged as deleted the pack opens and the name leads to the second.
TEST(PackOpen, LiveDuplicateHashesAreRefusedUnlessOneIsDeleted)
{
    TempDir dir;
    for (const bool deleteOne : {false, true}) {
        RawPack raw;
        raw.add("data\\a", "first", deleteOne ? zp::FILE_DELETE : 0);
        raw.add("DATA/A", "second");
        const std::string path = dir.write("p.qv", raw.bytes()).string();
        zp::IPackage* package = zp::open(path.c_str());
        EXPECT_EQ(package != nullptr, deleteOne);
        if (package != nullptr) {
            EXPECT_EQ(readEntry(package, "data\\a").second, "second");
        }
        zp::close(package);
    }
}

struct EntryCase {
    const char* name;
    std::function<void(RawPack&)> build;
    bool opens;      // the handle can be made
    bool readsWhole; // and then gives the whole content
};

class PackEntry : public ::testing::TestWithParam<EntryCase> {};

// Damage to one entry must not spread: the pack itself opens in each case, and the entry added
// behind the bent one still reads correctly.
TEST_P(PackEntry, IsReadableOrRefused)
{
    TempDir dir;
    RawPack raw;
    GetParam().build(raw);
    raw.add("data\\other", "still fine");
    const std::string path = dir.write("p.qv", raw.bytes()).string();
    zp::IPackage* package = zp::open(path.c_str());
    ASSERT_NE(package, nullptr);
    // readEntry returns false both for a missing handle and for a short read, so the entry is
    // opened once more below to tell the two apart.
    const auto [whole, content] = readEntry(package, "data\\x");
    zp::IReadFile* file = package->openFile("data\\x");
    EXPECT_EQ(file != nullptr, GetParam().opens);
    if (file != nullptr) {
        package->closeFile(file);
    }
    EXPECT_EQ(whole, GetParam().readsWhole);
    EXPECT_EQ(readEntry(package, "data\\other").second, "still fine");
    zp::close(package);
}

// RawPack::add sets originSize to the stored length, so the cases with packed data put in the real
// content size themselves. Faults in sizes, offsets or the position table must stop the handle
// from being made, while faults inside a packed stream show only when it is read.
INSTANTIATE_TEST_SUITE_P(
    Mutations, PackEntry,
    ::testing::Values(
        EntryCase{"chunked", [](RawPack& r) {
                      // add returns a reference into the items vector, valid only until the next
                      // add, which may move the elements.
                      auto& it = r.add("data\\x", chunked(kText, 4096), zp::FILE_COMPRESS);
                      it.entry.originSize = static_cast<uint32_t>(kText.size());
                  }, true, true},
        EntryCase{"one_chunk", [](RawPack& r) {
                      // Content that fits one chunk has no position table; the stored bytes are
                      // the zlib stream alone.
                      auto& it = r.add("data\\x", zlibPack("hello"), zp::FILE_COMPRESS);
                      it.entry.originSize = 5;
                  }, true, true},
        EntryCase{"one_chunk_damaged", [](RawPack& r) {
                      std::string z = zlibPack(kText.substr(0, 3000));
                      // Flips bits in the middle of the stream. Sizes and offsets still agree, so
                      // the handle opens and the read is where it fails.
                      z[z.size() / 2] ^= 0x55;
                      auto& it = r.add("data\\x", z, zp::FILE_COMPRESS);
                      it.entry.originSize = 3000;
                  }, true, false},
        EntryCase{"one_chunk_content_size_wrong", [](RawPack& r) {
                      auto& it = r.add("data\\x", zlibPack("hello"), zp::FILE_COMPRESS);
                      // The stream unpacks to 5 bytes, one less than claimed, so the read cannot
                      // be complete.
                      it.entry.originSize = 6;
                  }, true, false},
        EntryCase{"first_position_wrong", [](RawPack& r) {
                      std::string s = chunked(kText, 4096);
                      // Raises the low byte of the first position from 20 to 24, while a table of
                      // 5 positions ends at 20.
                      s[0] += 4;
                      auto& it = r.add("data\\x", s, zp::FILE_COMPRESS);
                      it.entry.originSize = static_cast<uint32_t>(kText.size());
                  }, false, false},
        EntryCase{"positions_not_increasing", [](RawPack& r) {
                      std::string s = chunked(kText, 4096);
                      // Copies the second position over the third, which leaves the second chunk
                      // with no length.
                      std::memcpy(s.data() + 8, s.data() + 4, 4);
                      auto& it = r.add("data\\x", s, zp::FILE_COMPRESS);
                      it.entry.originSize = static_cast<uint32_t>(kText.size());
                  }, false, false},
        EntryCase{"available_below_table", [](RawPack& r) {
                      auto& it = r.add("data\\x", chunked(kText, 4096), zp::FILE_COMPRESS);
                      it.entry.originSize = static_cast<uint32_t>(kText.size());
                      // Less than the 20 bytes the position table needs.
                      it.entry.availableSize = 4;
                  }, false, false},
        EntryCase{"content_beyond_any_stream", [](RawPack& r) {
                      auto& it = r.add("data\\x", zlibPack("hello"), zp::FILE_COMPRESS);
                      it.entry.originSize = 0xFFFFFFF0u;
                      // Larger than the claimed content, so the entry counts as one chunk and no
                      // position table comes into play. The few bytes that hold "hello" could
                      // never unpack to almost 4 GiB, as deflate reaches only about 1030 to 1.
                      it.entry.chunkSize = 0xFFFFFFFFu;
                  }, false, false},
        EntryCase{"stored_size_zero", [](RawPack& r) {
                      auto& it = r.add("data\\x", "", zp::FILE_COMPRESS);
                      // Nothing is stored for the claimed 500 bytes, yet the read must return as
                      // many bytes as the handle reports. Only that count is checked, not the
                      // content.
                      it.entry.originSize = 500;
                  }, true, true},
        EntryCase{"offset_past_end", [](RawPack& r) {
                      auto& it = r.add("data\\x", "abc");
                      // Without this, bytes() would replace the offset with the real one.
                      it.keepOffset = true;
                      it.entry.byteOffset = 1u << 30;
                  }, false, false},
        EntryCase{"size_past_end", [](RawPack& r) {
                      // Only the claim changes. The layout goes by the 3 bytes really stored, so
                      // the next entry keeps its right place.
                      r.add("data\\x", "abc").entry.packSize = 1u << 30;
                  }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Packs whose claimed sizes are far beyond what they hold, opened (and read) in a child process with 1 GiB of
// address space: believing a claim before checking it ends the child with an uncaught allocation failure.
struct HostileCase {
    const char* name;
    std::function<std::string()> bytes;
    unsigned long flags;
    // Null means the pack has to be refused. With a name the pack may open, but reading that entry
    // must give nothing.
    const char* entry; // read a piece of it when the pack opens
};

class HostilePack : public ::testing::TestWithParam<HostileCase> {};

#if !defined(__SANITIZE_ADDRESS__)
// In the child: ends with 0 when the pack is refused, or when its entry opens but gives no bytes.
[[noreturn]] void openWithOneGibibyte(const std::string& path, const HostileCase& c)
{
    // Both the soft and the hard limit are set, and before the open, so that allocations made
    // while opening fall under it too. This has to stay in the child: an ordinary process cannot
    // raise a lowered hard limit again, and later tests would inherit it.
    const rlimit limit{1ul << 30, 1ul << 30};
    setrlimit(RLIMIT_AS, &limit);
    zp::IPackage* package = zp::open(path.c_str(), c.flags);
    bool readSomething = false;
    if (package != nullptr && c.entry != nullptr) {
        if (zp::IReadFile* file = package->openFile(c.entry)) {
            unsigned char piece[16];
            readSomething = file->read(piece, sizeof piece) != 0;
            package->closeFile(file);
        }
    }
    const bool opened = package != nullptr;
    zp::close(package);
    // A pack that opens when no entry is named ends with 1, as does a read that gives any bytes.
    std::exit((!opened || c.entry != nullptr) && !readSomething ? 0 : 1);
}
#endif

TEST_P(HostilePack, IsRefusedWithoutBelievingItsClaims)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    TempDir dir;
    const std::string path = dir.write("p.qv", GetParam().bytes()).string();
    // The statement runs in a child process, and only a normal exit with code 0 passes; an abort
    // from an uncaught allocation failure does not.
    EXPECT_EXIT(openWithOneGibibyte(path, GetParam()), ::testing::ExitedWithCode(0), "");
#endif
}

// A name block of 2.2 MB that claims to unpack to 2 GiB: within zlib's best ratio, beyond what its names can hold.
std::string hugeNameClaim()
{
    RawPack raw;
    raw.add("data\\a", "alpha");
    std::string bytes = raw.bytes();
    const std::string block = noise(2200000);
    // The block goes behind everything already laid out, so the offset is the old length of the
    // file. The old names stay in between, no longer pointed to.
    raw.header.filenameOffset = bytes.size();
    raw.header.allFilenameSize = static_cast<uint32_t>(block.size());
    // 2147483648 bytes from 2200000 is about 976 to 1, which deflate could reach, so a check of
    // the ratio alone would let it through. One entry with a short name is what makes the claim
    // impossible.
    raw.header.originFilenamesSize = 0x80000000u;
    return raw.headerBytes() + bytes.substr(sizeof(zp::PackageHeader)) + block;
}

// One compressed chunk of 4.2 MB that claims 3.75 GiB of content.
std::string hugeEntryClaim()
{
    RawPack raw;
    auto& item = raw.add("data\\x", noise(4200000), zp::FILE_COMPRESS);
    // About 959 to 1, again within deflate's reach, so the ratio does not rule it out. Setting
    // this before bytes() works because the layout fills in only the offset of an entry and leaves
    // its sizes alone.
    item.entry.originSize = 0xF0000000u;
    item.entry.chunkSize = 0xFFFFFFFFu;
    return raw.bytes();
}

INSTANTIATE_TEST_SUITE_P(
    Claims, HostilePack,
    ::testing::Values(HostileCase{"name_block_of_2_gib", hugeNameClaim, zp::OPEN_READONLY, nullptr},
                      HostileCase{"writable_with_chunks_of_4_gib",
                                  [] { return withHeader([](auto& h) { h.chunkSize = 0xF0000000u; }); }, 0, nullptr},
                      HostileCase{"entry_of_4_gib", hugeEntryClaim, zp::OPEN_READONLY, "data\\x"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each handle has to keep its own position, whatever the other one reads in between.
TEST(PackHandles, InterleavedHandlesAndSeeksReadTheRightBytes)
{
    TempDir dir;
    const std::string a = kText;
    const std::string b = noise(9000, 7);
    const std::string path = makePack(dir, {{"data\\a", a, 0}, {"data\\b", b, 0}});
    zp::IPackage* package = zp::open(path.c_str());
    zp::IReadFile* fa = package->openFile("data\\a");
    zp::IReadFile* fb = package->openFile("data\\b");
    unsigned char buf[100];
    fa->read(buf, 50);
    fa->seek(10);
    ASSERT_EQ(fa->read(buf, 20), 20u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 20), a.substr(10, 20));
    // Moves the other handle between two reads of the first, which must still go on at 30 (10 from
    // the seek plus the 20 read). The second handle then goes on at 10.
    fb->read(buf, 10);
    ASSERT_EQ(fa->read(buf, 20), 20u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 20), a.substr(30, 20));
    ASSERT_EQ(fb->read(buf, 10), 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 10), b.substr(10, 10));
    package->closeFile(fa);
    package->closeFile(fb);
    zp::close(package);
}

TEST(PackManagerTest, EntryNames)
{
    // A path without a data folder gets one in front, anything before an existing one is dropped,
    // and slashes become backslashes.
    const std::pair<const char*, const char*> cases[] = {
        {"db/enemy.txt", "data\\db\\enemy.txt"},
        {"x/data/y.png", "data\\y.png"},
        {"data\\a/b", "data\\a\\b"},
        {"a.png", "data\\a.png"},
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(CPackManager::entryName(name), key) << name;
    }
}

TEST(PackManagerTest, ReadsWholeEntriesIntoSeparateBuffers)
{
    TempDir dir;
    const std::string path = makePack(dir, {{"data\\db\\enemy.txt", kText}});
    CPackManager manager;
    // A marker value: a call that finds nothing, either before a pack is open or for a missing
    // entry, must leave size as it was.
    long size = -7;
    EXPECT_EQ(manager.getFileData("db/enemy.txt", size), nullptr);
    EXPECT_EQ(size, -7);
    ASSERT_TRUE(manager.open(path, true));
    char* first = manager.getFileData("DB/ENEMY.TXT", size);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(size, static_cast<long>(kText.size()));
    // One zero byte follows the content and is not counted in size, so text can be used as a C
    // string.
    EXPECT_EQ(first[size], 0);
    long size2 = 0;
    char* second = manager.getFileData("db/enemy.txt", size2);
    // Each call hands out a new buffer that the caller owns and releases with std::free.
    EXPECT_NE(first, second);
    EXPECT_EQ(std::string(first, size), std::string(second, size2));
    std::free(first);
    std::free(second);
    // The successful read above left 20000 here, so the marker is set again.
    size = -7;
    EXPECT_EQ(manager.getFileData("db/missing.txt", size), nullptr);
    EXPECT_EQ(size, -7);
}

TEST(PackManagerTest, FailedOpenIsLoggedAndLeavesNoPack)
{
    TempDir dir;
    const std::string path = dir.write("bad.qv", "not a pack").string();
    CPackManager manager;
    // Has to exist before the open, since both messages are logged during that call.
    engine::LogCapture capture;
    EXPECT_FALSE(manager.open(path, true));
    EXPECT_TRUE(capture.contains(" CPackManager::open " + path));
    EXPECT_TRUE(capture.contains(" CPackManager::open fault"));
    EXPECT_EQ(manager.getPack(), nullptr);
}

TEST(PackManagerTest, ReadsFromTwoThreadsAreSerialised)
{
    TempDir dir;
    const std::string a = kText;
    const std::string b = noise(30000, 3);
    // The first entry is compressed by default and the second is stored plain, so both ways of
    // reading run against each other on one manager.
    const std::string path = makePack(dir, {{"data\\a", a}, {"data\\b", b, 0}});
    CPackManager manager;
    ASSERT_TRUE(manager.open(path, true));
    auto reader = [&](const char* name, const std::string& expected, int& wrong) {
        for (int i = 0; i < 200; ++i) {
            long size = 0;
            char* data = manager.getFileData(name, size);
            // The null check comes first, so no string is built from a null pointer. Bytes mixed
            // in from the other thread's read would show up as a difference.
            if (data == nullptr || std::string(data, size) != expected) {
                ++wrong;
            }
            std::free(data);
        }
    };
    // One counter for each thread, read only after both joins, so neither needs to be atomic.
    int wrongA = 0, wrongB = 0;
    // std::thread copies its arguments, so std::ref is needed for the count to reach the variable
    // here.
    std::thread ta(reader, "a", std::cref(a), std::ref(wrongA));
    std::thread tb(reader, "b", std::cref(b), std::ref(wrongB));
    ta.join();
    tb.join();
    EXPECT_EQ(wrongA, 0);
    EXPECT_EQ(wrongB, 0);
}

} // namespace
