/*
 * Opens the ranking board, the name dialog and the climb shown after a battle in a real scene, and
 * checks what a player would see in them. The tests put a name, a score and task states into the
 * global managers first, then create a layer, add it to the scene and initialise it. They read the
 * results back from the layer's widgets and from the player record. The name links the three
 * screens: while the record holds the name "Player", the board and the climb put up the name
 * dialog instead of their rows. The climb tests extend the board's fixture with a battle scene,
 * and the last suite saves pictures.
 */
#include "../ScreenFixture.h"

#include "Common/QVFileUtils.h"
#include "DataBase/DBCStructs.h"
#include "DataBase/DataBase.h"
#include "ObjectEx/QVObjectManager.h"
#include "Scene/GameScene.h"
#include "UI/PassCountLayer.h"
#include "UI/RankUp.h"
#include "UI/RankingLayer.h"
#include "UI/SetName.h"

#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

#include <set>

namespace {

// Tests that need a step between creating and filling the board create it by hand, but still store
// it in `board`, because the helpers read the rows from there.
class RankingScreensTest : public game_test::ScreenFixture {
protected:
    // The first call creates the board and later calls refill the same one, so a test that calls
    // this twice also checks that the old contents are replaced. The score has to be set before
    // Init, which works out the rank from it. The null check is an EXPECT because an ASSERT can't
    // be used in a function that returns a value.
    RankingLayer* openBoard(int score)
    {
        if (board == nullptr) {
            board = RankingLayer::create();
            EXPECT_NE(board, nullptr);
            scene->addChild(board);
        }
        board->SetMyScore(score);
        board->Init();
        board->ShowRankingInfo();
        return board;
    }
    // Reads the ranks from the row data, not from the labels, so a rank hidden behind a medal is
    // included. The board must exist.
    std::vector<int> shownRanks() const
    {
        std::vector<int> ranks;
        for (const RankingInfo* row : board->GetRows()) {
            ranks.push_back(row->rank);
        }
        return ranks;
    }
    // Builds the run of consecutive ranks a full board should show: range(402) gives 402, 403 and
    // so on, kRowCount numbers in all.
    static std::vector<int> range(int first)
    {
        std::vector<int> ranks;
        for (int i = 0; i < RankingLayer::kRowCount; ++i) {
            ranks.push_back(first + i);
        }
        return ranks;
    }
    // Looks through the direct children and returns the first dialog, or null. The parent matters:
    // the board's dialog hangs on the scene, the climb's on the battle.
    SetName* findDialog(engine::Node* parent) const
    {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* dialog = dynamic_cast<SetName*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }

