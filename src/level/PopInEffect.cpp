/*
 * Restarts a scale animation on every enable and advances it in unscaled time until the duration
 * is spent.
 */
#include "level/PopInEffect.hpp"

#include "engine/Time.hpp"
#include "engine/Transform.hpp"
#include "level/ScreenAnimator.hpp"

void PopInEffect::onEnable() {
    elapsed_ = 0.0f;
    running_ = true;
    transform().setLocalScale({startScale, startScale});
}

void PopInEffect::update() {
    if (!running_) return;
    elapsed_ += Time::unscaledDeltaTime();
    float t = duration > 0.0f ? elapsed_ / duration : 1.0f;
    if (t >= 1.0f) {
        running_ = false;
        t = 1.0f;
    }
    // With startScale 0.2, an eased value of 1.1 gives 1.08, the overshoot before settling at 1.
    float s = startScale + (1.0f - startScale) * ScreenAnimator::ease(ScreenAnimator::Ease::OutBack, t);
    transform().setLocalScale({s, s});
}
