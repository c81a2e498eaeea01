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
    return fields_.back();
}

LevelTemplate& LevelTemplate::number(std::string name, std::function<void(GameObject&, float)> set,
                                     std::function<float(GameObject&)> get, JsonRange range,
                                     std::string meaning) {
    LevelField::Current current;
    if (get) current = [get](GameObject& o) { return LevelField::Value{static_cast<double>(get(o))}; };
    addField(
        std::move(name), LevelField::Type::Number, std::move(meaning),
        [set](GameObject& o, const LevelField::Value& v) { set(o, static_cast<float>(std::get<double>(v))); },
        std::move(current))
        .range = range;
    return *this;
}

namespace {
LevelField::Current vec2Getter(std::function<Vec2(GameObject&)> get) {
    if (!get) return {};
    return [get](GameObject& o) { return LevelField::Value{get(o)}; };
}

LevelField::Apply vec2Setter(std::function<void(GameObject&, Vec2)> set) {
    return [set](GameObject& o, const LevelField::Value& v) { set(o, std::get<Vec2>(v)); };
}
}  // namespace

LevelTemplate& LevelTemplate::point(std::string name, std::function<void(GameObject&, Vec2)> set,
                                    std::function<Vec2(GameObject&)> get, std::string meaning) {
    addField(std::move(name), LevelField::Type::Point, std::move(meaning), vec2Setter(std::move(set)),
             vec2Getter(std::move(get)));
    return *this;
}

LevelTemplate& LevelTemplate::size(std::string name, std::function<void(GameObject&, Vec2)> set,
                                   std::function<Vec2(GameObject&)> get, std::string meaning) {
    addField(std::move(name), LevelField::Type::Size, std::move(meaning), vec2Setter(std::move(set)),
             vec2Getter(std::move(get)));
    return *this;
}

LevelTemplate& LevelTemplate::text(std::string name, std::function<void(GameObject&, const std::string&)> set,
                                   std::function<std::string(GameObject&)> get, size_t maxChars,
                                   std::string meaning) {
    LevelField::Current current;
    if (get) current = [get](GameObject& o) { return LevelField::Value{get(o)}; };
    addField(
        std::move(name), LevelField::Type::Text, std::move(meaning),
        [set](GameObject& o, const LevelField::Value& v) { set(o, std::get<std::string>(v)); },
        std::move(current))
        .maxLength = maxChars;
    return *this;
}

LevelTemplate& LevelTemplate::required() {
    fields_.back().required = true;
    fields_.back().current = {};
    return *this;
}

LevelTemplate& LevelTemplate::costs(const Budget& budget, double each) {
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
    return scene.instantiate(prefab_, position, rotation, nullptr, [&](GameObject& o) {
        for (const Setting& s : settings) s.field->apply(o, s.value);
        if (finish_) finish_(o);
    });
}