    // Points into the current scene. Set it back to null when the board is removed or the scene is
    // started anew, or openBoard would go on using the old one.
    RankingLayer* board = nullptr;
};

TEST_F(RankingScreensTest, TheBoardAroundTheOwnRank)
{
    DBManager()->SetPlayerName("Ace");
    const struct {
        int score;
        int own;
        int first;
        // The flags stand for the medals of rows 0, 1 and 2, whatever their colour. With score
        // 1550000 the rows begin at rank 2, so rows 0 and 1 hold ranks 2 and 3 and have medals,
        // while row 2 holds rank 4 and has none.
        bool gold, silver, bronze;
    } cases[] = {
        {500, 5001, 4992, false, false, false},  {7000000, 1, 1, true, true, true},
        {1550000, 6, 2, true, true, false},      {1340000, 8, 4, false, false, false},
        {1000000, 406, 402, false, false, false},
    };
    // One board serves all the cases, and their order matters: medals go from none to three, to
    // two and back to none, so a medal left over from the score before would be noticed.
    for (const auto& c : cases) {
        openBoard(c.score);
        EXPECT_EQ(board->GetMyRanking(), c.own) << c.score;
        // Opening the board also stores the rank in the player record.
        EXPECT_EQ(DBManager()->GetData(PDS_RANK), c.own) << c.score;
        EXPECT_EQ(shownRanks(), range(c.first)) << c.score;
        EXPECT_EQ(board->GetMedal(0)->isVisible(), c.gold) << c.score;
        EXPECT_EQ(board->GetMedal(1)->isVisible(), c.silver) << c.score;
        EXPECT_EQ(board->GetMedal(2)->isVisible(), c.bronze) << c.score;
        // The first row shows either its medal or its number, not both.
        EXPECT_EQ(board->GetRowText("mingci", 0)->isVisible(), !c.gold) << c.score;
        // The own row is found by its rank because its place varies: rank 1 is at row 0, ranks 6,
        // 8 and 406 are at row 4, and rank 5001 is at row 9.
        for (int row = 0; row < RankingLayer::kRowCount; ++row) {
            const bool own = board->GetRows()[row]->rank == c.own;
            EXPECT_EQ(board->GetRowImage(row)->getTextureName(), own ? "ranking_12.png" : "ranking_13.png");
            if (own) {
                EXPECT_EQ(board->GetRowText("name", row)->getString(), "Ace");
                // The own row shows the exact score passed in, not one worked back from the rank.
                EXPECT_EQ(board->GetRowText("num", row)->getString(), std::to_string(c.score));
            }
        }
    }
    // Rank 6: silver on the first row, bronze on the second, the third row shows its number.
    openBoard(1550000);
    EXPECT_EQ(board->GetMedal(0)->getTextureName(), "ranking_16.png");
    EXPECT_EQ(board->GetMedal(1)->getTextureName(), "ranking_17.png");
    EXPECT_TRUE(board->GetRowText("mingci", 2)->isVisible());
}

TEST_F(RankingScreensTest, FourDigitRanksFitInsideTheirBadges)
{
    // The badge's slanted corners take this much of each side at the height of the number.
    constexpr float kCorner = 8;
    DBManager()->SetPlayerName("Nova");
    openBoard(0);
    // The first row has the smallest rank, so this proves that the ranks below it have at least
    // four digits too. Without it the test could pass on short numbers that fit anyway.
    ASSERT_GE(shownRanks().front(), 1000);
    for (int row = 0; row < RankingLayer::kRowCount; ++row) {
        const engine::ui::Text* rank = board->GetRowText("mingci", row);
        ASSERT_NE(rank, nullptr);
        const engine::Node* badge = board->GetRankBadge(row);
        ASSERT_NE(badge, nullptr);
        const engine::Rect box = badge->getBoundingBox();
        // Takes 8 units off the left and the right, so the width shrinks by 16 while the height
        // stays.
        const engine::Rect inside(box.getMinX() + kCorner, box.getMinY(), box.size.width - 2 * kCorner, box.size.height);
        // The two boxes are compared without conversion, so the check counts on the badge and the
        // number being placed in the same coordinate space.
        const engine::Rect number = rank->getBoundingBox();
        // Tests the two ends of the number at half its height, where kCorner was measured. The top
        // and bottom of the text are not compared.
        EXPECT_TRUE(inside.containsPoint(engine::Vec2(number.getMinX(), number.getMidY())) &&
                    inside.containsPoint(engine::Vec2(number.getMaxX(), number.getMidY())))
            << "rank " << rank->getString() << " runs past its badge";
    }
}

TEST_F(RankingScreensTest, RivalsStayUntilTheScoreChanges)
{
    DBManager()->SetPlayerName("Ace");
    // Reads the board when it is called, not when it is defined, so each call returns the names
    // shown at that moment.
    auto names = [&] {
        std::vector<std::string> shown;
        for (const RankingInfo* row : board->GetRows()) {
            shown.push_back(row->name);
        }
        return shown;
    };
    openBoard(100000);
    const auto first = names();
    openBoard(100000);
    EXPECT_EQ(names(), first);
    // A score 100 higher is enough for new rivals. The check asks for at least one different name,
    // not for a whole new list.
    openBoard(100100);
    EXPECT_NE(names(), first);
}

TEST_F(RankingScreensTest, AnUnnamedPlayerIsAskedForANameFirst)
{
    // Created by hand because openBoard would go on to ShowRankingInfo, and the test looks at what
    // Init alone does for a player without a name. The board has to be in the scene before Init,
    // since the dialog is added beside it.
    board = RankingLayer::create();
    scene->addChild(board);
    board->SetMyScore(100000);
    board->Init();
    EXPECT_TRUE(board->GetRows().empty());
    SetName* dialog = findDialog(scene);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 111);
    // The field comes with a name already filled in, so the player can accept it without typing.
    EXPECT_FALSE(dialog->GetNameField()->getString().empty());
    EXPECT_TRUE(board->GetListView()->isVisible());
}

