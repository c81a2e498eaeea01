#pragma once

#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Prefab.hpp"
#include "level/LevelField.hpp"
#include "level/LevelFieldGroup.hpp"

class Scene;

// A template level files place by name: how to build it, its designer-set fields (each bound to
// the member or the setter it lands in) and what it costs of the level's budgets. Subsystems
// declare theirs when they register them (PinTemplates, LiquidTemplates, FurnitureTemplates ...):
//
//   LevelTemplate& t = templates.add("Pin", PinPrefab::prefab(), "a pin the player pulls out");
//   t.number("length", PinPrefab::setLength, PinPrefab::length, JsonRange::above(0, 500), "...")
//    .point("maxSpot", PinPrefab::setMaxSpot, nullptr, "...").required();
//   t.section<DragAndMoveScript>("DragAndMoveScript").choice("pinType", ...).number(...);
//
// Fields of the template itself ("size", "length", "fill") sit at the top of the object and
// reach the object through a setter; a component's fields sit in a section named after it
// ("DragAndMoveScript": { ... }) and land in its members. Fields a file leaves out keep what the
// freshly built template has.
class LevelTemplate {
  public:
    // One checked value of a level file, with the field it is for.
    struct Setting {
        const LevelField* field = nullptr;
        LevelField::Value value;
    };
    // A component's fields under the component's name.
    struct Section {
        std::string name;
        std::vector<LevelField> fields;
    };
    // Something a whole level may hold only so much of (drops: a few thousand bodies).
    struct Budget {
        std::string what;    // "drops"
        double limit = 0.0;  // per level
        std::string advice;  // how to stay within it, for the message
    };
    struct Cost {
        const Budget* budget = nullptr;
        std::function<double(const std::vector<Setting>&)> amount;
    };

    LevelTemplate(std::string name, Prefab prefab, std::string summary);

    const std::string& name() const { return name_; }
    const Prefab& prefab() const { return prefab_; }
    const std::string& summary() const { return summary_; }
    // Placed templates take "position" and "rotation"; others get their place from a field.
    bool placed() const { return placed_; }
    const std::vector<LevelField>& fields() const { return fields_; }
    const std::deque<Section>& sections() const { return sections_; }
    // The budgets the template counts toward, each with the amount one object of it costs.
    const std::vector<Cost>& costs() const { return costs_; }

    // Fields of the template itself, bound to a setter and, for the documented default, a getter
    // that reads a freshly built copy (nullptr for a required field).
    template <class V>
    using Set = std::function<void(GameObject&, V)>;
    template <class V>
    using Get = std::function<V(GameObject&)>;

    LevelTemplate& number(std::string name, Set<float> set, Get<float> get, JsonRange range,
                          std::string meaning);
    LevelTemplate& integer(std::string name, Set<int> set, Get<int> get, int64_t low, int64_t high,
                           std::string meaning);
    LevelTemplate& flag(std::string name, Set<bool> set, Get<bool> get, std::string meaning);
    LevelTemplate& text(std::string name, Set<const std::string&> set, Get<std::string> get, size_t maxChars,
                        std::string meaning);
    template <class E>
    LevelTemplate& choice(std::string name, Set<E> set, Get<E> get,
                          std::vector<std::pair<std::string, E>> members, std::string meaning);
    LevelTemplate& point(std::string name, Set<Vec2> set, Get<Vec2> get, std::string meaning);
    LevelTemplate& vector(std::string name, Set<Vec2> set, Get<Vec2> get, JsonRange partRange,
                          std::string meaning);
    LevelTemplate& size(std::string name, Set<Vec2> set, Get<Vec2> get, std::string meaning);
    LevelTemplate& rect(std::string name, Set<RectF> set, Get<RectF> get, std::string meaning);
    LevelTemplate& points(std::string name, Set<const std::vector<Vec2>&> set, Get<std::vector<Vec2>> get,
                          size_t maxPoints, std::string meaning);
    // The field declared last at the top of the object must be given.
    LevelTemplate& required();

    // A component's section, or (component<T>()) a component whose fields sit at the top.
    template <class T>
    LevelFieldGroup<T> section(std::string name) {
        sections_.push_back({std::move(name), {}});
        return LevelFieldGroup<T>(sections_.back().fields, name_);
    }
    template <class T>
    LevelFieldGroup<T> component() {
        return LevelFieldGroup<T>(fields_, name_);
    }

    // What one object takes of a budget: a fixed amount, or what the object's values of
    // component T's fields come to, worked out on a bare T before anything is built.
    LevelTemplate& costs(const Budget& budget, double each);
    template <class T>
    LevelTemplate& costs(const Budget& budget, std::function<double(const T&)> amount);

    // Work after the fields are set, before the copy wakes (parts that follow from several fields).
    LevelTemplate& finish(std::function<void(GameObject&)> step);
    // The template takes no "position" or "rotation" (a field says where it goes).
    LevelTemplate& unplaced();

    // Copies the template into a scene with a file's checked values.
    GameObject& place(Scene& scene, Vec2 position, float rotation,
                      const std::vector<Setting>& settings) const;

  private:
    LevelField& addField(std::string name, LevelField::Type type, std::string meaning,
                         LevelField::Apply apply, LevelField::Current current);
    // A setter field whose file value is held as `Stored` (double, int64_t, bool, std::string,
    // Vec2, RectF, std::vector<Vec2>).
    template <class Stored, class In, class Out>
    LevelField& bindSetter(std::string name, LevelField::Type type, std::string meaning, Set<In> set,
                           Get<Out> get) {
        LevelField::Current current;
        if (get) current = [get](GameObject& o) { return LevelField::Value{static_cast<Stored>(get(o))}; };
        return addField(
            std::move(name), type, std::move(meaning),
            [set](GameObject& o, const LevelField::Value& v) {
                set(o, static_cast<std::decay_t<In>>(std::get<Stored>(v)));
            },
            std::move(current));
    }

    std::string name_;
    Prefab prefab_;
    std::string summary_;
    bool placed_ = true;
    std::vector<LevelField> fields_;
    std::deque<Section> sections_;
    std::vector<Cost> costs_;
    std::function<void(GameObject&)> finish_;
};

template <class E>
LevelTemplate& LevelTemplate::choice(std::string name, Set<E> set, Get<E> get,
                                     std::vector<std::pair<std::string, E>> members, std::string meaning) {
    std::vector<E> values;
    std::vector<std::string> names;
    for (auto& [n, e] : members) {
        names.push_back(n);
        values.push_back(e);
    }
    LevelField::Current current;
    if (get)
        current = [get, values](GameObject& o) {
            const E e = get(o);
            for (size_t i = 0; i < values.size(); ++i)
                if (values[i] == e) return LevelField::Value{static_cast<int64_t>(i)};
            return LevelField::Value{int64_t{-1}};
        };
    LevelField& f = addField(
        std::move(name), LevelField::Type::Choice, std::move(meaning),
        [set, values](GameObject& o, const LevelField::Value& v) {
            set(o, values[static_cast<size_t>(std::get<int64_t>(v))]);
        },
        std::move(current));
    f.choices = std::move(names);
    return *this;
}

template <class T>
LevelTemplate& LevelTemplate::costs(const Budget& budget, std::function<double(const T&)> amount) {
    costs_.push_back({&budget, [amount](const std::vector<Setting>& settings) {
                          T bare;
                          for (const Setting& s : settings)
                              if (s.field->ownerType == std::type_index(typeid(T)))
                                  s.field->setOn(&bare, s.value);
                          return amount(bare);
                      }});
    return *this;
}
