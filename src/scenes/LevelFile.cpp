/*
 * Turns level JSON into a LevelFile, or into an error message. load() and parse() differ only in
 * where the text comes from; both pass a cursor to read(), which checks the top fields and sends
 * each entry through object(), section() and field(). Any failed check throws JsonError through
 * all of these, so the half-built level is dropped and the caller gets the message. The checks
 * leave the values as JSON, and the getters of LevelObject convert them later, with a fallback for
 * what the file left out.
 */
#include "scenes/LevelFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"
#include "engine/PlantedFault.hpp"
#include "scenes/LevelPrefabs.hpp"

using nlohmann::json;

namespace {
const JsonRange kCoordinate = JsonRange::from(-WorldLimits::kMaxCoordinate, WorldLimits::kMaxCoordinate);
const JsonRange kSize = JsonRange::above(0.0, WorldLimits::kMaxSize);
const JsonRange kRotation = JsonRange::from(-WorldLimits::kMaxRotation, WorldLimits::kMaxRotation);
// Serves as the list of allowed fields and as the list of required ones, so a name added here
// becomes mandatory in every level file.
const std::vector<std::string> kTopFields = {"levelType", "oneStarTime", "twoStarsTime", "threeStarsTime",
                                             "objects"};
// The names object() handles itself: section() lets them pass, and they are removed from the
// designer fields afterwards.
const std::vector<std::string> kPlacement = {"prefab", "position", "rotation"};

// Reads [x, y] (or [x, y, w, h]) with each part in its range.
std::vector<float> numbers(const JsonCursor& at, const char* shape, const std::vector<JsonRange>& parts) {
    // The count must equal the number of ranges, so a point written as [1, 2, 3] is refused as "a
    // list of 3".
    if (!at.value().is_array() || at.size() != parts.size())
        at.fail(std::string("must be ") + shape + ", not " +
                (at.value().is_array() ? "a list of " + std::to_string(at.size()) : at.kind()));
    std::vector<float> out;
    for (size_t i = 0; i < parts.size(); ++i) out.push_back(at.item(i).real(parts[i]));
    return out;
}

Vec2 point(const JsonCursor& at) {
    auto v = numbers(at, "a point [x, y]", {kCoordinate, kCoordinate});
    return {v[0], v[1]};
}

JsonRange rangeOf(const LevelField& f) {
    // A positive field never reaches down to zero, whatever its declared low: with low -5 and high
    // 10 it takes values above 0.
    return f.positive ? JsonRange::above(std::max(0.0, f.low), f.high) : JsonRange::from(f.low, f.high);
}

// Declared early because field() and section() call each other for nested sections.
void section(const std::vector<LevelField>& fields, const JsonCursor& at, const std::string& owner,
             const std::vector<std::string>& extra);

// Checks one designer field against its declaration.
void field(const LevelField& f, const JsonCursor& at) {
    using T = LevelField::Type;
    switch (f.type) {
        case T::Number:
            // The result is dropped here and in the cases below: the call is made for its check
            // alone.
            at.real(rangeOf(f));
            return;
        case T::Integer: {
            // Read back as an int, so the range never reaches past one.
            const double low =
                std::max(f.positive ? std::max(1.0, f.low) : f.low, static_cast<double>(INT32_MIN));
            const double high = std::min(f.high, static_cast<double>(INT32_MAX));
            // The bounds are rounded inwards to whole numbers, so 0.5 to 3.7 allows 1 to 3.
            at.integer(static_cast<int64_t>(std::ceil(low)), static_cast<int64_t>(std::floor(high)));
            return;
        }
        case T::Bool:
            at.boolean();
            return;
        case T::String:
            FERROWIN_PLANTED_FAULT(PlantedFault::holdsHash(at.string(f.maxLength)));
            at.string(f.maxLength);
            return;
        case T::Choice:
            at.choice(f.choices);
            return;
        case T::Vec2:
            numbers(at, "a point [x, y]", {rangeOf(f), rangeOf(f)});
            return;
        case T::Rect:
            // The corner may be negative, but width and height must be above zero.
            numbers(at, "a rectangle [x, y, width, height]", {kCoordinate, kCoordinate, kSize, kSize});
            return;
        case T::Section:
            section(f.fields, at, "\"" + f.name + "\"", {});
            return;
        case T::Points:
            // The lower count of 0 accepts an empty list.
            for (const JsonCursor& item : at.items(0, LevelField::kMaxListLength)) point(item);
            return;
        case T::Choices:
            for (const JsonCursor& item : at.items(0, LevelField::kMaxListLength)) item.choice(f.choices);
            return;
    }
    // Every case above returns, so this is reached only by a type without a case. A new type
    // therefore fails to load until its check is added.
    at.fail("has a field type this build does not know");
}

// An object whose members must be among `fields` (plus the `extra` names handled by the caller).
void section(const std::vector<LevelField>& fields, const JsonCursor& at, const std::string& owner,
             const std::vector<std::string>& extra) {
    at.expectObject();
    std::vector<std::string> known = extra;
    for (const auto& f : fields) known.push_back(f.name);
    at.allowOnly(known, owner);
    // Goes by order of declaration, so of several wrong fields the first declared is reported. A
    // missing optional field passes and later yields the getter's fallback.
    for (const auto& f : fields) {
        if (std::optional<JsonCursor> value = at.find(f.name))
            field(f, *value);
        else if (f.required)
            at.fail(owner + " needs the field \"" + f.name + "\"");
    }
}

LevelObject object(const JsonCursor& at, const LevelPrefabs& prefabs) {
    at.expectObject();
    // The template comes first because it decides which other fields the object may have.
    if (!at.has("prefab")) at.fail("needs the field \"prefab\" (the template to place)");
    const JsonCursor prefab = at.member("prefab");
    const std::string name = prefab.string(200);
    const LevelTemplate* t = prefabs.find(name);
    if (!t)
        prefab.fail("no template named " + JsonError::quoted(name) +
                    " (known: " + JsonCursor::joined(prefabs.names()) + ")");
    LevelObject out;
    out.prefab = name;
    out.pointer = at.pointer();
    // Position and rotation are optional; without them the object keeps its defaults, the origin
    // and no turn.
    if (auto position = at.find("position")) out.position = point(*position);
    if (auto rotation = at.find("rotation")) out.rotation = rotation->real(kRotation);
    section(t->fields, at, "template \"" + name + "\"", kPlacement);
    out.fields = at.value();
    // The placement values now have members of their own, so `fields` is left with the designer
    // fields only.
    for (const std::string& key : kPlacement) out.fields.erase(key);
    return out;
}

std::vector<std::string> levelTypeNames() {
    std::vector<std::string> names;
    // The bound follows the enum by hand: a level type numbered 6 would be refused until it is
    // raised.
    for (int i = 0; i <= 5; ++i)
        names.emplace_back(LevelManagerScript::levelTypeName(static_cast<LevelManagerScript::LevelType>(i)));
    return names;
}

LevelFile read(const JsonCursor& top, const LevelPrefabs& prefabs) {
    if (!top.isObject()) top.fail("a level file must be a JSON object, not " + top.kind());
    top.allowOnly(kTopFields);
    // Called only to fail on a missing field, before any value is read.
    for (const std::string& k : kTopFields) top.member(k);

    LevelFile level;
    // The dereference relies on choice() letting through only names that levelTypeName() itself
    // produced.
    level.levelType =
        *LevelManagerScript::levelTypeFromName(top.member("levelType").choice(levelTypeNames()));
    const JsonRange time = JsonRange::above(0.0, LevelFile::kMaxStarTime);
    level.oneStarTime = top.member("oneStarTime").real(time);
    level.twoStarsTime = top.member("twoStarsTime").real(time);
    level.threeStarsTime = top.member("threeStarsTime").real(time);
    // The top bar takes the stars away one at a time as the clock passes each threshold.
    if (level.threeStarsTime > level.twoStarsTime)
        top.member("threeStarsTime").fail("must not be above twoStarsTime (the faster the more stars)");
    // Equal times pass. For three, two and one stars, 30, 60 and 90 are accepted, while 70, 60 and
    // 90 already failed above.
    if (level.twoStarsTime > level.oneStarTime)
        top.member("twoStarsTime").fail("must not be above oneStarTime (the faster the more stars)");

    for (const JsonCursor& entry : top.member("objects").items(0, LevelFile::kMaxObjects))
        level.objects.push_back(object(entry, prefabs));
    return level;
}
}  // namespace

