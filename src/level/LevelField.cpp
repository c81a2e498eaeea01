/*
 * Reads, describes and prints the values of level fields, each by the field's type. read() checks
 * JSON against the limits and yields a Value, typeText() words those same limits for the
 * documentation, and show() turns a Value back into what a file would hold. The variant member
 * that read() picks for a type is a contract: the setters in LevelFieldGroup take out exactly that
 * member, and show() relies on it too. A new type therefore needs a case in read() and typeText(),
 * and a look at show().
 */
#include "level/LevelField.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/PlantedFault.hpp"
#include "engine/WorldLimits.hpp"
#include "level/LevelArea.hpp"

namespace {
const JsonRange kCoordinate = JsonRange::from(-WorldLimits::kMaxCoordinate, WorldLimits::kMaxCoordinate);
// Unlike a coordinate, a size may not be 0, so an area or a block always has some extent.
const JsonRange kSize = JsonRange::above(0.0, WorldLimits::kMaxSize);

// [x, y] or [x, y, w, h], each part in its range.
std::vector<float> parts(const JsonCursor& at, const char* shape, const std::vector<JsonRange>& ranges) {
    // The count is checked before any item is read. A point given as [1, 2, 3] fails with "must be
    // a point [x, y], not a list of 3".
    if (!at.value().is_array() || at.size() != ranges.size())
        at.fail(std::string("must be ") + shape + ", not " +
                (at.value().is_array() ? "a list of " + std::to_string(at.size()) : at.kind()));
    std::vector<float> out;
    for (size_t i = 0; i < ranges.size(); ++i) out.push_back(at.item(i).real(ranges[i]));
    return out;
}

std::string number(double v) {
    return JsonRange::show(v);
}

std::string pair(Vec2 v) {
    return "[" + number(v.x) + ", " + number(v.y) + "]";
}

std::vector<Vec2> pointList(const JsonCursor& at, size_t minPoints, size_t maxPoints) {
    std::vector<Vec2> points;
    for (const JsonCursor& item : at.items(minPoints, maxPoints)) {
        auto v = parts(item, "a point [x, y]", {kCoordinate, kCoordinate});
        points.push_back({v[0], v[1]});
    }
    return points;
}

// The whole numbers of a range, kept within what an int member holds.
std::pair<int64_t, int64_t> wholeBounds(const JsonRange& range) {
    // An open lower bound moves up to the next whole number: above 2 gives 3, and above 0.5 gives
    // 1. A closed bound of 0.5 also ends at 1, through the ceil below.
    double low = std::max(range.low, static_cast<double>(INT32_MIN));
    if (range.aboveLow) low = std::floor(low) + 1.0;
    const double high = std::min(range.high, static_cast<double>(INT32_MAX));
    return {static_cast<int64_t>(std::ceil(low)), static_cast<int64_t>(std::floor(high))};
}
}  // namespace

LevelField::Value LevelField::read(const JsonCursor& at) const {
    switch (type) {
        case Type::Number:
            // Stored as double because Value has no float member; LevelFieldGroup::number narrows
            // it again.
            return static_cast<double>(at.real(range));
        case Type::Integer: {
            auto [low, high] = wholeBounds(range);
            return at.integer(low, high);
        }
        case Type::Flag:
            return at.boolean();
        case Type::Text: {
            std::string text = at.string(maxLength);
            FERROWIN_PLANTED_FAULT(PlantedFault::holdsHash(text));
            return text;
        }
        case Type::Choice:
            // The value is the position in `choices`, not the name, so the order of that list must
            // match the values the setter looks up.
            return indexOf(choices, at.choice(choices));
        case Type::Point: {
            auto v = parts(at, "a point [x, y]", {kCoordinate, kCoordinate});
            return Vec2{v[0], v[1]};
        }
        case Type::Vector: {
            auto v = parts(at, "a vector [x, y]", {range, range});
            return Vec2{v[0], v[1]};
        }
        case Type::Size: {
            auto v = parts(at, "a size [width, height]", {kSize, kSize});
            return Vec2{v[0], v[1]};
        }
        case Type::Rect: {
            auto v = parts(at, "a rectangle [x, y, width, height]", {kCoordinate, kCoordinate, kSize, kSize});
            return RectF{v[0], v[1], v[2], v[3]};
        }
        case Type::Points:
            return pointList(at, 0, maxLength);
        // The first item decides the form: [[0, 0], [4, 0], [4, 3]] is read as corners, [0, 0, 4,
        // 3] as a rectangle. An empty list counts as a rectangle and is refused for having 0
        // parts. The setter later tells the two apart by the variant member held.
        case Type::Area: {
            // A polygon is a list of lists; anything else must be a rectangle.
            if (at.value().is_array() && !at.value().empty() && at.value()[0].is_array())
                return pointList(at, LevelArea::kMinCorners, maxLength);
            auto v = parts(at, "a rectangle [x, y, width, height] or a polygon (a list of at least 3 points)",
                           {kCoordinate, kCoordinate, kSize, kSize});
            return RectF{v[0], v[1], v[2], v[3]};
        }
        case Type::Names: {
            // One bit per choice, so order and repeats in the file do not matter: the first and
            // third names give 1 | 4 = 5. The choices must stay few enough for 64 bits.
            int64_t set = 0;
            for (const JsonCursor& item : at.items(0, choices.size()))
                set |= int64_t{1} << indexOf(choices, item.choice(choices));
            return set;
        }
    }
    at.fail("has a field type this build does not know");
}

