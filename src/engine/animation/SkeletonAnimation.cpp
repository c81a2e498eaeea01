/*
 * Connects the component's frame update to its animation state and answers drawing queries from
 * the current entry, with an empty name and 0 when the track has none.
 */
#include "engine/animation/SkeletonAnimation.hpp"

#include "engine/Time.hpp"

bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (!data_.hasSkin(name)) return false;
    skin_ = name;
    return true;
}

std::string SkeletonAnimation::currentAnimation(int track) const {
    auto entry = state_.GetCurrent(track);
    return entry ? entry->animationName : std::string();
}

float SkeletonAnimation::normalizedTime(int track) const {
    auto entry = state_.GetCurrent(track);
    // An entry of zero length reports 1, not 0.
    return entry ? entry->normalizedTime() : 0.0f;
}

void SkeletonAnimation::update() {
    state_.Update(Time::deltaTime());
}
