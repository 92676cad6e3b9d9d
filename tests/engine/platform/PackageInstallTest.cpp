// What a start finds of an install that a kill interrupted: a marked package finishes moving in, anything else
// beside the storage folder is deleted (an archive named as the marker included, in this layout or the older one),
// and the installed files stay whole either way.
#include "engine/platform/PackageInstall.h"

#include "engine/base/Log.h"
#include "support/NetTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using net_test::filesUnder;

// Each case lays out a storage folder with a.txt and keep.txt, puts leftovers into the work folder
// beside it and runs the step a start runs. Whatever the case, the work folder has to be gone
// afterwards and keep.txt untouched.
TEST(PackageInstall, AnInterruptedInstallIsFinishedOrDeletedAtTheNextStart)
{
    const struct {
        const char* what;
        // Paths and bytes inside download.partial. An empty file "complete" is the marker that the
        // package was staged whole. One with bytes in it is an archive that happens to have that
        // name, and so is "fetch/complete"; neither lets the staged files move in.
        std::vector<std::pair<std::string, std::string>> left;
        std::vector<std::string> files;
        // What a.txt holds at the end. In the partly moved case it stays "old" because staging has
        // no a.txt any more: finishing moves what is still staged and leaves the rest of storage
        // alone.
        std::string a;
        const char* logFragment;
    } cases[] = {
        {"nothing left", {}, {"a.txt", "keep.txt"}, "old", ""},
        {"a part of the archive", {{"pkg.zip", "PK"}}, {"a.txt", "keep.txt"}, "old", "unfinished download"},
        {"half a staging folder", {{"pkg.zip", "PK"}, {"staging/a.txt", "new"}}, {"a.txt", "keep.txt"}, "old",
         "unfinished download"},
        {"a whole package, none moved yet", {{"complete", ""}, {"staging/a.txt", "new"}, {"staging/db/b.txt", "b"}},
         {"a.txt", "db/b.txt", "keep.txt"}, "new", "finished moving"},
        {"a whole package, partly moved", {{"complete", ""}, {"staging/db/b.txt", "b"}},
         {"a.txt", "db/b.txt", "keep.txt"}, "old", "finished moving"},
        {"half a staging folder of an archive named as the marker",
         {{"fetch/complete", "PK\x03\x04"}, {"staging/a.txt", "new"}, {"staging/db/b.txt", "b"}},
         {"a.txt", "keep.txt"}, "old", "unfinished download"},
        {"an older layout's archive named as the marker, half unpacked",
         {{"complete", "PK\x03\x04"}, {"staging/a.txt", "new"}, {"staging/db/b.txt", "b"}}, {"a.txt", "keep.txt"},
         "old", "unfinished download"},
        {"a marker beside an older layout's archive", {{"complete", ""}, {"p.zip", "PK"}, {"staging/a.txt", "new"}},
         {"a.txt", "keep.txt"}, "old", "unfinished download"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir temp;
        const fs::path storage = temp.path() / "download";
        temp.write("download/a.txt", "old");
        temp.write("download/keep.txt", "kept");
        for (const auto& [name, bytes] : c.left) {
            temp.write("download.partial/" + name, bytes);
        }
        engine::LogCapture capture;
        EXPECT_TRUE(engine::resolveInterruptedInstall(storage));
        EXPECT_FALSE(fs::exists(temp.path() / "download.partial"));
        EXPECT_EQ(filesUnder(storage), c.files);
        EXPECT_EQ(temp.read("download/a.txt"), c.a);
        EXPECT_EQ(temp.read("download/keep.txt"), "kept");
        // The case with nothing left has no message to look for.
        if (*c.logFragment != '\0') {
            EXPECT_TRUE(capture.contains(c.logFragment)) << c.logFragment;
        }
    }
}

// Runs one staged package twice, first with a file standing where the package needs a folder, then
// with that file gone. The work folder is not filled again in between, so a refused install must
// leave the staged files in place.
TEST(PackageInstall, AStagedPackageMovesInOnlyWhenEveryFileFits)
{
    testing_support::TempDir temp;
    const fs::path storage = temp.path() / "download";
    const engine::PackageWorkFolder work = engine::packageWorkFolder(storage, "p.zip");
    // The work folder is a sibling of storage, named after it with ".partial" added, and the
    // archive has a subfolder of its own in it.
    EXPECT_EQ(work.root, temp.path() / "download.partial");
    EXPECT_EQ(work.archive, work.root / "fetch" / "p.zip");
    temp.write("download/a.txt", "old");
    temp.write("download/db", "a file where the package has a folder");
    temp.write("download.partial/staging/a.txt", "new");
    temp.write("download.partial/staging/db/b.txt", "b");
    std::string error;
    EXPECT_FALSE(engine::installStagedPackage(work, storage, error));
    EXPECT_NE(error.find("is in the way"), std::string::npos) << error;
    // The file a.txt could have moved in, since only "db" is blocked. It is still the old one, so
    // the whole package is checked before the first file moves.
    EXPECT_EQ(temp.read("download/a.txt"), "old");
    // With a marker left behind, the next start would take the refused package for a whole one and
    // try to finish moving it in.
    EXPECT_FALSE(fs::exists(work.marker));

    fs::remove(storage / "db");
    EXPECT_TRUE(engine::installStagedPackage(work, storage, error)) << error;
    EXPECT_EQ(filesUnder(storage), (std::vector<std::string>{"a.txt", "db/b.txt"}));
    EXPECT_EQ(temp.read("download/a.txt"), "new");
}

} // namespace
