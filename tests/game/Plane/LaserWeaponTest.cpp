// Laser beams: the look by resource id, the pieces a beam is cut into for sample scroll speeds, lengths and image
// heights, the cut at the nearest enemy, the damage over time, and the beam ending with the logic or the plane that
// holds it.
#include "PlaneFixture.h"

#include "ObjectEx/Plane/QVEnemyPlane.h"
#include "ObjectEx/Plane/QVPlayerPlane.h"
#include "ObjectEx/Plane/QVWingPlane.h"
#include "ObjectEx/Weapon/QVLaserWeapon.h"
#include "Shooter/QVShooter.h"
#include "Shooter/QVShooterLogic.h"

#include "engine/scene/Sprite.h"

namespace {

using plane_test::PlaneTest;

// One piece of the beam: where it sits along the beam and which rows of the image it shows.
struct Piece {
    float y;
    float top;
    float height;
    bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& p)
{
    return out << "{at " << p.y << ", rows " << p.top << " + " << p.height << "}";
}

class LaserWeaponTest : public PlaneTest {
protected:
    void SetUp() override
    {
        PlaneTest::SetUp();
        AddFrame("sucai_laser1.png", 48, 100);
        AddFrame("sucai_laser2.png", 48, 90);
        AddFrame("sucai_laser3.png", 64, 128);
        assets.write("db/bullet.txt", BulletTable());
        DataBaseSystem()->Release();
        DataBaseSystem()->Initial(nullptr);
        player = Make<QVPlayerPlane>(OBJECT_PLAYER_PLANE, 0, true, 4);
        player->Init(0);
        player->setPosition(240.f, 200.f);
        player->SetInvincibleTime(0.f);
        ObjectManager()->RigisterPlayer(player);
    }
    void TearDown() override
    {
        for (QVShooterLogic* logic : logics) {
            logic->StopAction();
            delete logic;
        }
        PlaneTest::TearDown();
    }
    // Lines 0 to 37 of a bullet table; the lasers' boxes run 854 points up from the beam's origin.
    static std::string BulletTable()
    {
        std::string text = "INT\tINT\tSTRING\tINT\tINT\tINT\tINT\tINT\tSTRING\tINT\n"
                           "id\tkind\tres\tx\ty\tw\th\trotate\tnote\tattack\n";
        for (int id = 0; id <= 37; ++id)
            text += std::to_string(id) + "\t9\tnone\t-10\t0\t20\t854\t0\tlaser\t100\n";
        return text;
    }
    // A held beam (bullet type 4) of bullet id fired by owner from the anchor (x to the right, y downwards).
    QVLaserWeapon* Fire(QVObject* owner, int id, float anchorX = 0.f, float anchorY = 0.f, int type = 4)
    {
        auto* shooter = new QVShooter();
        shooter->SetType(type);
        shooter->SetResId(id);
        shooters.emplace_back(shooter);
        auto* logic = new QVShooterLogic();
        logic->SetParent(owner);
        logic->SetShooter(shooter);
        logic->SetAnchorPointX(anchorX);
        logic->SetAnchorPointY(anchorY);
        logics.push_back(logic);
        logic->Fire(owner->IsPlayer() ? 270.f : 90.f, 0.f);
        return dynamic_cast<QVLaserWeapon*>(logic->GetCurrentWeapon());
    }
    static std::vector<Piece> Pieces(const QVLaserWeapon* laser)
    {
        std::vector<Piece> pieces;
        for (engine::Sprite* segment : laser->GetSegments()) {
            if (segment->isVisible())
                pieces.push_back({segment->getPositionY(), segment->getTextureRect().origin.y,
                                  segment->getTextureRect().size.height});
        }
        return pieces;
    }
    QVEnemyPlane* Enemy(float x, float y)
    {
        auto* enemy = Make<QVEnemyPlane>(OBJECT_ENEMY_PLANE, 2, false, 1);
        enemy->Init(2);
        enemy->SetHP(1000);
        enemy->setPosition(x, y);
        return enemy;
    }

