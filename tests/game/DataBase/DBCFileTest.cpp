/*
 * Feeds small hand-written tables, as tab-separated text and as binary images, to the table reader
 * and checks the rows, strings, lookups and log lines that come out. The first tests load from
 * memory, so each case holds its whole input; one then opens a real file by path. The later
 * fixture goes a level up: it points the asset root at a temporary folder, opens the registry of
 * tables there and reads rows through its handles. The last two tests check how a reader that gets
 * no table ends the game, on the main thread and off it. Director, registry and message box
 * backend are shared by the process, so tests that touch them put them back.
 */
#include "DataBase/DBC.h"
#include "DataBase/DataBase.h"
#include "DataBase/DBCStructs.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using DBC::DBCFile;

// Passes begin and end pointers, not a C string, so NUL bytes inside text and binary data reach
// the reader. The name given here is what the refused cases look for in the log.
bool load(DBCFile& table, const std::string& text)
{
    return table.OpenFromMemory(text.data(), text.data() + text.size(), "test.txt");
}

struct TextCase {
    const char* name;
    std::string text;
    int records;
    // May be empty, as in the case without records: the record count is checked apart from the
    // keys.
    std::vector<int> keys; // column 0 of each record in order
};

class TextTableCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTableCases, GivesTheRecords)
{
    const TextCase& c = GetParam();
    DBCFile table(1);
    ASSERT_TRUE(load(table, c.text));
    ASSERT_EQ(table.GetRecordsNum(), c.records);
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
        const DBCFile::FIELD* row = table.Search_Posistion(static_cast<int>(i), 0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Int(), c.keys[i]);
        // Pointer equality: the lookup by key must land on the very row found by position. This
        // holds only while the keys of a case are unique.
        EXPECT_EQ(table.Search_Index_EQU(c.keys[i]), row);
    }
}

// Blank lines, lines starting with # and rows with an empty first cell give no record, and a last
// line without a line end still does. The length 14 keeps the embedded NUL in the string: reading
// stops there, so row 2 counts and row 3 does not. On the type line empty cells are dropped, so
// INT, empty, STRING, empty makes two columns.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextTableCases,
    ::testing::Values(
        TextCase{"unix", "INT\tSTRING\nid\tname\n1\ta\n2\tb\n", 2, {1, 2}},
        TextCase{"windows", "INT\tSTRING\r\nid\tname\r\n1\ta\r\n2\tb\r\n", 2, {1, 2}},
        TextCase{"blank_lines", "INT\tSTRING\n\nid\tname\n\n\r\n1\ta\n\n\n2\tb", 2, {1, 2}},
        TextCase{"comments", "INT\tSTRING\nid\tname\n#1\tx\n1\ta\n# note\n2\tb\n", 2, {1, 2}},
        TextCase{"empty_first_cell", "INT\tSTRING\nid\tname\n\t7\n1\ta\n", 1, {1}},
        TextCase{"nul_ends_reading", std::string("INT\nid\n1\n2\0\n3\n", 14), 2, {1, 2}},
        TextCase{"type_line_drops_empty_cells", "INT\t\tSTRING\t\nid\tname\n5\tx\n", 1, {5}},
        TextCase{"no_records", "INT\nid\n", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::string data;
};

// Input that must be refused as a whole: the load returns false, leaves neither rows nor columns
// behind and names the source in the log.
class RefusedTables : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTables, StayEmptyWithALogLine)
{
    // Must exist before the load, since the line it looks for is written during it.
    engine::LogCapture capture;
    DBCFile table(1);
    EXPECT_FALSE(load(table, GetParam().data));
    EXPECT_EQ(table.GetRecordsNum(), 0);
    EXPECT_EQ(table.GetFieldsNum(), 0);
    EXPECT_TRUE(capture.contains("test.txt"));
}

// Builds a binary table. The words are the magic, column count, row count and string block size,
// then one type per column, then the cells row by row; the string block follows as raw bytes.
// Words are copied in the host's byte order.
std::string binary(std::vector<uint32_t> words, const std::string& strings)
{
    std::string out(words.size() * 4, '\0');
    std::memcpy(out.data(), words.data(), out.size());
    return out + strings;
}

