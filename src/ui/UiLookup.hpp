#pragma once

#include <optional>
#include <string>

#include "engine/Vec2.hpp"

class Scene;

// Finds UI objects by name or path ("WinMenu/Container/NextLevelBtn"; a single name finds the
// first active object of that name), the way input scripts name what they tap.
class UiLookup {
  public:
    // The centre of the named active UI object in reference screen points: the middle of the part
    // of its rectangle that is on screen and not clipped away. Empty when there is no such active
    // object or it is not a UI element.
    static std::optional<Vec2> screenPointOf(Scene& scene, const std::string& path);
    // The same, in the running engine's scene.
    static std::optional<Vec2> screenPointOf(const std::string& path);

    // Clicks the named object's control directly, bypassing hit testing: its press, release and
    // click, as a real tap would give them. False when there is no such active object, it has no
    // control, or the control is not interactable.
    static bool tap(Scene& scene, const std::string& path);
    // The same, in the running engine's scene (false with none).
    static bool tap(const std::string& path);
};
