/*
 * Plays one frame animation for a parent node. Setting an animation fills a table with one frame
 * number per 1/30 s tick and draws frame 1; Tick then turns the elapsed time into a table index by
 * play type and redraws only when the frame number changes. Drawing runs through the animation's
 * elements, which are given this player for its pooled sprites and its nesting guard. Before
 * another frame is drawn the sprites of the old one must be hidden and released, since a record
 * marked used is not handed out again.
 */
#include "Animation/QVAnimationLogic.h"

#include "Action/Truncate.h"
#include "Animation/AnimationManager.h"
#include "Animation/QVAnimation.h"
#include "Common/QVFileUtils.h"
#include "ObjectEx/QVObject.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>

QVAnimationLogic::QVAnimationLogic(engine::Node* parent, QVAnimation* animation, const std::string& nameFix,
                                   bool flip)
    : m_parent(parent), m_animation(animation), m_nameFix(nameFix), m_flip(flip)
{
    initAnimationInfo();
}

// Defined here, where engine::Sprite is a complete type; the header only forward-declares it, and
// the pool holds references to sprites.
QVAnimationLogic::~QVAnimationLogic() = default;

void QVAnimationLogic::initAnimationInfo()
{
    if (!m_parent || !m_animation)
        return;
    // AddFrame appends to the tick table, so it has to be emptied before InitFrameInfo fills it
    // for the new animation.
    resetFrameInfo();
    m_animation->InitFrameInfo(this, m_nameFix);
    DrawFrame(1);
    const bool backward = m_playType == ANIM_PLAY_ONCE_REVERSE || m_playType == ANIM_PLAY_LOOP_REVERSE;
    m_tickIndex = backward ? m_tickCount - 1 : 0;
    m_shownFrame = m_tickIndex;
    m_tickLength = 1.f / 30.f;
    m_elapsed = 0.f;
}

// Keeps the pooled sprites themselves, so that a later animation asking for the same keys reuses
// them. Opacity goes back to full only here; hiding sprites between two frames leaves it alone.
void QVAnimationLogic::resetFrameInfo()
{
    m_tickCount = 0;
    m_ticks.fill(0);
    for (AnimRenderElement& record : m_pool) {
        record.used = false;
        record.sprite->setVisible(false);
        record.sprite->setOpacity(255);
    }
}

bool QVAnimationLogic::AddFrame(int frameNumber)
{
    if (m_tickCount >= kMaxTicks) {
        if (!m_tickOverflowLogged) {
            m_tickOverflowLogged = true;
            engine::log("animation %s@%s runs longer than %d ticks; the rest is not played",
                        m_animation ? m_animation->GetPath().c_str() : "", m_animation ? m_animation->GetName().c_str() : "",
                        kMaxTicks);
        }
        return false;
    }
    m_ticks[std::size_t(m_tickCount++)] = frameNumber;
    return true;
}

// Maps the count of ticks elapsed to an index into the table. Needs raw >= 0 and at least two
// ticks, which calcFrame checks: with one tick the pingpong and random divisors would be zero.
// With 4 ticks, raw 5 gives 0 for once reversed, 1 for loop, 2 for loop reversed and 3 for once.
int QVAnimationLogic::TickIndexFor(int raw) const
{
    const int n = m_tickCount;
    switch (m_playType) {
    case ANIM_PLAY_ONCE_REVERSE: return std::max(n - 1 - raw, 0);
    case ANIM_PLAY_LOOP: return raw % n;
    case ANIM_PLAY_LOOP_REVERSE: return n - 1 - raw % n;
    case ANIM_PLAY_PINGPONG: {
        // With 4 ticks the period is 6 and the indices run 0, 1, 2, 3, 2, 1: raw 5 lies past 3 and
        // folds back to 6 - 5 = 1. Neither end is repeated at the turn.
        const int p = raw % (2 * n - 2);
        return p <= n - 1 ? p : 2 * n - 2 - p;
    }
    // The last tick is never picked.
    case ANIM_PLAY_RANDOM: return int(lrand48() % (n - 1));
    default: return std::min(raw, n - 1);
    }
}

int QVAnimationLogic::calcFrame(float dt)
{
    // The tick belongs to the time before this call's dt.
    const int raw = TruncateToInt(m_elapsed / m_tickLength);
    m_elapsed += dt;
    // Without two ticks there is nothing to choose between, and the answer is frame 1, a frame
    // number and not an index. A negative raw would index before the table.
    if (m_tickCount < 2 || raw < 0) {
        m_tickIndex = 0;
        return 1;
    }
    m_tickIndex = TickIndexFor(raw);
    return m_ticks[std::size_t(m_tickIndex)];
}

bool QVAnimationLogic::isAnimationEnd() const
{
    switch (m_playType) {
    case ANIM_PLAY_ONCE_REVERSE:
    case ANIM_PLAY_LOOP_REVERSE: return m_tickIndex == 0;
    case ANIM_PLAY_PINGPONG: return m_tickIndex == 1;
    case ANIM_PLAY_RANDOM: return false;
    default: return m_tickIndex == m_tickCount - 1;
    }
}