TEST_F(RankingScreensTest, ClaimingADoneTaskTakesItsItemOnTheNextFrame)
{
    TaskMgr()->CreatTaskOption();
    // The state is written between the two calls of CreatTaskOption, so that the second call meets
    // it in the record.
    DBManager()->SetTaskOptionState(1, 2);
    TaskMgr()->CreatTaskOption();
    board = RankingLayer::create();
    scene->addChild(board);
    board->LoadRewardInfo();
    EXPECT_EQ(board->GetItems().size(), 37u);
    // The task is done after its item was built, so the claim button found below must have been
    // switched on later than the item's creation.
    TaskMgr()->DoneTaskOption(1);
    board->SetMyScore(0);
    board->Init();
    engine::ui::Widget* item = board->GetItems().front();
    // Makes sure the first item belongs to task 1, the one claimed below. An item's tag is its
    // task's id.
    ASSERT_EQ(item->getTag(), 1);
    engine::Node* claim = item->getChildByTag(RankingLayer::kClaimButtonTag);
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->isVisible());
    // An unfinished task's item has the button as well, only hidden, so visibility is what has to
    // be checked.
    EXPECT_FALSE(board->GetItems().back()->getChildByTag(RankingLayer::kClaimButtonTag)->isVisible());
    const int diamonds = DBManager()->GetData(PDS_DIAMOND);
    // The callback just notes the claim: the board still has 37 items after it. Tick does the
    // removal and brings them to 36, so a caller must not expect the list to change inside the
    // callback.
    board->ReceiveCallback(nullptr, ui_layout::TouchEventType::ENDED, 1);
    EXPECT_EQ(board->GetItems().size(), 37u);
    board->Tick(0);
    EXPECT_EQ(board->GetItems().size(), 36u);
    // The board's own item list and the list view have to shrink together, or the two would
    // disagree about which task is at which place.
    EXPECT_EQ(board->GetListView()->getItems().size(), 36u);
    EXPECT_GT(DBManager()->GetData(PDS_DIAMOND), diamonds);
    // No finished task is left waiting for its reward.
    EXPECT_EQ(TaskMgr()->GetRewardNum(), 0);
    EXPECT_FALSE(board->IsClaimPending());
}

TEST_F(RankingScreensTest, AClaimWhoseRewardCannotBeGrantedKeepsItsItemAndButton)
{
    TaskMgr()->CreatTaskOption();
    TaskOption* task = TaskMgr()->GetTaskOption(1);
    ASSERT_NE(task, nullptr);
    // Writes through the pointer into the manager's own option, so the claim below meets this
    // reward type. The test expects that nothing is granted for 99.
    task->rewardType = 99;
    board = RankingLayer::create();
    scene->addChild(board);
    board->LoadRewardInfo();
    // Counted before the claim, since this test needs the number to stay the same, whatever it is.
    const std::size_t items = board->GetItems().size();
    TaskMgr()->DoneTaskOption(1);
    board->SetMyScore(0);
    board->Init();
    const int diamonds = DBManager()->GetData(PDS_DIAMOND);
    board->ReceiveCallback(nullptr, ui_layout::TouchEventType::ENDED, 1);
    board->Tick(0);
    // A claim that grants nothing still ends with the Tick and doesn't stay pending.
    EXPECT_FALSE(board->IsClaimPending());
    ASSERT_EQ(board->GetItems().size(), items);
    EXPECT_EQ(board->GetListView()->getItems().size(), items);
    EXPECT_EQ(board->GetItems().front()->getTag(), 1);
    EXPECT_TRUE(board->GetItems().front()->getChildByTag(RankingLayer::kClaimButtonTag)->isVisible());
    EXPECT_EQ(DBManager()->GetData(PDS_DIAMOND), diamonds);
    EXPECT_EQ(TaskMgr()->GetRewardNum(), 1) << "still waiting for its claim";
}

