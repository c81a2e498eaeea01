#include "scenes/LevelFile.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/TextPosition.hpp"
#include "scenes/LevelPrefabs.hpp"

using nlohmann::json;

namespace {
// A JSON pointer step: "~" and "/" are escaped as the pointer syntax asks.
std::string step(std::string_view key) {
    std::string out = "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string step(size_t index) {
    return "/" + std::to_string(index);
}

std::string typeName(const json& value) {
    if (value.is_number_integer() || value.is_number_unsigned()) return "a whole number";
    if (value.is_number()) return "a number";
    return std::string("a ") + value.type_name();
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Walks one document, stopping at the first problem, which it keeps with its place.
class Checker {
  public:
    explicit Checker(const LevelPrefabs& prefabs) : prefabs_(prefabs) {}

    bool failed() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }

    bool fail(const std::string& pointer, const std::string& what) {
        if (problem_.empty()) problem_ = (pointer.empty() ? std::string("(top)") : pointer) + ": " + what;
        return false;
    }

    bool number(const json& v, const std::string& at, bool positive) {
        if (!v.is_number()) return fail(at, "must be a number, not " + typeName(v));
        double d = v.get<double>();
        if (!std::isfinite(d)) return fail(at, "must be a finite number");
        if (positive && d <= 0.0) return fail(at, "must be above 0");
        return true;
    }

    bool numbers(const json& v, const std::string& at, size_t count, const char* shape, size_t positiveFrom) {
        if (!v.is_array() || v.size() != count)
            return fail(at, std::string("must be ") + shape + ", not " +
                                (v.is_array() ? "a list of " + std::to_string(v.size()) : typeName(v)));
        for (size_t i = 0; i < count; ++i)
            if (!number(v[i], at + step(i), i >= positiveFrom)) return false;
        return true;
    }

    bool field(const LevelField& f, const json& v, const std::string& at) {
        using T = LevelField::Type;
        switch (f.type) {
            case T::Number:
                return number(v, at, f.positive);
            case T::Integer:
                if (!v.is_number_integer()) return fail(at, "must be a whole number, not " + typeName(v));
                if (f.positive && v.get<long long>() <= 0) return fail(at, "must be above 0");
                return true;
            case T::Bool:
                return v.is_boolean() || fail(at, "must be true or false, not " + typeName(v));
            case T::String:
                return v.is_string() || fail(at, "must be a string, not " + typeName(v));
            case T::Choice: {
                if (!v.is_string())
                    return fail(at, "must be one of " + joined(f.choices) + ", not " + typeName(v));
                for (const auto& c : f.choices)
                    if (v.get<std::string>() == c) return true;
                return fail(at, "\"" + v.get<std::string>() + "\" is not one of " + joined(f.choices));
            }
            case T::Vec2:
                return numbers(v, at, 2, "a point [x, y]", f.positive ? 0 : 2);
            case T::Rect:
                return numbers(v, at, 4, "a rectangle [x, y, width, height]", 2);
            case T::Section:
                return section(f.fields, v, at, "\"" + f.name + "\"", {});
            case T::Points:
            case T::Choices:
                return list(f, v, at);
        }
        return fail(at, "has a field type this build does not know");
    }

    // A list of points or of choice members, of a bounded length.
    bool list(const LevelField& f, const json& v, const std::string& at) {
        const bool points = f.type == LevelField::Type::Points;
        const char* what = points ? "a list of points [[x, y], ...]" : "a list of names";
        if (!v.is_array()) return fail(at, std::string("must be ") + what + ", not " + typeName(v));
        if (v.size() > LevelField::kMaxListLength)
            return fail(at, "holds " + std::to_string(v.size()) + " entries, at most " +
                                std::to_string(LevelField::kMaxListLength) + " are allowed");
        for (size_t i = 0; i < v.size(); ++i) {
            if (points && !numbers(v[i], at + step(i), 2, "a point [x, y]", 2)) return false;
            if (!points && !field(LevelField::choice(f.name, f.choices), v[i], at + step(i))) return false;
        }
        return true;
    }

    // An object whose members must be among `fields` (plus the `extra` names handled by the caller).
    bool section(const std::vector<LevelField>& fields, const json& v, const std::string& at,
                 const std::string& owner, const std::vector<std::string>& extra) {
        if (!v.is_object()) return fail(at, "must be an object, not " + typeName(v));
        for (const auto& [key, value] : v.items()) {
            bool handled = false;
            for (const auto& e : extra) handled = handled || e == key;
            if (handled) continue;
            const LevelField* declared = nullptr;
            for (const auto& f : fields)
                if (f.name == key) declared = &f;
            if (!declared)
                return fail(at + step(key), "unknown field of " + owner + knownFields(fields, extra));
            if (!field(*declared, value, at + step(key))) return false;
        }
        for (const auto& f : fields)
            if (f.required && !v.contains(f.name))
                return fail(at, owner + " needs the field \"" + f.name + "\"");
        return true;
    }

    std::optional<LevelObject> object(const json& v, const std::string& at) {
        if (!v.is_object()) {
            fail(at, "must be an object, not " + typeName(v));
            return std::nullopt;
        }
        if (!v.contains("prefab")) {
            fail(at, "needs the field \"prefab\" (the template to place)");
            return std::nullopt;
        }
        const json& prefab = v["prefab"];
        if (!prefab.is_string()) {
            fail(at + "/prefab", "must be a string, not " + typeName(prefab));
            return std::nullopt;
        }
        const std::string name = prefab.get<std::string>();
        const LevelTemplate* t = prefabs_.find(name);
        if (!t) {
            fail(at + "/prefab",
                 "no template named \"" + name + "\" (known: " + joined(prefabs_.names()) + ")");
            return std::nullopt;
        }
        LevelObject out;
        out.prefab = name;
        out.pointer = at;
        if (v.contains("position")) {
            if (!numbers(v["position"], at + "/position", 2, "a point [x, y]", 2)) return std::nullopt;
            out.position = {v["position"][0].get<float>(), v["position"][1].get<float>()};
        }
        if (v.contains("rotation")) {
            if (!number(v["rotation"], at + "/rotation", false)) return std::nullopt;
            out.rotation = v["rotation"].get<float>();
        }
        if (!section(t->fields, v, at, "template \"" + name + "\"", {"prefab", "position", "rotation"}))
            return std::nullopt;
        out.fields = v;
        out.fields.erase("prefab");
        out.fields.erase("position");
        out.fields.erase("rotation");
        return out;
    }

  private:
    static std::string knownFields(const std::vector<LevelField>& fields,
                                   const std::vector<std::string>& extra) {
        std::vector<std::string> names = extra;
        for (const auto& f : fields) names.push_back(f.name);
        return names.empty() ? " (it takes no fields)" : " (known: " + joined(names) + ")";
    }

    const LevelPrefabs& prefabs_;
    std::string problem_;
};

const char* const kTopFields[] = {"levelType", "oneStarTime", "twoStarsTime", "threeStarsTime", "objects"};

}  // namespace

