/*
 * Checks where a game read takes its bytes from and when they are deciphered. The Decoder tests
 * call the shared ResourcesDecode directly, while the ReadingRule tests go through FileUtils with
 * a pack, an assets folder and a writable folder in place. Relative names are served from the
 * writable download folder first and then from the open pack, deciphered if signed; packaged names
 * come unchanged from the assets. The decoder, FileUtils, the assets root and PackManager are
 * shared by the whole process, so tests must put back what they change.
 */
#include "PackFixture.h"

#include "Common/GameSettings.h"
#include "Resource/GameFileUtils.h"
#include "Resource/PackManager.h"
#include "Resource/ResourcesDecode.h"

#include "engine/base/Log.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Xxtea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using namespace pack_fixture;
using testing_support::TempDir;

// The key and the two-byte signature stay set in the shared decoder after the test that called
// this.
void useGameKey()
{
    const std::string& key = GameSettings::resourceKey();
    ResourcesDecode::sharedDecode()->setXXTeaKey(key.data(), static_cast<int>(key.size()), "qv", 2);
}

// Installs the game key itself, so it also switches the decoder back on. Anything that needs
// deciphering disabled must call this first and disable afterwards.
std::string enciphered(const std::string& plain)
{
    useGameKey();
    long length = 0;
    unsigned char* bytes = ResourcesDecode::sharedDecode()->encodeData(
        reinterpret_cast<const unsigned char*>(plain.data()), static_cast<long>(plain.size()), &length);
    std::string out(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(length));
    std::free(bytes);
    return out;
}

// decodeData on a copy of bytes: the result as a string, and whether a buffer came back.
std::pair<bool, std::string> decode(const std::string& bytes)
{
    // The extra byte keeps malloc from being asked for 0 bytes, which may return null. The buffer
    // is handed over to decodeData, so only the returned pointer is freed below.
    auto* data = static_cast<unsigned char*>(std::malloc(bytes.size() + 1));
    std::memcpy(data, bytes.data(), bytes.size());
    // Starting at -1 shows that the 0 expected on failure was really written by decodeData.
    long length = -1;
    unsigned char* out = ResourcesDecode::sharedDecode()->decodeData(data, static_cast<long>(bytes.size()), &length);
    std::pair<bool, std::string> result{out != nullptr, out ? std::string(reinterpret_cast<char*>(out), length) : ""};
    if (out == nullptr) {
        EXPECT_EQ(length, 0);
    }
    std::free(out);
    return result;
}

TEST(Decoder, PassesPlainDataAndDeciphersSignedData)
{
    useGameKey();
    std::string damaged = enciphered("some longer text to damage");
    // Index 5 lies behind the two signature bytes, so the data is still taken for enciphered and
    // must fail there instead of passing as plain.
    damaged[5] ^= 0x40;
    // Data without the full signature passes through unchanged: "q" is too short, and "QVP"
    // differs in case. Once the signature matches, a failure gives no buffer: "qv" has nothing
    // behind it, and three bytes behind it cannot be XXTEA data, which comes in whole 4-byte
    // words.
    const struct {
        const char* name;
        std::string in;
        bool buffer;
        std::string out;
    } cases[] = {
        {"empty", "", true, ""},
        {"one_signature_byte", "q", true, "q"},
        {"signature_only", "qv", false, ""},
        {"pack_magic", std::string("QVP\0", 4), true, std::string("QVP\0", 4)},
        {"plain_text", "hello", true, "hello"},
        {"enciphered", enciphered("table text\n"), true, "table text\n"},
        {"damaged", damaged, false, ""},
        {"wrong_length", "qv" + std::string(3, 'x'), false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode(c.in), std::make_pair(c.buffer, c.out)) << c.name;
    }
}