void QVAnimationLogic::Tick(float dt)
{
    if (!m_animation || m_tickCount == 1)
        return;
    // Tested before the time advances, so the owner hears of the end one call after the last tick
    // was picked, when its frame has already been drawn.
    if (m_endCallback && isAnimationEnd() && m_owner)
        m_owner->OnAnnimationEnd();
    const int frame = calcFrame(dt);
    if (frame == m_shownFrame)
        return;
    HideAllSprites();
    m_shownFrame = frame;
    DrawFrame(frame);
}

bool QVAnimationLogic::PlayAnimation(const std::string& path, const std::string& name, const std::string& nameFix)
{
    CAnimationManager* manager = AnimationManager();
    manager->LoadAnimation(path);
    // Asking for the animation that is already set does not restart it, and a different nameFix is
    // then ignored.
    if (m_animation && m_animation->GetName() == name && m_animation->GetPath() == path)
        return true;
    // When the key is missing the player is left without an animation, and Tick does nothing until
    // a later call finds one.
    m_animation = manager->GetAnimation(CAnimationManager::GetKeyName(path, name));
    if (!m_animation)
        return false;
    m_nameFix = nameFix;
    initAnimationInfo();
    return true;
}

engine::Sprite* QVAnimationLogic::GetRenderElement(const std::string& sheet, const std::string& key,
                                                   const std::string& suffix)
{
    // The stored key is compared in two parts, key first and suffix after it. A frame that shows
    // the same image twice gets two records, because the first is already marked used. The sprite
    // comes back still hidden, so the caller has to show it.
    for (AnimRenderElement& record : m_pool) {
        if (!record.used && record.key.size() == key.size() + suffix.size() &&
            record.key.compare(0, key.size(), key) == 0 && record.key.compare(key.size(), suffix.size(), suffix) == 0) {
            record.used = true;
            return record.sprite.get();
        }
    }
    if (m_pool.size() >= std::size_t(kMaxPooledSprites)) {
        if (!m_poolOverflowLogged) {
            m_poolOverflowLogged = true;
            engine::log("animation player needs more than %d sprites; %s%s is not drawn", kMaxPooledSprites,
                        key.c_str(), suffix.c_str());
        }
        return nullptr;
    }
    // Growing the vector can move its records, so the caller gets the sprite pointer, which stays
    // valid, and no reference to the record.
    AnimRenderElement& record = m_pool.emplace_back();
    record.sprite = engine::Sprite::create();
    record.key = key + suffix;
    record.used = true;
    if (key != kNestedContainerKey) {
        // The sheet is read, and its paths worked out, only when the frame is not in the cache yet: an object's
        // animation shows a new element in a battle frame, and its sheet was loaded when the battle was prepared.
        // The name is written into one text kept for all players (they run on the main thread alone).
        static std::string frameName;
        frameName.assign(record.key).append(".png");
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        if (frames->getSpriteFrameByName(frameName) == nullptr)
            QVFileUtils::AddSpriteFrameCache(sheet + ".plist", sheet + ".png");
        record.sprite->setSpriteFrame(frameName);
    }
    return record.sprite.get();
}

void QVAnimationLogic::SetColor(const engine::Color3B& color)
{
    m_tint = color;
    DrawFrame(1);
}

engine::Vec2 QVAnimationLogic::GetAnchorPoint() const
{
    return m_animation ? engine::Vec2(m_animation->GetOriginX(), m_animation->GetOriginY()) : engine::Vec2();
}

engine::Size QVAnimationLogic::GetAnimationSize() const
{
    return m_animation ? engine::Size(m_animation->GetWidth(), m_animation->GetHeight()) : engine::Size();
}

// The stack holds the animations being drawn now, outermost first. A refusal pushes nothing, so it
// must not be followed by LeaveNested, or the depth would drop below the real nesting.
bool QVAnimationLogic::EnterNested(const QVAnimation* animation)
{
    if (m_nestDepth >= kMaxNestingDepth)
        return false;
    for (int i = 0; i < m_nestDepth; ++i) {
        if (m_nestStack[std::size_t(i)] == animation)
            return false;
    }
    m_nestStack[std::size_t(m_nestDepth++)] = animation;
    return true;
}

void QVAnimationLogic::HideAllSprites()
{
    for (AnimRenderElement& record : m_pool) {
        record.used = false;
        record.sprite->setVisible(false);
    }
}

void QVAnimationLogic::DrawFrame(int frameNumber)
{
    // The played animation goes on the stack first, so an element that nests it again is refused
    // at once.
    if (!m_animation || !EnterNested(m_animation))
        return;
    m_animation->InitElementsInfo(this, m_parent, frameNumber, m_nameFix, m_flip ? 1 : 0);
    LeaveNested();
}