TEST_F(RankingScreensTest, EveryTaskItemKeepsItsTextsClearOfItsIconAndItsClaimButton)
{
    constexpr float kGap = 3;
    // Enlarges a box by kGap on each side, so an intersection means the two are closer than 3
    // units. A box from 10 to 50 becomes 7 to 53, and a text that begins at 52 counts as touching.
    auto grown = [](engine::Rect box) {
        return engine::Rect(box.getMinX() - kGap, box.getMinY() - kGap, box.size.width + 2 * kGap,
                            box.size.height + 2 * kGap);
    };
    TaskMgr()->CreatTaskOption();
    // With all tasks done, all items show their claim button, which is when the texts have the
    // least room.
    for (const auto& [id, task] : TaskMgr()->GetTaskOptionMap()) {
        TaskMgr()->DoneTaskOption(id);
    }
    board = RankingLayer::create();
    scene->addChild(board);
    board->LoadRewardInfo();
    board->SetMyScore(0);
    board->Init();
    // An empty list would skip the loop below and pass with nothing checked.
    ASSERT_FALSE(board->GetItems().empty());
    for (const engine::ui::Widget* item : board->GetItems()) {
        const engine::Node* claim = item->getChildByTag(RankingLayer::kClaimButtonTag);
        ASSERT_NE(claim, nullptr);
        ASSERT_TRUE(claim->isVisible()) << "task " << item->getTag() << " is done";
        // Children in the order they are built: background, reward icon, title, label, description, reward.
        const auto& children = item->getChildren();
        // The six children named above and the claim button make seven.
        ASSERT_GE(children.size(), 7u);
        const engine::Node* icon = children[1];
        std::vector<const engine::ui::Text*> texts;
        // Keeps the build order, so texts[0] is the title and the label, description and reward
        // follow. A text inserted before the title would break the icon check.
        for (const engine::Node* child : children) {
            if (const auto* text = dynamic_cast<const engine::ui::Text*>(child)) {
                texts.push_back(text);
            }
        }
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_FALSE(grown(icon->getBoundingBox()).intersectsRect(texts[0]->getBoundingBox()))
            << "task " << item->getTag() << ": the title \"" << texts[0]->getString() << "\" touches the reward icon";
        for (const engine::ui::Text* text : texts) {
            // Button and texts are direct children of the item, so their boxes share one space and
            // need no conversion.
            EXPECT_FALSE(grown(claim->getBoundingBox()).intersectsRect(text->getBoundingBox()))
                << "task " << item->getTag() << ": \"" << text->getString() << "\" touches the claim button";
        }
    }
}

// The battle completes these tasks on a mission's first win and nothing else: each asks for a win.
TEST_F(RankingScreensTest, TheTasksOfAFirstWinAskForAWin)
{
    const CDataBase* tasks = DataBaseSystem()->GetDataBase(DBC_ACHIEVE);
    ASSERT_NE(tasks, nullptr);
    for (int id : {1, 2, 3, 4, 25}) {
        const auto* task = tasks->SearchRow<_DBC_ACHIEVE_INFO>(id);
        ASSERT_NE(task, nullptr) << id;
        // The row holds a reference to its text, which has to be resolved by the table it came
        // from.
        const std::string description = tasks->GetString(task->szDescription);
        // A search that starts at position 0 and runs backwards can match only at the very start,
        // so 0 means the text begins with "Win " and npos means it doesn't. The space keeps out
        // words that merely start with those letters.
        EXPECT_EQ(description.rfind("Win ", 0), 0u) << "task " << id << ": " << description;
    }
}

TEST_F(RankingScreensTest, NameDialogAcceptsAndRefuses)
{
    // The comparison depends on upper and lower case: "Player" is refused and "player" taken,
    // "admin" is refused at the start, the end or in the middle, and "aDmin" is taken. An empty
    // name is refused too.
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"player", true},   {"Player", false},   {"", false},         {"adminX", false}, {"Xadmin", false},
        {"theadminx", false}, {"aDmin", true},   {"Zed:1", false},    {"Maverick", true},
    };
    for (const auto& c : cases) {
        // Starts each round from the unnamed state, so a name accepted in the round before can't
        // pass for this one's result.
        DBManager()->SetPlayerName("Player");
        SetName* dialog = SetName::create();
        ASSERT_NE(dialog, nullptr);
        scene->addChild(dialog, 111);
        dialog->Init(OPEN_SET_NAME_RANKING);
        dialog->GetNameField()->setString(c.name);
        dialog->SureTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
        EXPECT_EQ(DBManager()->GetPlayerName(), c.accepted ? c.name : "Player") << c.name;
        // Decides the "Player" case, where the name in the record is the same whether it was
        // accepted or not.
        EXPECT_EQ(dialog->isVisible(), !c.accepted) << c.name;
        if (c.accepted) {
            std::string saved;
            // Reads the record file back, because an accepted name must be on disk at once, not
            // just in memory. The name stands behind a colon there, and a name with a colon of its
            // own is among the refused cases.
            QVFileUtils::GetFileByName(QVDBManager::kFileName, saved);
            EXPECT_NE(saved.find(std::string(":") + c.name), std::string::npos) << c.name;
        }
        dialog->removeFromParent();
    }
}