std::optional<LevelFile> LevelFile::load(const std::filesystem::path& file, const LevelPrefabs& prefabs,
                                         std::string& error) {
    // `error` is written only on failure. Exceptions other than JsonError go on to the caller.
    try {
        JsonDocument document = JsonDocument::load(file, kMaxFileBytes);
        return read(document.cursor(), prefabs);
    } catch (const JsonError& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<LevelFile> LevelFile::parse(const std::string& text, const std::string& origin,
                                          const LevelPrefabs& prefabs, std::string& error) {
    try {
        JsonDocument document = JsonDocument::parse(text, origin);
        return read(document.cursor(), prefabs);
    } catch (const JsonError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// A missing field and one of another type both give the fallback. Whole numbers count too, so 3
// reads as 3.0.
float LevelObject::number(std::string_view name, float fallback) const {
    auto it = fields.find(name);
    return it != fields.end() && it->is_number() ? it->get<float>() : fallback;
}

int LevelObject::integer(std::string_view name, int fallback) const {
    auto it = fields.find(name);
    // Stricter than number(): a value written as 3.0 is a float in JSON terms and gives the
    // fallback.
    return it != fields.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

bool LevelObject::boolean(std::string_view name, bool fallback) const {
    auto it = fields.find(name);
    return it != fields.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string LevelObject::string(std::string_view name, std::string_view fallback) const {
    auto it = fields.find(name);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

Vec2 LevelObject::vec2(std::string_view name, Vec2 fallback) const {
    auto it = fields.find(name);
    // Only the shape is tested here; that both items are numbers was checked on loading, for
    // fields declared as Vec2.
    if (it == fields.end() || !it->is_array() || it->size() != 2) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

RectF LevelObject::rect(std::string_view name, RectF fallback) const {
    auto it = fields.find(name);
    if (it == fields.end() || !it->is_array() || it->size() != 4) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

std::vector<Vec2> LevelObject::points(std::string_view name) const {
    std::vector<Vec2> out;
    auto it = fields.find(name);
    // A missing list and an empty one look the same to the caller. Items of the wrong shape are
    // skipped.
    if (it == fields.end() || !it->is_array()) return out;
    for (const auto& p : *it)
        if (p.is_array() && p.size() == 2) out.push_back({p[0].get<float>(), p[1].get<float>()});
    return out;
}

std::vector<std::string> LevelObject::strings(std::string_view name) const {
    std::vector<std::string> out;
    auto it = fields.find(name);
    if (it == fields.end() || !it->is_array()) return out;
    for (const auto& s : *it)
        if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}

// Gives a nested section the same getters as the object. If it is missing, `fields` stays at its
// default and every getter returns its fallback. The pointer is extended by the name, so it still
// tells the place in the file.
LevelObject LevelObject::section(std::string_view name) const {
    LevelObject out;
    out.prefab = prefab;
    out.pointer = JsonCursor::child(pointer, name);
    auto it = fields.find(name);
    if (it != fields.end() && it->is_object()) out.fields = *it;
    return out;
}
