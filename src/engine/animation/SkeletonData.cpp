/*
 * Keeps the registry of animation lengths and skin names, with the default skin present from
 * construction.
 */
#include "engine/animation/SkeletonData.hpp"

#include <algorithm>

SkeletonData::SkeletonData() : skins_{kDefaultSkin} {}

void SkeletonData::addAnimation(const std::string& name, float duration) {
    animations_[name] = std::max(duration, 0.0f);
}

std::optional<float> SkeletonData::findAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    if (it == animations_.end()) return std::nullopt;
    return it->second;
}

void SkeletonData::addSkin(const std::string& name) {
    // Skipping duplicates keeps each name listed once, in the order first registered.
    if (!hasSkin(name)) skins_.push_back(name);
}

bool SkeletonData::hasSkin(const std::string& name) const {
    return std::find(skins_.begin(), skins_.end(), name) != skins_.end();
}
