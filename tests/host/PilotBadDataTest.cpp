// The pilot on a screen it cannot play: with the mission table removed, cut to half or overwritten, mission
// selection shows no page to choose from. The game holds; the pilot says what it cannot do and ends its run.
#include "support/TempDir.h"

#include "DB/DBManager.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Runs the built game as a separate process on a private copy of the assets and judges it by exit
// code and output. The qvpack tool first takes the mission table out of the copied pack and,
// except in the removed case, puts a damaged one back under the same name. A saved player record
// is then written in this process through the game's own database code, and reaches the game only
// as a file in the writable directory.
const fs::path kBin = fs::path(QV_BINARY_DIR) / "bin";
const fs::path kAssets = fs::path(QV_BINARY_DIR) / "assets";
// The entry's name inside the pack, with single backslashes once compiled. The commands put it in
// single quotes so that the shell leaves them alone.
constexpr const char* kMissionTable = "data\\db\\MissionInfo.txt";

enum class Damage { Removed, Half, Overwritten };

struct DamageCase {
    const char* name;
    Damage damage;
};

class PilotBadData : public testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so a partial build does not
        // count as a failure.
        if (!fs::exists(kBin / "game") || !fs::exists(kBin / "qvpack") || !fs::exists(kAssets / "data.qv")) {
            GTEST_SKIP() << "the game, qvpack or the default data is not built";
        }
    }

    // The exit code of the command, or -1 when a signal ended it.
    static int run(const std::string& command)
    {
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Single quotes keep spaces and backslashes intact in the shell; the path must contain no
    // single quote itself.
    std::string quoted(const fs::path& path) const { return "'" + path.string() + "'"; }

    // A copy of the built assets whose mission table is damaged.
    void damageMissionTable(Damage damage)
    {
        fs::copy(kAssets, assets(), fs::copy_options::recursive);
        const fs::path pack = assets() / "data.qv";
        const fs::path extracted = dir.path() / "extracted";
        // Extraction has to come before the removal, since the table's original bytes are read
        // from the extracted files below.
        ASSERT_EQ(run(quoted(kBin / "qvpack") + " extract " + quoted(pack) + " " + quoted(extracted) + " >/dev/null"),
                  0);
        ASSERT_EQ(run(quoted(kBin / "qvpack") + " remove " + quoted(pack) + " '" + kMissionTable + "'"), 0);
        if (damage == Damage::Removed) {
            return;
        }
        std::ifstream in(extracted / "db" / "MissionInfo.txt", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // With an empty table, halving or overwriting would change nothing and the case would
        // prove nothing.
        ASSERT_FALSE(bytes.empty());
        if (damage == Damage::Half) {
            // Cuts by bytes, not by lines, so the table may end in the middle of a row.
            bytes.resize(bytes.size() / 2);
        } else {
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                // A fixed pattern, the same on each run: 7, 158, 53 and so on. The length stays as
                // it was; only the content is lost.
                bytes[i] = char((i * 151 + 7) & 0xff);
            }
        }
        const fs::path damaged = dir.write("damaged", bytes);
        ASSERT_EQ(run(quoted(kBin / "qvpack") + " add " + quoted(pack) + " " + quoted(damaged) + " '" +
                      kMissionTable + "'"),
                  0);
    }

    // A player past the tutorial, so that the pilot goes straight to the career's mission selection.
    void saveRecordPastTheTutorial()
    {
        fs::create_directories(writable());
        // A new FileUtils takes the test's writable path, and the one dropped at the end keeps
        // that path from leaking into later tests.
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(writable().string() + "/");
        DBManager()->Reset();
        DBManager()->SetData(PDS_FIRST_RUN, 0);
        DBManager()->SetData(PDS_TUTORIAL_DONE, 1);
        DBManager()->SetData(PDS_TUTORIAL_STEP, 20);
        ASSERT_TRUE(DBManager()->SaveDB());
        // The in-memory record is cleared again once saved, so later cases do not start from it.
        DBManager()->Reset();
        engine::FileUtils::destroyInstance();
    }

    fs::path assets() const { return dir.path() / "assets"; }
    fs::path writable() const { return dir.path() / "writable"; }

    testing_support::TempDir dir;
};

TEST_P(PilotBadData, MissionSelectionWithNothingToChooseEndsTheRunWithWhatThePilotCannotDo)
{
    damageMissionTable(GetParam().damage);
    saveRecordPastTheTutorial();
    // The dummy SDL drivers need no display or sound device. The fixed seed and the frame limit
    // keep the run repeatable and bounded.
    const int code = run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + quoted(kBin / "game") +
                         " --headless --autoplay --seed 1 --frames 6000 --assets " + quoted(assets()) +
                         " --writable " + quoted(writable()) + "/ >" + quoted(dir.path() / "out.txt") + " 2>" +
                         quoted(dir.path() / "err.txt"));
    const std::string err = dir.read("err.txt");
    // A crash or an error exit fails here, showing at most the last 3000 characters of the error
    // output.
    ASSERT_EQ(code, 0) << err.substr(err.size() > 3000 ? err.size() - 3000 : 0);
    // Only the start of the message is matched, so what follows "shows" may vary.
    EXPECT_NE(dir.read("out.txt").find("pilot: cannot go on: mission selection shows"), std::string::npos)
        << dir.read("out.txt");
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const DamageCase& row, std::ostream* out)
{
    *out << row.name;
}

// The names become test name suffixes, so they must be unique and use only characters GoogleTest
// accepts there.
INSTANTIATE_TEST_SUITE_P(MissionTable, PilotBadData,
                         testing::Values(DamageCase{"Removed", Damage::Removed}, DamageCase{"Half", Damage::Half},
                                         DamageCase{"Overwritten", Damage::Overwritten}),
                         [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

} // namespace
