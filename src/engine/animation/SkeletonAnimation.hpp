#pragma once

#include <string>

#include "engine/Component.hpp"
#include "engine/animation/AnimationState.hpp"
#include "engine/animation/SkeletonData.hpp"

// A character's skeletal animation: the skeleton's animations and skins (registered by the
// character code), the animation state playing them on tracks, and the skin worn. It advances
// with scaled game time in update, so a frozen world (time scale 0) holds every pose. The
// figure drawers read what plays and how far through it is.
class SkeletonAnimation : public Component {
  public:
    SkeletonAnimation() : state_(data_) {}

    SkeletonData& data() { return data_; }
    const SkeletonData& data() const { return data_; }
    void addAnimation(const std::string& name, float duration) { data_.addAnimation(name, duration); }
    void addSkin(const std::string& name) { data_.addSkin(name); }

    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }

    // Wears a registered skin ("default" always is). False, and no change, for any other name.
    bool SetSkin(const std::string& name);
    const std::string& skinName() const { return skin_; }

    // For drawing: the animation current on `track` ("" when none) and how far through it is.
    std::string currentAnimation(int track = 0) const;
    float normalizedTime(int track = 0) const;

    void update() override;

  private:
    SkeletonData data_;
    AnimationState state_;
    std::string skin_ = SkeletonData::kDefaultSkin;
};