TEST_F(RankingScreensTest, AForbiddenWordShowsTheWarning)
{
    SetName* dialog = SetName::create();
    scene->addChild(dialog, 111);
    dialog->Init(OPEN_SET_NAME_RANKING);
    dialog->GetNameField()->setString("admin");
    // Taps the button on the screen instead of calling its handler, so the touch has to reach it
    // through the scene.
    tap(dialog->GetSureButton());
    ASSERT_NE(dialog->GetWarning(), nullptr);
    EXPECT_TRUE(dialog->GetWarning()->isVisible());
    // After 15 frames the warning stands at full size, and after 30 more it must be gone.
    frames(15);
    ASSERT_TRUE(dialog->GetWarning()->isVisible());
    EXPECT_EQ(dialog->GetWarning()->getScale(), 1.f);
    EXPECT_FALSE(dialog->GetWarning()->getBoundingBox().intersectsRect(dialog->GetNameField()->getBoundingBox()))
        << "the warning leaves the refused name readable";
    frames(30);
    EXPECT_FALSE(dialog->GetWarning()->isVisible());
    // The refused name stays in the field so that the player can correct it.
    EXPECT_EQ(dialog->GetNameField()->getString(), "admin");
}

TEST_F(RankingScreensTest, AnEmptyForbiddenWordMatchesNothing)
{
    // The table has a line of column types, a line of column names and then the rows. The tab that
    // ends row 1 leaves its word empty. Every string contains the empty string, so a plain search
    // would refuse all names.
    writable.write("db/StrFilter.txt", "INT\tSTRING\nid\tword\n1\t\n2\tbad\n");
    // The second argument puts this folder ahead of the others, so its table is found before the
    // default one.
    engine::FileUtils::getInstance()->addSearchPath(writable.str(), true);
    // The tables are already loaded, so they have to be released before Initial reads them again
    // with the new path in place.
    DataBaseSystem()->Release();
    DataBaseSystem()->Initial(nullptr);
    EXPECT_FALSE(SetName::HasForbiddenWords("Goose"));
    EXPECT_TRUE(SetName::HasForbiddenWords("badger"));
}

TEST_F(RankingScreensTest, TypingEmptiesTheFieldRaisesThePanelAndStopsAtElevenCharacters)
{
    SetName* dialog = SetName::create();
    scene->addChild(dialog, 111);
    dialog->Init(OPEN_SET_NAME_RANKING);
    const float middle = 400;
    EXPECT_EQ(dialog->GetPanel()->getPositionY(), middle);
    // Attaching the keyboard has two effects: it clears the name filled in by Init and lifts the
    // panel by 100, from 400 to 500.
    dialog->GetNameField()->attachWithIME();
    EXPECT_EQ(dialog->GetNameField()->getString(), "");
    EXPECT_EQ(dialog->GetPanel()->getPositionY(), middle + 100);
    // Sixteen letters go in at once and the first eleven stay, so an insertion is cut at the
    // limit, not refused as a whole.
    dialog->GetNameField()->insertText("abcdefghijklmnop");
    EXPECT_EQ(dialog->GetNameField()->getString(), "abcdefghijk");
    dialog->GetNameField()->detachWithIME();
    EXPECT_EQ(dialog->GetPanel()->getPositionY(), middle);
    const std::string before = dialog->GetNameField()->getString();
    // Fixes the random sequence, so the drawn name is the same in each run and can't match the old
    // one by chance.
    srand48(3);
    dialog->RandNaneTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
    EXPECT_NE(dialog->GetNameField()->getString(), before);
}

