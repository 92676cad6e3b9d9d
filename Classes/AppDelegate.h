// AppDelegate: the application object. At launch it picks the design resolution from the screen's shape,
// prepares resource reading (decoder key, the pack copied to the writable directory and opened), loads the
// configuration, sets the search paths and runs the first scene: the main scene, or the update screen when an
// update server is set; it pauses and resumes the frame loop and the music with the application.
#pragma once

#include "Platform/UpdateLayer.h"

#include "engine/base/Types.h"
#include "engine/platform/Application.h"

#include <memory>
#include <string>

class MainScene;

class AppDelegate : public engine::Application, public CUpdateVersionDelegate {
public:
    static constexpr const char* kPackName = "data.qv";
    static constexpr const char* kDownloadDir = "download";

    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void updateVersionEnd(bool ok) override;
    // While the update screen runs.
    bool isWaitingOnRealTime() const override { return _updating; }

    void initGameData();
    void onAppstart();
    void gotoGame();
    // Runs the update screen as the first scene, with the update server setting stored for it; the game
    // follows when the update ends without installing anything.
    void updateVersion();
    void AddPathToSearchPath(std::string& path);
    void CheckPathDir(std::string& path);

    MainScene* getMainScene() const { return _mainScene; }

    // The design resolution for a screen of this many pixels.
    static engine::Size designSizeForFrame(const engine::Size& frame);

private:
    // The installed pack, copied again from the packaged assets when it is missing, empty or unreadable.
    void installAndOpenPack(const std::string& path);
    // The pack could not be written to the writable folder (too small for it, or not writable): the packaged pack
    // is read where it lies. Whether the record saves there is the record's own to tell.
    void openPackagedPack();

    MainScene* _mainScene = nullptr;
    bool _updating = false;
};

// The start hook: logs under the tag "main" and makes the application object.
std::unique_ptr<AppDelegate> createGameApplication();
