// With the default data set, a fresh install and every screen it reaches write no error line of the game's own:
// the prologue, the daily login reward, the guide, the hangar, mission selection of both modes, the upgrades, the
// settings with their help and about pages, the ranking board with its task list and the name dialog it opens for
// a nameless player. The lines go through scripts/logcheck.py, which holds the list of error forms.
#include "SceneFixture.h"

#include "UI/Login.h"
#include "UI/MissionLayer.h"
#include "UI/RankingLayer.h"
#include "UI/SettingLayer.h"
#include "UI/UpgradeLayer.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

constexpr auto kTap = ui_layout::TouchEventType::ENDED;

class ScreenLogs : public SceneFixture {
protected:
    // The analytics calls the fixture's Java side does not record; the desktop host answers them all.
    void SetUp() override
    {
        SceneFixture::SetUp();
        engine::JniRegistry& java = engine::JniRegistry::getInstance();
        for (auto [name, signature] : {std::pair{"use", "(Ljava/lang/String;II)V"}, std::pair{"bonus", "(II)V"},
                                       std::pair{"bonus", "(Ljava/lang/String;III)V"}}) {
            java.registerStaticMethod(engine::kEngineJavaHelperClass, name, signature,
                                      [](const engine::JniArguments&) { return engine::JniValue(); });
        }
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    // The log check's verdict on the captured lines, with the lines it names.
    void expectNoErrorLines(const engine::LogCapture& log)
    {
        const std::string path = writable.str() + "screens.log";
        {
            std::ofstream out(path);
            for (const std::string& line : log.lines()) {
                out << line << '\n';
            }
        }
        const std::string command = std::string(QV_LOGCHECK) + " '" + path + "' > '" + path + ".errors'";
        const int status = std::system(command.c_str());
        std::ifstream errors(path + ".errors");
        std::stringstream named;
        named << errors.rdbuf();
        EXPECT_EQ(status, 0) << named.str();
        EXPECT_EQ(named.str(), "");
    }
};

TEST_F(ScreenLogs, AFreshInstallAndEveryScreenWriteNoErrorLine)
{
    engine::LogCapture log;
    startUp();
    frames(120);
    if (Login* login = main()->GetLogin()) {
        login->ReceiveTouchEvent(login, kTap);
        frames(30);
        login->SureTouchEvent(login, kTap);
        frames(30);
    }
    for (const bool boss : {false, true}) {
        main()->ShowMissonLayer(boss);
        frames(90);
        ASSERT_NE(main()->GetMissionLayer(), nullptr);
        EXPECT_TRUE(main()->GetMissionLayer()->isVisible()) << (boss ? "boss mode" : "normal missions");
        main()->HideMissonLayer();
        frames(10);
    }
    main()->ShowUpgradeLayer();
    frames(60);
    ASSERT_NE(main()->GetUpgradeLayer(), nullptr);
    EXPECT_TRUE(main()->GetUpgradeLayer()->isVisible());
    main()->HideUpgradeLayer();
    frames(10);

    main()->OpenSettingLayer();
    frames(30);
    SettingLayer* settings = main()->GetSettingLayer();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    settings->HelpEvent(settings, kTap);
    frames(30);
    settings->EjectCloseTouchEvent(settings, kTap);
    settings->AboutEvent(settings, kTap);
    frames(30);
    settings->EjectCloseTouchEvent(settings, kTap);
    main()->CloseSettingLayer();
    frames(10);

    main()->OpenRankingLayer();
    frames(60);
    RankingLayer* ranking = main()->GetRankingLayer();
    ASSERT_NE(ranking, nullptr);
    EXPECT_TRUE(ranking->isVisible());
    ranking->ClickRewardCallback(ranking, kTap);
    frames(30);
    ranking->ClickRankingCallback(ranking, kTap);
    frames(30);
    main()->CloseRankingLayer();
    frames(30);

    EXPECT_TRUE(log.contains("qv.db does not exist yet")) << "a fresh install";
    expectNoErrorLines(log);
}

} // namespace
