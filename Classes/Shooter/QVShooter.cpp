/*
 * Manages the lifetime of a file's patterns and creates the firing logics that use them.
 */
#include "Shooter/QVShooter.h"

#include "Shooter/QVShooterLogic.h"

QVShooterGroup::~QVShooterGroup()
{
    for (QVShooter* shooter : m_shooters)
        delete shooter;
}

void QVShooterGroup::AddShooter(QVShooter* shooter)
{
    m_shooters.push_back(shooter);
}

int QVShooterGroup::InitShooterLogic(QVObject* owner, std::vector<QVShooterLogic*>& logics) const
{
    for (QVShooter* shooter : m_shooters) {
        auto* logic = new QVShooterLogic;
        logic->SetParent(owner);
        // The logic keeps only a pointer to the group's shooter, so the group must outlive the
        // logics made here.
        logic->SetShooter(shooter);
        logic->SetAnchorPointX(shooter->GetOffX());
        logic->SetAnchorPointY(shooter->GetOffY());
        logics.push_back(logic);
    }
    return static_cast<int>(m_shooters.size());
}
