// The main scene on the default data set with the screens a new player meets: start-up's screen steps run by
// hand (no loading thread: the fixture has loaded the tables and the record already), the login panel beside
// them, and a clock pinned to a chosen UTC+8 day.
#pragma once

#include "../ScreenFixture.h"

#include "Scene/MainScene.h"
#include "UI/Login.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/ui/Button.h"

#include <cstdint>

namespace newbie_test {

class NewbieFixture : public game_test::ScreenFixture {
protected:
    static constexpr int kToday = 20000;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        setDay(kToday);
    }

    void TearDown() override
    {
        NiceGirl::SetFreshManCurrStep(0);
        engine::Clock::setFixedMilliseconds(std::nullopt);
        ScreenFixture::TearDown();
    }

    // Noon, UTC+8, of a day number.
    static void setDay(int day) { engine::Clock::setFixedMilliseconds((int64_t(day) * 86400 - 28800 + 43200) * 1000); }

    // The main scene with its screens built, stopped before normal running: `finish` runs start-up's stage 4.
    void buildMain(bool finish = true)
    {
        TaskMgr()->CreatTaskOption();
        // The skeletal files are read again with the sprite sheets the fixture emptied.
        engine::ArmatureDataManager::destroyInstance();
        main = MainScene::create();
        ASSERT_NE(main, nullptr);
        scene->addChild(main);
        // Stage 4 straight away, so no tick builds the last screen step and starts the loading thread.
        main->SetStory(STORY_FINISHING);
        for (int step = 0; step + 1 < MainScene::kLoadUISteps; ++step) {
            main->LoadUI();
        }
        login = Login::create();
        ASSERT_NE(login, nullptr);
        login->setVisible(false);
        main->addChild(login, MAIN_Z_GUIDE);
        guide = main->GetNiceGirl();
        ASSERT_NE(guide, nullptr);
        if (finish) {
            frames(1);
            ASSERT_EQ(main->GetStoryStep(), STORY_RUNNING);
        }
    }

    // What stage 4 does with the login panel.
    void showLogin()
    {
        login->setVisible(true);
        login->Init();
    }

    void claim()
    {
        tap(login->GetReceiveButton());
        tap(login->GetSureButton());
    }

    // A tap where nothing of any screen lies under the guide.
    void tapEmpty() { tapAt(engine::Vec2(20, 400)); }

    std::string speech() const { return guide->GetSpeechText()->getString(); }
    std::string topText() const { return guide->GetTopBoxText()->getString(); }

    MainScene* main = nullptr;
    Login* login = nullptr;
    NiceGirl* guide = nullptr;
};

} // namespace newbie_test
