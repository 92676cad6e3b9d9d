// A temporary assets root and a temporary writable directory, installed in AssetsDirectory and a fresh
// FileUtils for each test and taken down afterwards.
#pragma once

#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::destroyInstance();
        engine::AssetsDirectory::getInstance().setRoot(assets.path().string());
        files()->setWritablePath(writable.str());
    }

    void TearDown() override
    {
        engine::FileUtils::destroyInstance();
        engine::AssetsDirectory::getInstance().setRoot("");
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

    testing_support::TempDir assets;
    testing_support::TempDir writable;
};
