#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"

class Animator;

// On the dinosaur's "head" collider: what the animation controller's "bite" plays on it. While
// the controller is in its "bite" state the head lunges forward along the dinosaur's facing and
// back (and down, for prey as small as a duck), in step with the drawn head, so the jaws reach
// what is in the bite area.
class BiteLunge : public Component {
  public:
    static constexpr const char* kBiteState = "bite";

    void start() override;
    void lateUpdate() override;

  private:
    Ref<Animator> animator_;
    Vec2 rest_{};
    float applied_ = 0.0f;
};
