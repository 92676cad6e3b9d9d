/*
 * Flies the plane and works the screens as an automatic player, with touches as its one way of
 * acting. The scheduler calls step, which looks at the running scene and passes each frame to the
 * first case that claims it: a battle just left, dialogs and the guide, the running battle, or the
 * screens between battles. Two touches are kept apart: the drag finger, which fly presses and
 * moves, and m_hand, which taps and is also given to the career. The drag finger has to be lifted
 * before a dialog is dealt with or a battle is left, and fly presses it again later. BattleReport
 * gathers its values during the battle and is printed when the battle ends or the pilot is
 * destroyed.
 */
#include "host/Pilot.h"

#include "AppDelegate.h"
#include "ObjectEx/QVObjectManager.h"
#include "Scene/GameScene.h"
#include "Scene/MainScene.h"
#include "UI/MyAnimation/NiceGirl.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace host {

namespace {

constexpr const char* kKey = "host::pilot";
constexpr int kDragFinger = 1;
constexpr int kScreenFinger = 2;
constexpr float kTapPause = 0.6f;
// The furthest the plane is dragged in one frame, in design units; the distances below use the
// same units.
constexpr float kMaxStep = 14.0f;
constexpr float kDangerRadius = 130.0f;
constexpr float kCloseCall = 34.0f;
constexpr float kDropReach = 260.0f;
// Seconds between battles with nothing to tap before the pilot takes the screen for one it cannot play.
constexpr float kMostIdle = 20.0f;

using engine::Vec2;

// Every touchable widget a player can see, as its rectangle on the screen.
template <class Visit>
void forEachShownButton(engine::Node* node, Visit visit)
{
    // A hidden node hides its whole subtree, so the walk stops here instead of testing each child.
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node); widget != nullptr && widget->isTouchEnabled()) {
        visit(screenRect(widget));
    }
    for (engine::Node* child : node->getChildren()) {
        forEachShownButton(child, visit);
    }
}

