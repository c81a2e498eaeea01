/*
 * Collects a template's fields, costs and finishing step through chained calls, then builds
 * objects from them. The typed methods wrap a setter and getter with bindSetter, which stores them
 * as a LevelField through addField. place() later runs the stored setters with a file's values.
 * The chain's order matters, because required() changes whichever field was added last.
 */
#include "level/LevelTemplate.hpp"

#include "engine/Scene.hpp"

LevelTemplate::LevelTemplate(std::string name, Prefab prefab, std::string summary)
    : name_(std::move(name)), prefab_(std::move(prefab)), summary_(std::move(summary)) {}

LevelField& LevelTemplate::addField(std::string name, LevelField::Type type, std::string meaning,
                                    LevelField::Apply apply, LevelField::Current current) {
    LevelField f;
    f.name = std::move(name);
    f.type = type;
    f.meaning = std::move(meaning);
    f.apply = std::move(apply);
    f.current = std::move(current);
    fields_.push_back(std::move(f));
    // The reference points into a vector and is good only until the next field is added, so
    // callers set range, maxLength or choices on it at once and don't keep it.
    return fields_.back();
}

LevelTemplate& LevelTemplate::number(std::string name, Set<float> set, Get<float> get, JsonRange range,
                                     std::string meaning) {
    // The file's value is held as a double and narrowed to float only when the setter runs.
    bindSetter<double>(std::move(name), LevelField::Type::Number, std::move(meaning), std::move(set),
                       std::move(get))
        .range = range;
    return *this;
}

LevelTemplate& LevelTemplate::integer(std::string name, Set<int> set, Get<int> get, int64_t low, int64_t high,
                                      std::string meaning) {
    // The value itself stays an int64_t until the setter casts it to int; just the limits pass
    // through double, which holds whole numbers exactly up to 2^53.
    bindSetter<int64_t>(std::move(name), LevelField::Type::Integer, std::move(meaning), std::move(set),
                        std::move(get))
        .range = JsonRange::from(static_cast<double>(low), static_cast<double>(high));
    return *this;
}

LevelTemplate& LevelTemplate::flag(std::string name, Set<bool> set, Get<bool> get, std::string meaning) {
    bindSetter<bool>(std::move(name), LevelField::Type::Flag, std::move(meaning), std::move(set),
                     std::move(get));
    return *this;
}

LevelTemplate& LevelTemplate::text(std::string name, Set<const std::string&> set, Get<std::string> get,
                                   size_t maxChars, std::string meaning) {
    bindSetter<std::string>(std::move(name), LevelField::Type::Text, std::move(meaning), std::move(set),
                            std::move(get))
        .maxLength = maxChars;
    return *this;
}

LevelTemplate& LevelTemplate::point(std::string name, Set<Vec2> set, Get<Vec2> get, std::string meaning) {
    bindSetter<Vec2>(std::move(name), LevelField::Type::Point, std::move(meaning), std::move(set),
                     std::move(get));
    return *this;
}

LevelTemplate& LevelTemplate::vector(std::string name, Set<Vec2> set, Get<Vec2> get, JsonRange partRange,
                                     std::string meaning) {
    bindSetter<Vec2>(std::move(name), LevelField::Type::Vector, std::move(meaning), std::move(set),
                     std::move(get))
        .range = partRange;
    return *this;
}

LevelTemplate& LevelTemplate::size(std::string name, Set<Vec2> set, Get<Vec2> get, std::string meaning) {
    bindSetter<Vec2>(std::move(name), LevelField::Type::Size, std::move(meaning), std::move(set),
                     std::move(get));
    return *this;
}

LevelTemplate& LevelTemplate::rect(std::string name, Set<RectF> set, Get<RectF> get, std::string meaning) {
    bindSetter<RectF>(std::move(name), LevelField::Type::Rect, std::move(meaning), std::move(set),
                      std::move(get));
    return *this;
}

LevelTemplate& LevelTemplate::points(std::string name, Set<const std::vector<Vec2>&> set,
                                     Get<std::vector<Vec2>> get, size_t maxPoints, std::string meaning) {
    // maxLength counts points here, while in text() it counts characters.
    bindSetter<std::vector<Vec2>>(std::move(name), LevelField::Type::Points, std::move(meaning),
                                  std::move(set), std::move(get))
        .maxLength = maxPoints;
    return *this;
}

// Call it right after the field it is meant for, with at least one field in fields_. Fields
// declared in a section live in that section's own vector and are not reached from here. The
// getter is dropped because a field that must be given has no default to show.
LevelTemplate& LevelTemplate::required() {
    fields_.back().required = true;
    fields_.back().current = {};
    return *this;
}

LevelTemplate& LevelTemplate::costs(const Budget& budget, double each) {
    // Only the budget's address is kept, so the Budget must outlive this template. The settings
    // are ignored: with each = 40, an object counts 40 whatever its fields say.
    costs_.push_back({&budget, [each](const std::vector<Setting>&) { return each; }});
    return *this;
}

LevelTemplate& LevelTemplate::finish(std::function<void(GameObject&)> step) {
    finish_ = std::move(step);
    return *this;
}

LevelTemplate& LevelTemplate::unplaced() {
    placed_ = false;
    return *this;
}

GameObject& LevelTemplate::place(Scene& scene, Vec2 position, float rotation,
                                 const std::vector<Setting>& settings) const {
    // Values are applied in the order of the list, so a later setting of the same field wins, and
    // finish_ comes last because it may depend on several fields. Settings point into the
    // template's field vectors, so adding a field after they were made can leave those pointers
    // dangling.
    return scene.instantiate(prefab_, position, rotation, nullptr, [&](GameObject& o) {
        for (const Setting& s : settings) s.field->apply(o, s.value);
        if (finish_) finish_(o);
    });
}