TEST(Decoder, WithoutAKeyNothingIsDeciphered)
{
    const std::string signed_ = enciphered("x");
    // Each row spoils one of the four arguments, and any one of them is enough to switch the
    // decoder off. Signed data then comes back as it went in, signature included.
    const struct {
        const char* key;
        int keyLength;
        const char* sign;
        int signLength;
    } disabling[] = {{nullptr, 9, "qv", 2}, {"q316w2097", 0, "qv", 2}, {"q316w2097", 9, nullptr, 2},
                     {"q316w2097", 9, "qv", 0}};
    for (const auto& d : disabling) {
        ResourcesDecode::sharedDecode()->setXXTeaKey(d.key, d.keyLength, d.sign, d.signLength);
        EXPECT_FALSE(ResourcesDecode::sharedDecode()->enabled());
        EXPECT_EQ(decode(signed_), std::make_pair(true, signed_));
    }
    useGameKey();
    ResourcesDecode::sharedDecode()->cleanupXXTEAKeyAndSign();
    EXPECT_FALSE(ResourcesDecode::sharedDecode()->enabled());
    // Restores the shared decoder for the tests that run after this one.
    useGameKey();
}

TEST(Decoder, EncipheredFormIsSignatureThenXxtea)
{
    const std::string out = enciphered("abc");
    ASSERT_EQ(out.substr(0, 2), "qv");
    std::size_t length = 0;
    const std::string& key = GameSettings::resourceKey();
    // Deciphers without ResourcesDecode, starting behind the 2-byte signature, so a matching
    // mistake in encodeData and decodeData cannot hide. The length comes back as 3, without the
    // padding to whole words.
    unsigned char* plain = engine::xxtea_decrypt(reinterpret_cast<const unsigned char*>(out.data()) + 2, out.size() - 2,
                                                 reinterpret_cast<const unsigned char*>(key.data()), key.size(), &length);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), length), "abc");
    std::free(plain);
}

// Sets up three separate folders and an open pack, so the content of a read tells which source it
// came from.
class ReadingRule : public ::testing::Test {
protected:
    void SetUp() override
    {
        useGameKey();
        assets.write("data/db/only_in_assets.txt", "assets copy");
        // The text starts with the signature but is not enciphered, so a read that tried to
        // decipher it could not return it intact.
        assets.write("vormis_res/vm_config.json", "qv not deciphered");
        assets.write("data.qv", "the pack file itself");
        const std::string pack = makePack(work, {{"data\\db\\enemy.txt", "enemy rows"},
                                                 {"data\\db\\secret.txt", enciphered("secret rows")},
                                                 {"data\\empty.txt", "", 0}});
        engine::AssetsDirectory::getInstance().setRoot(assets.path().string());
        // Drops an instance left by an earlier test, so that its paths and settings do not carry
        // over.
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(writable.str());
        GameFileUtils::install();
        // The order decides which copy wins: the writable download folder stands before data, the
        // folder the pack's entries are named under. A read of db/enemy.txt has to end at
        // data\db\enemy.txt.
        engine::FileUtils::getInstance()->setSearchPaths({writable.str() + "download", "download", "data"});
        // If this fails, the test body is skipped but TearDown still runs.
        ASSERT_TRUE(PackManager()->open(pack, true));
    }
    void TearDown() override
    {
        PackManager()->close();
        engine::AssetsDirectory::getInstance().setRoot("");
        engine::FileUtils::destroyInstance();
    }
    // A failed read and an empty one both give "", so tests that need to tell them apart also look
    // at the log.
    static std::string read(const std::string& name)
    {
        return engine::FileUtils::getInstance()->getStringFromFile(name);
    }

    TempDir assets, writable, work;
};

