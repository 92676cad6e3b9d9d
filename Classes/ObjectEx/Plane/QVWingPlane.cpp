/*
 * Sets a wing plane up for one side of the player plane: attack, animation and the shooter group
 * found by name.
 */
#include "ObjectEx/Plane/QVWingPlane.h"

#include "Animation/QVAnimationLogic.h"
#include "Common/GameTables.h"
#include "DB/DBManager.h"
#include "Shooter/QVShooterManager.h"

#include <string>

std::string QVWingPlane::ShooterGroupName(int id, bool left)
{
    const int n = id + 1;
    std::string name = "liao" + std::to_string(n);
    // Id 0 gives "liao1zuo" on the left and "liao1you" on the right; id 1 gives "liao2" on both.
    if (n == 1 || n == 5)
        name += left ? "zuo" : "you";
    return name;
}

void QVWingPlane::Init(int id, bool left)
{
    Init(id);
    SetAttack(DBManager()->GetWingAttack());
    PlayAnimaton("wing" + std::to_string(id + 1), animNameDefault, std::string(), ANIM_PLAY_LOOP, left);
    if (QVShooterGroup* group = ShooterManager()->GetShooterByName(ShooterGroupName(id, left)))
        InitShooters(group);
    InitData();
}
