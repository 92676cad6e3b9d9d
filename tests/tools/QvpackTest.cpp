/*
 * Tests the qvpack program from outside, by its exit code, its output and the packs it leaves. The
 * fixture runs the binary through the shell with both output streams sent to files, then reads
 * these back into a Result. Tests fill the source directory, create a pack from it in work, and
 * check that pack by listing, extracting or opening it with the zp and CPackManager readers.
 * Keeping the two directories apart keeps the pack and the captured output out of the tree being
 * packed.
 */
#include "Common/GameSettings.h"
#include "Resource/PackManager.h"
#include "Resource/ResourcesDecode.h"
#include "Resource/zpack.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testing_support::TempDir;

struct Result {
    int code;
    std::string out;
    std::string err;
};

// Wraps an argument in single quotes so that the shell passes on spaces and * unchanged. A quote
// inside closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Qvpack : public ::testing::Test {
protected:
    // Runs the program once and waits for it. The next run overwrites the stdout and stderr files,
    // so their text is read into the Result straight away; WEXITSTATUS takes the exit code out of
    // the status that std::system() returns.
    Result run(const std::vector<std::string>& args) const
    {
        std::string command = quote(QVPACK_PATH);
        for (const std::string& arg : args) {
            command += " " + quote(arg);
        }
        const fs::path out = work.path() / "stdout";
        const fs::path err = work.path() / "stderr";
        command += " >" + quote(out.string()) + " 2>" + quote(err.string());
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), slurp(out), slurp(err)};
    }

    // A tree with plain, compressible multi-chunk, incompressible multi-chunk, empty and nested files.
    void makeTree()
    {
        std::string big;
        // Numbered lines that repeat nearly all their text, up to just past 300000 bytes, so that
        // the file compresses far below a quarter of its size.
        for (int i = 0; big.size() < 300000; ++i) {
            big += "INT\t" + std::to_string(i) + "\tname\n";
        }
        std::string noise(200000, '\0');
        // The fixed seed gives the same noise on each run, with the multiplication wrapping at 32
        // bits. The shift leaves nine bits and the char keeps the lower eight, which avoids the
        // generator's low bits with their short, compressible cycles.
        uint32_t seed = 5;
        for (char& c : noise) {
            seed = seed * 1103515245u + 12345u;
            c = static_cast<char>(seed >> 23);
        }
        // The order counts: AddRemoveAndDefragEditThePack takes files[1] to be db/big.txt.
        files = {{"db/enemy.txt", "INT\tSTRING\nid\tname\n1\tscout\n"},
                 {"db/big.txt", big},
                 {"Texture/Res/noise.png", noise},
                 {"action/empty.json", ""},
                 {"action/escript.json", "{\"events\": []}"},
                 {"Map/with space/w1.txt", "wave"}};
        for (const auto& [name, bytes] : files) {
            source.write(name, bytes);
        }
    }

    std::string pack() const { return (work.path() / "data.qv").string(); }

    TempDir work, source;
    std::vector<std::pair<std::string, std::string>> files;
};

TEST_F(Qvpack, CreateListExtractRoundTripsByteForByte)
{
    makeTree();
    // The second glob also matches the files in action/, as * may stand for a slash here. The
    // empty one among them is packed as it is.
    ASSERT_EQ(run({"create", pack(), source.path().string(), "--encipher", "db/*", "--encipher", "*.json"}).code, 0);
    const Result listed = run({"list", pack()});
    ASSERT_EQ(listed.code, 0) << listed.err;
    std::istringstream lines(listed.out);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(line.rfind("data\\", 0), 0u) << line;
        // Three tabs separate four fields: name, content size, stored size and flags.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
    }
    EXPECT_EQ(count, static_cast<int>(files.size()));
    EXPECT_NE(listed.out.find("data\\db\\big.txt\t"), std::string::npos);
    // The four bytes of this file are expected to be stored uncompressed, with flags 0, although
    // create asks for compression of each entry.
    EXPECT_NE(listed.out.find("data\\Map\\with space\\w1.txt\t4\t4\t0"), std::string::npos) << listed.out;

    const fs::path out = work.path() / "out";
    const Result extracted = run({"extract", pack(), out.string()});
    ASSERT_EQ(extracted.code, 0) << extracted.err;
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(slurp(out / name), bytes) << name;
    }
}