TEST_F(ReadingRule, RelativeNamesComeFromThePackDeciphered)
{
    EXPECT_EQ(read("db/enemy.txt"), "enemy rows");
    EXPECT_EQ(read("db/secret.txt"), "secret rows");
    long size = 0;
    unsigned char* buffer = engine::FileUtils::getInstance()->getFileData("db/secret.txt", "r", &size);
    ASSERT_NE(buffer, nullptr);
    // "secret rows" has 11 characters; the size counts neither the signature nor the closing NUL.
    EXPECT_EQ(size, 11);
    EXPECT_EQ(buffer[size], 0) << "text reads end with a NUL";
    std::free(buffer);
}

TEST_F(ReadingRule, NamesThePackLacksAreNotLookedForElsewhere)
{
    engine::LogCapture capture;
    EXPECT_EQ(read("db/only_in_assets.txt"), "");
    EXPECT_TRUE(capture.contains("Get data from file(db/only_in_assets.txt) failed!"));
    EXPECT_EQ(read(""), "");
    // The entry exists, so it is the null mode and size that make this read return nothing.
    EXPECT_EQ(engine::FileUtils::getInstance()->getFileData("db/enemy.txt", nullptr, nullptr), nullptr);
}

TEST_F(ReadingRule, PackagedNamesComeFromTheAssets)
{
    EXPECT_EQ(read("vormis_res/vm_config.json"), "qv not deciphered");
    EXPECT_EQ(read("data.qv"), "the pack file itself");
    // x/data.qv counts as packaged too, so the file name matters there and not the whole path.
    for (const char* name : {"UserDefault.xml", "x/data.qv", "vormis_res/a"}) {
        EXPECT_TRUE(GameFileUtils::isPackagedName(name)) << name;
    }
    EXPECT_FALSE(GameFileUtils::isPackagedName("db/enemy.txt"));
}

TEST_F(ReadingRule, MissingPackagedAssetsSayOnlyThatTheAssetIsMissing)
{
    for (const char* name : {"vormis_res/missing.json", "UserDefault.xml", "other/data.qv"}) {
        // A fresh capture for each name starts the count at zero. The string read and the buffer
        // read each log the missing asset once, which makes 2.
        engine::LogCapture capture;
        EXPECT_EQ(read(name), "") << name;
        long size = -1;
        EXPECT_EQ(engine::FileUtils::getInstance()->getFileData(name, "rb", &size), nullptr) << name;
        EXPECT_EQ(capture.count("asset is nullptr"), 2u) << name;
        EXPECT_FALSE(capture.contains("failed!")) << name;
    }
}

TEST_F(ReadingRule, FilesInTheWritableDownloadFolderReplacePackEntries)
{
    // The files appear only after the pack was opened, so the download folder must be consulted at
    // the time of the read. Signed downloads are deciphered like pack entries.
    writable.write("download/db/enemy.txt", "downloaded rows");
    writable.write("download/db/secret.txt", enciphered("downloaded secret"));
    EXPECT_EQ(read("db/enemy.txt"), "downloaded rows");
    EXPECT_EQ(read("db/secret.txt"), "downloaded secret");
}

TEST_F(ReadingRule, EmptyEntriesAreNothingForDataReadsAndEmptyBuffersForBufferReads)
{
    engine::LogCapture capture;
    EXPECT_TRUE(engine::FileUtils::getInstance()->getDataFromFile("empty.txt").isNull());
    EXPECT_TRUE(capture.contains("Get data from file(empty.txt) failed!"));
    long size = -1;
    unsigned char* buffer = engine::FileUtils::getInstance()->getFileData("empty.txt", "rb", &size);
    // An empty entry still yields a buffer that the caller must free; only the size of 0 tells
    // that it is empty.
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(size, 0);
    std::free(buffer);
}

TEST_F(ReadingRule, WithoutAnOpenPackRelativeReadsFail)
{
    // TearDown closes the pack again, so close must also cope with a pack that is already closed.
    PackManager()->close();
    engine::LogCapture capture;
    EXPECT_EQ(read("db/enemy.txt"), "");
    EXPECT_TRUE(capture.contains("Get data from file(db/enemy.txt) failed!"));
}

} // namespace