    QVPlayerPlane* player = nullptr;
    std::vector<std::unique_ptr<QVShooter>> shooters;
    std::vector<QVShooterLogic*> logics;
};

struct StyleCase {
    int id;
    const char* frame;
    int speed;
    float width;
    bool hitEffect;
};

TEST_F(LaserWeaponTest, EachLaserIdHasItsLook)
{
    const StyleCase cases[] = {{17, "sucai_laser1.png", 25, 1.f, true},  {25, "sucai_laser3.png", 15, 0.25f, true},
                               {26, "sucai_laser3.png", 15, 0.5f, true}, {27, "sucai_laser3.png", 15, 0.75f, true},
                               {28, "sucai_laser3.png", 15, 1.f, true},  {29, "sucai_laser2.png", 25, 1.f, true},
                               {37, "sucai_laser3.png", 15, 0.25f, true}, {3, "sucai_.png", 5, 1.f, false}};
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.id);
        QVLaserWeapon* laser = Fire(player, c.id);
        ASSERT_NE(laser, nullptr);
        EXPECT_EQ(laser->GetBeamFrameName(), c.frame);
        EXPECT_EQ(laser->GetScrollSpeed(), c.speed);
        EXPECT_EQ(laser->GetWidthScale(), c.width);
        EXPECT_EQ(laser->GetHitEffect() != nullptr, c.hitEffect);
        EXPECT_NE(laser->GetMuzzleEffect(), nullptr);
        Step();
        for (engine::Sprite* segment : laser->GetSegments())
            EXPECT_EQ(segment->getScaleX(), c.width);
        logics.back()->StopAction();
        Step();
    }
}

// Speed 25 over an image 100 high: a bottom piece of 25 rows, seven whole images overlapping by a point, and the
// image's last 75 rows on top.
TEST_F(LaserWeaponTest, ABeamIsCutIntoABottomPieceWholeImagesAndATopPiece)
{
    QVLaserWeapon* laser = Fire(player, 17);
    Step();
    EXPECT_EQ(laser->GetBeamLength(), 800.f);
    EXPECT_EQ(laser->GetScrollOffset(), 25);
    std::vector<Piece> expected = {{0, 0, 25}};
    for (int k = 0; k < 7; ++k)
        expected.push_back({float(25 + k * 100 - (k + 1)), 0, 100});
    expected.push_back({717, 25, 75});
    EXPECT_EQ(Pieces(laser), expected);
    const std::size_t made = laser->GetSegments().size();
    Step(3);
    EXPECT_EQ(laser->GetScrollOffset(), 0) << "the scroll wraps at the image height";
    EXPECT_EQ(Pieces(laser).front(), (Piece{0, 0, 0}));
    EXPECT_EQ(laser->GetSegments().size(), made) << "pieces are reused from frame to frame";
}

// Speed 15 over an image 128 high; an enemy 20 points above the muzzle cuts the beam there.
TEST_F(LaserWeaponTest, ABeamCutShorterThanTheScrollShowsOnePiece)
{
    QVLaserWeapon* laser = Fire(player, 28);
    Step(3);
    Enemy(240.f, 200.f + 20.f);
    Step();
    EXPECT_EQ(laser->GetScrollOffset(), 60);
    EXPECT_EQ(laser->GetBeamLength(), 20.f);
    EXPECT_EQ(Pieces(laser), (std::vector<Piece>{{0, 40, 20}}));
}

TEST_F(LaserWeaponTest, APlayerBeamStopsAtTheLowestEnemyAndHurtsItByTheFrameTime)
{
    QVLaserWeapon* laser = Fire(player, 17);
    QVEnemyPlane* high = Enemy(240.f, 600.f);
    QVEnemyPlane* low = Enemy(240.f, 400.f);
    Step();
    EXPECT_EQ(low->GetHP(), 1000) << "the first tick after firing deals no damage";
    Step();
    EXPECT_EQ(laser->GetBeamLength(), 200.f);
    EXPECT_EQ(low->GetHP(), 1000 - int(plane_test::kFrame * 100.f * 100.f / 100.f));
    EXPECT_EQ(high->GetHP(), 1000);
    player->SetFireState(false);
    Step();
    EXPECT_EQ(laser->GetBeamLength(), 800.f) << "a beam deals nothing and is not cut while the player does not fire";
}