// Type names are case-sensitive, and a type line of tabs alone leaves no column. The last case
// claims 1000000 rows of 0 columns: its cells take 0 bytes, so 16 header bytes plus a 1-byte
// string block match the header exactly, and a length check alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Bad, RefusedTables,
    ::testing::Values(RefusedCase{"empty", ""}, RefusedCase{"no_title", "INT\tSTRING\n"},
                      RefusedCase{"lower_case_type", "int\nid\n1\n"}, RefusedCase{"unknown_type", "INT\tTEXT\nid\tx\n"},
                      RefusedCase{"blank_type_line", "\t\t\nid\n1\n"},
                      RefusedCase{"binary_short", binary({DBCFile::kBinaryMagic, 1, 1, 4, 0}, "")},
                      RefusedCase{"binary_bad_type", binary({DBCFile::kBinaryMagic, 1, 0, 1, 3}, std::string(1, '\0'))},
                      RefusedCase{"binary_no_string_block", binary({DBCFile::kBinaryMagic, 0, 0, 0}, "")},
                      RefusedCase{"binary_offset_outside", binary({DBCFile::kBinaryMagic, 1, 1, 2, 2, 9}, "a")},
                      RefusedCase{"binary_records_without_columns",
                                  binary({DBCFile::kBinaryMagic, 0, 1000000, 1}, std::string(1, '\0'))}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 1 has one cell, so its name reads as "" and its number as 0. Row 3 has five cells and loses
// the last two.
TEST(TextTable, ShortRowsArePaddedAndLongRowsCut)
{
    DBCFile table(1);
    ASSERT_TRUE(load(table, "INT\tSTRING\tINT\nid\tname\tn\n1\n2\t\t9\n3\ta\t4\textra\tmore\n"));
    ASSERT_EQ(table.GetFieldsNum(), 3);
    const DBCFile::FIELD* one = table.Search_Index_EQU(1);
    EXPECT_STREQ(table.GetString(one[1]), "");
    EXPECT_EQ(one[2].Int(), 0);
    const DBCFile::FIELD* two = table.Search_Index_EQU(2);
    EXPECT_STREQ(table.GetString(two[1]), "");
    // An empty cell inside a data row keeps its place, unlike one on the type line, so the 9 stays
    // in column 2.
    EXPECT_EQ(two[2].Int(), 9);
    const DBCFile::FIELD* three = table.Search_Index_EQU(3);
    EXPECT_STREQ(table.GetString(three[1]), "a");
    EXPECT_EQ(three[2].Int(), 4);
    EXPECT_EQ(table.Search_Posistion(0, 3), nullptr);
}

// Number cells are read leniently: " 12x" gives 12, with the leading space skipped and the tail
// ignored, and exponents and a bare ".5" are accepted.
TEST(TextTable, ConvertsCellsAndStoresEachStringOnce)
{
    DBCFile table(1);
    ASSERT_TRUE(load(table, "INT\tFLOAT\tSTRING\tSTRING\nid\tf\ts\tt\n 12x\t2.5e1\tsame\tsame\n-3\t.5\tother\tsame\n"));
    const DBCFile::FIELD* a = table.Search_Index_EQU(12);
    const DBCFile::FIELD* b = table.Search_Index_EQU(-3);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(a[1].Float(), 25.0f);
    EXPECT_FLOAT_EQ(b[1].Float(), 0.5f);
    // Offset 0 is not given to a real string. "same" takes bytes 1 to 4 and its NUL byte 5, so
    // "other", the next new string, starts at 6.
    EXPECT_EQ(a[2].stringOffset, 1u);
    EXPECT_EQ(a[2].stringOffset, a[3].stringOffset);
    EXPECT_EQ(a[2].stringOffset, b[3].stringOffset);
    // Compares addresses, not text: repeated cells share one stored copy.
    EXPECT_EQ(table.GetString(a[2]), table.GetString(b[3]));
    EXPECT_STREQ(table.GetString(b[2]), "other");
    EXPECT_EQ(b[2].stringOffset, 6u);
}

// One line of kMaxLine + 10 characters becomes two records. The first takes kMaxLine - 1
// characters and the second the remaining 11, read as a row of its own.
TEST(TextTable, LinesLongerThanTheBufferContinueOnTheNextLine)
{
    const std::string longCell(DBCFile::kMaxLine + 10, 'x');
    DBCFile table(1);
    ASSERT_TRUE(load(table, "STRING\tINT\nname\tn\n" + longCell + "\n"));
    ASSERT_EQ(table.GetRecordsNum(), 2);
    EXPECT_EQ(std::strlen(table.GetString(*table.Search_Posistion(0, 0))), DBCFile::kMaxLine - 1);
    EXPECT_EQ(std::strlen(table.GetString(*table.Search_Posistion(1, 0))), 11u);
}

// Rows 2 and 3 hold the same float and the same string, so these lookups also show that the first
// match wins. A value that is not there and a column past the last both give null.
TEST(TextTable, SearchesByColumnValue)
{
    DBCFile table(1);
    ASSERT_TRUE(load(table, "INT\tFLOAT\tSTRING\nid\tf\ts\n1\t1.5\ta\n2\t2.5\tb\n3\t2.5\tb\n"));
    DBCFile::FIELD f;
    f.fValue = 2.5f;
    EXPECT_EQ(table.Search_First_Column_Equ(1, f), table.Search_Index_EQU(2));
    EXPECT_EQ(table.Search_First_Column_Equ(2, "b"), table.Search_Index_EQU(2));
    EXPECT_EQ(table.Search_First_Column_Equ(0, DBCFile::FIELD(3)), table.Search_Index_EQU(3));
    EXPECT_EQ(table.Search_First_Column_Equ(0, DBCFile::FIELD(4)), nullptr);
    EXPECT_EQ(table.Search_First_Column_Equ(5, DBCFile::FIELD(1)), nullptr);
}

// A repeated key does not refuse the table: it loads, logs the key, and the lookup keeps the
// earlier row, whose v is 1.
TEST(TextTable, DuplicateKeysFindTheFirstRow)
{
    engine::LogCapture capture;
    DBCFile table(1);
    ASSERT_TRUE(load(table, "INT\tINT\nid\tv\n4\t1\n4\t2\n"));
    EXPECT_EQ(table.Search_Index_EQU(4)[1].Int(), 1);
    EXPECT_TRUE(capture.contains("key 4 appears twice"));
}

TEST(Search, OutsideTheTableGivesNullWithALogLine)
{
    DBCFile table(7);
    ASSERT_TRUE(load(table, "INT\tINT\nid\tv\n1\t2\n"));
    // The table has one row and two columns, so these cells lie just past its four edges.
    const std::vector<std::pair<int, int>> outside = {{-1, 0}, {1, 0}, {0, 2}, {0, -1}};
    for (const auto& [row, column] : outside) {
        // A new capture for each cell, so a line logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture capture;
        EXPECT_EQ(table.Search_Posistion(row, column), nullptr) << row << "," << column;
        EXPECT_TRUE(capture.contains("table 7: no cell")) << row << "," << column;
    }
}

TEST(BinaryTable, LoadsCellsAndStrings)
{
    // Two columns (INT, STRING), two rows, strings "" and "hi".
    const std::string data =
        binary({DBCFile::kBinaryMagic, 2, 2, 4, 0, 2, 10, 1, 20, 0}, std::string("\0hi\0", 4));
    DBCFile table(1);
    ASSERT_TRUE(load(table, data));
    EXPECT_EQ(table.GetRecordsNum(), 2);
    // A string cell holds an offset into the string block: 1 points at "hi", 0 at the NUL in front
    // of it.
    EXPECT_STREQ(table.GetString(table.Search_Index_EQU(10)[1]), "hi");
    EXPECT_STREQ(table.GetString(table.Search_Index_EQU(20)[1]), "");
}

// The smallest binary table accepted here: four header words, 16 bytes, and a string block of one
// NUL. Looking up key 0 in it finds nothing.
TEST(BinaryTable, SeventeenBytesMakeAnEmptyTable)
{
    DBCFile table(1);
    ASSERT_TRUE(load(table, binary({DBCFile::kBinaryMagic, 0, 0, 1}, std::string(1, '\0'))));
    EXPECT_EQ(table.GetRecordsNum(), 0);
    EXPECT_EQ(table.Search_Index_EQU(0), nullptr);
}

// The block "abc" has no NUL of its own. Its last byte gives way to one, so offset 1 reads "b" and
// not "bc", and reading a string cannot run past the block.
TEST(BinaryTable, LastStringIsTerminated)
{
    DBCFile table(1);
    ASSERT_TRUE(load(table, binary({DBCFile::kBinaryMagic, 2, 1, 3, 0, 2, 1, 1}, "abc")));
    EXPECT_STREQ(table.GetString(table.Search_Index_EQU(1)[1]), "b");
}

TEST(TextTable, OpensAFileByPath)
{
    testing_support::TempDir dir;
    const std::string path = dir.write("t.txt", "INT\tSTRING\nid\tname\n8\teight\n").string();
    DBCFile table(1);
    ASSERT_TRUE(table.OpenFromTXT(path.c_str()));
    EXPECT_STREQ(table.GetString(table.Search_Index_EQU(8)[1]), "eight");
    engine::LogCapture capture;
    EXPECT_FALSE(table.OpenFromTXT((dir.path() / "missing.txt").c_str()));
    EXPECT_FALSE(table.OpenFromTXT(nullptr));
    // The row with key 8 from the first open is gone: a failed open empties the table instead of
    // keeping the old content.
    EXPECT_EQ(table.GetRecordsNum(), 0);
    EXPECT_TRUE(capture.contains("missing.txt: cannot be opened"));
}

// Runs the registry against a folder that holds just the files a test writes, so any other table
// counts as missing.
class DataBaseSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::AssetsDirectory::getInstance().setRoot(dir.path().string());
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
    }
    void TearDown() override
    {
        // The registry outlives the test. Without this its tables would stay registered, and the
        // test that expects none would find one.
        DataBaseSystem()->Release();
        engine::AssetsDirectory::getInstance().setRoot("");
        engine::FileUtils::destroyInstance();
    }
    // Made anew for each test and removed after TearDown, so the files last as long as the
    // registry may use them.
    testing_support::TempDir dir;
};