// The dialog as a player meets it: the ranking opens without a name, the field is tapped, a name is typed, and
// one tap on OK where it stands above the keyboard, or the keyboard's Return, takes the name.
TEST_F(RankingScreensTest, OneTapOnOkOrTheReturnKeyTakesTheTypedName)
{
    for (const bool byReturn : {false, true}) {
        SCOPED_TRACE(byReturn ? "Return" : "OK");
        // The first pass leaves "Maverick" in the record. Without this reset the second pass would
        // find a named player and no dialog.
        DBManager()->SetPlayerName("Player");
        board = RankingLayer::create();
        scene->addChild(board);
        board->SetMyScore(100000);
        board->Init();
        SetName* dialog = findDialog(scene);
        ASSERT_NE(dialog, nullptr);
        tap(dialog->GetNameField());
        ASSERT_TRUE(dialog->GetNameField()->isAttachedWithIME());
        EXPECT_EQ(dialog->GetPanel()->getPositionY(), 400 + 100) << "the panel rises above the keyboard";
        // The static call sends the text to whichever field is attached, as a keyboard does, so it
        // depends on the tap above having attached one.
        engine::ui::TextInput::insertText("Maverick");
        if (byReturn) {
            engine::ui::TextInput::insertText("\n");
        } else {
            tap(dialog->GetSureButton());
        }
        EXPECT_EQ(DBManager()->GetPlayerName(), "Maverick");
        EXPECT_FALSE(dialog->isVisible());
        // The attached field is remembered outside the dialog, so it must be cleared before the
        // dialog is removed on the next line.
        EXPECT_EQ(engine::ui::TextInput::getAttachedField(), nullptr) << "the keyboard goes with the dialog";
        dialog->removeFromParent();
        board->removeFromParent();
        // The board has just left the scene, so the pointer must not be used again.
        board = nullptr;
    }
}

// Adds a battle scene for the climb to live in. The score comes from the player record here, not
// from a setter on the layer, so PDS_SCORE has to be set before openClimb.
class RankUpTest : public RankingScreensTest {
protected:
    // The climb has to be inside the battle before InitRankUpInfo runs, because for an unnamed
    // player that call puts the dialog on the battle itself.
    RankUp* openClimb()
    {
        battle = GameScene::create();
        scene->addChild(battle);
        RankUp* climb = RankUp::create();
        EXPECT_NE(climb, nullptr);
        battle->GetNodeByZOrder(9)->addChild(climb);
        climb->InitRankUpInfo();
        return climb;
    }
    // Walks the whole tree below the node and collects the texts of the atlas labels, which show
    // the ranks here. The node's own text is left out, and equal texts count once because the
    // result is a set.
    std::set<std::string> atlasTexts(engine::Node* node) const
    {
        std::set<std::string> texts;
        for (engine::Node* child : node->getChildren()) {
            if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(child)) {
                texts.insert(atlas->getString());
            }
            const auto below = atlasTexts(child);
            texts.insert(below.begin(), below.end());
        }
        return texts;
    }
    GameScene* battle = nullptr;
};

TEST_F(RankUpTest, AnUnnamedPlayerSeesTheDialogThenTheClimb)
{
    DBManager()->SetData(PDS_SCORE, 500);
    RankUp* climb = openClimb();
    SetName* dialog = findDialog(battle);
    ASSERT_NE(dialog, nullptr);
    // While the name is missing the climb holds a single child, and its rows and button don't
    // exist yet.
    EXPECT_EQ(climb->getChildrenCount(), 1u);
    dialog->GetNameField()->setString("Nova");
    dialog->SureTouchEvent(nullptr, ui_layout::TouchEventType::ENDED);
    EXPECT_FALSE(dialog->isVisible());
    // Accepting reopens the battle's own climb; this one is opened again by hand.
    climb->InitRankUpInfo();
    EXPECT_GT(climb->getChildrenCount(), 1u);
    // Score 500 gives rank 5001, as on the board, and the rival stands one place below it at 5002.
    EXPECT_EQ(atlasTexts(climb), (std::set<std::string>{"5001", "5002"}));
}

TEST_F(RankUpTest, TheRowsSwapPlacesAndTheButtonRises)
{
    DBManager()->SetPlayerName("Nova");
    DBManager()->SetData(PDS_SCORE, 100000);
    RankUp* climb = openClimb();
    EXPECT_EQ(atlasTexts(climb), (std::set<std::string>{"3208", "3209"}));
    engine::ui::Widget* button = nullptr;
    // Takes the last button among the direct children, so a second button on the climb would make
    // this choice matter.
    for (engine::Node* child : climb->getChildren()) {
        if (auto* widget = dynamic_cast<engine::ui::Button*>(child)) {
            button = widget;
        }
    }
    ASSERT_NE(button, nullptr);
    // The button starts below the bottom edge, where it can't be tapped, so the frames below have
    // to run before the tap.
    EXPECT_EQ(button->getPositionY(), -100);
    frames(60 * 2);
    EXPECT_NEAR(button->getPositionY(), 105, 0.01f);
    tap(button);
    // The button hides the climb and leaves it in the tree, which is why the pointer may still be
    // asked.
    EXPECT_FALSE(climb->isVisible());
}

