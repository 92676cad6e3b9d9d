// The pattern reader: keys and values as the designers' files write them, malformed lines, blocks left open, the
// list files and the group keys.
#include "Shooter/QVShooterManager.h"

#include "support/TempDir.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The pointers are taken from the group's own list, so the caller has to keep group alive for as
// long as it looks at them.
std::vector<const QVShooter*> parse(const std::string& text, QVShooterGroup& group)
{
    QVShooterManager::ParseShooterText(text, "shooters/test.bp", group);
    return {group.GetShooters().begin(), group.GetShooters().end()};
}

// The one shooter of a block holding body.
QVShooter parseOne(const std::string& body)
{
    QVShooterGroup group;
    // body has to end with a line feed, or "- end -" would be glued to its last line and would no
    // longer close the block.
    std::vector<const QVShooter*> shooters = parse("[s]\n" + body + "- end -\n", group);
    EXPECT_EQ(shooters.size(), 1u);
    // A failed EXPECT does not leave the function, so an empty result needs a default shooter
    // here. Returning a copy lets the shooter outlive the local group.
    return shooters.empty() ? QVShooter() : *shooters[0];
}

TEST(ShooterFile, EveryKeySetsItsField)
{
    // The values read back below differ from one another, so a value that landed in another key's
    // field shows up.
    QVShooter shooter = parseOne(
        "bulletType = 2\nmodel = 29\nshooterPath = a/b\noffX = -12.5\noffY = 8\nspeed = 300\ndegree = 1000\n"
        "duration = 4\ndelay = 0.75\ngroup = -1\nnum = 12\nwaitTime = 0.1\ngroupWaitTime = 1.5\ndegreeDelta = 30\n"
        "groupDegreeDelta = 7\nspeedDelta = -20\ncanThrough = 1\nburstTime = 2\nminSpeed = 50\nmaxSpeed = 320\n"
        "deltaSpeed = 9\nmaxDeltaDegree = 240\ndeltaSpeedChange = 3\n");
    const QVShooter* s = &shooter;
    EXPECT_EQ(s->GetType(), 2);
    EXPECT_EQ(s->GetResId(), 29);
    EXPECT_FLOAT_EQ(s->GetOffX(), -12.5f);
    EXPECT_FLOAT_EQ(s->GetOffY(), 8.f);
    EXPECT_FLOAT_EQ(s->GetSpeed(), 300.f);
    // The angle is kept as written, not brought down to 280, the same direction within one turn.
    EXPECT_FLOAT_EQ(s->GetDegree(), 1000.f);
    EXPECT_FLOAT_EQ(s->GetDelay(), 0.75f);
    EXPECT_EQ(s->GetGroup(), -1);
    EXPECT_EQ(s->GetNum(), 12);
    EXPECT_FLOAT_EQ(s->GetWaitTime(), 0.1f);
    EXPECT_FLOAT_EQ(s->GetGroupWaitTime(), 1.5f);
    EXPECT_FLOAT_EQ(s->GetDegreeDelta(), 30.f);
    EXPECT_FLOAT_EQ(s->GetGroupDegreeDelta(), 7.f);
    EXPECT_FLOAT_EQ(s->GetSpeedDelta(), -20.f);
    EXPECT_FLOAT_EQ(s->GetMinSpeed(), 50.f);
    EXPECT_FLOAT_EQ(s->GetMaxSpeed(), 320.f);
    EXPECT_FLOAT_EQ(s->GetMaxDeltaDegree(), 240.f);
    // The text was 3: a flag is on for a non-zero integer, not just for 1.
    EXPECT_TRUE(s->GetDeltaSpeedChange());
    // The name is the path handed to the parser; the shooterPath key does not change it.
    EXPECT_EQ(s->GetFileName(), "shooters/test.bp");
}

