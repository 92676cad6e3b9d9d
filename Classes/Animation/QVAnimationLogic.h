// The frame-animation player: turns frame delays into a table of 1/30 s ticks, picks the tick by play type, draws
// the frame of that tick when it changes, calls its owner back at the end, and pools the sprites it draws with so
// that steady playback allocates nothing.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
}

class QVAnimation;
class QVObject;

enum AnimPlayType {
    ANIM_PLAY_ONCE = 0,
    ANIM_PLAY_ONCE_REVERSE = 1,
    ANIM_PLAY_LOOP = 2,
    ANIM_PLAY_LOOP_REVERSE = 3,
    ANIM_PLAY_PINGPONG = 4,
    ANIM_PLAY_RANDOM = 5,
};

// The pool key of an empty sprite that contains a nested animation.
inline const std::string kNestedContainerKey = "none";

// One pooled sprite and the frame key (with the name suffix) it shows, or "none" for a nested container.
struct AnimRenderElement {
    engine::RefPtr<engine::Sprite> sprite;
    std::string key;
    bool used = false;
};

class QVAnimationLogic {
public:
    static constexpr int kMaxTicks = 100;
    static constexpr int kMaxPooledSprites = 100;
    // Nested animations drawn inside one another, counting the played animation itself.
    static constexpr int kMaxNestingDepth = 16;

    QVAnimationLogic(engine::Node* parent, QVAnimation* animation, const std::string& nameFix, bool flip);
    ~QVAnimationLogic();
    QVAnimationLogic(const QVAnimationLogic&) = delete;
    QVAnimationLogic& operator=(const QVAnimationLogic&) = delete;

    void initAnimationInfo();
    void resetFrameInfo();
    // False, with a log line the first time, once the tick table is full.
    bool AddFrame(int frameNumber);
    int calcFrame(float dt);
    bool isAnimationEnd() const;
    void Tick(float dt);
    bool PlayAnimation(const std::string& path, const std::string& name, const std::string& nameFix);
    // A free pooled sprite showing key + suffix, or a new one; null once the pool is full. The suffix is apart so
    // that finding a pooled sprite builds no string.
    engine::Sprite* GetRenderElement(const std::string& sheet, const std::string& key,
                                     const std::string& suffix = std::string());

    void SetColor(const engine::Color3B& color);
    const engine::Color3B& GetColor() const { return m_tint; }
    // The animation's origin and size; zero without an animation.
    engine::Vec2 GetAnchorPoint() const;
    engine::Size GetAnimationSize() const;

    void SetType(int type) { m_playType = type; }
    void SetFlip(bool flip) { m_flip = flip; }
    void SetObject(QVObject* owner) { m_owner = owner; }
    void SetCallBack(bool on) { m_endCallback = on; }

    // Guards the element renderer against animations that nest themselves: false when animation is already being
    // drawn further out, or the nesting is too deep. Every true is followed by one LeaveNested.
    bool EnterNested(const QVAnimation* animation);
    void LeaveNested() { --m_nestDepth; }

    QVAnimation* GetAnimation() const { return m_animation; }
    int GetType() const { return m_playType; }
    bool GetFlip() const { return m_flip; }
    int GetTickIndex() const { return m_tickIndex; }
    int GetShownFrame() const { return m_shownFrame; }
    int GetTickCount() const { return m_tickCount; }
    int GetTick(int index) const { return m_ticks[std::size_t(index)]; }
    int GetPoolCount() const { return int(m_pool.size()); }
    const AnimRenderElement& GetPooled(int index) const { return m_pool[std::size_t(index)]; }

private:
    int TickIndexFor(int rawIndex) const;
    void HideAllSprites();
    void DrawFrame(int frameNumber);

    engine::Node* m_parent;
    QVAnimation* m_animation;
    QVObject* m_owner = nullptr;
    int m_playType = ANIM_PLAY_ONCE;
    int m_tickIndex = 0;
    int m_shownFrame = 1;
    int m_tickCount = 0;
    std::array<int, kMaxTicks> m_ticks{};
    float m_elapsed = 0.f;
    float m_tickLength = 1.f / 30.f;
    std::string m_nameFix;
    bool m_flip;
    bool m_endCallback = false;
    engine::Color3B m_tint = engine::Color3B::WHITE;
    // Grown sprite by sprite up to kMaxPooledSprites: most players show a handful, and the battle keeps
    // thousands of players in its object pools.
    std::vector<AnimRenderElement> m_pool;
    bool m_tickOverflowLogged = false;
    bool m_poolOverflowLogged = false;
    std::array<const QVAnimation*, kMaxNestingDepth> m_nestStack{};
    int m_nestDepth = 0;
};