TEST_F(Qvpack, PacksOpenInTheGamesReaderAndDecipher)
{
    makeTree();
    ASSERT_EQ(run({"create", pack(), source.path().string(), "--encipher", "db/enemy.txt"}).code, 0);
    zp::IPackage* package = zp::open(pack().c_str());
    ASSERT_NE(package, nullptr);
    unsigned long content = 0, stored = 0, flags = 0;
    ASSERT_TRUE(package->getFileInfo("data\\db\\big.txt", &content, &stored, &flags));
    EXPECT_NE(flags & zp::FILE_COMPRESS, 0u);
    EXPECT_LT(stored, content / 4) << "compressed in chunks";
    ASSERT_TRUE(package->getFileInfo("data\\Texture\\Res\\noise.png", &content, &stored, &flags));
    EXPECT_EQ(content, 200000u);
    EXPECT_GT(stored, content) << "incompressible chunks stored as they are, plus the chunk table";
    zp::close(package);

    const std::string& key = GameSettings::resourceKey();
    // The shared decoder needs the key and the two-byte signature before it can decipher what the
    // manager returns.
    ResourcesDecode::sharedDecode()->setXXTeaKey(key.data(), static_cast<int>(key.size()), "qv", 2);
    CPackManager manager;
    ASSERT_TRUE(manager.open(pack(), true));
    for (const auto& [name, bytes] : files) {
        long size = 0;
        auto* data = reinterpret_cast<unsigned char*>(manager.getFileData(name, size));
        ASSERT_NE(data, nullptr) << name;
        // Only this file was enciphered. Seeing the signature in its raw bytes proves that the
        // comparison below really tests deciphering.
        if (name == "db/enemy.txt") {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 2), "qv") << name;
        }
        // Also called on the plain entries, which must come back unchanged. The result replaces
        // the pointer, and that is what gets freed.
        data = ResourcesDecode::sharedDecode()->decodeData(data, size, &size);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), static_cast<std::size_t>(size)), bytes) << name;
        std::free(data);
    }
}

TEST_F(Qvpack, AddRemoveAndDefragEditThePack)
{
    makeTree();
    ASSERT_EQ(run({"create", pack(), source.path().string()}).code, 0);
    // Written after the pack was created, so it can get into the pack only through add.
    const std::string extra = source.write("extra.txt", "an extra entry").string();
    EXPECT_EQ(run({"add", pack(), extra, "data\\extra.txt"}).code, 0);
    EXPECT_EQ(run({"add", pack(), extra, "data\\db\\enemy.txt"}).code, 0) << "adding replaces";
    EXPECT_EQ(run({"remove", pack(), "data\\Texture\\Res\\noise.png"}).code, 0);
    const auto before = fs::file_size(pack());
    EXPECT_EQ(run({"defrag", pack()}).code, 0);
    // The removed noise file held 200000 bytes that hardly compress, so compacting must win back
    // well over 150000.
    EXPECT_LT(fs::file_size(pack()), before - 150000);

    const fs::path out = work.path() / "out";
    ASSERT_EQ(run({"extract", pack(), out.string()}).code, 0);
    EXPECT_EQ(slurp(out / "extra.txt"), "an extra entry");
    EXPECT_EQ(slurp(out / "db/enemy.txt"), "an extra entry");
    EXPECT_EQ(slurp(out / "db/big.txt"), files[1].second);
    EXPECT_FALSE(fs::exists(out / "Texture/Res/noise.png"));
}

TEST_F(Qvpack, ErrorsAreOneLineAndANonZeroExit)
{
    // Plain text that starts with the signature, which create must refuse when no glob covers the
    // file.
    source.write("plain/looks_enciphered.txt", "qv but plain");
    const std::string notPack = source.write("not_a_pack", "hello").string();
    // Code 2 stands for a command line that is not understood, 1 for a command that was tried and
    // failed; says is a part of the expected message.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {"no_command", {}, 2, "usage"},
        {"unknown_command", {"pack", "x"}, 2, "usage"},
        {"bad_option", {"create", pack(), source.path().string(), "--cipher", "*"}, 2, "--encipher"},
        {"missing_glob", {"create", pack(), source.path().string(), "--encipher"}, 2, "--encipher"},
        {"missing_dir", {"create", pack(), (work.path() / "none").string()}, 1, "not a directory"},
        {"signature_in_plain_file", {"create", pack(), source.path().string()}, 1, "signature"},
        {"list_missing", {"list", (work.path() / "none.qv").string()}, 1, "cannot open"},
        {"list_not_a_pack", {"list", notPack}, 1, "cannot open"},
        {"remove_missing_entry", {"remove", notPack, "x"}, 1, "cannot open"},
        {"add_missing_file", {"add", notPack, "/no/such/file", "x"}, 1, "cannot"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
    }
    EXPECT_FALSE(fs::exists(pack())) << "a failed create leaves no pack";
}

TEST_F(Qvpack, RemovingAnAbsentEntryFails)
{
    source.write("a.txt", "a");
    ASSERT_EQ(run({"create", pack(), source.path().string()}).code, 0);
    // The pack itself is valid, so the failure comes from the missing entry and not from opening.
    const Result r = run({"remove", pack(), "data\\b.txt"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no entry"), std::string::npos);
}

TEST_F(Qvpack, ExtractRefusesNamesThatLeaveTheFolder)
{
    source.write("a.txt", "a");
    ASSERT_EQ(run({"create", pack(), source.path().string()}).code, 0);
    const std::string evil = source.write("evil.txt", "evil").string();
    ASSERT_EQ(run({"add", pack(), evil, "data\\..\\..\\evil.txt"}).code, 0);
    const fs::path out = work.path() / "deep" / "out";
    const Result r = run({"extract", pack(), out.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("leaves the target folder"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(work.path() / "evil.txt"));
    // Where the file would land if the name climbed one folder instead of two.
    EXPECT_FALSE(fs::exists(work.path() / "deep" / "evil.txt"));
}

} // namespace
