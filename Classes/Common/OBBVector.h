// Two-component vectors for the collision boxes and the small functions the box test needs. Each function writes
// its first argument and returns it, so calls can be chained or used as values.
#pragma once

struct VECTOR2 {
    float x = 0.f;
    float y = 0.f;
};

VECTOR2& Vec2Sub(VECTOR2& out, const VECTOR2& a, const VECTOR2& b);
VECTOR2& Vec2Div(VECTOR2& out, const VECTOR2& a, float s);
float& Vec2Dot(float& out, const VECTOR2& a, const VECTOR2& b);
// The root is taken in double precision and narrowed back.
float& Vec2Length(float& out, const VECTOR2& a);
// A zero vector gives components that are not numbers; the box test relies on that (see OBB).
VECTOR2& Vec2Normalize(VECTOR2& out, const VECTOR2& a);