TEST(ShooterFile, ValueTextTable)
{
    // Both fields are checked for each row, so a line for one key must leave the other at 0, the
    // value of a field that no line has set.
    struct Case {
        const char* line;
        float speed;
        int num;
    };
    // A key is compared together with the one blank before "=". "speed = 5 = 9" splits into "speed
    // ", " 5 " and " 9", and the second part is the value. "speed == 6" gives "speed ", an empty
    // part and " 6"; with the empty one dropped, 6 comes second. The lowest int is written as
    // -2147483647 - 1 because 2147483648 does not fit an int.
    const Case cases[] = {
        {"speed = 300", 300.f, 0},
        {"speed =300", 300.f, 0},
        {"speed=300", 0.f, 0},            // no blank before "=": the key text is "speed", which is no key
        {"speed  = 300", 0.f, 0},         // two blanks: no key either
        {"num = 12abc", 0.f, 12},
        {"num = abc", 0.f, 0},
        {"num =   -7", 0.f, -7},
        {"num = 99999999999", 0.f, 2147483647},     // held inside int range
        {"num = -99999999999", 0.f, -2147483647 - 1},
        {"speed = 1e3x", 1000.f, 0},
        {"speed = ", 0.f, 0},             // a blank value reads as 0
        {"speed =", 0.f, 0},              // no value at all: the line changes nothing
        {"speed = 5 = 9", 5.f, 0},        // the value is the part after the first "="
        {"speed == 6", 6.f, 0},           // empty parts are dropped
        {"- speed = 300", 0.f, 0},        // a comment
        {"speed 300", 0.f, 0},            // no "="
        {"unknown = 300", 0.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QVShooter s = parseOne(std::string(c.line) + "\n");
        EXPECT_FLOAT_EQ(s.GetSpeed(), c.speed);
        EXPECT_EQ(s.GetNum(), c.num);
    }
}

TEST(ShooterFile, HugeAndNonNumberFloatsAreKeptAsTheConversionGivesThem)
{
    // 1e99 is beyond the largest float, about 3.4e38, and turns into infinity. Unlike num, a float
    // is not held in range, so code using these fields can meet infinity and NaN.
    EXPECT_TRUE(std::isinf(parseOne("speed = 1e99\n").GetSpeed()));
    EXPECT_TRUE(std::isnan(parseOne("degree = nan\n").GetDegree()));
}

TEST(ShooterFile, ALaterKeyWinsAndFlagsTakeTheIntegersTruth)
{
    QVShooter s = parseOne("speed = 100\nspeed = 250\ndeltaSpeedChange = 0\ncanThrough = x\n");
    EXPECT_FLOAT_EQ(s.GetSpeed(), 250.f);
    EXPECT_FALSE(s.GetDeltaSpeedChange());
}

TEST(ShooterFile, BlocksOpenOnlyOutsideABlockAndAnOpenBlockStillCounts)
{
    QVShooterGroup group;
    // The second name line comes before "- end -", so its keys go on filling the first shooter; the last block
    // is never closed.
    auto shooters = parse("-- a file comment\nnum = 4\n[first]\nnum = 1\n[second]\nspeed = 80\n- end -\nnum = 9\n"
                          "[third]\r\nnum = 3\r\n",
                          group);
    // "num = 4" and "num = 9" stand outside a block and change nothing. The carriage return after
    // "[third]" has to go before the line is tested, since a name line must end with its bracket.
    ASSERT_EQ(shooters.size(), 2u);
    EXPECT_EQ(shooters[0]->GetNum(), 1);
    EXPECT_FLOAT_EQ(shooters[0]->GetSpeed(), 80.f);
    EXPECT_EQ(shooters[1]->GetNum(), 3);
}

TEST(ShooterFile, MalformedFilesTable)
{
    struct Case {
        const char* name;
        // A std::string and not a char pointer, because one row carries a NUL in its middle.
        std::string text;
        std::size_t shooters;
    };
    // "- end - " with a trailing blank is not the marker, so "[a]" stays open and swallows "[b]":
    // one shooter. The NUL row passes its length, 4 + 8 + 1 + 4 = 17, because without it the
    // string would stop at the NUL and "[b]" would not be in the text.
    const Case cases[] = {
        {"empty", "", 0},
        {"no block", "speed = 3\nnum = 4\n", 0},
        {"name line without its bracket", "[open\nnum = 1\n- end -\n", 0},
        {"bracket not at the end", "[a] x\nnum = 1\n", 0},
        {"lone brackets", "[\n]\n[]\n- end -\n", 1},
        {"end marker with spaces", "[a]\n- end - \n[b]\n", 1},
        {"no final line feed", "[a]\nnum = 1", 1},
        {"NUL ends the text", std::string("[a]\n- end -\n\0[b]\n", 17), 1},
        {"binary junk", "\xff\xfe[\x01]\n\x80=\x80\n", 0},
        {"only line feeds", "\n\n\r\n\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVShooterGroup group;
        EXPECT_EQ(parse(c.text, group).size(), c.shooters);
    }
}

TEST(ShooterFile, AnOverlongLineIsCutAndEndsTheFile)
{
    QVShooterGroup group;
    // The speed line has 9009 characters. The part kept is still read, a 7 with thousands of
    // zeros, hence infinity, but nothing after it is: num stays 0 and "[b]" opens no block.
    std::string text = "[a]\nspeed = 7" + std::string(9000, '0') + "\nnum = 3\n[b]\n";
    auto shooters = parse(text, group);
    ASSERT_EQ(shooters.size(), 1u);
    EXPECT_EQ(shooters[0]->GetNum(), 0);
    EXPECT_TRUE(std::isinf(shooters[0]->GetSpeed()));

    QVShooterGroup shortGroup;
    // The limit from both sides: after a line of 8190 characters reading goes on and speed becomes
    // 4, while one character more, in the next group, ends the file and leaves speed at 0.
    auto kept = parse("[a]\nnum = 2\n" + std::string(8190, '-') + "\nspeed = 4\n", shortGroup);
    EXPECT_FLOAT_EQ(kept[0]->GetSpeed(), 4.f);

    QVShooterGroup limitGroup;
    auto limit = parse("[a]\nnum = 2\n" + std::string(8191, '-') + "\nspeed = 4\n", limitGroup);
    EXPECT_FLOAT_EQ(limit[0]->GetSpeed(), 0.f);
}

class ShooterLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The FileUtils instance is shared with other tests, so its paths are kept before they are
        // replaced.
        saved = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({dir.str()});
    }
    // gtest calls this before it destroys the members, so the old paths are back before dir goes
    // away.
    void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths(saved); }

    testing_support::TempDir dir;
    std::vector<std::string> saved;
};

