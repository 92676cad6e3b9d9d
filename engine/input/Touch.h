// One finger (or the mouse): where it is, where it was the last time it moved, where it went down; design
// coordinates, y up.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    Touch() = default;

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

    // A touch that starts at `location`: previous and start locations are the same point.
    void setTouchInfo(int id, const Vec2& location);
    // The touch moves on: the old location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

} // namespace engine
