/*
 * Counts effects per frame and alive in state shared by all scenes, and refuses new ones past
 * either cap.
 */
#include "level/HitEffects.hpp"

#include <algorithm>

#include "engine/GameObject.hpp"
#include "engine/Prefab.hpp"
#include "engine/RunScopedState.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"

// Clears the shared counts at the end of a run, so the next run starts with its full allowance
// even if frame numbers repeat.
const bool HitEffects::forgottenWithTheRun_ = RunScopedState::forgetAtRunEnd([] {
    frame_ = -1;
    madeThisFrame_ = 0;
    alive_.clear();
});

GameObject* HitEffects::make(Scene& scene, const Prefab& effect, Vec2 at) {
    if (!effect) return nullptr;
    const int64_t frame = Time::frameCount();
    if (frame != frame_) {
        frame_ = frame;
        madeThisFrame_ = 0;
    }
    // An effect that has ended (or went with its scene) reads null.
    alive_.erase(std::remove_if(alive_.begin(), alive_.end(), [](const Ref<GameObject>& o) { return !o; }),
                 alive_.end());
    // A refused effect is not counted. After four in one frame the fifth gives null, so callers
    // must check the result.
    if (madeThisFrame_ >= kMaxPerFrame || alive_.size() >= kMaxAlive) return nullptr;
    ++madeThisFrame_;
    GameObject& made = scene.instantiate(effect, at);
    alive_.emplace_back(&made);
    return &made;
}
