// The version file: its entries, the order of versions, and the packages an installation still needs.
#include "Platform/VersionJson.h"
#include "support/TempDir.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names the package after its version, so "1.1" gets "p1.1.zip", and announces 10 bytes for each.
// The versions go in unescaped, and an empty list gives an empty array.
std::string fileOf(const std::vector<std::string>& versions)
{
    std::string text = R"({"version_info": [)";
    for (std::size_t i = 0; i < versions.size(); ++i) {
        text += (i ? "," : "") + std::string(R"({"version": ")") + versions[i] + R"(", "update_file": "p)" +
                versions[i] + R"(.zip", "update_size": 10})";
    }
    return text + "]}";
}

// Keeps the order of the entries, so comparing the result checks the sequence as well as the
// selection.
std::vector<std::string> versionsOf(const std::vector<CVersionData>& list)
{
    std::vector<std::string> versions;
    for (const CVersionData& data : list) {
        versions.push_back(data.version);
    }
    return versions;
}

// Versions are compared part by part between the dots. A missing or empty part counts as 0, so
// "1.2" equals "1.2.0" and "1..2" is below "1.3". A text part is above any number in the same
// place, so "1.2b" is above "1.10", but an earlier part decides first: "1.a" is below "2".
TEST(VersionOrder, PartsInTurnNumbersAsNumbersBeforeTexts)
{
    // The row with twenty nines is larger than a 64-bit number can hold, so numeric parts must be
    // compared without overflowing.
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.10", "1.9", 1},   {"1.9", "1.10", -1},  {"1.2", "1.2", 0},    {"1.2", "1.2.0", 0},  {"1.2.1", "1.2", 1},
        {"2", "10", -1},      {"01.2", "1.2", 0},   {"1.0.0", "1.0", 0},  {"99999999999999999999.1", "2.1", 1},
        {"1.2b", "1.10", 1},  {"beta", "alpha", 1}, {"1..2", "1.3", -1},  {"", "1.0", -1},      {"1.", "1", 0},
        {"10a", "2", 1},      {"10a", "10", 1},     {"1.a", "1", 1},      {"1.a", "2", -1},     {"1.a", "1.b", -1},
    };
    for (const auto& c : cases) {
        // Expects exactly -1, 0 or 1 and not just the sign.
        EXPECT_EQ(CVersionJson::compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
        // Swapping the two sides must turn the result around, which covers the mirror image of
        // each row.
        EXPECT_EQ(CVersionJson::compareVersions(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

// Choosing newer versions relies on a consistent order: with a above b, b above c and c above a,
// updating could go round in circles. The 29 texts give 29 * 29 * 29 = 24389 triples.
TEST(VersionOrder, IsOneOrderOverEveryTripleOfVersions)
{
    const std::vector<std::string> versions = {"",      "0",    "1",   "1.",   "1.0",  "01",    "1.2",  "1.2.0",
                                               "1.2b",  "1.9",  "1.10", "1..2", "2",    "10",    "10a",  "a",
                                               "alpha", "beta", "1.a",  "1.b",  "1.0a", "9.9.9", "-1",   "1.-1",
                                               " 1",    "1 ",   "v2",   "2.x",  "99999999999999999999"};
    for (const std::string& a : versions) {
        EXPECT_EQ(CVersionJson::compareVersions(a, a), 0) << a;
        for (const std::string& b : versions) {
            const int ab = CVersionJson::compareVersions(a, b);
            ASSERT_EQ(ab, -CVersionJson::compareVersions(b, a)) << a << " vs " << b;
            for (const std::string& c : versions) {
                const int bc = CVersionJson::compareVersions(b, c);
                const int ac = CVersionJson::compareVersions(a, c);
                // Only rising chains are checked. Since a, b and c each run through the whole
                // list, every triple also turns up in its rising arrangement.
                if (ab <= 0 && bc <= 0) {
                    ASSERT_LE(ac, 0) << a << " <= " << b << " <= " << c;
                    // The ends may be equal only if both steps are. Versions that compare equal,
                    // such as "1.2" and "1.2.0", must therefore stand in the same relation to
                    // every third one.
                    ASSERT_EQ(ac == 0, ab == 0 && bc == 0) << a << " <= " << b << " <= " << c;
                }
            }
        }
    }
}

// An empty target sets no upper limit, and an empty installed version lets every entry here
// through. The target itself is included, but the list ends at the first entry beyond it: with
// 1.1, 1.3, 1.2 and target 1.2 only 1.1 comes out, because 1.3 stands before 1.2.
TEST(UpdateList, NewerEntriesInFileOrderUpToTheTarget)
{
    const struct {
        const char* installed;
        const char* target;
        std::vector<std::string> entries;
        std::vector<std::string> expected;
    } cases[] = {
        {"1.2", "", {"1.1", "1.3", "1.4"}, {"1.3", "1.4"}},
        {"1.9", "", {"1.10"}, {"1.10"}},
        {"1.9", "", {"1.8", "1.9", "1.10", "1.11"}, {"1.10", "1.11"}},
        {"1.4", "", {"1.1", "1.3", "1.4"}, {}},
        {"", "", {"1.0", "1.1"}, {"1.0", "1.1"}},
        {"1.0", "1.3", {"1.1", "1.3", "1.4", "1.5"}, {"1.1", "1.3"}},
        {"1.0", "1.2", {"1.1", "1.3", "1.2"}, {"1.1"}},
        {"1.0", "", {}, {}},
        {"beta", "", {"alpha", "gamma"}, {"gamma"}},
        {"2", "", {"2", "10", "10a"}, {"10", "10a"}},
        {"10a", "", {"2", "10", "10a"}, {}},
    };
    for (const auto& c : cases) {
        CVersionJson json;
        std::string error;
        ASSERT_TRUE(json.parse(fileOf(c.entries), error)) << error;
        EXPECT_EQ(versionsOf(json.getUpdateList(c.installed, c.target)), c.expected)
            << "installed " << c.installed << ", target " << c.target;
    }
}

// A missing member gets its default, but one of the wrong kind costs the whole entry. Only the
// first and the last of the six entries are kept; the four between them lack a version, are no
// object, or have a number or a text where the other belongs.
TEST(VersionFile, MembersAreOptionalAndWrongKindsAreSkipped)
{
    CVersionJson json;
    std::string error;
    engine::LogCapture capture;
    ASSERT_TRUE(json.parse(R"({"version_info": [
        {"version": "1.1", "update_file": "a.zip", "update_size": 5, "extra": true},
        {"update_file": "b.zip"},
        7,
        {"version": 1.3, "update_file": "c.zip"},
        {"version": "1.4", "update_size": "big"},
        {"version": "1.5"}]})",
                           error));
    ASSERT_EQ(json.entries().size(), 2u);
    EXPECT_EQ(json.entries()[0].update_size, 5);
    EXPECT_EQ(json.entries()[1].version, "1.5");
    EXPECT_EQ(json.entries()[1].update_file, "");
    EXPECT_EQ(json.entries()[1].update_size, 0);
    EXPECT_EQ(capture.count("is skipped"), 4u);
    // Entries are numbered from 0 by their place in the file, so entry 1 is the second one.
    EXPECT_TRUE(capture.contains("entry 1 has no version and is skipped"));
    EXPECT_EQ(json.getDataById("1.5").version, "1.5");
    EXPECT_EQ(json.getDataById("9.9").update_file, "a.zip") << "an unknown version gives the first entry";

    // Well-formed JSON without a usable array is no error: parse() returns true and the list,
    // which held two entries before, becomes empty.
    for (const char* text : {R"([1])", R"({"version_info": {"version": "1"}})", R"({})"}) {
        EXPECT_TRUE(json.parse(text, error));
        EXPECT_TRUE(json.entries().empty()) << text;
    }
    EXPECT_FALSE(json.parse("{\"version_info\": [", error));
}

// The stored version decides at the next start what is newer, so a version must come back from the
// store exactly as it went in.
TEST(VersionFile, AVersionThatWouldNotReadBackAsWrittenIsSkipped)
{
    // Expected for the file name as well as for the version, since either member can hold such a
    // character.
    const std::string control = "has a member holding a control character";
    // Each text as it stands in the file's JSON.
    const struct {
        const char* what;
        // Raw literals leave the backslash in place, so "\r" reaches the parser as a JSON escape
        // and becomes a control character only when it is decoded.
        std::string entry;
        std::string why;
    } cases[] = {
        {"an empty version", R"({"version": "", "update_file": "b.zip"})", "has no version"},
        {"a blank version", R"({"version": "   ", "update_file": "b.zip"})",
         R"(has the version "   ", which the key-value store gives back as "")"},
        {"a carriage return", R"({"version": "1.0.2\r", "update_file": "b.zip"})", control},
        {"a carriage return and a line feed", R"({"version": "1.0.2\r\n", "update_file": "b.zip"})", control},
        {"a tab", R"({"version": "\t1.0.2", "update_file": "b.zip"})", control},
        {"a NUL inside", R"({"version": "1.0.2\u0000x", "update_file": "b.zip"})", control},
        {"a delete", R"({"version": "1.0.2\u007f", "update_file": "b.zip"})", control},
        {"a control character in the file name", R"({"version": "1.0.2", "update_file": "b\n.zip"})", control},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CVersionJson json;
        std::string error;
        engine::LogCapture capture;
        // The tested entry stands between two good ones. That gives it the index 1 in the log and
        // shows that skipping it leaves its neighbours alone.
        ASSERT_TRUE(json.parse(R"({"version_info": [{"version": "1.0.1", "update_file": "a.zip"}, )" + c.entry +
                                   R"(, {"version": " 1.0.3 ", "update_file": "c.zip"}]})",
                               error))
            << error;
        // Spaces around a version are kept and do not cost the entry its place; only a version
        // made of nothing but spaces is refused.
        EXPECT_EQ(versionsOf(json.entries()), (std::vector<std::string>{"1.0.1", " 1.0.3 "}));
        EXPECT_TRUE(capture.contains("version_info.json: entry 1 " + c.why + " and is skipped")) << c.why;
    }
}

// Both bounds are tried at the last allowed value and one past it. Past a bound nothing is kept,
// not even the entries that would still have fitted.
TEST(VersionFile, AFilePastItsSizeOrItsNumberOfEntriesIsRefusedWhole)
{
    // Fills up with spaces, which JSON allows after the closing brace. The size asked for must be
    // at least that of the text, since the unsigned difference would otherwise wrap around.
    const auto padded = [](std::size_t bytes) {
        std::string text = fileOf({"1.1"});
        return text + std::string(bytes - text.size(), ' ');
    };
    const auto listing = [](std::size_t entries) {
        std::vector<std::string> versions;
        for (std::size_t i = 0; i < entries; ++i) {
            versions.push_back("1." + std::to_string(i));
        }
        return fileOf(versions);
    };
    // Entries without a version are skipped and would leave the list empty anyway. The error
    // expected for them shows that the bound counts what the file lists and not what is kept. The
    // first entry is fixed, so the count must be at least 1.
    const auto emptyEntries = [](std::size_t entries) {
        std::string text = R"({"version_info": [{})";
        for (std::size_t i = 1; i < entries; ++i) {
            text += ",{}";
        }
        return text + "]}";
    };
    const struct {
        const char* what;
        std::string text;
        std::size_t entries;
        // Empty for the files that must be accepted; otherwise a part of the error text.
        std::string why;
    } cases[] = {
        {"as large as a version file may be", padded(CVersionJson::kMostBytes), 1, ""},
        {"one byte larger", padded(CVersionJson::kMostBytes + 1), 0, "a version file may hold"},
        {"as many entries as a version file may list", listing(CVersionJson::kMostEntries),
         CVersionJson::kMostEntries, ""},
        {"one entry more", listing(CVersionJson::kMostEntries + 1), 0, "a version file may list"},
        {"empty entries past the bound", emptyEntries(CVersionJson::kMostEntries + 1), 0, "a version file may list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CVersionJson json;
        std::string error;
        // Puts one entry into the list first, so an empty list afterwards proves that the refusal
        // cleared it.
        ASSERT_TRUE(json.parse(fileOf({"0.9"}), error));
        EXPECT_EQ(json.parse(c.text, error), c.why.empty()) << error;
        EXPECT_EQ(json.entries().size(), c.entries);
        if (!c.why.empty()) {
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
}

// Nesting is limited even inside a member the version file has no use for, because the parser has
// to walk through it all the same.
TEST(VersionFile, NestingTooDeepIsRefusedLikeABrokenFile)
{
    CVersionJson json;
    std::string error;
    const std::string good = fileOf({"1.1"});
    ASSERT_TRUE(json.parse(good, error));
    // Far deeper than the stack could follow; the list comes back empty, as for a file that is not JSON.
    EXPECT_FALSE(json.parse(std::string(200000, '['), error));
    EXPECT_NE(error.find("nests deeper"), std::string::npos) << error;
    EXPECT_TRUE(json.entries().empty());

    // The hundred brackets lie in the unknown member "x" of an otherwise good entry, and still the
    // whole file is refused.
    const std::string deepEntry = R"({"version_info": [{"version": "1.2", "x": )" + std::string(100, '[') +
                                  std::string(100, ']') + "}]}";
    EXPECT_FALSE(json.parse(deepEntry, error));
    // Wraps a 0 in 40 arrays. With the two objects and the array around them that makes 43 levels,
    // which must still be accepted.
    std::string nested = "0";
    for (int depth = 0; depth < 40; ++depth) {
        nested = "[" + nested + "]";
    }
    EXPECT_TRUE(json.parse(R"({"version_info": [{"version": "1.2", "x": )" + nested + "}]}", error)) << error;
    EXPECT_EQ(json.entries().size(), 1u);
}

// A reload that fails must not leave the entries of the previous file in place, or an update could
// be chosen from a list that is no longer there.
TEST(VersionFile, AMissingOrBrokenFileEmptiesTheList)
{
    testing_support::TempDir dir;
    CVersionJson json;
    dir.write("v.json", fileOf({"1.1"}));
    json.reloadFile((dir.path() / "v.json").string());
    EXPECT_EQ(json.entries().size(), 1u);

    engine::LogCapture capture;
    json.reloadFile((dir.path() / "none.json").string());
    EXPECT_TRUE(json.entries().empty());
    EXPECT_TRUE(capture.contains("[ ERROR ] CVersionJson::reloadFile_isFileExist"));

    dir.write("bad.json", "{oops");
    // The missing file has just emptied the list, so the good one is loaded again. Without that,
    // the check after the broken file would hold even if nothing had been cleared.
    json.reloadFile((dir.path() / "v.json").string());
    json.reloadFile((dir.path() / "bad.json").string());
    EXPECT_TRUE(json.entries().empty());
    EXPECT_TRUE(capture.contains("[ ERROR ] CVersionJson::reloadFile_doc.HasParseError()"));
}

} // namespace
