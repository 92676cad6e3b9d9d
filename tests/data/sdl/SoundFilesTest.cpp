// Every file the sound table names decodes in the desktop SDL_mixer backend: music rows as music, the others as
// effects, read through the file utilities from the built tree.
#include "DataBase/DBCStructs.h"
#include "DataBase/DataBase.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

const std::string kTree = std::string(QV_BINARY_DIR) + "/data-tree/";
// The sound ids played as background music.
const std::set<int> kMusic = {2, 3};

class BuiltSounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::is_directory(kTree));
        // SDL's dummy driver decodes and mixes without a sound card; a driver chosen outside is kept.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::FileUtils::getInstance()->setSearchPaths({kTree});
        DataBaseSystem()->CloseAllDataBase();
        DataBaseSystem()->OpenAllDataBase();
    }

    void TearDown() override
    {
        if (mixer != nullptr) {
            mixer->end();
            mixer.reset();
        }
        SDL_Quit();
        DataBaseSystem()->CloseAllDataBase();
        engine::FileUtils::getInstance()->setSearchPaths({});
    }

    std::unique_ptr<engine::AudioBackend> mixer;
};

TEST_F(BuiltSounds, EverySoundFileDecodesInTheMixer)
{
    const CDataBase* sounds = DataBaseSystem()->GetDataBase(DBC_SOUND);
    ASSERT_GT(sounds->GetRecordsNum(), 0);
    mixer = engine::createDesktopAudioBackend();
    if (dynamic_cast<engine::SilentAudioBackend*>(mixer.get()) != nullptr) {
        GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    engine::LogCapture log;
    for (int line = 0; line < sounds->GetRecordsNum(); ++line) {
        const auto* row = sounds->LineRow<_DBC_SOUND>(line);
        ASSERT_NE(row, nullptr);
        const std::string file = sounds->GetString(row->szFileName);
        if (kMusic.count(row->nID.Int()) != 0) {
            mixer->preloadBackgroundMusic(file);
        } else {
            mixer->preloadEffect(file);
        }
    }
    for (const auto& line : log.lines()) {
        ADD_FAILURE() << line;
    }
}

} // namespace
