// A writable directory, packaged assets holding small tables, and a silent audio backend that records calls:
// what the saved record and the sound system need around them. Shared by the record and sound tests.
#pragma once

#include "DB/DBManager.h"
#include "DataBase/DataBase.h"
#include "Sound/QVSoundSystem.h"
#include "TaskOption/TaskOptionMgr.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

// The managers used here are shared by the whole process, so SetUp and TearDown both reset them to
// keep state from passing between tests. The two folders are members, destroyed after TearDown has
// detached the managers from them.
class GameDataFixture : public ::testing::Test {
protected:
    // 38 tasks, each paying 10 diamonds.
    virtual std::string achieveTable() const
    {
        // A row of column types, then one of titles, then data. SetUp calls this after
        // construction, so an override in a derived fixture takes effect.
        std::string text = "INT\tSTRING\tSTRING\tINT\tINT\nid\tname\tdescription\treward type\treward amount\n";
        for (int id = 1; id <= 38; ++id) {
            text += std::to_string(id) + "\ttask " + std::to_string(id) + "\tdo " + std::to_string(id) + "\t0\t10\n";
        }
        return text;
    }
    virtual std::string soundTable() const
    {
        return "INT\tSTRING\tSTRING\tINT\tINT\nid\tname\tfile\tvolume\tloop\n"
               "2\tboss\tmusic/boss.ogg\t100\t1\n"
               "3\tmenu\tmusic/menu.ogg\t100\t1\n"
               "7\tsmall\tsfx/small.wav\t100\t0\n"
               "12\tfire\tsfx/fire.wav\t100\t1\n"
               "37\tbutton\tsfx/button.wav\t100\t0\n";
    }

    // Order matters: the tables and the asset root must be in place before Initial reads them, and
    // FileUtils is recreated before it gets the writable path.
    void SetUp() override
    {
        assets.write("db/achieve.txt", achieveTable());
        assets.write("db/sound.txt", soundTable());
        // Row 35 with the value 6 is the mission limit that the progress test reaches.
        assets.write("db/Parameter.txt", "INT\tINT\tSTRING\nid\tvalue\ttext\n35\t6\tmissions\n");
        engine::AssetsDirectory::getInstance().setRoot(assets.path().string());
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(writable.str());
        engine::UserDefault::destroyInstance();
        DataBaseSystem()->Release();
        DataBaseSystem()->Initial(nullptr);
        DBManager()->Reset();
        TaskMgr()->Clear();
        SoundSystem()->Reset();
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // Taken before the move, after which backend is empty.
        audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
    }

    void TearDown() override
    {
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        DataBaseSystem()->Release();
        DBManager()->Reset();
        TaskMgr()->Clear();
        SoundSystem()->Reset();
        engine::UserDefault::destroyInstance();
        engine::AssetsDirectory::getInstance().setRoot("");
        engine::FileUtils::destroyInstance();
    }

    std::size_t callsStartingWith(const std::string& prefix) const
    {
        // rfind with position 0 matches only at the start of the string, so a prefix further in
        // does not count.
        return static_cast<std::size_t>(std::count_if(audio->calls().begin(), audio->calls().end(),
                                                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    testing_support::TempDir writable;
    testing_support::TempDir assets;
    // Not owned: the AudioEngine holds the object, so this is not to be used after TearDown.
    engine::SilentAudioBackend* audio = nullptr;
};