Vec2 onScreen(const engine::Node* node)
{
    // A node's position is in its parent's space, so the parent converts it; a node without a
    // parent has its own position taken as it is.
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

template <class Registry, class Visit>
void forEachShown(const Registry& registry, Visit visit)
{
    for (int i = 0; i < registry.count; ++i) {
        const QVObject* object = registry.slots[std::size_t(i)];
        // Slots can be null, and objects waiting to be cleaned up no longer count as targets or
        // drops.
        if (object != nullptr && object->isVisible() && !object->NeedClean() && !object->IsUIObject()) {
            visit(onScreen(object));
        }
    }
}

float length(const Vec2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

// m_hand is declared ahead of m_career in the class, so it is already built when the career
// receives it; keep that order.
Pilot::Pilot(AppDelegate& game, unsigned seed, bool endAfterBattle)
    : m_game(game), m_random(seed), m_endAfterBattle(endAfterBattle), m_hand(kScreenFinger), m_career(m_hand)
{
}

void Pilot::liftFinger()
{
    // Does nothing when the finger is up, so callers need not check, and no touch is ended twice.
    if (m_fingerDown) {
        engine::Director::getInstance()->getEventDispatcher()->queueTouchEnded(kDragFinger, m_finger);
        m_fingerDown = false;
    }
}

void Pilot::step(float dt)
{
    MainScene* main = m_game.getMainScene();
    if (main == nullptr || main->GetStoryStep() != STORY_RUNNING) {
        return;
    }
    // Moves a swipe under way on by one frame, ahead of the early returns below, which would
    // otherwise stall it.
    m_hand.step(dt);
    GameScene* battle = main->GetGameScene();
    if (battle == nullptr && m_wasInBattle) {
        // Cleared first so that this battle is reported once and the destructor does not report it
        // again as unfinished.
        m_wasInBattle = false;
        liftFinger();
        report(m_battle.won ? "won" : "lost");
        m_career.battleOver(m_battle.mission, m_battle.boss, m_battle.won);
        if (m_endAfterBattle) {
            endRun("the battle is over");
            return;
        }
    }
    m_screenPause -= dt;
    // The daily reward and the guide lie over every screen and the battle: a player answers them first.
    if (m_screenPause <= 0 && (m_hand.tap("Button_queding") || m_hand.tap("Button_lingqu") || tapGuide(main))) {
        liftFinger();
        m_screenPause = kTapPause;
        m_idle = 0;
        return;
    }
    if (battle != nullptr) {
        m_idle = 0;
        if (!m_wasInBattle) {
            // Starts from a fresh report: won, score and frames fall back to their defaults and
            // nothing carries over from the battle before.
            m_battle = BattleReport{main->GetMisson(), main->GetMissonType(), main->GetPlaneID()};
        }
        m_wasInBattle = true;
        ++m_battle.frames;
        m_battle.seconds = battle->GetBattleTime();
        // The HUD goes with the result panel; the last score it showed stands.
        if (const int score = shownNumber("AtlasLabel_score"); score >= 0) {
            m_battle.score = score;
        }
        // Dialogs over the battle come first: the name, the ranking climb, the result, a pause.
        if (m_screenPause <= 0 && (m_hand.tap("setname_sure") || m_hand.tap("rankup_continue") || m_hand.tap("jixu"))) {
            liftFinger();
            m_screenPause = kTapPause;
            return;
        }
        // The result panel: its close button leads back to the hangar.
        if (shownWidget(battle, "Button_gb") != nullptr) {
            liftFinger();
            // Reaching the result panel is what counts as a win; a battle that goes away without
            // it is reported as lost.
            m_battle.won = true;
            // Long enough to read the counters.
            m_resultWait += dt;
            if (m_resultWait > 2.0f) {
                m_hand.tap("Button_gb");
                m_resultWait = 0;
            }
            return;
        }
        m_resultWait = 0;
        if (!battle->IsPause()) {
            fly(dt);
        }
        return;
    }
    if (m_screenPause > 0 || m_hand.busy()) {
        return;
    }
    if (m_endAfterBattle) {
        // Between battles: name, then the next mission from mission selection, or mission selection from the hangar.
        for (const char* name : {"setname_sure", "GoOnBtn", "guanqiaBTN"}) {
            // The order of the names is the priority: the first button shown is tapped and ends
            // the frame.
            if (m_hand.tap(name)) {
                m_screenPause = kTapPause;
                m_idle = 0;
                return;
            }
        }
        waitOrGiveUp(dt, "");
        return;
    }
    // The career gets its turn only when no name dialog was tapped, and is asked whether it has
    // finished only when it found nothing to do.
    if (m_hand.tap("setname_sure") || m_career.act(main)) {
        m_screenPause = kTapPause;
        m_idle = 0;
    } else if (m_career.finished()) {
        m_career.printSummary();
        endRun("the career is over");
    } else {
        waitOrGiveUp(dt, m_career.CannotGoOn());
    }
}

void Pilot::waitOrGiveUp(float dt, const std::string& cannot)
{
    m_idle += dt;
    // Without a stated reason the idle time has to reach kMostIdle; a reason from the career skips
    // the wait.
    if (cannot.empty() && m_idle < kMostIdle) {
        return;
    }
    const std::string why =
        cannot.empty() ? "the screen shown has nothing the pilot can tap for " + std::to_string(int(kMostIdle)) + " s"
                       : cannot;
    std::printf("pilot: cannot go on: %s\n", why.c_str());
    std::fflush(stdout);
    endRun(("cannot go on: " + why).c_str());
}

void Pilot::endRun(const char* why)
{
    engine::logTagged("pilot", "%s; ending the run", why);
    engine::Director::getInstance()->end();
}

Pilot::~Pilot()
{
    if (m_wasInBattle) {
        report("unfinished");
    }
}

bool Pilot::tapGuide(MainScene* main)
{
    NiceGirl* guide = main->GetNiceGirl();
    // A guide that is not listening yet gets no tap, and false lets step carry on with the frame.
    if (guide == nullptr || !guide->isVisible() || !guide->IsListening()) {
        return false;
    }
    // A marked button is tapped where it shows through the highlight; a talk goes on with a tap anywhere.
    engine::Node* frame = guide->GetHighlightFrame();
    if (frame != nullptr && frame->isVisible()) {
        const engine::Rect box = frame->getBoundingBox();
        const engine::Rect opening(guide->convertToWorldSpace(box.origin), box.size);
        Vec2 at(opening.getMidX(), opening.getMidY());
        float best = 0;
        forEachShownButton(engine::Director::getInstance()->getRunningScene(), [&](const engine::Rect& button) {
            const float left = std::max(button.getMinX(), opening.getMinX());
            const float right = std::min(button.getMaxX(), opening.getMaxX());
            const float bottom = std::max(button.getMinY(), opening.getMinY());
            const float top = std::min(button.getMaxY(), opening.getMaxY());
            const float overlap = (right - left) * (top - bottom);
            // Both sides must be checked, not just the area: a button off by -10 across and -20 up
            // would give a product of 200 and pass for an overlap.
            if (right > left && top > bottom && overlap > best) {
                best = overlap;
                at = Vec2((left + right) / 2, (bottom + top) / 2);
            }
        });
        m_hand.tapAt(at);
        engine::logTagged("pilot", "taps the guide's highlight");
    } else {
        const engine::Size screen = engine::Director::getInstance()->getWinSize();
        m_hand.tapAt(Vec2(screen.width / 2, screen.height / 2));
        engine::logTagged("pilot", "taps the guide's talk on");
    }
    return true;
}

void Pilot::report(const char* outcome) const
{
    std::printf("mission %d %s plane %d: %s, %.1f s, score %d, frames %ld\n", m_battle.mission,
                m_battle.boss ? "boss" : "normal", m_battle.plane, outcome, m_battle.seconds, m_battle.score,
                m_battle.frames);
    std::fflush(stdout);
}

void Pilot::fly(float dt)
{
    QVObject* player = ObjectManager()->GetPlayer();
    if (player == nullptr || !player->isVisible()) {
        liftFinger();
        return;
    }
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    const Vec2 plane = onScreen(player);
    // These waits run down only in frames that are flown, so a pause or a dialog does not shorten
    // them.
    m_bombWait -= dt;
    m_shieldWait -= dt;

    // Stay low, under the lowest enemy so the guns find it, and wander a little as a person does.
    Vec2 goal(screen.width / 2, screen.height * 0.2f);
    float lowest = screen.height;
    forEachShown(ObjectManager()->GetEnemies(), [&](const Vec2& enemy) {
        // Takes the lowest enemy that is above the plane and already below the top edge; only its
        // x is used, so the plane stays at a fifth of the screen's height.
        if (enemy.y > plane.y && enemy.y < lowest && enemy.y < screen.height) {
            lowest = enemy.y;
            goal.x = enemy.x;
        }
    });
    m_wanderTime -= dt;
    if (m_wanderTime <= 0) {
        std::uniform_real_distribution<float> spread(-60.f, 60.f);
        m_wander = Vec2(spread(m_random), spread(m_random) * 0.5f);
        m_wanderTime = 1.5f;
    }
    // Added before the drops are looked at, so a drop chosen below replaces the wandering goal and
    // is aimed at exactly.
    goal = goal + m_wander;
    float nearestDrop = kDropReach;
    forEachShown(ObjectManager()->GetDrops(), [&](const Vec2& drop) {
        const float distance = length(drop - plane);
        // nearestDrop shrinks with each hit, leaving the closest drop within reach in the lower 60
        // percent of the screen.
        if (distance < nearestDrop && drop.y < screen.height * 0.6f) {
            nearestDrop = distance;
            goal = drop;
        }
    });

    // Covers 12 percent of the gap each frame: 100 units give a step of 12, and beyond about 117
    // the cap further down takes over.
    Vec2 move = (goal - plane) * 0.12f;
    int nearBullets = 0;
    float closest = kDangerRadius;
    std::unordered_map<const void*, Vec2> seen;
    const auto& bullets = ObjectManager()->GetEnemyBullets();
    // Walks the slots itself rather than through forEachShown because the object's address is
    // needed as the key to last frame's position.
    for (int i = 0; i < bullets.count; ++i) {
        const QVObject* object = bullets.slots[std::size_t(i)];
        if (object == nullptr || !object->isVisible() || object->NeedClean()) {
            continue;
        }
        const Vec2 bullet = onScreen(object);
        // Recorded before the distance test, so a bullet coming into range already has a velocity.
        seen[object] = bullet;
        const Vec2 offset = bullet - plane;
        const float distance = length(offset);
        if (distance >= kDangerRadius * 1.5f) {
            continue;
        }
        // Where the bullet passes closest to the plane within the next half second, from how it moved last frame.
        const auto last = m_lastBullets.find(object);
        const Vec2 velocity = last != m_lastBullets.end() ? bullet - last->second : Vec2(0, 0);
        const float speed2 = velocity.x * velocity.x + velocity.y * velocity.y;
        float when = 0;
        if (speed2 > 0.0001f) {
            // Time of closest approach in frames. A bullet at offset (20, 100) moving (0, -5)
            // gives 500 / 25 = 20; one moving away gives a negative value, clamped to 0.
            when = std::clamp(-(offset.x * velocity.x + offset.y * velocity.y) / speed2, 0.0f, 30.0f);
        }
        const Vec2 nearest = offset + velocity * when;
        const float miss = length(nearest);
        if (distance < kDangerRadius) {
            ++nearBullets;
            closest = std::min(closest, distance);
        }
        const float margin = 64.0f;
        // A bullet with no approach ahead, because it is leaving, still or newly seen, matters
        // only while it is within the margin itself.
        if (miss < margin && (when > 0 || distance < margin)) {
            const Vec2 away = miss > 0.001f ? nearest * (-1.0f / miss) : Vec2(velocity.y, -velocity.x);
            // Grows with a nearer miss and a shorter time. For the bullet above, miss is 20 and
            // when is 20, so 44 / 64 * 30 / 26 is about 0.79, a push of about 11 units to the
            // left.
            const float urgency = (margin - miss) / margin * 30.0f / (when + 6.0f);
            move = move + away * (urgency * kMaxStep);
        }
    }
    // Replacing the whole map drops bullets that are gone; the keys are compared as addresses and
    // not dereferenced.
    m_lastBullets = std::move(seen);
    // Keep off the bottom edge, where there is no room left to dodge.
    if (plane.y + move.y < 70) {
        // At height 75 a move of -14 is cut to -5, which ends exactly at 70.
        move.y = std::max(move.y, 70 - plane.y);
    }
    const float step = length(move);
    // Scales both axes together, so the direction found above is kept.
    if (step > kMaxStep) {
        move = move * (kMaxStep / step);
    }

    // shownNumber gives -1 for a counter that is not shown, so the test above zero covers both an
    // empty stock and a hidden counter. The shield is considered only when the bomb is not used in
    // this frame.
    if (nearBullets >= 10 && m_bombWait <= 0 && shownNumber("bishashu") > 0) {
        m_hand.tap("Button_bomb");
        m_bombWait = 4.0f;
    } else if (closest < kCloseCall && m_shieldWait <= 0 && shownNumber("hudunshu") > 0) {
        m_hand.tap("Button_protect");
        m_shieldWait = 3.0f;
    }

    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    const bool outside = m_finger.x < 60 || m_finger.x > screen.width - 60 || m_finger.y < 160 ||
                         m_finger.y > screen.height - 160;
    // A finger near the edge has no room left to drag, so it is lifted now and pressed again at
    // the centre in the next flown frame; this frame's move is dropped.
    if (m_fingerDown && outside) {
        liftFinger();
        return;
    }
    if (!m_fingerDown) {
        m_finger = Vec2(screen.width / 2, screen.height / 2);
        input->queueTouchBegan(kDragFinger, m_finger);
        m_fingerDown = true;
        return;
    }
    // The finger is moved by the step wanted for the plane and not placed on the plane, so its own
    // position matters only for the edge test.
    m_finger = m_finger + move;
    input->queueTouchMoved(kDragFinger, m_finger);
}

void schedulePilot(AppDelegate& game, unsigned seed, bool endAfterBattle)
{
    // The scheduled callback holds the pilot through the shared pointer, so the pilot lives until
    // the scheduler lets go of that callback, and its destructor then reports an unfinished
    // battle.
    auto pilot = std::make_shared<Pilot>(game, seed, endAfterBattle);
    engine::Director::getInstance()->getScheduler()->schedule([pilot](float dt) { pilot->step(dt); }, &game, kKey,
                                                              0.0f, false);
}

} // namespace host