TEST_F(LaserWeaponTest, AtEqualHeightsTheBeamStopsAtTheEnemyInTheLowerSlot)
{
    Fire(player, 17);
    QVEnemyPlane* first = Enemy(240.f, 400.f);
    QVEnemyPlane* second = Enemy(240.f, 400.f);
    Step(2);
    EXPECT_LT(first->GetHP(), 1000);
    EXPECT_EQ(second->GetHP(), 1000);
}

TEST_F(LaserWeaponTest, AFramesBeamDamageIsCutToAWholeNumber)
{
    Fire(player, 17);
    QVEnemyPlane* enemy = Enemy(240.f, 400.f);
    Step();
    // The beam's attack is 100 over the enemy's defense of 0.
    const struct {
        float dt;
        int damage;
    } cases[] = {{0.0166f, 1}, {0.0099f, 0}, {0.005f, 0}, {0.0333f, 3}, {0.05f, 5}, {0.1f, 10}};
    for (const auto& c : cases) {
        Step(1, c.dt);  // frames of this length from here on
        const int before = enemy->GetHP();
        Step(1, c.dt);
        EXPECT_EQ(before - enemy->GetHP(), c.damage) << c.dt;
    }
}

// The beam starts where the firing engine placed it: the muzzle 30 points above the plane stays there.
TEST_F(LaserWeaponTest, TheBeamStaysAtTheMuzzleItWasFiredFrom)
{
    QVLaserWeapon* laser = Fire(player, 17, 5.f, -30.f);
    EXPECT_EQ(laser->getPosition(), engine::Vec2(245.f, 230.f));
    Step();
    EXPECT_EQ(laser->getPosition(), engine::Vec2(245.f, 230.f));
    player->setPosition(100.f, 100.f);
    Step();
    EXPECT_EQ(laser->getPosition(), engine::Vec2(105.f, 130.f)) << "it follows its plane";
}

TEST_F(LaserWeaponTest, AnEnemyBehindTheMuzzleGivesNoNegativeLength)
{
    QVLaserWeapon* laser = Fire(player, 17, 0.f, -30.f);
    Enemy(240.f, 220.f);
    Step(2);
    EXPECT_EQ(laser->GetBeamLength(), 0.f);
}

TEST_F(LaserWeaponTest, AWingsBeamIsMeasuredFromTheWing)
{
    auto* wing = Make<QVWingPlane>(OBJECT_WING_PLANE, 0, true, 4);
    wing->Init(0, true);
    wing->setPosition(300.f, 260.f);
    QVLaserWeapon* laser = Fire(wing, 17);
    Enemy(300.f, 500.f);
    Step(2);
    EXPECT_EQ(laser->GetBeamLength(), 240.f);
}

// A held beam recycled by someone else (here the clearing of the enemy bullets) is let go: its logic fires a new
// beam, and stopping that logic never cleans the beam another logic took from the pool.
TEST_F(LaserWeaponTest, AHeldBeamCleanedElsewhereIsLetGo)
{
    QVEnemyPlane* enemy = Enemy(240.f, 600.f);
    QVLaserWeapon* first = Fire(enemy, 25);
    QVShooterLogic* holder = logics.back();
    ObjectManager()->CleanEnemyWeapon();
    Step();
    QVEnemyPlane* other = Enemy(100.f, 600.f);
    QVLaserWeapon* taken = Fire(other, 25);
    EXPECT_EQ(taken, first) << "the pool hands the recycled beam to the other logic";
    holder->Fire(90.f, 0.f);
    QVLaserWeapon* fresh = dynamic_cast<QVLaserWeapon*>(holder->GetCurrentWeapon());
    ASSERT_NE(fresh, nullptr) << "the holder fires again";
    EXPECT_NE(fresh, taken);
    holder->StopAction();
    EXPECT_FALSE(taken->NeedClean()) << "the other logic's beam lives on";
    EXPECT_TRUE(fresh->NeedClean());
}

