// Who hits whom: player bullets against enemies, enemy bullets against the player, the support bomber against
// enemy bullets and enemies. Damage is the attack less the target's defense, never below 0; the target's hit spark
// plays before its Hit, also for a hit of 0.
#include "ObjectEx/QVObjectManager.h"

#include "Action/Truncate.h"
#include "ObjectEx/Weapon/QVLaserWeapon.h"
#include "Particle/QVEffectManager.h"
#include "Scene/GameScene.h"

#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <cmath>

namespace {

// The damage value of the support bomber, kept in the key-value store.
constexpr const char* kBombDamageKey = "hit";

int BulletDamage(const QVObject* attacker, const QVObject* target)
{
    return std::max(0, attacker->GetAttack() - target->GetDefense());
}

} // namespace

// The cheap rectangle test runs first, so the exact box test is reached only by pairs whose loose
// rectangles overlap. EnemyHitLogic and BombHitLogic share this pair; PlayerHitLogic makes the
// same two tests itself so that it can reuse stored bounds.
bool QVObjectManager::Collide(QVObject* a, QVObject* b)
{
    return a->GetObjectBoundBox().intersectsRect(b->GetObjectBoundBox()) &&
           a->GetCollideInfo()->collides(b->GetCollideInfo());
}

void QVObjectManager::LooseSpan::add(const engine::Rect& loose)
{
    const float minX = loose.getMinX(), minY = loose.getMinY(), maxX = loose.getMaxX(), maxY = loose.getMaxY();
    // One NaN edge marks the whole span as not comparable for good. std::min and std::max would
    // either drop the NaN or keep it forever, depending on which side it stands, so the span could
    // look valid and rule out a real overlap.
    comparable = comparable && !std::isnan(minX) && !std::isnan(minY) && !std::isnan(maxX) && !std::isnan(maxY);
    if (!any) {
        min = {minX, minY};
        max = {maxX, maxY};
        any = true;
        return;
    }
    min = {std::min(min.x, minX), std::min(min.y, minY)};
    max = {std::max(max.x, maxX), std::max(max.y, maxY)};
}

// True is a proof that the rectangle overlaps nothing added so far, and an empty span misses
// everything. The comparisons are strict, so a rectangle ending at x = 10 does not miss a span
// starting at 10. NaN on either side gives false, which only costs the caller a full walk.
bool QVObjectManager::LooseSpan::misses(const engine::Rect& loose) const
{
    if (!any)
        return true;
    return comparable && (loose.getMaxX() < min.x || max.x < loose.getMinX() || loose.getMaxY() < min.y ||
                          max.y < loose.getMinY());
}

// Records the bounds of each enemy under its slot index, plus their union, so that PlayerHitLogic
// can reject most work without touching the enemies. The record holds for as long as the box
// serial stays the same.
void QVObjectManager::TakeEnemyBoxes()
{
    EnemyBoxes& taken = m_enemyBoxes;
    taken.taken = true;
    taken.serial = QVObject::BoxSourceSerial();
    taken.unbuilt = 0;
    taken.unbuiltReach = LooseSpan{};
    taken.span = OBB::Bounds{};
    bool first = true;
    bool allDecide = true;
    for (int i = 0; i < m_enemies.count; ++i) {
        const QVObject* enemy = m_enemies.slots[std::size_t(i)];
        if (!enemy)
            continue;
        EnemyBox& box = taken.boxes[std::size_t(i)];
        if (!enemy->PeekCollideBounds(box.bounds))
            box.bounds = OBB::Bounds{};
        box.unbuilt = !enemy->CollideBoxCurrent();
        // An enemy without a current box also adds its loose rectangle to unbuiltReach, because
        // PlayerHitLogic must still visit it when a bullet comes that near.
        if (box.unbuilt) {
            ++taken.unbuilt;
            taken.unbuiltReach.add(enemy->GetObjectBoundBox());
        }
        allDecide = allDecide && box.bounds.decides;
        // The first enemy replaces the default bounds; merging into them instead would pull their
        // corners into the union.
        if (first) {
            taken.span = box.bounds;
            first = false;
        }
        taken.span.min = {std::min(taken.span.min.x, box.bounds.min.x), std::min(taken.span.min.y, box.bounds.min.y)};
        taken.span.max = {std::max(taken.span.max.x, box.bounds.max.x), std::max(taken.span.max.y, box.bounds.max.y)};
    }
    // The union may decide only if there is at least one enemy and the bounds of every enemy
    // decide. This also overwrites the flag copied from the first enemy.
    taken.span.decides = !first && allDecide;
}

