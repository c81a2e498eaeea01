/*
 * Drives one property of the object's pose from a sine of the real-time clock. Enabling captures
 * the pose, each late update writes that base plus the offset, and disabling writes the base back.
 * Working from the base, not from the current pose, keeps the frames from adding up.
 */
#include "shell/IdleMotion.hpp"

#include <cmath>

#include "engine/GameObject.hpp"
#include "engine/Time.hpp"
#include "engine/Transform.hpp"

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

float IdleMotion::offsetAt(double seconds) const {
    if (period <= 0.0f) return 0.0f;
    // With a period of 1.6 and phase 0, 0.4 seconds is a quarter cycle: amplitude 0.05 gives 0.05,
    // and a Pulse scales by 1.05.
    return amplitude * static_cast<float>(std::sin(kTwoPi * (seconds / period + phase)));
}

void IdleMotion::onEnable() {
    Transform& t = transform();
    basePosition_ = t.localPosition();
    baseScale_ = t.localScale();
    baseRotation_ = t.localRotation();
    captured_ = true;
}

void IdleMotion::lateUpdate() {
    const float offset = offsetAt(Time::unscaledTime());
    Transform& t = transform();
    switch (kind) {
        case Kind::Bob:
            t.setLocalPosition(basePosition_ + Vec2{0.0f, offset});
            break;
        case Kind::Pulse:
            t.setLocalScale(baseScale_ * (1.0f + offset));
            break;
        case Kind::Sway:
            t.setLocalRotation(baseRotation_ + offset);
            break;
    }
}

void IdleMotion::onDisable() {
    // Without a capture, the default base values would overwrite the object's own pose.
    if (!captured_) return;
    Transform& t = transform();
    if (kind == Kind::Bob) t.setLocalPosition(basePosition_);
    if (kind == Kind::Pulse) t.setLocalScale(baseScale_);
    if (kind == Kind::Sway) t.setLocalRotation(baseRotation_);
}

IdleMotion& IdleMotion::addTo(GameObject& object, Kind kind, float amplitude, float period, float phase) {
    IdleMotion& motion = object.addComponent<IdleMotion>();
    motion.kind = kind;
    motion.amplitude = amplitude;
    motion.period = period;
    motion.phase = phase;
    return motion;
}
