#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// What a character's skeleton offers: its named animations with their lengths, and its named
// skins. The character code registers them when it builds its figure; the animation state only
// plays what is registered here.
class SkeletonData {
  public:
    static constexpr const char* kDefaultSkin = "default";

    // Only the default skin, and no animations.
    SkeletonData();

    // Registers (or re-times) an animation; lengths below 0 count as 0.
    void addAnimation(const std::string& name, float duration);
    // The length of a registered animation, else nothing.
    std::optional<float> findAnimation(const std::string& name) const;
    bool hasAnimation(const std::string& name) const { return findAnimation(name).has_value(); }

    // Registers a skin; one already known is not added twice.
    void addSkin(const std::string& name);
    bool hasSkin(const std::string& name) const;
    const std::vector<std::string>& skins() const { return skins_; }

  private:
    std::map<std::string, float> animations_;
    std::vector<std::string> skins_;
};
