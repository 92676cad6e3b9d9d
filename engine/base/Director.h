// The Director: owns the frame (input, actions, per-frame callbacks, main-thread functions, drawing, pool drain),
// the running scene, the design resolution and the window's frame size, and the engine services of the frame
// (scheduler, action manager, event dispatcher, texture cache).
#pragma once

#include "engine/base/ResolutionPolicy.h"
#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>

namespace engine {

class ActionManager;
class EventDispatcher;
class NullRenderer;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    static Director* getInstance();
    // The instance if one exists, without making one (for code that runs while the Director is torn down).
    static Director* existingInstance();
    // Drops the running scene, clears the texture and sprite-frame caches and the posted functions, and starts over
    // with a fresh scheduler, action manager and event dispatcher on the next getInstance.
    static void destroyInstance();

    // The renderer is not owned; null puts back the Director's own null renderer.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return _renderer; }

    // The window or surface, in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The design size.
    const Size& getWinSize() const { return _designSize; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    const Viewport& getViewport() const { return _viewport; }
    // A window pixel (y down from the top-left corner) to design coordinates (y up).
    Vec2 convertToDesign(const Vec2& framePixel) const;

    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void startAnimation() { _animating = true; }
    void stopAnimation() { _animating = false; }
    bool isAnimating() const { return _animating; }
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    void runWithScene(Scene* scene);
    // The new scene takes over at the start of the next frame.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene; }
    // Asks the host to quit its loop. The running scene leaves at the start of the next frame (or when the
    // Director is destroyed), so the key handler or action that called this may go on touching its own node.
    // exitStatus is what the host's process ends with; the first non-zero status asked for holds.
    void end(int exitStatus = 0);
    bool isEnded() const { return _ended; }
    int getExitStatus() const { return _exitStatus; }

    // One frame: queued input, actions, per-frame callbacks, main-thread functions, drawing, pool drain. While
    // animation is stopped or the Director is paused, actions, callbacks and drawing are skipped.
    void mainLoop(float dt);
    uint64_t getTotalFrames() const { return _totalFrames; }

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    TextureCache* getTextureCache() const { return _textureCache.get(); }

    void setClearColor(const Color4B& color) { _clearColor = color; }
    const Color4B& getClearColor() const { return _clearColor; }

private:
    Director();
    ~Director();
    void updateViewport();
    void setNextScene();
    // Lets go of the scene waiting to come in and takes the running one off the stage.
    void dropScenes();
    void drawScene();

    std::unique_ptr<NullRenderer> _nullRenderer;
    Renderer* _renderer = nullptr;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<TextureCache> _textureCache;

    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    Viewport _viewport;

    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    double _animationInterval = 1.0 / 60.0;
    bool _animating = true;
    bool _paused = false;
    bool _ended = false;
    int _exitStatus = 0;
    uint64_t _totalFrames = 0;
    Color4B _clearColor = Color4B(0, 0, 0, 255);
};

} // namespace engine
