#include "host/Pilot.h"

#include "AppDelegate.h"
#include "ObjectEx/QVObjectManager.h"
#include "Scene/GameScene.h"
#include "Scene/MainScene.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace host {

namespace {

constexpr const char* kKey = "host::pilot";
constexpr int kDragFinger = 1;
constexpr float kTapPause = 0.6f;
constexpr float kMaxStep = 9.0f;
constexpr float kDangerRadius = 130.0f;
constexpr float kCloseCall = 34.0f;
constexpr float kDropReach = 260.0f;

using engine::Vec2;

// The first widget of that name that a player can see: shown with all its ancestors, touchable.
engine::ui::Widget* shownWidget(engine::Node* node, const std::string& name)
{
    if (node == nullptr || !node->isVisible()) {
        return nullptr;
    }
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        if (widget->getName() == name && widget->isTouchEnabled()) {
            return widget;
        }
    }
    // Later children are drawn on top, so they are what the finger meets first.
    const auto& children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (engine::ui::Widget* found = shownWidget(*it, name)) {
            return found;
        }
    }
    return nullptr;
}

Vec2 onScreen(const engine::Node* node)
{
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

template <class Registry, class Visit>
void forEachShown(const Registry& registry, Visit visit)
{
    for (int i = 0; i < registry.count; ++i) {
        const QVObject* object = registry.slots[std::size_t(i)];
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

Pilot::Pilot(AppDelegate& game, unsigned seed, bool endAfterBattle)
    : m_game(game), m_random(seed), m_endAfterBattle(endAfterBattle)
{
}

void Pilot::tapAt(const Vec2& at, int touchId)
{
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->queueTouchBegan(touchId, at);
    input->queueTouchEnded(touchId, at);
    ++m_taps;
}

bool Pilot::tapWidget(const std::string& name, int touchId)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::ui::Widget* widget = shownWidget(scene, name);
    if (widget == nullptr) {
        return false;
    }
    const engine::Size size = widget->getContentSize();
    tapAt(widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)), touchId);
    engine::logTagged("pilot", "taps %s", name.c_str());
    return true;
}

int Pilot::hudCount(const std::string& name) const
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::vector<engine::Node*> open{scene};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        if (node == nullptr || !node->isVisible()) {
            continue;
        }
        if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(node); atlas != nullptr && atlas->getName() == name) {
            return std::atoi(atlas->getString().c_str());
        }
        open.insert(open.end(), node->getChildren().begin(), node->getChildren().end());
    }
    return 0;
}

void Pilot::liftFinger()
{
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
    GameScene* battle = main->GetGameScene();
    if (battle == nullptr && m_wasInBattle) {
        m_wasInBattle = false;
        liftFinger();
        report(m_battle.won ? "won" : "lost");
        if (m_endAfterBattle) {
            engine::logTagged("pilot", "the battle is over; ending the run");
            engine::Director::getInstance()->end();
            return;
        }
    }
    m_screenPause -= dt;
    if (battle != nullptr) {
        if (!m_wasInBattle) {
            m_battle = BattleReport{main->GetMisson(), main->GetMissonType(), main->GetPlaneID()};
        }
        m_wasInBattle = true;
        ++m_battle.frames;
        m_battle.seconds = battle->GetBattleTime();
        m_battle.score = hudCount("AtlasLabel_score");
        // Dialogs over the battle come first: the name, the ranking climb, the result, a pause.
        if (m_screenPause <= 0 && (tapWidget("setname_sure") || tapWidget("rankup_continue") || tapWidget("jixu"))) {
            liftFinger();
            m_screenPause = kTapPause;
            return;
        }
        if (shownWidget(battle, m_endAfterBattle ? "Button_gb" : "Button_Jixu") != nullptr) {
            liftFinger();
            m_battle.won = true;
            // Long enough to read the counters.
            m_resultWait += dt;
            if (m_resultWait > 2.0f) {
                tapWidget(m_endAfterBattle ? "Button_gb" : "Button_Jixu");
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
    if (m_screenPause > 0) {
        return;
    }
    // Between battles: name, then the next mission from mission selection, or mission selection from the hangar.
    for (const char* name : {"setname_sure", "GoOnBtn", "guanqiaBTN"}) {
        if (tapWidget(name)) {
            m_screenPause = kTapPause;
            return;
        }
    }
}

Pilot::~Pilot()
{
    if (m_wasInBattle) {
        report("unfinished");
    }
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
    m_bombWait -= dt;
    m_shieldWait -= dt;

    // Stay low, under the lowest enemy so the guns find it, and wander a little as a person does.
    Vec2 goal(screen.width / 2, screen.height * 0.2f);
    float lowest = screen.height;
    forEachShown(ObjectManager()->GetEnemies(), [&](const Vec2& enemy) {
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
    goal = goal + m_wander;
    float nearestDrop = kDropReach;
    forEachShown(ObjectManager()->GetDrops(), [&](const Vec2& drop) {
        const float distance = length(drop - plane);
        if (distance < nearestDrop && drop.y < screen.height * 0.6f) {
            nearestDrop = distance;
            goal = drop;
        }
    });

    Vec2 move = (goal - plane) * 0.12f;
    int nearBullets = 0;
    float closest = kDangerRadius;
    forEachShown(ObjectManager()->GetEnemyBullets(), [&](const Vec2& bullet) {
        const Vec2 away = plane - bullet;
        const float distance = length(away);
        if (distance >= kDangerRadius || distance < 0.001f) {
            return;
        }
        ++nearBullets;
        closest = std::min(closest, distance);
        const float push = (kDangerRadius - distance) / kDangerRadius;
        move = move + away * (push * push * 14.0f / distance);
    });
    const float step = length(move);
    if (step > kMaxStep) {
        move = move * (kMaxStep / step);
    }

    if (nearBullets >= 10 && m_bombWait <= 0 && hudCount("bishashu") > 0) {
        tapWidget("Button_bomb");
        m_bombWait = 4.0f;
    } else if (closest < kCloseCall && m_shieldWait <= 0 && hudCount("hudunshu") > 0) {
        tapWidget("Button_protect");
        m_shieldWait = 3.0f;
    }

    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    const bool outside = m_finger.x < 60 || m_finger.x > screen.width - 60 || m_finger.y < 160 ||
                         m_finger.y > screen.height - 160;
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
    m_finger = m_finger + move;
    input->queueTouchMoved(kDragFinger, m_finger);
}

void schedulePilot(AppDelegate& game, unsigned seed, bool endAfterBattle)
{
    auto pilot = std::make_shared<Pilot>(game, seed, endAfterBattle);
    engine::Director::getInstance()->getScheduler()->schedule([pilot](float dt) { pilot->step(dt); }, &game, kKey,
                                                              0.0f, false);
}

} // namespace host
