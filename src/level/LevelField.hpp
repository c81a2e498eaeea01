#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/JsonCursor.hpp"
#include "engine/Vec2.hpp"
#include "render/RectF.hpp"

class GameObject;

// One designer-set field of a level template, declared once where the subsystem registers its
// template (LevelTemplate, LevelFieldGroup): its name, its type and limits, what it means, and
// the member or setter it lands in. A level file's value is read with the checked reader into a
// Value (read() throws a JsonError naming the place), applied to a copy of the template before
// it wakes (apply), and the documentation shows the default by reading a freshly built copy
// (current), so the default is the component's own, never a second copy of it.
class LevelField {
  public:
    enum class Type {
        Number,   // a float member
        Integer,  // a whole number
        Flag,
        Text,
        Choice,  // an enumeration member by name; the value is its index in `choices`
        Point,   // [x, y] within the world
        Vector,  // [x, y], each part within `range` (a force, a push)
        Size,    // [width, height], each above 0, at most WorldLimits::kMaxSize
        Rect,    // [x, y, width, height]: a point and a size
        Points,  // a list of points within the world (a path), at most `maxLength` of them
        Names,   // a list of members of `choices` (a set of layers); the value has bit i for member i
        Area,    // a Rect, or a polygon: a list of at least three points (the value holds the points)
    };
    using Value = std::variant<double, int64_t, bool, std::string, Vec2, RectF, std::vector<Vec2>>;
    using Apply = std::function<void(GameObject&, const Value&)>;
    using Current = std::function<Value(GameObject&)>;

    static constexpr size_t kMaxTextLength = 4000;
    static constexpr size_t kMaxPoints = 256;
    // Numbers without a range of their own.
    static constexpr double kMaxNumber = 1e6;

    std::string name;
    Type type = Type::Number;
    JsonRange range = JsonRange::from(-kMaxNumber, kMaxNumber);  // Number, Integer, Vector parts
    std::vector<std::string> choices;                            // Choice, Names
    size_t maxLength = kMaxTextLength;                           // Text
    bool required = false;
    std::string meaning;  // one line for docs/level-format.md
    Apply apply;
    Current current;  // empty: no default to show (a required field)

    // Fields bound to a member of a component: the component's type and how to set the member
    // on any instance of it (a level check can work out what a set of values amounts to on a
    // bare instance, before anything is built).
    std::optional<std::type_index> ownerType;
    std::function<void(void* owner, const Value&)> setOn;

    // The file's value, checked against the type and limits; throws JsonError.
    Value read(const JsonCursor& at) const;
    // "number from 0 to 10", "one of `Normal`, `RemoveOnMax`", "point [x, y]" ...
    std::string typeText() const;
    // A value as a level file writes it: 0.008, `RemoveOnMax`, [2.5, 2], true, "Tap!".
    std::string show(const Value& value) const;

    // The value a choice stands for, and back: the index of a member in `choices`.
    static int64_t indexOf(const std::vector<std::string>& choices, const std::string& name);
};
