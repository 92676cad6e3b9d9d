/*
 * Drives the battle display through a real game scene and reads back its icons, counters and bars.
 * Values travel from the stored record into the mission data and from there to the widgets, so a
 * test stores a value, calls InitMissonData() and then ticks the layer or sends it a touch. The
 * boss bar is set directly. A player plane is registered just for the tests that call in the
 * bombers.
 */
#include "../ScreenFixture.h"

#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/QVObjectManager.h"
#include "Scene/GameScene.h"
#include "Shooter/QVShooterManager.h"
#include "UI/BattleLayer.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <vector>

namespace {

class BattleLayerTest : public game_test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        battle = GameScene::create();
        scene->addChild(battle);
        hud = BattleLayer::create();
        ASSERT_NE(hud, nullptr);
        battle->GetNodeByZOrder(8)->addChild(hud, 8);
        // With the tutorial marked as done, taps on the bomb and shield buttons follow the normal
        // rules. The tutorial test sets this back to 0.
        DBManager()->SetData(PDS_TUTORIAL_DONE, 1);
        DBManager()->InitMissonData();
    }
    void TearDown() override
    {
        // The tutorial step is static and would carry over into the next test. The player is
        // unregistered before the objects are released, so the manager does not keep pointing at a
        // released plane, and the base class comes last because the scene belongs to it.
        NiceGirl::SetFreshManCurrStep(0);
        ObjectManager()->RigisterPlayer(nullptr);
        ObjectManager()->CleanAllObject();
        ObjectManager()->ReleaseAllObjects();
        ScreenFixture::TearDown();
    }
    QVPlayerPlane* registerPlayer()
    {
        // The shooter data and the scene node are in place before the plane is created and
        // initialised.
        ShooterManager()->ParseShootersData();
        ObjectManager()->SetGameSceneNode(battle);
        auto* plane = dynamic_cast<QVPlayerPlane*>(
            ObjectManager()->CreateObject(0, battle->GetNodeByZOrder(4), OBJECT_PLAYER_PLANE, true));
        // ASSERT_NE would return without a value, which does not compile in a function that
        // returns a pointer.
        EXPECT_NE(plane, nullptr);
        plane->Init(0);
        ObjectManager()->RigisterPlayer(plane);
        return plane;
    }
    void setLives(int lives)
    {
        // The icons do not react to the stored value itself: it has to be copied into the mission
        // data, and the tick then rebuilds the display.
        DBManager()->SetData(PDS_LIFE, lives);
        DBManager()->InitMissonData();
        hud->Tick(kFrame);
    }

    GameScene* battle = nullptr;
    BattleLayer* hud = nullptr;
};

// Up to six lives get one icon each; from seven on a single icon stands beside a counter such as
// X7. Going from 6 to 7 and back to 6 shows that the counter is removed again and the icons
// return.
TEST_F(BattleLayerTest, LifeIcons)
{
    const struct {
        int lives;
        std::size_t icons;
        const char* counter;
    } cases[] = {{6, 6, nullptr}, {7, 1, "X7"}, {6, 6, nullptr}, {0, 0, nullptr}, {2, 2, nullptr}, {12, 1, "X12"}};
    for (const auto& c : cases) {
        setLives(c.lives);
        EXPECT_EQ(hud->GetLifePlanes().size(), c.icons) << c.lives;
        if (c.counter == nullptr) {
            EXPECT_EQ(hud->GetLifeNumText(), nullptr) << c.lives;
        } else {
            ASSERT_NE(hud->GetLifeNumText(), nullptr) << c.lives;
            EXPECT_EQ(hud->GetLifeNumText()->getString(), c.counter);
        }
    }
    const float y0 = 800 - 60;
    EXPECT_EQ(hud->GetLifePlanes().front()->getPositionY(), y0);
}

// Six lives make the longest row of icons and seven bring up the counter, so these two values
// cover both layouts.
TEST_F(BattleLayerTest, TheLifeIconsStandClearOfThePauseButtonAtBothHeights)
{
    for (float height : {800.f, 854.f}) {
        start(480, height);
        // start() sets up a new screen, so both members are pointed at new objects. setLives()
        // works on the hud member and would otherwise tick the old layer.
        battle = GameScene::create();
        scene->addChild(battle);
        hud = BattleLayer::create();
        ASSERT_NE(hud, nullptr);
        battle->GetNodeByZOrder(8)->addChild(hud, 8);
        const engine::Rect pause = hud->GetPauseButton()->getBoundingBox();
        for (int lives : {6, 7}) {
            setLives(lives);
            std::vector<const engine::Node*> shown(hud->GetLifePlanes().begin(), hud->GetLifePlanes().end());
            if (hud->GetLifeNumText() != nullptr) {
                shown.push_back(hud->GetLifeNumText());
            }
            ASSERT_FALSE(shown.empty());
            for (const engine::Node* node : shown) {
                const engine::Rect box = node->getBoundingBox();
                EXPECT_FALSE(box.intersectsRect(pause)) << "480x" << height << ", " << lives << " lives";
                EXPECT_TRUE(box.getMinX() >= 0 && box.getMaxY() <= height) << "480x" << height << ", " << lives;
            }
        }
    }
}

