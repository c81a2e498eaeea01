#pragma once

class Scene;

// The physics world of the running engine: advanced in fixed steps by the frame loop, after each
// of which it delivers the collected contact and trigger events to the components.
class PhysicsWorld {
public:
    void step(Scene& scene, float dt);
    void deliverEvents(Scene& scene);
    int stepsTaken() const { return steps_; }

private:
    int steps_ = 0;
};