TEST_F(LaserWeaponTest, ADeadEnemysBeamEndsWithIt)
{
    QVEnemyPlane* enemy = Enemy(240.f, 600.f);
    // Out of the beam's way, which runs down from the enemy.
    player->setPosition(60.f, 200.f);
    auto* group = new QVShooterGroup();
    auto* shooter = new QVShooter();
    shooter->SetType(4);
    shooter->SetResId(25);
    shooter->SetGroup(1);
    shooter->SetNum(1);
    group->AddShooter(shooter);
    enemy->InitShooters(group);
    enemy->InitShootLogic();
    Step(2);
    QVLaserWeapon* beam = dynamic_cast<QVLaserWeapon*>(enemy->GetShooterLogics().front()->GetCurrentWeapon());
    ASSERT_NE(beam, nullptr);
    enemy->Hit(5000);
    Step();
    EXPECT_TRUE(beam->NeedClean() || !beam->isVisible());
    enemy->InitShooters(nullptr);
    delete group;
}

// A beam fired anew with every shot (bullet type 3) is held by no logic: it ends with its enemy, and never follows
// the pooled plane into its next spawn.
TEST_F(LaserWeaponTest, AnUnheldBeamEndsWithItsEnemy)
{
    // The plane waits in its pool as a mission's preloading leaves it, so its pool never runs dry and grows: the
    // plane itself comes back for the next spawn.
    ObjectManager()->PreCreateObject(2, battle, OBJECT_ENEMY_PLANE, false, 1);
    QVEnemyPlane* enemy = Enemy(240.f, 600.f);
    player->SetInvincibleTime(10.f);
    QVLaserWeapon* beam = Fire(enemy, 25, 0.f, 0.f, 3);
    ASSERT_NE(beam, nullptr);
    Step();
    ASSERT_TRUE(beam->isVisible());
    enemy->Hit(5000);
    Step(2);
    const auto& bullets = ObjectManager()->GetEnemyBullets();
    EXPECT_EQ(std::count(bullets.slots.begin(), bullets.slots.begin() + bullets.count, beam), 0) << "recycled";
    EXPECT_FALSE(beam->isVisible());
    QVEnemyPlane* next = Enemy(100.f, 500.f);
    ASSERT_EQ(next, enemy) << "the pool hands the plane to a new spawn";
    const int hp = player->GetHP();
    player->setPosition(100.f, 300.f);
    Step(2);
    EXPECT_FALSE(beam->isVisible());
    EXPECT_NE(beam->getPosition(), next->getPosition()) << "the beam stays where it ended";
    EXPECT_EQ(player->GetHP(), hp) << "and hits nothing";
}

// An enemy shot down by a player bullet ends its beam in the same frame: the player bullets are walked before the
// enemy bullets, so the beam sees its enemy marked and goes back with it on the next frame rather than a frame
// after.
TEST_F(LaserWeaponTest, ABeamEndsInTheFrameAPlayerBulletShootsItsEnemyDown)
{
    ObjectManager()->PreCreateObject(2, battle, OBJECT_ENEMY_PLANE, false, 1);
    QVEnemyPlane* enemy = Enemy(240.f, 600.f);
    player->setPosition(60.f, 200.f);
    QVLaserWeapon* beam = Fire(enemy, 25, 0.f, 0.f, 3);
    ASSERT_NE(beam, nullptr);
    Step();
    ASSERT_FALSE(beam->NeedClean());
    enemy->SetHP(1);
    player->SetFireState(true);
    auto* bullet = Make<QVWeapon>(OBJECT_COMMON_WEAPON, 0, true, 3);
    ASSERT_NE(bullet, nullptr);
    bullet->Init(0);
    bullet->SetAttack(100);
    bullet->setPosition(240.f, 500.f);
    Step();
    ASSERT_TRUE(enemy->NeedClean()) << "the bullet shot the enemy down";
    EXPECT_TRUE(beam->NeedClean()) << "the beam ends in that frame";
    Step();
    const auto& bullets = ObjectManager()->GetEnemyBullets();
    EXPECT_EQ(std::count(bullets.slots.begin(), bullets.slots.begin() + bullets.count, beam), 0)
        << "and goes back with its enemy";
}

