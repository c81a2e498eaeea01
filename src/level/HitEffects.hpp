#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"

class GameObject;
class Scene;
struct Prefab;

// The effects made where things strike each other (a pin hitting a pin, a boulder hitting a
// character), capped where they are made: a pile of pins on one point begins a touch for every
// pair of them in one frame, and an effect for each would cost more than the frame. At most
// kMaxPerFrame effects start in a frame and kMaxAlive live at once; the strikes past that make
// no effect (their sound and their game effect still happen).
class HitEffects {
  public:
    static constexpr int kMaxPerFrame = 4;
    static constexpr size_t kMaxAlive = 16;

    // A copy of `effect` at `at`, or null when the cap is reached.
    static GameObject* make(Scene& scene, const Prefab& effect, Vec2 at);

  private:
    static inline int64_t frame_ = -1;
    static inline int madeThisFrame_ = 0;
    static inline std::vector<Ref<GameObject>> alive_;
    static const bool forgottenWithTheRun_;
};
