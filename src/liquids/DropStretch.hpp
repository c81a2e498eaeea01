#pragma once

class GameObject;
class Rigidbody2D;

// A falling or flowing drop looks stretched by its speed: its shown picture widens with the
// horizontal speed (1 + |vx| / 30). Only the picture is scaled, never the body.
class DropStretch {
  public:
    static constexpr float kSpeedForDouble = 30.0f;
    // Scales `picture` for the body's speed; nothing when either is missing.
    static void apply(GameObject* picture, const Rigidbody2D* body);
};
