/*
 * Checks that a folder lock has one holder at a time, that it can be moved, and what it reports
 * when the folder is read-only or missing. Second locks are tried from the same process, so a
 * holder shuts out others in its own process too.
 */
#include "support/TempDir.h"

#include "engine/platform/FolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace {

using State = engine::FolderLock::State;

TEST(FolderLock, OneHolderAtATimeAndTheFolderIsFreeAgainWhenItLetsGo)
{
    testing_support::TempDir dir;
    std::optional<engine::FolderLock> first(std::in_place, dir.str());
    ASSERT_EQ(first->state(), State::Held) << first->reason();
    EXPECT_TRUE(first->reason().empty());

    engine::FolderLock second(dir.str());
    EXPECT_EQ(second.state(), State::InUse);
    EXPECT_NE(second.reason().find("in use"), std::string::npos) << second.reason();

    engine::FolderLock moved = std::move(*first);
    EXPECT_EQ(moved.state(), State::Held) << "a moved lock is still held";
    EXPECT_EQ(engine::FolderLock(dir.str()).state(), State::InUse);
    // The lock has moved out of first, so destroying first must not free the folder. Assigning an
    // empty lock to moved is what lets it go.
    first.reset();
    moved = engine::FolderLock();
    EXPECT_EQ(engine::FolderLock(dir.str()).state(), State::Held) << "let go when its holder goes";
}

TEST(FolderLock, AFolderThatCannotBeWrittenIsHeldAndOneThatIsMissingIsNot)
{
    testing_support::TempDir dir;
    ::chmod(dir.path().c_str(), 0555);
    // Mode 0555 lets no file be created in the folder, and the lock still counts as held. The mode
    // is put back afterwards so that the folder can be written and cleared again.
    EXPECT_EQ(engine::FolderLock(dir.str()).state(), State::Held);
    ::chmod(dir.path().c_str(), 0755);

    engine::FolderLock missing((dir.path() / "missing").string());
    EXPECT_EQ(missing.state(), State::Unavailable);
    EXPECT_NE(missing.reason().find("cannot open"), std::string::npos) << missing.reason();
}

} // namespace
