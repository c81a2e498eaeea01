#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Prefab.hpp"
#include "engine/WorldLimits.hpp"

class GameObject;
struct LevelObject;

// One designer-set field a level file may give for a template: a plain field of the template
// ("size") or a component's section ("GirlScript": { ... }) with fields of its own. Every value
// has limits (docs/level-format.md): numbers within [low, high] (above 0 when `positive`),
// points within the world, sizes up to WorldLimits::kMaxSize, texts up to `maxLength`
// characters; within() narrows or widens a field's number range.
struct LevelField {
    enum class Type {
        Number,   // any finite number
        Integer,  // a whole number
        Bool,
        String,
        Choice,   // one of `choices` (enumeration members by name)
        Vec2,     // [x, y]
        Rect,     // [x, y, width, height]
        Section,  // an object holding `fields`
        Points,   // a list of [x, y], at most kMaxListLength
        Choices,  // a list of members of `choices`, at most kMaxListLength
    };
    static constexpr size_t kMaxListLength = 64;

    std::string name;
    Type type = Type::Number;
    bool required = false;
    bool positive = false;             // numbers, and each part of a Vec2 or a Rect's size, above 0
    std::vector<std::string> choices;  // Choice
    std::vector<LevelField> fields;    // Section
    // Number, Integer, and the parts of a Vec2; a Rect's corner is a point, its size a size.
    double low = -kMaxNumber;
    double high = kMaxNumber;
    size_t maxLength = kMaxTextLength;  // String

    static constexpr double kMaxNumber = 1e6;
    static constexpr size_t kMaxTextLength = 4000;

    static LevelField number(std::string name) { return make(std::move(name), Type::Number); }
    static LevelField positiveNumber(std::string name) {
        LevelField f = make(std::move(name), Type::Number);
        f.positive = true;
        return f;
    }
    static LevelField integer(std::string name) { return make(std::move(name), Type::Integer); }
    static LevelField boolean(std::string name) { return make(std::move(name), Type::Bool); }
    static LevelField string(std::string name) { return make(std::move(name), Type::String); }
    static LevelField vec2(std::string name) {
        return make(std::move(name), Type::Vec2)
            .within(-WorldLimits::kMaxCoordinate, WorldLimits::kMaxCoordinate);
    }
    static LevelField size(std::string name) {
        LevelField f = make(std::move(name), Type::Vec2).within(0.0, WorldLimits::kMaxSize);
        f.positive = true;
        return f;
    }
    static LevelField rect(std::string name) { return make(std::move(name), Type::Rect); }
    static LevelField choice(std::string name, std::vector<std::string> members) {
        LevelField f = make(std::move(name), Type::Choice);
        f.choices = std::move(members);
        return f;
    }
    static LevelField points(std::string name) { return make(std::move(name), Type::Points); }
    static LevelField choiceList(std::string name, std::vector<std::string> members) {
        LevelField f = make(std::move(name), Type::Choices);
        f.choices = std::move(members);
        return f;
    }
    static LevelField section(std::string name, std::vector<LevelField> fields) {
        LevelField f = make(std::move(name), Type::Section);
        f.fields = std::move(fields);
        return f;
    }
    static LevelField make(std::string name, Type type) {
        LevelField f;
        f.name = std::move(name);
        f.type = type;
        return f;
    }
    LevelField& needed() {
        required = true;
        return *this;
    }
    LevelField& within(double lowest, double highest) {
        low = lowest;
        high = highest;
        return *this;
    }
    LevelField& longest(size_t characters) {
        maxLength = characters;
        return *this;
    }
};

// A template a level file may place: how to build it, which fields the file may set, and how
// those fields reach the components (before they wake, like designer data in a scene).
struct LevelTemplate {
    Prefab prefab;
    std::vector<LevelField> fields;  // besides "prefab", "position" and "rotation"
    std::function<void(GameObject&, const LevelObject&)> configure;
};

// The templates level files are built from, by name. The standard set holds the level furniture
// ("Wall", "Ground", "Platform"), the tutorial "Hint" and the tap-to-pick "TapFruit", and the
// characters and props (CharacterTemplates); the pins and drops add theirs with add().
class LevelPrefabs {
  public:
    void add(LevelTemplate levelTemplate);
    const LevelTemplate* find(std::string_view name) const;
    std::vector<std::string> names() const;

    // The game's set, filled with the built-in templates on first use.
    static LevelPrefabs& standard();

  private:
    std::map<std::string, LevelTemplate, std::less<>> templates_;
};
