/*
 * Runs the frame and holds the single Director with its services. Scenes are held by reference
 * count: runWithScene or replaceScene retains one, and leaveScene gives that reference back. A
 * replacement waits in _nextScene until the next mainLoop, so the scene whose code asked for it is
 * not torn down beneath that code.
 */
#include "engine/base/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

Director* s_instance = nullptr;

// The window size of the desktop host, until it says otherwise.
constexpr Size kDefaultSize(480.f, 800.f);

// Release comes last because it may destroy the scene, which onExit and cleanup still need.
void leaveScene(Scene* scene)
{
    if (scene->isRunning()) {
        scene->onExit();
    }
    scene->cleanup();
    scene->release();
}

} // namespace

Director* Director::getInstance()
{
    if (!s_instance) {
        markMainThreadIfUnset();
        s_instance = new Director();
    }
    return s_instance;
}

Director* Director::existingInstance()
{
    return s_instance;
}

void Director::destroyInstance()
{
    // s_instance stays set until the end, so a getInstance call made during teardown gets this
    // Director and does not create a second one.
    Director* director = s_instance;
    if (!director) {
        return;
    }
    director->dropScenes();
    AutoreleasePool::getInstance().clear();
    SpriteFrameCache::destroyInstance();
    director->_textureCache->removeAllTextures();
    // Each reset nulls the pointer before the old object dies, so nodes released on the way see the services
    // that are already gone as absent.
    director->_actionManager.reset();
    director->_eventDispatcher.reset();
    director->_scheduler.reset();
    // Drops what was autoreleased while the services went, before the texture cache object itself
    // goes.
    AutoreleasePool::getInstance().clear();
    director->_textureCache.reset();
    // Functions posted for the old frame loop would reach objects that are gone.
    MainThreadQueue::getInstance().clear();
    s_instance = nullptr;
    delete director;
}

Director::Director()
    : _nullRenderer(std::make_unique<NullRenderer>()),
      _renderer(_nullRenderer.get()),
      _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _textureCache(std::make_unique<TextureCache>()),
      _frameSize(kDefaultSize),
      _designSize(kDefaultSize)
{
    updateViewport();
}

Director::~Director() = default;

void Director::setRenderer(Renderer* renderer)
{
    // The pointer is never null after this, so drawing and viewport updates need no check.
    _renderer = renderer ? renderer : _nullRenderer.get();
    _renderer->setViewport(_viewport);
}

void Director::setFrameSize(const Size& pixels)
{
    _frameSize = pixels;
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0.f || height <= 0.f) {
        log("Director: design resolution %gx%g refused", double(width), double(height));
        return;
    }
    _designSize = Size(width, height);
    _policy = policy;
    updateViewport();
}

void Director::updateViewport()
{
    _viewport = computeViewport(_frameSize, _designSize, _policy);
    _renderer->setViewport(_viewport);
}

Size Director::getVisibleSize() const
{
    return visibleDesignRect(_viewport).size;
}

Vec2 Director::getVisibleOrigin() const
{
    return visibleDesignRect(_viewport).origin;
}

Vec2 Director::convertToDesign(const Vec2& framePixel) const
{
    return framePixelToDesign(_viewport, framePixel);
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        log("Director::runWithScene: null scene refused");
        return;
    }
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter, so a replaceScene call made there finds a running scene and queues up.
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director::replaceScene: null scene refused");
        return;
    }
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    // Retained before the waiting scene is released: if both are the same scene, the reverse order
    // could destroy it.
    scene->retain();
    if (_nextScene) {
        _nextScene->release();
    }
    _nextScene = scene;
}

void Director::setNextScene()
{
    Scene* next = _nextScene;
    // Cleared before any scene callback runs, so a replacement requested in onExit or onEnter is
    // kept for the next frame.
    _nextScene = nullptr;
    // Replacing the running scene with itself gives back the extra reference, with no exit or
    // enter.
    if (next == _runningScene) {
        next->release();
        return;
    }
    Scene* old = _runningScene;
    _runningScene = next;
    if (old) {
        leaveScene(old);
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::end(int exitStatus)
{
    _ended = true;
    // Calls with 0, 3 and then 5 leave 3.
    if (_exitStatus == 0) {
        _exitStatus = exitStatus;
    }
}

void Director::dropScenes()
{
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    if (Scene* scene = _runningScene) {
        // Cleared first, so getRunningScene returns null while the scene is leaving.
        _runningScene = nullptr;
        leaveScene(scene);
    }
}

void Director::mainLoop(float dt)
{
    if (_ended) {
        dropScenes();
    } else if (_nextScene) {
        setNextScene();
    }
    _eventDispatcher->dispatchQueuedEvents();
    // Read after input, so a handler that pauses stops this very frame's update and drawing. Read
    // once, so an action that pauses still gets its frame drawn. Posted functions run either way.
    const bool advancing = _animating && !_paused;
    if (advancing) {
        _actionManager->update(dt);
        _scheduler->update(dt);
    }
    MainThreadQueue::getInstance().runAll();
    if (advancing) {
        drawScene();
        ++_totalFrames;
    }
    // Drained last, so objects autoreleased during the frame live until it has been drawn.
    AutoreleasePool::getInstance().clear();
}

void Director::drawScene()
{
    _renderer->beginFrame(_clearColor);
    if (_runningScene) {
        _runningScene->visit(*_renderer, AffineTransform::IDENTITY, false);
    }
    _renderer->endFrame();
}

} // namespace engine
