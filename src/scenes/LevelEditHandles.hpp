#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Vec2.hpp"

class LevelTemplate;

// The handles of one selected object in the level editor, from the fields its template declares:
// a size's corner, a rotation's knob above the object, a point field (a pin's max spot), a pin's
// `length` at the end of its bar, and every corner of an area (a rectangle's far corner, each
// corner of a polygon fill). Dragging a handle to a point of the world gives the field and the
// value that put the handle there.
class LevelEditHandles {
  public:
    static constexpr float kKnobDistance = 1.5f;  // the rotation knob, world units above the object

    struct Handle {
        std::string name;  // "size", "rotation", "maxSpot", "length", "fill/2"
        Vec2 at;
    };
    using Snap = std::function<Vec2(Vec2)>;

    static std::vector<Handle> of(const nlohmann::json& object, const LevelTemplate& t);
    // The field (a path for setField) and its new value, points put through `snap` and angles
    // rounded to `angleStep` degrees; nullopt when the handle is not the object's.
    static std::optional<std::pair<std::string, nlohmann::json>> dragged(const nlohmann::json& object,
                                                                         const LevelTemplate& t,
                                                                         const std::string& handle,
                                                                         Vec2 world, const Snap& snap,
                                                                         double angleStep);
};