TEST_F(DataBaseSystemTest, RegistersEveryTableEvenWhenItsFileIsMissing)
{
    dir.write("db/sound.txt", "INT\tSTRING\tSTRING\tINT\tINT\nid\tn\tfile\tv\tloop\n3\tmenu\tmusic/menu.ogg\t0\t1\n");
    dir.write("db/Parameter.txt", "INT\tINT\nid\tv\n");
    DataBaseSystem()->Initial(nullptr);
    for (const auto& entry : CDataBaseSystem::s_dbToLoad) {
        const CDataBase* handle = DataBaseSystem()->GetDataBase(entry.id);
        ASSERT_NE(handle, nullptr) << entry.fileName;
        EXPECT_EQ(handle->GetID(), entry.id);
        // Neither written table has key 35 and the others have no rows, so the lookup must give
        // null through a valid handle.
        EXPECT_EQ(handle->Search_Index_EQU(35), nullptr);
    }
    EXPECT_EQ(DataBaseSystem()->GetDataBase(999), nullptr);
    {
        // The bullet table has no file here. Its handle still answers with null and logs the
        // table's number, so callers need not tell a missing file from a missing row.
        engine::LogCapture capture;
        EXPECT_EQ(DataBaseSystem()->GetDataBase(DBC_BULLET)->Search_Index_EQU(4), nullptr);
        EXPECT_EQ(DataBaseSystem()->GetDataBase(DBC_BULLET)->Search_LineNum_EQU(0), nullptr);
        EXPECT_EQ(DataBaseSystem()->GetDataBase(DBC_BULLET)->Search_First_Column_Equ(0, 1), nullptr);
        EXPECT_TRUE(capture.contains("table 106: no row with key 4"));
        EXPECT_TRUE(capture.contains("table 106: no cell at row 0"));
        EXPECT_TRUE(capture.contains("table 106: no row with that value in column 0"));
    }
    EXPECT_EQ(DataBaseSystem()->GetPlayerData(DBC_SOUND), nullptr);

    const CDataBase* sound = DataBaseSystem()->GetDataBase(DBC_SOUND);
    const _DBC_SOUND* row = sound->SearchRow<_DBC_SOUND>(3);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(sound->GetString(row->szFileName), "music/menu.ogg");
    EXPECT_EQ(row->nLoop.Int(), 1);
    EXPECT_EQ(sound->LineRow<_DBC_SOUND>(1), nullptr);
}