// Hits at most one enemy, the first match in slot order, and returns true when the bullet has
// landed.
bool QVObjectManager::PlayerHitLogic(QVObject* bullet)
{
    if (!bullet)
        return false;
    // The bullet's boxes stay the same for the whole walk: only a move changes them.
    const engine::Rect bulletBox = bullet->GetObjectBoundBox();
    OBB* bulletObb = bullet->GetCollideInfo();
    if (!m_enemyBoxes.taken || m_enemyBoxes.serial != QVObject::BoxSourceSerial())
        TakeEnemyBoxes();
    const OBB::Bounds& bulletBounds = bulletObb->bounds();
    // The walk is skipped only if it could have no effect: the union rules out a hit, and the
    // second test rules out reaching GetCollideInfo for an enemy whose box is still unbuilt.
    if (OBB::Apart(bulletBounds, m_enemyBoxes.span) &&
        (m_enemyBoxes.unbuilt == 0 || m_enemyBoxes.unbuiltReach.misses(bulletBox)))
        return false;
    for (int i = 0; i < m_enemies.count; ++i) {
        QVObject* enemy = m_enemies.slots[std::size_t(i)];
        if (!enemy)
            continue;
        EnemyBox& known = m_enemyBoxes.boxes[std::size_t(i)];
        const bool apart = OBB::Apart(bulletBounds, known.bounds);
        // Being apart skips an enemy at once only when its box is built. An unbuilt one goes on to
        // GetCollideInfo below, but the second look at apart still keeps it from being hit.
        if ((apart && !known.unbuilt) || !enemy->IsAlive() || !bulletBox.intersectsRect(enemy->GetObjectBoundBox()))
            continue;
        OBB* enemyObb = enemy->GetCollideInfo();
        // Each enemy leaves the unbuilt count once. unbuiltReach is not shrunk, so until the next
        // record it can only cause extra walks, not lose one.
        if (known.unbuilt) {
            known.unbuilt = false;
            --m_enemyBoxes.unbuilt;
        }
        if (apart || !bulletObb->collides(enemyObb))
            continue;
        enemy->PlayHitEffect();
        enemy->Hit(BulletDamage(bullet, enemy));
        return true;
    }
    return false;
}

// True means the bullet landed, even if the defense cut the damage to 0.
bool QVObjectManager::EnemyHitLogic(QVObject* bullet)
{
    QVObject* player = m_player;
    if (!bullet || !player || !player->IsAlive() || !Collide(bullet, player))
        return false;
    player->PlayHitEffect();
    player->Hit(BulletDamage(bullet, player));
    return true;
}

