/*
 * Turns one level object's JSON into draggable points and turns a drag back into JSON. of() lists
 * handles with their world places, and dragged() takes one of those names and a world point and
 * works out the field value. The two must mirror each other: names of the form "field/far" and
 * "field/2" made in one are taken apart in the other, and size and length are measured along the
 * object's own turned axes in both. Neither changes the object it is given.
 */
#include "scenes/LevelEditHandles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "level/LevelTemplate.hpp"

namespace {
// A missing or malformed point falls back to `otherwise`, so a half-written object still gets its
// handles.
Vec2 pointOf(const nlohmann::json& v, Vec2 otherwise = {}) {
    if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number())
        return {v[0].get<float>(), v[1].get<float>()};
    return otherwise;
}
nlohmann::json json(Vec2 p) {
    return nlohmann::json::array({p.x, p.y});
}
float number(const nlohmann::json& object, const char* key, float otherwise) {
    return object.contains(key) && object[key].is_number() ? object[key].get<float>() : otherwise;
}
const LevelField* fieldOf(const LevelTemplate& t, const std::string& name) {
    for (const LevelField& f : t.fields())
        if (f.name == name) return &f;
    return nullptr;
}
// A size the file leaves out is shown as 1 x 1 until it is dragged.
Vec2 sizeOf(const nlohmann::json& object) {
    return pointOf(object.value("size", nlohmann::json()), {1, 1});
}
}  // namespace

std::vector<LevelEditHandles::Handle> LevelEditHandles::of(const nlohmann::json& object,
                                                           const LevelTemplate& t) {
    std::vector<Handle> out;
    const Vec2 at = pointOf(object.value("position", nlohmann::json()));
    const float turn = number(object, "rotation", 0.0f);
    if (t.placed()) out.push_back({"rotation", at + Vec2{0, kKnobDistance}.rotated(turn)});
    for (const LevelField& f : t.fields()) {
        const nlohmann::json value = object.value(f.name, nlohmann::json());
        if (f.type == LevelField::Type::Size && f.name == "size") {
            const Vec2 half = sizeOf(object) * 0.5f;
            out.push_back({f.name, at + half.rotated(turn)});
        } else if (f.type == LevelField::Type::Point && !value.is_null()) {
            out.push_back({f.name, pointOf(value)});
        } else if (f.type == LevelField::Type::Number && f.name == "length") {
            out.push_back({f.name, at + Vec2{-number(object, "length", 3.0f), 0}.rotated(turn)});
        } else if ((f.type == LevelField::Type::Area || f.type == LevelField::Type::Rect ||
                    f.type == LevelField::Type::Points) &&
                   value.is_array()) {
            // Four plain numbers are x, y, width and height: [2, 1, 3, 4] gets one handle at (5,
            // 5). Other arrays are lists of corners, and a list of four corners is told apart
            // because its first item is an array.
            if (!value.empty() && value[0].is_number() && value.size() == 4)
                out.push_back({f.name + "/far",
                               {value[0].get<float>() + value[2].get<float>(),
                                value[1].get<float>() + value[3].get<float>()}});
            else
                for (size_t i = 0; i < value.size(); ++i)
                    out.push_back({f.name + "/" + std::to_string(i), pointOf(value[i])});
        }
    }
    return out;
}

std::optional<std::pair<std::string, nlohmann::json>> LevelEditHandles::dragged(const nlohmann::json& object,
                                                                                const LevelTemplate& t,
                                                                                const std::string& handle,
                                                                                Vec2 world, const Snap& snap,
                                                                                double angleStep) {
    const Vec2 at = pointOf(object.value("position", nlohmann::json()));
    const float turn = number(object, "rotation", 0.0f);
    // The drag seen from the object's own axes, with its turn undone; size and length are measured
    // here.
    const Vec2 local = (world - at).rotated(-turn);
    if (handle == "rotation" && t.placed()) {
        const Vec2 d = world - at;
        // atan2 measures from the x axis and the knob points up at 0 degrees, hence the 90. A drag
        // to the lower left gives -135 - 90 = -225, which becomes 135.
        double degrees = std::atan2(d.y, d.x) * 180.0 / std::numbers::pi - 90.0;
        if (degrees < -180.0) degrees += 360.0;
        return std::pair{std::string("rotation"), std::round(degrees / angleStep) * angleStep};
    }
    const size_t slash = handle.find('/');
    const std::string name = handle.substr(0, slash);
    const LevelField* f = fieldOf(t, name);
    if (!f) return std::nullopt;
    if (f->type == LevelField::Type::Size) {
        // The corner is half the size from the centre, so the distance is doubled: local (1.5, 1)
        // gives 3 x 2. The size is snapped, not the point.
        const Vec2 size = snap({std::abs(local.x) * 2.0f, std::abs(local.y) * 2.0f});
        return std::pair{name, json({std::max(size.x, 0.1f), std::max(size.y, 0.1f)})};
    }
    if (f->type == LevelField::Type::Point) return std::pair{name, json(snap(world))};
    if (f->type == LevelField::Type::Number && name == "length")
        return std::pair{name, std::max(0.1f, snap({std::max(-local.x, 0.0f), 0}).x)};
    if (slash == std::string::npos || !object.contains(name) || !object[name].is_array()) return std::nullopt;
    nlohmann::json value = object[name];
    const std::string part = handle.substr(slash + 1);
    if (part == "far" && value.size() == 4) {
        const Vec2 corner = snap(world);
        // The near corner stays; dragging past it stops at 0.1.
        value[2] = std::max(0.1f, corner.x - value[0].get<float>());
        value[3] = std::max(0.1f, corner.y - value[1].get<float>());
        return std::pair{name, value};
    }
    const size_t index = static_cast<size_t>(std::stoul(part));
    // The list may be shorter than when the handle was made.
    if (index >= value.size()) return std::nullopt;
    value[index] = json(snap(world));
    return std::pair{name, value};
}
