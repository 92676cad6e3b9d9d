/*
 * Draws two small images in memory, places tinted copies of them in a single scene and wraps that
 * scene in an application the host can run. Start-up sets the design size, builds the scene and
 * hands it to the Director; if a texture cannot be made, start-up fails before any node exists.
 * The textures go through the Director's cache, so building the scene again reuses them.
 * Afterwards the engine's actions move two of the sprites and the input listeners move a third, so
 * nothing here needs a per-frame update.
 */
#include "host/DemoScene.h"

#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace host {

using namespace engine;

namespace {

// The frame strips are derived from these two, but the sprite positions in createDemoScene are
// plain numbers chosen for 480 by 800, so a new size means moving the sprites as well.
constexpr float kDesignWidth = 480.f;
constexpr float kDesignHeight = 800.f;

// A square texture of size x size pixels, rows top first; null when the renderer refuses it.
Texture2D* textureOfPixels(const std::vector<Color4B>& pixels, int size, const std::string& key)
{
    auto* texture = new Texture2D();
    // The pixels are passed as raw bytes, which relies on Color4B being four packed bytes in RGBA
    // order and on the vector holding size * size entries.
    bool made = texture->initWithRGBA(*Director::getInstance()->getRenderer(),
                                      reinterpret_cast<const unsigned char*>(pixels.data()), size, size, key);
    // On success the reference from new passes to the caller. On failure it is dropped here, and
    // the comma expression then yields null.
    return made ? texture : (texture->release(), nullptr);
}

// A shape that looks different from every side: a bar down the left, an arm along the top and a hook under the
// arm's end, so a flip in either direction is plain to see.
Texture2D* makeHookTexture()
{
    constexpr int size = 64;
    std::vector<Color4B> pixels(size * size, Color4B(0, 0, 0, 0));
    // The ranges are half open and not checked against the image: fill(4, 4, 20, 60) paints
    // columns 4 to 19 and rows 4 to 59, and coordinates must stay within 0 to 64.
    auto fill = [&pixels](int x0, int y0, int x1, int y1, Color4B color) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                pixels[std::size_t(y * size + x)] = color;
            }
        }
    };
    // The grey bar goes first because the white arm overwrites the 16 by 16 corner they share.
    fill(4, 4, 20, 60, Color4B(170, 170, 170, 255));
    fill(4, 4, 60, 20, Color4B(255, 255, 255, 255));
    fill(46, 20, 60, 32, Color4B(255, 255, 255, 255));
    return textureOfPixels(pixels, size, "demo/hook");
}

// A soft round light: white, its alpha falling off from the centre.
Texture2D* makeGlowTexture()
{
    constexpr int size = 128;
    std::vector<Color4B> pixels(size * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres in units of the radius, which keeps the light
            // symmetrical: column 0 gives -63.5 / 64 and column 127 gives +63.5 / 64.
            float dx = (float(x) + 0.5f - size / 2.f) / (size / 2.f);
            float dy = (float(y) + 0.5f - size / 2.f) / (size / 2.f);
            // Corner pixels lie more than one radius out; without the clamp a negative number
            // would go into pow with a fractional exponent and give NaN.
            float falloff = std::max(0.f, 1.f - std::sqrt(dx * dx + dy * dy));
            // The exponent makes the edge softer than a straight ramp: halfway out the falloff is
            // 0.5, and 0.5 to the power 1.5 times 255 rounds to an alpha of 90 instead of 128.
            pixels[std::size_t(y * size + x)] = Color4B(255, 255, 255, uint8_t(std::lround(std::pow(falloff, 1.5f) * 255.f)));
        }
    }
    return textureOfPixels(pixels, size, "demo/glow");
}

// The cached texture of the key, generated on first use.
Texture2D* demoTexture(const std::string& key, Texture2D* (*make)())
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (Texture2D* cached = cache->getTextureForKey(key)) {
        return cached;
    }
    Texture2D* texture = make();
    if (!texture) {
        return nullptr;
    }
    cache->addTexture(texture, key);
    // Once the cache has the texture, the creation reference is given up. The pointer returned is
    // therefore borrowed, as it is on a cache hit, and callers must not release it.
    texture->release();
    return texture;
}

// The sprite is returned so that callers can add a flip, a blend mode or an action; the parent it
// was added to keeps it alive.
Sprite* addSprite(Node* parent, Texture2D* texture, Vec2 position, Color3B color, float scale, int z)
{
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(position);
    sprite->setColor(color);
    sprite->setScale(scale);
    parent->addChild(sprite, z);
    return sprite;
}

// Marks the border of the design area from the inside, so a side that is missing on screen means
// the view is cropped. The strips overlap in the corners, which does not show because the colour
// is opaque.
void addFrame(Node* parent)
{
    const Color4B edge(70, 160, 170, 255);
    constexpr float thickness = 6.f;
    struct Strip {
        float x, y, w, h;
    };
    for (Strip s : {Strip{0, 0, kDesignWidth, thickness}, Strip{0, kDesignHeight - thickness, kDesignWidth, thickness},
                    Strip{0, 0, thickness, kDesignHeight}, Strip{kDesignWidth - thickness, 0, thickness, kDesignHeight}}) {
        LayerColor* strip = LayerColor::create(edge, s.w, s.h);
        strip->setPosition(s.x, s.y);
        parent->addChild(strip);
    }
}