std::string LevelField::typeText() const {
    switch (type) {
        case Type::Number:
            return "number " + range.describe();
        case Type::Integer: {
            // The same bounds that read() enforces, so the documented range cannot drift from the
            // checked one.
            auto [low, high] = wholeBounds(range);
            return "whole number from " + std::to_string(low) + " to " + std::to_string(high);
        }
        case Type::Flag:
            return "flag";
        case Type::Text:
            return "text of at most " + std::to_string(maxLength) + " characters";
        case Type::Choice: {
            std::string out = "one of ";
            for (size_t i = 0; i < choices.size(); ++i) out += (i ? ", `" : "`") + choices[i] + "`";
            return out;
        }
        case Type::Point:
            return "point [x, y]";
        case Type::Vector:
            return "vector [x, y], each part " + range.describe();
        case Type::Size:
            return "size [width, height]";
        case Type::Rect:
            return "rectangle [x, y, width, height]";
        case Type::Points:
            return "list of at most " + std::to_string(maxLength) + " points [x, y]";
        case Type::Area:
            return "rectangle [x, y, width, height] or polygon [[x, y], ...] of 3 to " +
                   std::to_string(maxLength) + " points";
        case Type::Names: {
            std::string out = "list of names of ";
            for (size_t i = 0; i < choices.size(); ++i) out += (i ? ", `" : "`") + choices[i] + "`";
            return out;
        }
    }
    return "?";
}

std::string LevelField::show(const Value& value) const {
    // Choice and Names are handled first because both hold an int64_t, which the checks further
    // down would print as a bare number.
    if (type == Type::Choice) {
        const int64_t i = std::get<int64_t>(value);
        // An index of -1 means that the member's value matches none of the listed choices.
        return i >= 0 && static_cast<size_t>(i) < choices.size() ? "`" + choices[i] + "`" : "(none)";
    }
    if (type == Type::Names) {
        const int64_t set = std::get<int64_t>(value);
        // The opening bracket makes the length 1, so a longer string means a name is already there
        // and a comma is due. A set of 5 prints the first and third names.
        std::string out = "[";
        for (size_t i = 0; i < choices.size(); ++i)
            if (set & (int64_t{1} << i))
                out += std::string(out.size() > 1 ? ", " : "") + "`" + choices[i] + "`";
        return out + "]";
    }
    if (auto* v = std::get_if<double>(&value)) return number(*v);
    if (auto* v = std::get_if<int64_t>(&value)) return std::to_string(*v);
    if (auto* v = std::get_if<bool>(&value)) return *v ? "true" : "false";
    // Going through JSON adds the quotes and escapes that the text needs in a level file.
    if (auto* v = std::get_if<std::string>(&value)) return nlohmann::json(*v).dump();
    if (auto* v = std::get_if<Vec2>(&value)) return pair(*v);
    if (auto* v = std::get_if<std::vector<Vec2>>(&value)) {
        std::string out = "[";
        for (size_t i = 0; i < v->size(); ++i) out += (i ? ", " : "") + pair((*v)[i]);
        return out + "]";
    }
    // RectF is the one member left by now; std::get would throw on any other.
    const RectF& r = std::get<RectF>(value);
    return "[" + number(r.x) + ", " + number(r.y) + ", " + number(r.w) + ", " + number(r.h) + "]";
}

// Gives -1 for an unknown name and the first position for a repeated one.
int64_t LevelField::indexOf(const std::vector<std::string>& choices, const std::string& name) {
    auto it = std::find(choices.begin(), choices.end(), name);
    return it == choices.end() ? -1 : static_cast<int64_t>(it - choices.begin());
}
