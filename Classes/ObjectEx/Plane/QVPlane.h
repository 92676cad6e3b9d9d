// QVPlane: what every plane leaves behind when it is destroyed (a drop item, a crystal value, a score, the name
// of its death effect) and the two operations that put drops on the battlefield: a shower of crystals and a
// single item. Both place their drops in the battle scene's drop layer; outside a battle they make nothing.
#pragma once

#include "ObjectEx/QVObject.h"

#include <initializer_list>
#include <string>
#include <vector>

class QVDropItem;

class QVPlane : public QVObject {
public:
    // The most drops one shower makes: the drop registry holds no more, so a larger count from the tables only
    // builds objects that are never ticked.
    static constexpr int kMaxShowerDrops = 1000;

    void Init(int resId) override { QVObject::Init(resId); }
    void Tick(float dt) override { QVObject::Tick(dt); }
    // Recycling ends the plane's firing too, so a beam it holds ends with it.
    void Destroy() override;

    virtual void DropCrystal();
    virtual void DropItem();
    // counts[k] crystals of kind k: ids 6, 7, 8 (9, 10, 11 when free, paying nothing).
    virtual void CreatCrystal(bool free, std::initializer_list<int> counts);
    // One item of id at the plane's position; -1 makes nothing.
    virtual void CreatItem(int id);

    void SetDropItemID(int id) { m_dropItemID = id; }
    int GetDropItemID() const { return m_dropItemID; }
    void SetDropItemNum(int num) { m_dropItemNum = num; }
    int GetDropItemNum() const { return m_dropItemNum; }
    void SetScore(int score) { m_score = score; }
    int GetScore() const { return m_score; }
    void SetDieAnimate(const char* name) { m_dieAnimate = name ? name : ""; }
    std::string GetDieAnimate() const { return m_dieAnimate; }

    // The rectangle drops bounce in: the whole design width, or 30 to 600 on a 600-wide design.
    struct DriftRect {
        int x, y, width, height;
    };
    static DriftRect DropDriftRect();
    // A drop item of id taken from the object manager into the battle's drop layer, or null.
    static QVDropItem* NewDrop(int id);
    // Starts an effect in the battle's effect layer (z 7), once, cleaned with the battle.
    static void PlayBattleEffect(const std::string& key, float x, float y);

private:
    // The drift every plane drop makes: 100 points per second in a random whole direction.
    static void StartDrift(QVDropItem* item, const DriftRect& rect);

    int m_dropItemID = -1;
    int m_dropItemNum = 0;
    int m_score = 0;
    std::string m_dieAnimate;
};