// Both listeners are tied to the layer. The touch callbacks hold the marker as a bare pointer, so
// it must stay a child of that layer for as long as they can fire.
void listenForInput(Node* layer, Sprite* marker)
{
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [marker](Touch* t, Event*) {
        marker->setPosition(t->getLocation());
        // True claims the touch, so that its later moves are delivered to onTouchMoved.
        return true;
    };
    touch->onTouchMoved = [marker](Touch* t, Event*) { marker->setPosition(t->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, layer);

    auto* keys = EventListenerKeyboard::create();
    // Acts on the release because that is the only half of the back key that InputPump queues.
    // Ending the Director makes the host's loop stop before its next frame.
    keys->onKeyReleased = [](EventKeyboard::KeyCode key, Event*) {
        if (key == EventKeyboard::KeyCode::KEY_BACK) {
            Director::getInstance()->end();
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
}

class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        // SHOW_ALL scales by the smaller ratio and leaves bars on the other axis: a 960 by 960
        // output scales by min(2, 1.2) = 1.2, so the scene is 576 wide with a bar of 192 on each
        // side.
        director->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::SHOW_ALL);
        // The host reads this interval back to decide how long a windowed run sleeps after each
        // frame.
        director->setAnimationInterval(1.0 / 60.0);
        Scene* scene = createDemoScene();
        if (!scene) {
            // The host reports this as a failed start and exits with 1.
            return false;
        }
        director->runWithScene(scene);
        return true;
    }

    // Every pause here has its counterpart in applicationWillEnterForeground; a service added to
    // one must be added to the other.
    void applicationDidEnterBackground() override
    {
        Director::getInstance()->stopAnimation();
        AudioEngine::getInstance()->pauseBackgroundMusic();
        AudioEngine::getInstance()->pauseAllEffects();
    }

    void applicationWillEnterForeground() override
    {
        Director::getInstance()->startAnimation();
        AudioEngine::getInstance()->resumeBackgroundMusic();
        AudioEngine::getInstance()->resumeAllEffects();
    }
};

} // namespace

// Returns null when either texture cannot be made; both are checked before the first node is
// created, so there is nothing to undo.
Scene* createDemoScene()
{
    Texture2D* hook = demoTexture("demo/hook", makeHookTexture);
    Texture2D* glow = demoTexture("demo/glow", makeGlowTexture);
    if (!hook || !glow) {
        log("demo: cannot make its textures");
        return nullptr;
    }
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(24, 32, 64, 255));
    scene->addChild(layer);
    addFrame(layer);

    // Flips: as drawn, mirrored left to right, mirrored top to bottom.
    const Color3B amber(255, 190, 90);
    addSprite(layer, hook, Vec2(100, 650), amber, 1.5f, 1);
    addSprite(layer, hook, Vec2(240, 650), amber, 1.5f, 1)->setFlippedX(true);
    addSprite(layer, hook, Vec2(380, 650), amber, 1.5f, 1)->setFlippedY(true);

    // Z order against insertion order: blue over red over green.
    addSprite(layer, hook, Vec2(200, 460), Color3B(230, 60, 60), 2.f, 2);
    // Added after the red one yet drawn beneath it, because its z is 1 against 2.
    addSprite(layer, hook, Vec2(240, 430), Color3B(60, 200, 90), 2.f, 1);
    addSprite(layer, hook, Vec2(280, 400), Color3B(70, 110, 240), 2.f, 3);

    // Two additive glows: where they overlap the light adds up.
    for (auto [x, color] : {std::pair{200.f, Color3B(255, 140, 50)}, {280.f, Color3B(60, 140, 255)}}) {
        // Each glow is 128 * 1.6 = 204.8 wide and the centres are 80 apart, so a broad overlap is
        // certain.
        addSprite(layer, glow, Vec2(x, 250), color, 1.6f, 4)->setBlendFunc(BlendFunc::ADDITIVE);
    }

    Sprite* spinner = addSprite(layer, hook, Vec2(400, 100), Color3B(200, 120, 255), 1.f, 5);
    spinner->runAction(RepeatForever::create(RotateBy::create(4.f, 360.f)));
    Sprite* shuttle = addSprite(layer, hook, Vec2(70, 100), Color3B(120, 230, 230), 1.f, 5);
    // The two moves cancel out, so each round of four seconds starts again at x = 70 after
    // reaching 290. Unequal offsets would let the sprite drift a little further with every
    // repetition.
    shuttle->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(2.f, Vec2(220, 0)), MoveBy::create(2.f, Vec2(-220, 0)))));

    // The highest z in the layer keeps the marker visible over whatever is touched.
    Sprite* marker = addSprite(layer, glow, Vec2(240, 330), Color3B(255, 255, 120), 0.5f, 10);
    listenForInput(layer, marker);
    return scene;
}

std::unique_ptr<Application> createDemoApplication()
{
    return std::make_unique<DemoApplication>();
}

} // namespace host