// The row with key 3 exists, but the row structure spans five columns and the file has two.
// Handing out the pointer would let readers run past the row's end, so null comes back.
TEST_F(DataBaseSystemTest, RowStructureWiderThanTheTableIsRefused)
{
    dir.write("db/sound.txt", "INT\tSTRING\nid\tn\n3\tmenu\n");
    DataBaseSystem()->Initial(nullptr);
    engine::LogCapture capture;
    EXPECT_EQ(DataBaseSystem()->GetDataBase(DBC_SOUND)->SearchRow<_DBC_SOUND>(3), nullptr);
    EXPECT_TRUE(capture.contains("2 columns where 5 are read"));
}

TEST_F(DataBaseSystemTest, AReaderGivenNoTableStopsTheGameWithItsMessage)
{
    // An earlier test may have left an ended Director, which would make the checks below
    // meaningless.
    engine::Director::destroyInstance();
    // A fresh Director, made on this thread, the test's main thread.
    ASSERT_FALSE(engine::Director::getInstance()->isEnded());
    auto boxes = std::make_shared<engine::RecordingMessageBoxBackend>();
    // Records the boxes instead of opening one, which would hold up the run.
    engine::setMessageBoxBackend(boxes);
    engine::LogCapture capture;
    // The registry was never opened, so no table is registered.
    EXPECT_EQ(RequireDataBase(DBC_BULLET, "Classes/ObjectEx/Weapon/QVWeapon.cpp", "QVWeapon::Init", "s_pBulletDBC"),
              nullptr);
    const std::string message = "table assertion failed: Classes/ObjectEx/Weapon/QVWeapon.cpp, QVWeapon::Init: "
                                "s_pBulletDBC is null";
    EXPECT_TRUE(capture.contains(message));
    // Readers go on asking with their defaults until the host leaves its loop: the player sees one box.
    RequireDataBase(DBC_BULLET, "Classes/ObjectEx/Weapon/QVWeapon.cpp", "QVWeapon::Init", "s_pBulletDBC");
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, message);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_EQ(engine::Director::getInstance()->getExitStatus(), 1);
    // Restores the default backend and drops the ended Director, so later tests start with a
    // running one.
    engine::setMessageBoxBackend(nullptr);
    engine::Director::destroyInstance();
}

// A reader on the parse thread asks the main thread to stop the game: the Director is ended by the main thread's
// next run of its queue, not from the reader's thread.
TEST_F(DataBaseSystemTest, AReaderOffTheMainThreadStopsTheGameThroughTheMainThread)
{
    engine::Director::destroyInstance();
    ASSERT_FALSE(engine::Director::getInstance()->isEnded());
    // The queue is run by hand below, so this thread must count as the main one for the test to
    // mean anything.
    ASSERT_TRUE(engine::isMainThread());
    auto boxes = std::make_shared<engine::RecordingMessageBoxBackend>();
    engine::setMessageBoxBackend(boxes);
    std::thread reader([] { RequireDataBase(DBC_ENEMY, "Classes/Scene/MainScene.cpp", "ParseThread", "s_pEnemyDB"); });
    // Once joined, the reader has surely made its request. The Director still running after this
    // shows that the request waits in the queue.
    reader.join();
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    engine::MainThreadQueue::getInstance().runAll();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_EQ(engine::Director::getInstance()->getExitStatus(), 1);
    engine::setMessageBoxBackend(nullptr);
    engine::Director::destroyInstance();
}

} // namespace