// Clears the enemy bullets the bomber touches, then rams the first living enemy in slot order.
// Only an enemy makes it return true, so bullets alone do not spend the bomber.
bool QVObjectManager::BombHitLogic(QVObject* bomber)
{
    if (!bomber)
        return false;
    ForEach(m_enemyBullets, [bomber](QVObject* bullet) {
        if (bullet->IsAlive() && Collide(bomber, bullet))
            bullet->SetCleanUp(true);
    });
    for (int i = 0; i < m_enemies.count; ++i) {
        QVObject* enemy = m_enemies.slots[std::size_t(i)];
        if (!enemy || !enemy->IsAlive() || !Collide(bomber, enemy))
            continue;
        enemy->PlayHitEffect();
        // The stored value is applied whole: neither the bomber's attack nor the enemy's defense
        // enters it, and without a stored value the damage is 0.
        const int damage = engine::UserDefault::getInstance()->getIntegerForKey(kBombDamageKey, 0);
        enemy->Hit(damage);
        if (enemy->IsAlive()) {
            auto* scene = static_cast<GameScene*>(m_gameSceneNode);
            if (engine::Node* layer = scene ? scene->GetNodeByZOrder(7) : nullptr)
                EffectManager()->CreateEffect(layer, "p0/boom_m.p", bomber->getPositionX(), bomber->getPositionY(), 7,
                                              false, true);
        }
        // The splash is measured from the bomber, not from the enemy it struck, and that enemy is
        // left out so it is not hurt twice.
        for (int k = 0; k < m_enemies.count; ++k) {
            QVObject* other = m_enemies.slots[std::size_t(k)];
            if (!other || other == enemy || !other->IsAlive())
                continue;
            // Offsets are cut to whole numbers before squaring: 30.7 and 40.2 become 30 and 40,
            // giving 2500. The long long type keeps large squares from overflowing an int.
            const long long dx = TruncateToInt(double(other->getPositionX() - bomber->getPositionX()));
            const long long dy = TruncateToInt(double(other->getPositionY() - bomber->getPositionY()));
            if (dx * dx + dy * dy <= kBombSplashSquared)
                other->Hit(damage);
        }
        return true;
    }
    return false;
}

namespace {

// A beam's damage in one frame: the attack less the defense, scaled by the frame time and cut to a whole number.
int LaserDamage(const QVObject* laser, const QVObject* target, float dt)
{
    const float scaled = dt * float(laser->GetAttack() - target->GetDefense());
    // An attack of 600 against defense 0 over 0.016 s gives 9.6, so 9 is dealt; the fraction is
    // not carried into the next frame.
    return scaled > 0.f ? int(TruncateToInt(double(scaled))) : 0;
}

} // namespace

// Returns the enemy that stops the beam. A piercing beam gives null even when it hurt enemies, so
// null does not mean a miss.
QVObject* QVObjectManager::PlayerLaserHitLogic(QVLaserWeapon* laser, float dt)
{
    if (!laser)
        return nullptr;
    OBB* beam = laser->GetCollideInfo();
    if (laser->GetCanThrough()) {
        ForEach(m_enemies, [&](QVObject* enemy) {
            if (enemy->IsAlive() && beam->isCollidWithOBB(enemy->GetCollideInfo())) {
                enemy->PlayHitEffect();
                enemy->Hit(LaserDamage(laser, enemy, dt));
            }
        });
        return nullptr;
    }
    // A beam that does not pierce stops at the enemy nearest the bottom of the screen.
    QVObject* nearest = nullptr;
    ForEach(m_enemies, [&](QVObject* enemy) {
        // The height comparison comes before the box test, so boxes are tested only for enemies
        // lower than the best so far. At equal height the earlier slot wins.
        if (enemy->IsAlive() && (!nearest || enemy->getPositionY() < nearest->getPositionY()) &&
            beam->isCollidWithOBB(enemy->GetCollideInfo()))
            nearest = enemy;
    });
    if (nearest) {
        nearest->PlayHitEffect();
        nearest->Hit(LaserDamage(laser, nearest, dt));
    }
    return nearest;
}

QVObject* QVObjectManager::EnemyLaserHitLogic(QVLaserWeapon* laser, float dt)
{
    QVObject* player = m_player;
    if (!laser || !player || !player->IsAlive() ||
        !laser->GetCollideInfo()->isCollidWithOBB(player->GetCollideInfo()))
        return nullptr;
    player->PlayHitEffect();
    player->Hit(LaserDamage(laser, player, dt));
    return player;
}
