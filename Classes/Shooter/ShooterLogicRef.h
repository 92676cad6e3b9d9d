// ShooterLogicRef: how a bullet reaches the shooter logic that fired it. A logic belongs to its owner and is deleted
// when the owner takes other shooters, and the owner itself is pooled and handed out again; the reference reads as
// null after either, so a bullet never follows a logic that is gone or an owner whose use has ended.
#pragma once

#include <memory>

class QVShooterLogic;

class ShooterLogicRef {
public:
    void Set(QVShooterLogic* logic);
    QVShooterLogic* Get() const;

private:
    QVShooterLogic* m_logic = nullptr;
    std::weak_ptr<const void> m_alive;
    unsigned m_ownerSerial = 0;
};
