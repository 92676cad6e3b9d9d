/*
 * Turns a destroyed plane's stored drop values into objects on the battlefield. CreatCrystal and
 * CreatItem both take a drop from NewDrop, initialise it, set how it homes in on the player, start
 * its drift and place it last. NewDrop gives null when there is no battle layer, and both callers
 * then skip that drop.
 */
#include "ObjectEx/Plane/QVPlane.h"

#include "Common/Utils.h"
#include "ObjectEx/QVDropItem.h"
#include "ObjectEx/QVObjectManager.h"
#include "Particle/QVEffectManager.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>

void QVPlane::Destroy()
{
    StopShootLogic();
    QVObject::Destroy();
}

// Crystals from any plane but the player's own are the free kind.
void QVPlane::DropCrystal() { CreatCrystal(GetObjectType() != OBJECT_PLAYER_PLANE, {m_dropItemNum}); }

void QVPlane::DropItem() { CreatItem(m_dropItemID); }

QVPlane::DriftRect QVPlane::DropDriftRect()
{
    const float width = Utils()->GetDesignWidth();
    const float height = Utils()->GetDesignHeight();
    float left = 0.f;
    float right = width;
    if (width == 600.f) {
        left = 30.f;
        right = 570.f;
    }
    return {int(left), 0, int(right), int(height)};
}

QVDropItem* QVPlane::NewDrop(int id)
{
    engine::Node* layer = BattleLayer(6);
    if (layer == nullptr)
        return nullptr;
    return dynamic_cast<QVDropItem*>(ObjectManager()->CreateObject(id, layer, OBJECT_DROP_ITEM, false));
}

void QVPlane::PlayBattleEffect(const std::string& key, float x, float y)
{
    if (engine::Node* layer = BattleLayer(7))
        EffectManager()->CreateEffect(layer, key, x, y, 7, false, true);
}

void QVPlane::StartDrift(QVDropItem* item, const DriftRect& rect)
{
    const float degree = float(lrand48() % 360);
    item->InitAction(0.f, 100.f, 100.f, 100.f, degree, 0.f, 0.f, false, false, rect.x, rect.y, rect.width,
                     rect.height);
}

void QVPlane::CreatCrystal(bool free, std::initializer_list<int> counts)
{
    const DriftRect rect = DropDriftRect();
    const engine::Size& size = getContentSize();
    // Scatter is a quarter of the shorter side: 80 x 60 gives 15, so offsets run from -15 to 14.
    // The minimum of 1 keeps the remainder below from dividing by zero when the plane has no size.
    int scatter = int(std::min(size.width, size.height) / 4.f);
    if (scatter == 0)
        scatter = 1;
    // The wait bound comes from the plane's own worth, so a rich plane's crystals trickle in for longer.
    const int waitBound = std::clamp(m_dropItemNum * 3 / 10, 10, 30);
    int made = 0;
    int kind = 0;
    for (const int count : counts) {
        // The kind advances for every entry, even a zero count: {14, 3} makes 14 of id 6 and 3 of
        // id 7, or ids 9 and 10 when free.
        const int id = kind++ + (free ? 9 : 6);
        for (int n = 0; n < count; ++n) {
            // Attempts are counted, including those that yield no object, so a huge count ends
            // here either way.
            if (made++ == kMaxShowerDrops) {
                engine::log("plane %d: a shower of more than %d crystals is cut there", GetResID(), kMaxShowerDrops);
                return;
            }
            QVDropItem* item = NewDrop(id);
            if (item == nullptr)
                continue;
            item->Init(id);
            item->SetTarget(true);
            item->SetTargetRange(-1.f);
            item->SetTargetMoveSpeed(1200.f);
            // The wait is in tenths of a second: a drop number of 20 clamps to 10 and always gives
            // 1.0, while 100 gives 30 and a range of 1.0 to 3.0.
            item->SetTargetDelayTime(float(lrand48() % (waitBound - 9) + 10) / 10.f);
            StartDrift(item, rect);
            const float x = getPositionX() + float(lrand48() % (2 * scatter) - scatter);
            const float y = getPositionY() + float(lrand48() % (2 * scatter) - scatter);
            item->setPosition(x, y);
        }
    }
}

void QVPlane::CreatItem(int id)
{
    const DriftRect rect = DropDriftRect();
    // -1 is the default drop id, so a plane that was given no item leaves none.
    if (id == -1)
        return;
    QVDropItem* item = NewDrop(id);
    if (item == nullptr)
        return;
    item->Init(id);
    // Power-ups wait for the player to come near; everything else flies to the player after a second.
    const bool powerUp = id == 1 || id == 2;
    item->SetTarget(!powerUp);
    item->SetTargetRange(powerUp ? 150.f : -1.f);
    item->SetTargetMoveSpeed(1000.f);
    item->SetTargetDelayTime(1.f);
    StartDrift(item, rect);
    item->setPosition(getPosition());
}
