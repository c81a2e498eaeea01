#pragma once

class Camera;
class Collider;
class Painter;
class PhysicsWorld;
struct Color;

// Draws the physics world over the scene, for whoever tunes a level: every collider's shapes
// (outlined and lightly filled; static grey, kinematic blue, dynamic green, sleeping dynamic pale,
// triggers amber), each body's turn as a spoke in its circles, and the points where things touch
// with their normals (red). Off until switched on (F3 in a window, --debug-physics).
class PhysicsDebugView {
  public:
    explicit PhysicsDebugView(PhysicsWorld& world) : world_(world) {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    void toggle() { enabled_ = !enabled_; }

    // Draws in world units through `camera`, over whatever the painter holds.
    void draw(Painter& painter, const Camera& camera) const;

    // The colour a collider is drawn in, by its kind (see above).
    static Color colourOf(const Collider& collider);

  private:
    PhysicsWorld& world_;
    bool enabled_ = false;
};