// The row whose name label reads `name`, and the texts of its labels.
struct ClimbRow {
    // Null when no row was found, so it has to be checked before use.
    engine::Node* node = nullptr;
    std::set<std::string> texts;
};

// Looks exactly two levels down, at the labels directly inside the climb's children. The name must
// fill a label of its own: "Nova" doesn't match a label that reads "Nova 1". Without a match the
// returned node is null.
ClimbRow findRow(engine::Node* climb, const std::string& name)
{
    for (engine::Node* child : climb->getChildren()) {
        ClimbRow row{child, {}};
        for (engine::Node* part : child->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(part)) {
                row.texts.insert(label->getString());
            }
        }
        if (row.texts.count(name) != 0) {
            return row;
        }
    }
    return {};
}

TEST_F(RankUpTest, TheRowsStartAroundTheMiddleAndEndInEachOthersPlaces)
{
    for (const auto& [w, h] : {std::pair{480.f, 800.f}, std::pair{480.f, 854.f}, std::pair{600.f, 800.f}}) {
        // Starts a new screen at this size, so nothing from the round before, neither climb nor
        // rows, may be used after it.
        start(w, h);
        const std::string size = std::to_string(int(w)) + "x" + std::to_string(int(h));
        DBManager()->SetPlayerName("Nova");
        DBManager()->SetData(PDS_SCORE, 100000);
        // The same seed in each round gives the same random draws at all three sizes.
        srand48(7);
        RankUp* climb = openClimb();
        const ClimbRow own = findRow(climb, "Nova");
        ASSERT_NE(own.node, nullptr) << size;
        const int rank = RankingLayer::CalcMyRankingWithMyScore(100000);
        // Row 68 of the parameter table gives the prefix; the rival ranks one place below with that rank's score.
        EXPECT_EQ(own.texts.count("Score: 100000"), 1u) << size;
        // The other row with labels is the rival's.
        ClimbRow rival;
        for (engine::Node* child : climb->getChildren()) {
            for (engine::Node* part : child->getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(part);
                // Gathers the labels of any row that isn't the player's. This works while the
                // climb has two rows with labels, since a third would mix its texts in and replace
                // the node.
                if (child != own.node && label != nullptr) {
                    rival.node = child;
                    rival.texts.insert(label->getString());
                }
            }
        }
        ASSERT_NE(rival.node, nullptr) << size;
        // Turns the rank back into a score: 100000 gives rank 3208, so the rival must show the
        // score of rank 3209.
        EXPECT_EQ(rival.texts.count("Score: " + std::to_string(RankingLayer::CalcScore(rank + 1))), 1u) << size;
        EXPECT_EQ(atlasTexts(rival.node), (std::set<std::string>{std::to_string(rank + 1)})) << size;

        const float bar = own.node->getContentSize().height;
        ASSERT_GT(bar, 0.f);
        // At 480x800 the middle is (240, 400), so the player's row starts at height 300 less half
        // a row and the rival's at 500 plus half a row. The starts are 200 plus one row height
        // apart, so the move of 280 below swaps them exactly when a row is 80 high.
        const engine::Vec2 ownStart(float(int(w) / 2), float(int(h) / 2) - 100 - bar / 2);
        const engine::Vec2 rivalStart(float(int(w) / 2), float(int(h) / 2) + 100 + bar / 2);
        EXPECT_EQ(own.node->getPosition(), ownStart) << size;
        EXPECT_EQ(rival.node->getPosition(), rivalStart) << size;
        frames(60 * 2);
        EXPECT_NEAR(own.node->getPositionX(), ownStart.x, 0.01f) << size;
        EXPECT_NEAR(own.node->getPositionY(), ownStart.y + 280, 0.01f) << size << ": the player's row climbs";
        EXPECT_NEAR(rival.node->getPositionY(), rivalStart.y - 280, 0.01f) << size << ": the rival's drops";
    }
}