// An enemy beam goes the way its enemy fires it, with no turn by hand: straight down from an enemy that fires
// straight down, so it reaches and hurts a player below it, is cut and drawn down to there, and passes by a player
// above it.
TEST_F(LaserWeaponTest, AnEnemyBeamFiredDownReachesThePlayerBelow)
{
    struct Case {
        float playerY;
        bool hit;
        float length;
    };
    const Case cases[] = {{300.f, true, 300.f}, {50.f, true, 550.f}, {700.f, false, 800.f}};
    QVEnemyPlane* enemy = Enemy(240.f, 600.f);
    enemy->SetAttack(600);
    // Invincible, so that the beam hurts the player without starting the hit sequence.
    player->SetInvincibleTime(10.f);
    QVLaserWeapon* beam = Fire(enemy, 28);
    ASSERT_NE(beam, nullptr);
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerY);
        player->setPosition(240.f, c.playerY);
        player->SetHP(100);
        Step(2);
        EXPECT_EQ(player->GetHP() < 100, c.hit);
        EXPECT_EQ(beam->GetBeamLength(), c.length);
        for (engine::Sprite* piece : beam->GetSegments()) {
            if (!piece->isVisible())
                continue;
            const engine::Size size = piece->getContentSize();
            for (const engine::Vec2 corner : {engine::Vec2(0.f, 0.f), engine::Vec2(0.f, size.height)}) {
                const float y = piece->convertToWorldSpace(corner).y;
                EXPECT_LE(y, 600.f + 1.f);
                EXPECT_GE(y, 600.f - c.length - 1.f) << "every piece lies between the enemy and the tip";
            }
        }
    }
}

// A beam piece whose image is no longer in the frame cache is skipped; the beam still hits.
TEST_F(LaserWeaponTest, APieceThatCannotBeMadeIsSkipped)
{
    QVLaserWeapon* laser = Fire(player, 29);
    ASSERT_NE(laser, nullptr);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("sucai_laser2.png");
    Step(2);
    EXPECT_TRUE(laser->GetSegments().empty());
    QVEnemyPlane* enemy = Enemy(240.f, 500.f);
    Step(2);
    EXPECT_EQ(laser->GetBeamLength(), 300.f);
    EXPECT_LT(enemy->GetHP(), 1000);
}

// An enemy beam hurts the player in every frame, also while invincible; the hit sequence follows only once the
// invincible time is below a second, and not at all while protected.
TEST_F(LaserWeaponTest, AnEnemyBeamHurtsThePlayerAndHitsWhenTheInvincibilityEnds)
{
    QVEnemyPlane* enemy = Enemy(240.f, 600.f);
    enemy->setRotation(0.f);
    player->setPosition(240.f, 200.f);
    QVLaserWeapon* beam = Fire(enemy, 25, 0.f, 0.f);
    DBManager()->AddMissionShield(5);
    const std::tuple<float, float, bool> cases[] = {{1.5f, 0.f, false}, {0.5f, 0.f, true}, {0.f, 0.5f, false}};
    for (auto [invincible, protect, hit] : cases) {
        SCOPED_TRACE(invincible);
        const int shields = DBManager()->GetMissionShield();
        player->SetInvincibleTime(invincible);
        player->SetProtectTime(protect);
        Step();
        EXPECT_EQ(DBManager()->GetMissionShield(), shields - (hit ? 1 : 0));
        if (protect == 0.f) {
            EXPECT_EQ(beam->GetBeamLength(), 400.f) << "cut at the player";
        }
    }
}

} // namespace
