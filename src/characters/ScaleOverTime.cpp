/*
 * Blends an object's local scale a step per frame in coroutines. Each holds a Ref and tests it
 * again after every wait, because the object may be destroyed between two frames.
 */
#include "characters/ScaleOverTime.hpp"

#include <algorithm>

#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"

namespace {
// One step of a blend: sets the scale for `elapsed`, then moves the clock on by the frame.
void place(GameObject& object, Vec2 from, Vec2 to, float elapsed, float time) {
    // A time of 0 would divide by zero, so it counts as finished and goes straight to the target.
    // With time 2, elapsed 0.5 gives t = 0.25.
    float t = time > 0.0f ? std::min(elapsed / time, 1.0f) : 1.0f;
    object.transform().setLocalScale(Vec2::lerp(from, to, t));
}
}  // namespace

Routine ScaleOverTime::growShrinkAndDestroy(Ref<GameObject> object, float time) {
    for (Vec2 target : {kGrown, Vec2{0.0f, 0.0f}}) {
        if (!object) co_return;
        // Read afresh for each leg, so the shrinking begins at the scale the growing really
        // reached.
        const Vec2 start = object->transform().localScale();
        for (float elapsed = 0.0f; elapsed <= time;) {
            if (!object) co_return;
            place(*object, start, target, elapsed, time);
            elapsed += Time::deltaTime();
            co_await NextFrame{};
        }
    }
    if (object) object->scene().destroy(*object);
}

Routine ScaleOverTime::grow(Ref<GameObject> object, float time) {
    if (!object) co_return;
    const Vec2 start = object->transform().localScale();
    for (float elapsed = 0.0f; elapsed <= time;) {
        if (!object) co_return;
        place(*object, start, kGrown, elapsed, time);
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }
}