TEST_F(RankUpTest, TheBackgroundCoversTheScreenAtEveryDesignSize)
{
    // 533 is the odd width: halved as a whole number it gives 266, which leaves one more unit on
    // the right, so a background that just fits would show a gap there.
    for (const auto& [w, h] : {std::pair{480.f, 800.f}, std::pair{480.f, 854.f}, std::pair{533.f, 800.f},
                               std::pair{600.f, 800.f}}) {
        start(w, h);
        const std::string size = std::to_string(int(w)) + "x" + std::to_string(int(h));
        DBManager()->SetPlayerName("Nova");
        RankUp* climb = openClimb();
        engine::ui::ImageView* background = nullptr;
        for (engine::Node* child : climb->getChildren()) {
            // Keeps the first image among the children, so the background has to be added before
            // any other image.
            if (auto* image = dynamic_cast<engine::ui::ImageView*>(child); image != nullptr && background == nullptr) {
                background = image;
            }
        }
        ASSERT_NE(background, nullptr) << size;
        const engine::Rect box = background->getBoundingBox();
        EXPECT_LE(box.getMinX(), 0.f) << size;
        EXPECT_LE(box.getMinY(), 0.f) << size;
        EXPECT_GE(box.getMaxX(), w) << size;
        EXPECT_GE(box.getMaxY(), h) << size;
        EXPECT_TRUE(background->isTouchEnabled()) << size << ": it keeps touches from the battle below";
    }
}

TEST_F(RankUpTest, ContinueOpensTheResultPanel)
{
    DBManager()->SetPlayerName("Nova");
    DBManager()->SetData(PDS_SCORE, 100000);
    battle = GameScene::create();
    scene->addChild(battle);
    // Unlike openClimb, this lets the battle build its own climb and result panel, which the
    // continue button connects.
    battle->InitGame(0, false, 1, 0);
    ASSERT_NE(battle->GetRankUp(), nullptr);
    ASSERT_NE(battle->GetPassCountLayer(), nullptr);
    battle->OpenRankUpLayer();
    EXPECT_FALSE(battle->GetPassCountLayer()->isVisible());
    // Gives the button time to rise into reach before it is tapped.
    frames(60 * 2);
    ASSERT_TRUE(finger().tapShown("rankup_continue"));
    EXPECT_FALSE(battle->GetRankUp()->isVisible());
    EXPECT_TRUE(battle->GetPassCountLayer()->isVisible());
    // The battle's planes go before this screen's Director and its textures.
    ObjectManager()->ReleaseAllObjects();
}

// A suite of its own, so the pictures can be run or left out by name.
class RankingPictures : public RankUpTest {};

TEST_F(RankingPictures, BoardDialogAndClimbAtBothDesignHeights)
{
    for (const auto& [w, h] : {std::pair{480.f, 800.f}, std::pair{480.f, 854.f}}) {
        start(w, h, true);
        // The board of the first size belonged to the scene that start has just replaced, and
        // openBoard would reuse it.
        board = nullptr;
        const std::string size = std::to_string(int(w)) + "x" + std::to_string(int(h));
        DBManager()->SetPlayerName("Player");
        TaskMgr()->CreatTaskOption();
        TaskMgr()->DoneTaskOption(2);
        // The name is still "Player", so this brings up the dialog over the board.
        openBoard(100000);
        board->LoadRewardInfo();
        board->ShowRewardInfo();
        // The first picture also tells whether pictures can be made at all. If not, the test is
        // skipped instead of failing.
        if (!saveScreenshot("ranking_dialog_" + size)) {
            GTEST_SKIP() << "no offscreen renderer";
        }
        SetName* dialog = findDialog(scene);
        ASSERT_NE(dialog, nullptr);
        tap(dialog->GetNameField());
        engine::ui::TextInput::insertText("Maverick");
        saveScreenshot("ranking_dialog_typing_" + size);
        // The field is still attached, so typing would add to "Maverick". Clearing happens on
        // attaching, so it is done by hand here.
        dialog->GetNameField()->setString("");
        engine::ui::TextInput::insertText("admin");
        tap(dialog->GetSureButton());
        // Six frames in, the warning is on its way, long before it hides again.
        frames(6);
        saveScreenshot("ranking_dialog_refused_" + size);
        dialog->removeFromParent();
        saveScreenshot("ranking_tasks_" + size);
        // With a real name the next openBoard shows the rows instead of asking again.
        DBManager()->SetPlayerName("Nova");
        openBoard(1550000);
        saveScreenshot("ranking_board_" + size);
        // A low score gives a rank far from the top, for a picture of the rows with long numbers
        // and no medals.
        openBoard(1000);
        saveScreenshot("ranking_board_far_" + size);
        // Keeps the board out of the climb's picture.
        board->setVisible(false);
        DBManager()->SetData(PDS_SCORE, 100000);
        openClimb();
        frames(150);
        saveScreenshot("rankup_" + size);
    }
}

} // namespace