TEST_F(ShooterLists, BothListsAreReadAndTheTopListWins)
{
    // This list has CRLF ends and a blank line, the top list plain line feeds and none after its
    // last name; names must be found in both.
    dir.write("shooters/user/list.txt", "user1.bp\r\n\r\nshared.bp\r\n");
    dir.write("shooters/user/user1.bp", "[a]\nnum = 1\n- end -\n[b]\n- end -\n");
    dir.write("shooters/user/shared.bp", "[from_user]\nnum = 5\n- end -\n");
    dir.write("shooters/list.txt", "shared.bp\nboss1.bp");
    dir.write("shooters/shared.bp", "[from_top]\nnum = 6\n- end -\n");
    dir.write("shooters/boss1.bp", "[x]\n");
    QVShooterManager manager;
    manager.ParseShootersData();

    ASSERT_NE(manager.GetShooterByName("user1"), nullptr);
    EXPECT_EQ(manager.GetShooterByName("user1")->GetShooters().size(), 2u);
    ASSERT_NE(manager.GetShooterByName("shared"), nullptr);
    ASSERT_EQ(manager.GetShooterByName("shared")->GetShooters().size(), 1u);
    // 6 comes from the top list's file, 5 would be the user's. The size of 1 above shows that the
    // group was replaced and not merged.
    EXPECT_EQ(manager.GetShooterByName("shared")->GetShooters()[0]->GetNum(), 6);
    EXPECT_EQ(manager.GetShooterByName("shared")->GetShooters()[0]->GetFileName(), "shooters/shared.bp");
    ASSERT_NE(manager.GetShooterByName("boss1"), nullptr);
    EXPECT_EQ(manager.GetShooterByName("nothing"), nullptr);
    // The key is the file name without its last three characters, so asking with the ending finds
    // nothing.
    EXPECT_EQ(manager.GetShooterByName("user1.bp"), nullptr);
}

TEST_F(ShooterLists, NamesDifferingInTheirLastThreeCharactersShareAKey)
{
    // "ring.ab" and "ring.cd" both lose three characters and become "ring"; "x" has nothing left.
    dir.write("shooters/list.txt", "ring.ab\nring.cd\nx\nmissing.bp\n");
    dir.write("shooters/ring.ab", "[a]\n");
    dir.write("shooters/ring.cd", "[b]\n[c]\n");
    QVShooterManager manager;
    manager.ParseShootersData();
    ASSERT_NE(manager.GetShooterByName("ring"), nullptr);
    // The later file's group replaced the earlier; "[c]" sits inside the open block of "[b]".
    EXPECT_EQ(manager.GetShooterByName("ring")->GetShooters().size(), 1u);
    // A name of three characters or fewer gives the empty key; a missing file an empty group.
    EXPECT_NE(manager.GetShooterByName(""), nullptr);
    // A listed file that cannot be read still gives a group, so a non-null result may hold no
    // shooters.
    ASSERT_NE(manager.GetShooterByName("missing"), nullptr);
    EXPECT_TRUE(manager.GetShooterByName("missing")->GetShooters().empty());
}

TEST_F(ShooterLists, MissingListsGiveNoGroups)
{
    QVShooterManager manager;
    manager.ParseShootersData();
    EXPECT_EQ(manager.GetShooterByName("user1"), nullptr);
}

} // namespace
