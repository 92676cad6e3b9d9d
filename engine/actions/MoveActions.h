// Moves. Both are stackable: each update adds only the change since the action's previous update, so two moves
// on one node add up and a move made by anything else in between is kept.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Vec2& delta);
    bool init(float seconds, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

// Moves by the difference between the target point and the node's position at the start.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, const Vec2& position);
    bool init(float seconds, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    // An absolute move has no reverse: null.
    MoveTo* reverse() const override;

private:
    Vec2 _end;
};

} // namespace engine