std::optional<LevelFile> LevelFile::load(const std::filesystem::path& file, const LevelPrefabs& prefabs,
                                         std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), prefabs, error);
}

std::optional<LevelFile> LevelFile::parse(const std::string& text, const std::string& origin,
                                          const LevelPrefabs& prefabs, std::string& error) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library's message carries the byte offset; a line and a column serve a designer better.
        std::string what = e.what();
        if (auto cut = what.find("; "); cut != std::string::npos) what = what.substr(cut + 2);
        error = origin + ": " + TextPosition::describe(text, e.byte) + ": not valid JSON: " + what;
        return std::nullopt;
    }

    Checker check(prefabs);
    auto failWith = [&](const std::string& problem) {
        error = origin + ": " + problem;
        return std::nullopt;
    };
    if (!doc.is_object()) return failWith("(top): a level file must be a JSON object, not " + typeName(doc));
    for (const auto& [key, value] : doc.items()) {
        bool known = false;
        for (const char* k : kTopFields) known = known || key == k;
        if (!known) {
            check.fail(
                step(key),
                "unknown field (known: levelType, oneStarTime, twoStarsTime, threeStarsTime, objects)");
            return failWith(check.problem());
        }
    }
    for (const char* k : kTopFields)
        if (!doc.contains(k)) return failWith(std::string("(top): missing the field \"") + k + "\"");

    LevelFile level;
    const json& type = doc["levelType"];
    std::vector<std::string> typeNames;
    for (int i = 0; i <= 5; ++i)
        typeNames.emplace_back(
            LevelManagerScript::levelTypeName(static_cast<LevelManagerScript::LevelType>(i)));
    if (!check.field(LevelField::choice("levelType", typeNames), type, "/levelType"))
        return failWith(check.problem());
    level.levelType = *LevelManagerScript::levelTypeFromName(type.get<std::string>());

    for (const char* k : {"oneStarTime", "twoStarsTime", "threeStarsTime"})
        if (!check.number(doc[k], step(k), true)) return failWith(check.problem());
    level.oneStarTime = doc["oneStarTime"].get<float>();
    level.twoStarsTime = doc["twoStarsTime"].get<float>();
    level.threeStarsTime = doc["threeStarsTime"].get<float>();
    // The top bar takes the stars away one at a time as the clock passes each threshold.
    if (level.threeStarsTime > level.twoStarsTime)
        return failWith("/threeStarsTime: must not be above twoStarsTime (the faster the more stars)");
    if (level.twoStarsTime > level.oneStarTime)
        return failWith("/twoStarsTime: must not be above oneStarTime (the faster the more stars)");

    const json& objects = doc["objects"];
    if (!objects.is_array()) return failWith("/objects: must be a list, not " + typeName(objects));
    for (size_t i = 0; i < objects.size(); ++i) {
        auto object = check.object(objects[i], "/objects" + step(i));
        if (!object) return failWith(check.problem());
        level.objects.push_back(std::move(*object));
    }
    return level;
}

float LevelObject::number(std::string_view name, float fallback) const {
    auto it = fields.find(name);
    return it != fields.end() && it->is_number() ? it->get<float>() : fallback;
}

int LevelObject::integer(std::string_view name, int fallback) const {
    auto it = fields.find(name);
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

LevelObject LevelObject::section(std::string_view name) const {
    LevelObject out;
    out.prefab = prefab;
    out.pointer = pointer + step(name);
    auto it = fields.find(name);
    if (it != fields.end() && it->is_object()) out.fields = *it;
    return out;
}
