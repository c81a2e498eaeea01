#pragma once

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"

class Rigidbody2D;

// A boulder (tag "Boulder"): it crushes characters and fruit by their own rules, showing a hit
// effect and "RockHit" on every character it strikes, and rumbles ("BoulderMove") while it rolls
// on the ground. The cue is shared: it sounds while any boulder of the level rolls.
class BoulderScript : public Component {
  public:
    static constexpr float kRollingSpeed = 0.01f;
    static constexpr const char* kRollCue = "BoulderMove";

    // Designer-set.
    bool isSoundOn = true;
    Prefab boulderHitPe;

    bool isTouchGround = false;
    // It rolls on the ground with its sound on.
    bool isRumbling() const;

    void start() override;
    void lateUpdate() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

  private:
    Ref<Rigidbody2D> body_;
};
