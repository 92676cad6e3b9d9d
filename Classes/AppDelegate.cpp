/*
 * Starts the application and chooses its first scene. Launching sets the design size, opens the
 * resource pack, loads the configuration and arranges the search paths, in that order, and then
 * goes either straight to the main scene or to the update screen. The end of an update comes back
 * through updateVersionEnd, which restarts the application after a success and enters the game
 * after a failure.
 */
#include "AppDelegate.h"

#include "Common/GameSettings.h"
#include "Common/Utils.h"
#include "Platform/JniHelper.h"
#include "Resource/GameFileUtils.h"
#include "Resource/PackManager.h"
#include "Resource/ResourcesDecode.h"
#include "Scene/MainScene.h"
#include "config/VMConfig.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/AssetsDirectory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PackageInstall.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<AppDelegate> createGameApplication()
{
    engine::logTagged("main", "creating the application");
    return std::make_unique<AppDelegate>();
}

// Releases the configuration singleton that onAppstart loaded.
AppDelegate::~AppDelegate()
{
    vormis::VMConfig::destroy();
}

// Picks the design size by the height to width ratio in tenths, cut to a whole number. A 768x1024
// frame gives 13.3, so 13 and 600x800; 640x960 gives 15 and 533x800; 1080x1920 gives 17.7, so 17
// and 480x854. Anything else, such as 800x1280 with 16, gets 480x800, and so does a frame without
// a positive width and height.
engine::Size AppDelegate::designSizeForFrame(const engine::Size& frame)
{
    if (frame.width <= 0 || frame.height <= 0) {
        return engine::Size(480, 800);
    }
    const float ratio = frame.height * 10.0f / frame.width;
    // Capped before the cast, because converting a float too large for an int is undefined.
    const int r = ratio < 1000.0f ? static_cast<int>(ratio) : 1000;
    switch (r) {
    case 13:
        return engine::Size(600, 800);
    case 15:
        return engine::Size(533, 800);
    case 17:
        return engine::Size(480, 854);
    default:
        return engine::Size(480, 800);
    }
}

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    GameFileUtils::install();

    const engine::Size frame = director->getFrameSize();
    engine::log("screenSize--------width:%f----height:%f", frame.width, frame.height);
    const engine::Size design = designSizeForFrame(frame);
    director->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);
    const engine::Size set = director->getWinSize();
    engine::log("DesignSize--------width:%f----height:%f", set.width, set.height);
    director->setAnimationInterval(1.0 / 60.0);

    initGameData();
    onAppstart();

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // This replaces the whole list, so it has to come before AddPathToSearchPath, which puts the
    // writable downloads folder in front of these two.
    files->setSearchPaths({kDownloadDir, "data"});
    std::string download = files->getWritablePath() + kDownloadDir;
    // Before anything is read through the downloads folder, so that a kill during an update shows as no update.
    engine::resolveInterruptedInstall(download);
    AddPathToSearchPath(download);

    // Without an update server the game starts at once. Otherwise this method returns while the
    // update screen is running, and the game scene is made later.
    if (GameSettings::updateServer().empty()) {
        gotoGame();
    } else {
        updateVersion();
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void AppDelegate::initGameData()
{
    // The key and signature are set before the pack is opened below. Their lengths are passed
    // along, so neither depends on a terminating zero.
    const std::string& key = GameSettings::resourceKey();
    const std::string& signature = GameSettings::resourceSignature();
    ResourcesDecode::sharedDecode()->setXXTeaKey(key.data(), static_cast<int>(key.size()), signature.data(),
                                                 static_cast<int>(signature.size()));
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kPackName;
    engine::log("path:==%s", path.c_str());
    installAndOpenPack(path);
}

// Tries the installed copy first and copies the packaged one over it only when it is missing,
// empty or cannot be opened. An empty file counts as not installed.
void AppDelegate::installAndOpenPack(const std::string& path)
{
    struct stat info {};
    const bool installed = stat(path.c_str(), &info) == 0 && info.st_size > 0;
    if (installed && PackManager()->open(path, true)) {
        return;
    }
    if (installed) {
        engine::log("the installed %s cannot be opened; it is copied again from the packaged assets", kPackName);
    }
    const CUtils::CopyResult copied = Utils()->copyDataFile(kPackName, path.c_str());
    if (!installed) {
        engine::log("path:==%s", path.c_str());
    }
    // If the copy could not be written, the pack is read from the packaged assets. A fresh copy is
    // opened. With any other result the file is opened only if none was installed before, since an
    // installed one has already failed to open above.
    if (copied == CUtils::CopyResult::NotWritten) {
        openPackagedPack();
    } else if (copied == CUtils::CopyResult::Copied || !installed) {
        PackManager()->open(path, true);
    }
}

void AppDelegate::openPackagedPack()
{
    const std::string packaged = engine::AssetsDirectory::getInstance().locate(kPackName);
    engine::log("%s cannot be written to %s; the packaged %s is read where it lies", kPackName,
                engine::FileUtils::getInstance()->getWritablePath().c_str(), packaged.c_str());
    // An empty location means the asset was not found, and open is then not tried. A failure here
    // is only logged, and the launch goes on without a pack.
    if (packaged.empty() || !PackManager()->open(packaged, true)) {
        engine::log("the packaged %s cannot be opened either", kPackName);
    }
}

void AppDelegate::onAppstart()
{
    vormis::VMConfig::getInstance()->loadConfigFile();
    engine::log("_pConfig->loadConfigFile()");
}

// Reached at launch when there is no update server, when the update screen cannot be made, and
// after a failed update. A null main scene still leaves an empty scene running.
void AppDelegate::gotoGame()
{
    engine::Scene* scene = engine::Scene::create();
    _mainScene = MainScene::create();
    if (_mainScene != nullptr) {
        scene->addChild(_mainScene, 0, MainScene::kNodeName);
    }
    engine::Director* director = engine::Director::getInstance();
    // After a failed update the update screen's scene is running and has to be replaced; at launch
    // there is none yet, and this becomes the first.
    if (director->getRunningScene() != nullptr) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    engine::log("the first scene runs %s", MainScene::kNodeName);
}

void AppDelegate::updateVersion()
{
    engine::Scene* scene = engine::Scene::create();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The address is stored under the update layer's own key, and flushed, before that layer is
    // created.
    store->setStringForKey(CUpdateLayer::kServerKey, GameSettings::updateServer());
    store->flush();
    CUpdateLayer* layer = CUpdateLayer::Create();
    if (layer == nullptr) {
        engine::log("the update screen cannot be made; the game starts without updating");
        gotoGame();
        return;
    }
    layer->setCallBackDelegate(this);
    scene->addChild(layer);
    engine::Director::getInstance()->runWithScene(scene);
    _updating = true;
}

// Puts path ahead of the existing search paths, so the list must already be set, and then makes
// sure the folder exists.
void AppDelegate::AddPathToSearchPath(std::string& path)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), path);
    files->setSearchPaths(paths);
    CheckPathDir(path);
}

void AppDelegate::CheckPathDir(std::string& path)
{
    if (DIR* dir = opendir(path.c_str())) {
        closedir(dir);
        return;
    }
    // Makes only the last folder of the path, so its parent must exist. The process's umask
    // narrows the mode.
    mkdir(path.c_str(), 0777);
}

void AppDelegate::updateVersionEnd(bool ok)
{
    engine::log("[ INFO ] update finished: %s", ok ? "true" : "false");
    _updating = false;
    // After a success the game is not entered in this run: a restart is requested first, and then
    // the director is ended. After a failure play goes on with the files at hand.
    if (ok) {
        CJniHelper::getInstance()->restartGame();
        engine::Director::getInstance()->end();
    } else {
        gotoGame();
    }
}
