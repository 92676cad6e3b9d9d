/*
 * Checks the key and value store kept in UserDefault.xml: what survives a flush and a reload, what
 * a getter gives for missing or malformed values, and how the store starts when its file cannot be
 * used. Setters change only the store in memory; flush writes the file, and a new instance reads
 * it. A test therefore sets, flushes and calls reopen to see what really reached the disk. The
 * fixture gives each test a writable folder of its own, and the store has to be dropped whenever
 * that folder changes.
 */
#include "PlatformFixture.h"

#include "engine/base/Log.h"
#include "engine/platform/FileReplace.h"
#include "engine/platform/UserDefault.h"

#include <filesystem>

#include <sys/stat.h>

namespace {

using engine::UserDefault;

class UserDefaultTest : public PlatformFixture {
protected:
    void SetUp() override
    {
        // The base class sets the writable path first. Dropping the store after that makes the
        // first getInstance of the test read from this test's folder and not keep values of an
        // earlier one.
        PlatformFixture::SetUp();
        UserDefault::destroyInstance();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the store goes while the FileUtils and the folder it was made with
        // are still there.
        UserDefault::destroyInstance();
        PlatformFixture::TearDown();
    }
    // Drops the in-memory store so the next getInstance reads the file again.
    static UserDefault* reopen()
    {
        // Values that were not flushed are lost here. The old instance is gone as well, so callers
        // go on with the pointer returned and not with one they held before.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
};

TEST_F(UserDefaultTest, LivesInTheWritableDirectory)
{
    // The file name follows the writable path directly, with no separator added between them.
    EXPECT_EQ(UserDefault::getInstance()->getFilePath(), writable.str() + "UserDefault.xml");
}

TEST_F(UserDefaultTest, ValuesSurviveFlushAndReload)
{
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("BackgroundSound", false);
    store->setBoolForKey("EffectSound", true);
    store->setIntegerForKey("hit", -1250);
    store->setFloatForKey("volume", 0.35f);
    store->setStringForKey("SERVER_FOR_UPDATE", "http://example.invalid/server/");
    // Both key and value hold markup characters, quotes or a line break, so both have to be
    // escaped on writing and restored on reading.
    store->setStringForKey("odd <&> \"text\"", "line one\nline <two> & 'three'");
    ASSERT_TRUE(store->flush());
    EXPECT_FALSE(std::filesystem::exists(engine::temporaryPathFor(store->getFilePath())));

    store = reopen();
    // Each default is the opposite of the value stored, so a key lost on the way would not pass
    // for one that was read back.
    EXPECT_FALSE(store->getBoolForKey("BackgroundSound", true));
    EXPECT_TRUE(store->getBoolForKey("EffectSound", false));
    EXPECT_EQ(store->getIntegerForKey("hit"), -1250);
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume"), 0.35f);
    EXPECT_EQ(store->getStringForKey("SERVER_FOR_UPDATE"), "http://example.invalid/server/");
    EXPECT_EQ(store->getStringForKey("odd <&> \"text\""), "line one\nline <two> & 'three'");
}

TEST_F(UserDefaultTest, StoredFormIsWhatTheFileGivesBack)
{
    // The file does not give back every string unchanged, and storedForm tells beforehand what
    // will come back. XML reading turns a carriage return, alone or before a line feed, into one
    // line feed; a value of blanks only comes back empty; a NUL ends the value. A caller comparing
    // a new value with a stored one has to compare the stored forms.
    const struct {
        const char* what;
        std::string value;
        std::string givenBack;
    } cases[] = {
        {"a plain version", "1.0.2", "1.0.2"},
        {"markup and quotes", "<a & \"b\">", "<a & \"b\">"},
        {"spaces around", " 1.0 ", " 1.0 "},
        {"a carriage return", "1.0.2\r", "1.0.2\n"},
        {"a carriage return and a line feed", "1.0.2\r\n", "1.0.2\n"},
        {"blanks only", "   ", ""},
        {"a tab", "1.0\t", "1.0\t"},
        {"another control character", "1.0\x01", "1.0\x01"},
        {"a NUL inside", std::string("1.0\0x", 5), "1.0"},
        {"bytes that are not UTF-8", "1.0\xff", "1.0\xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserDefault::getInstance()->setStringForKey("VERSION", c.value);
        ASSERT_TRUE(UserDefault::getInstance()->flush());
        // The default "missing" tells a lost key from a value that came back empty, as the one of
        // blanks only does.
        const std::string readBack = reopen()->getStringForKey("VERSION", "missing");
        EXPECT_EQ(readBack, UserDefault::storedForm(c.value));
        EXPECT_EQ(readBack, c.givenBack);
    }
}

TEST_F(UserDefaultTest, UnflushedValuesAreNotWritten)
{
    UserDefault::getInstance()->setIntegerForKey("hit", 5);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("hit"), 5);
    // The default 9 differs from the 5 set before, so getting 9 shows that the entry never reached
    // the file and that dropping the store does not flush it.
    EXPECT_EQ(reopen()->getIntegerForKey("hit", 9), 9);
}

TEST_F(UserDefaultTest, MissingKeysAndMalformedValuesGiveTheDefault)
{
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("word", "abc");
    store->setStringForKey("number", "12x");
    store->setStringForKey("empty", "");
    // A number has to fill the whole value: "12x" gives the default and not 12. An empty value
    // counts as malformed for the three typed getters as well.
    for (const std::string key : {"absent", "word", "number", "empty"}) {
        EXPECT_TRUE(store->getBoolForKey(key, true)) << key;
        EXPECT_EQ(store->getIntegerForKey(key, 42), 42) << key;
        EXPECT_FLOAT_EQ(store->getFloatForKey(key, 2.5f), 2.5f) << key;
    }
    EXPECT_EQ(store->getStringForKey("absent", "dflt"), "dflt");
    // For a string, empty is a value like any other, so only an absent key gives the default.
    EXPECT_EQ(store->getStringForKey("empty", "dflt"), "");
}

TEST_F(UserDefaultTest, UnreadableFileIsLoggedAndStartsEmpty)
{
    const std::string files[] = {
        "<userDefault><entry key=\"hit\">3</entry",     // cut short
        "\x00\x01garbage",                              // not XML at all
        "<other><entry key=\"hit\">3</entry></other>",  // someone else's root
    };
    for (const std::string& content : files) {
        writable.write("UserDefault.xml", content);
        // Made before reopen, because the file is read, and the complaint logged, while the new
        // instance is being made.
        engine::LogCapture capture;
        UserDefault* store = reopen();
        EXPECT_TRUE(capture.contains("UserDefault.xml")) << content;
        // The first and third files hold 3 for this key. Getting -7 shows that nothing is taken
        // from a file that is cut short or has another root.
        EXPECT_EQ(store->getIntegerForKey("hit", -7), -7) << content;

        // A file that could not be used does not block the store: the next flush writes over it
        // and the value can be read again.
        store->setIntegerForKey("hit", 11);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(reopen()->getIntegerForKey("hit"), 11);
    }
}

// What lies in the file's place but is not a store's file is not read: a named pipe would hold the start in its
// open for ever, and a file far larger than any store is not one the game wrote. The store starts empty, and its
// next flush puts a store's file in place of a pipe or an oversized file.
TEST_F(UserDefaultTest, WhatIsNotAStoresFileIsNotReadAndStartsEmpty)
{
    const std::string path = (writable.path() / "UserDefault.xml").string();
    const struct {
        const char* what;
        const char* logged;
        // Whether a flush can put a file in its place. A rename takes the place of a pipe or a
        // file but not of a folder, so the folder case ends after the read.
        bool replaced;
    } cases[] = {{"pipe", "is not a regular file", true},
                 {"folder", "is not a regular file", false},
                 {"oversized", "is larger than", true}};
    for (const auto& c : cases) {
        // Clears what the case before left, be it a file or a folder, so that the next kind can be
        // made under the same name.
        std::filesystem::remove_all(path);
        if (std::string(c.what) == "pipe")
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else if (std::string(c.what) == "folder")
            std::filesystem::create_directory(path);
        else
            writable.write("UserDefault.xml", "<userDefault><entry key=\"hit\">3</entry></userDefault>" +
                                                  std::string(std::size_t(1) << 20, ' '));
        engine::LogCapture capture;
        UserDefault* store = reopen();
        EXPECT_TRUE(capture.contains(c.logged)) << c.what;
        // The oversized file is a valid store holding 3, followed by 1 << 20 = 1048576 spaces.
        // Getting -7 shows that it was turned away for its size and not for its content.
        EXPECT_EQ(store->getIntegerForKey("hit", -7), -7) << c.what;
        if (!c.replaced)
            continue;
        store->setIntegerForKey("hit", 11);
        ASSERT_TRUE(store->flush()) << c.what;
        // The pipe itself has to be gone: opening it for writing in place would not leave a
        // regular file here.
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << c.what;
        EXPECT_EQ(reopen()->getIntegerForKey("hit"), 11) << c.what;
    }
    std::filesystem::remove_all(path);
}

TEST_F(UserDefaultTest, EntryWithoutKeyIsSkipped)
{
    writable.write("UserDefault.xml",
                   "<?xml version=\"1.0\"?><userDefault><entry>1</entry><entry key=\"hit\">4</entry></userDefault>");
    engine::LogCapture capture;
    // The entry without a key comes first in the file, so reading has to go on past it to find the
    // 4.
    EXPECT_EQ(reopen()->getIntegerForKey("hit"), 4);
    EXPECT_TRUE(capture.contains("without a key"));
}

TEST_F(UserDefaultTest, FailedFlushKeepsTheOldFileAndSaysSo)
{
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("hit", 1);
    ASSERT_TRUE(store->flush());
    // A directory in the way of this writer's temporary file makes the write fail.
    std::filesystem::create_directory(engine::temporaryPathFor(store->getFilePath()));
    store->setIntegerForKey("hit", 2);
    engine::LogCapture capture;
    // The flush fails before UserDefault.xml is touched, since the new content goes to the
    // temporary file first. That is why the reopened store still finds the 1.
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(capture.contains("cannot write"));
    EXPECT_EQ(reopen()->getIntegerForKey("hit"), 1);
}

} // namespace