TEST_F(BattleLayerTest, TheCountersFollowTheMission)
{
    DBManager()->SetData(PDS_SCORE, 1200);
    DBManager()->InitMissonData();
    // The points are added after InitMissonData(), on top of the 1200 it copied: 1200 + 34 = 1234.
    DBManager()->AddMissionScore(34);
    hud->Tick(kFrame);
    EXPECT_EQ(hud->GetScoreAtlas()->getString(), "1234");
    EXPECT_EQ(hud->GetBombNumAtlas()->getString(), "2");
    EXPECT_EQ(hud->GetShieldNumAtlas()->getString(), "2");
}

// Each bar shows one half of the boss's health at double scale. At 51 the upper bar reads (51 -
// 50) x 2 = 2 and the lower one is full. From 50 down the upper bar is hidden and keeps its last
// value of 2, while the lower reads twice the percentage. At -5 it stays at 0.
TEST_F(BattleLayerTest, TheBossBarInTwoHalves)
{
    hud->ShowBloodBar(true);
    const struct {
        float percent;
        bool upper;
        float upperPercent, lowerPercent;
    } steps[] = {{100, true, 100, 100}, {51, true, 2, 100}, {50, false, 2, 100}, {0, false, 2, 0}, {-5, false, 2, 0}};
    for (const auto& step : steps) {
        hud->SetBloodPecent(step.percent);
        EXPECT_EQ(hud->GetBloodBar()->isVisible(), step.upper) << step.percent;
        EXPECT_EQ(hud->GetBloodBar()->getPercent(), step.upperPercent) << step.percent;
        EXPECT_EQ(hud->GetBloodRedBar()->getPercent(), step.lowerPercent) << step.percent;
    }
}

// The first tap takes one of the two bombs. The second comes while the bombers are still active
// and takes none, which leaves 1.
TEST_F(BattleLayerTest, BombsAreSpentOnceWhileTheBombersFly)
{
    QVPlayerPlane* player = registerPlayer();
    hud->BombEvent(nullptr, ui_layout::TouchEventType::ENDED);
    EXPECT_TRUE(player->IsBombPlaneActive());
    hud->BombEvent(nullptr, ui_layout::TouchEventType::ENDED);
    EXPECT_EQ(DBManager()->GetMissionBomb(), 1);
}

// Steps 8 and 11 are the ones that wait for the shield and the bomb. Both work with a stock of 0,
// move the tutorial on by one step and leave the stock at 0, not at -1.
TEST_F(BattleLayerTest, TheTutorialStepsCallInTheBombersAndTheShieldForFree)
{
    QVPlayerPlane* player = registerPlayer();
    DBManager()->SetData(PDS_TUTORIAL_DONE, 0);
    DBManager()->SetData(PDS_BOMB, 0);
    DBManager()->SetData(PDS_SHIELD, 0);
    DBManager()->InitMissonData();
    NiceGirl::SetFreshManCurrStep(8);
    hud->ProtectEvent(nullptr, ui_layout::TouchEventType::ENDED);
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 9);
    EXPECT_EQ(DBManager()->GetMissionShield(), 0);
    NiceGirl::SetFreshManCurrStep(11);
    hud->BombEvent(nullptr, ui_layout::TouchEventType::ENDED);
    EXPECT_EQ(NiceGirl::GetFreshManCurrStep(), 12);
    EXPECT_TRUE(player->IsBombPlaneActive());
    EXPECT_EQ(DBManager()->GetMissionBomb(), 0);
}

TEST_F(BattleLayerTest, AShieldTapWithoutStockDoesNothing)
{
    DBManager()->SetData(PDS_SHIELD, 0);
    DBManager()->InitMissonData();
    hud->ProtectEvent(nullptr, ui_layout::TouchEventType::ENDED);
    // The sound call serves as the sign that a shield was raised. The count adds up over the test,
    // so 0 here and 1 below mean that the second tap alone made the sound.
    EXPECT_EQ(soundCalls("playEffect sound/shield.wav"), 0u);
    DBManager()->SetData(PDS_SHIELD, 1);
    DBManager()->InitMissonData();
    hud->ProtectEvent(nullptr, ui_layout::TouchEventType::ENDED);
    EXPECT_EQ(soundCalls("playEffect sound/shield.wav"), 1u);
    EXPECT_EQ(DBManager()->GetMissionShield(), 0);
}

} // namespace
