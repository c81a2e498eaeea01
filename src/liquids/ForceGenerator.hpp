#pragma once

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Vec2.hpp"

// A field that pushes: every body in its trigger area gets the same impulse when it enters, on
// every physics step it stays, and when it leaves. No tag is tested.
class ForceGenerator : public Component {
  public:
    enum class Side : int32_t { right = 0, left = 1, up = 2, down = 3 };

    float multiplicationFactor = 1.0f;
    Side side = Side::right;
    Vec2 sideOfForce{1.0f, 0.0f};  // recomputed at set-up

    // The unit direction of a side (any other value counts as right).
    static Vec2 directionOf(Side side);

    void start() override;
    void onTriggerEnter(Collider& other) override { push(other); }
    void onTriggerStay(Collider& other) override { push(other); }
    void onTriggerExit(Collider& other) override { push(other); }

  private:
    void push(Collider& other) const;
};
