#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/WorldLimits.hpp"
#include "level/LevelArea.hpp"
#include "level/LevelField.hpp"

// Declares the level fields of one component, each bound to the member it sets, in one line:
//
//   templates.add("Pin", PinPrefab::prefab(), "...")
//       .section<DragAndMoveScript>("DragAndMoveScript")
//       .choice("pinType", &DragAndMoveScript::pinType, {{"Normal", PinType::Normal}, ...}, "...")
//       .number("shakePrevention", &DragAndMoveScript::shakePrevention, JsonRange::from(0, 1), "...");
//
// The group writes into a list of fields that its template owns (a section's, or the template's
// own for components whose fields sit at the top of the object). The component is the first `T`
// on the template's root object, or else in its tree; a template that lacks it is a programming
// error, reported as such the first time the field is applied or documented.
template <class T>
class LevelFieldGroup {
  public:
    LevelFieldGroup(std::vector<LevelField>& fields, std::string owner)
        : fields_(&fields), owner_(std::move(owner)) {}

    LevelFieldGroup& number(std::string name, float T::*member, JsonRange range, std::string meaning) {
        LevelField& f = add(
            std::move(name), LevelField::Type::Number, std::move(meaning), member,
            [](const LevelField::Value& v) { return static_cast<float>(std::get<double>(v)); },
            [](float v) { return LevelField::Value{static_cast<double>(v)}; });
        f.range = range;
        return *this;
    }
    template <class I>
    LevelFieldGroup& integer(std::string name, I T::*member, int64_t low, int64_t high, std::string meaning) {
        LevelField& f = add(
            std::move(name), LevelField::Type::Integer, std::move(meaning), member,
            [](const LevelField::Value& v) { return static_cast<I>(std::get<int64_t>(v)); },
            [](I v) { return LevelField::Value{static_cast<int64_t>(v)}; });
        f.range = JsonRange::from(static_cast<double>(low), static_cast<double>(high));
        return *this;
    }
    LevelFieldGroup& flag(std::string name, bool T::*member, std::string meaning) {
        add(
            std::move(name), LevelField::Type::Flag, std::move(meaning), member,
            [](const LevelField::Value& v) { return std::get<bool>(v); },
            [](bool v) { return LevelField::Value{v}; });
        return *this;
    }
    LevelFieldGroup& text(std::string name, std::string T::*member, size_t maxChars, std::string meaning) {
        LevelField& f = add(
            std::move(name), LevelField::Type::Text, std::move(meaning), member,
            [](const LevelField::Value& v) { return std::get<std::string>(v); },
            [](const std::string& v) { return LevelField::Value{v}; });
        f.maxLength = maxChars;
        return *this;
    }
    // An enumeration member by name; `members` lists the names a file may use and their values.
    template <class E>
    LevelFieldGroup& choice(std::string name, E T::*member, std::vector<std::pair<std::string, E>> members,
                            std::string meaning) {
        std::vector<E> values;
        std::vector<std::string> names;
        for (auto& [n, e] : members) {
            names.push_back(n);
            values.push_back(e);
        }
        LevelField& f = add(
            std::move(name), LevelField::Type::Choice, std::move(meaning), member,
            [values](const LevelField::Value& v) {
                return values[static_cast<size_t>(std::get<int64_t>(v))];
            },
            [values](E e) {
                for (size_t i = 0; i < values.size(); ++i)
                    if (values[i] == e) return LevelField::Value{static_cast<int64_t>(i)};
                return LevelField::Value{int64_t{-1}};
            });
        f.choices = std::move(names);
        return *this;
    }
    LevelFieldGroup& point(std::string name, Vec2 T::*member, std::string meaning) {
        return pairOf(std::move(name), LevelField::Type::Point, member, std::move(meaning));
    }
    LevelFieldGroup& vector(std::string name, Vec2 T::*member, JsonRange partRange, std::string meaning) {
        pairOf(std::move(name), LevelField::Type::Vector, member, std::move(meaning));
        fields_->back().range = partRange;
        return *this;
    }
    LevelFieldGroup& size(std::string name, Vec2 T::*member, std::string meaning) {
        return pairOf(std::move(name), LevelField::Type::Size, member, std::move(meaning));
    }
    LevelFieldGroup& rect(std::string name, RectF T::*member, std::string meaning) {
        add(
            std::move(name), LevelField::Type::Rect, std::move(meaning), member,
            [](const LevelField::Value& v) { return std::get<RectF>(v); },
            [](RectF v) { return LevelField::Value{v}; });
        return *this;
    }
    // A rectangle or a polygon of the world (LevelArea), a polygon of at most `maxPoints` corners.
    LevelFieldGroup& area(std::string name, LevelArea T::*member, size_t maxPoints, std::string meaning) {
        LevelField& f = add(
            std::move(name), LevelField::Type::Area, std::move(meaning), member,
            [](const LevelField::Value& v) {
                LevelArea out;
                if (auto* corners = std::get_if<std::vector<Vec2>>(&v))
                    out.polygon = *corners;
                else
                    out.rect = std::get<RectF>(v);
                return out;
            },
            [](const LevelArea& v) {
                return v.isPolygon() ? LevelField::Value{v.polygon} : LevelField::Value{v.rect};
            });
        f.maxLength = maxPoints;
        return *this;
    }
    // A list of world points (a path), at most `maxPoints` of them.
    LevelFieldGroup& points(std::string name, std::vector<Vec2> T::*member, size_t maxPoints,
                            std::string meaning) {
        LevelField& f = add(
            std::move(name), LevelField::Type::Points, std::move(meaning), member,
            [](const LevelField::Value& v) { return std::get<std::vector<Vec2>>(v); },
            [](const std::vector<Vec2>& v) { return LevelField::Value{v}; });
        f.maxLength = maxPoints;
        return *this;
    }
    // A set of named members (layers of a mask): the member gets the union of the values of the
    // names listed; `members` lists the names a file may use and the bits each stands for.
    template <class M>
    LevelFieldGroup& names(std::string name, M T::*member, std::vector<std::pair<std::string, M>> members,
                           std::string meaning) {
        std::vector<M> bits;
        std::vector<std::string> names;
        for (auto& [n, b] : members) {
            names.push_back(n);
            bits.push_back(b);
        }
        LevelField& f = add(
            std::move(name), LevelField::Type::Names, std::move(meaning), member,
            [bits](const LevelField::Value& v) {
                M out{};
                for (size_t i = 0; i < bits.size(); ++i)
                    if (std::get<int64_t>(v) & (int64_t{1} << i)) out |= bits[i];
                return out;
            },
            [bits](M v) {
                int64_t set = 0;
                for (size_t i = 0; i < bits.size(); ++i)
                    if (bits[i] && (v & bits[i]) == bits[i]) set |= int64_t{1} << i;
                return LevelField::Value{set};
            });
        f.choices = std::move(names);
        return *this;
    }
    // The field declared last must be given by every object of the template.
    LevelFieldGroup& required() {
        fields_->back().required = true;
        fields_->back().current = {};
        return *this;
    }

    // The component a field of this group lands in.
    static T& componentOf(GameObject& root, const std::string& owner) {
        T* c = root.getComponent<T>();
        if (!c) c = root.getComponentInChildren<T>(true);
        if (!c) throw std::logic_error("template \"" + owner + "\" builds no component for its fields");
        return *c;
    }

  private:
    LevelFieldGroup& pairOf(std::string name, LevelField::Type type, Vec2 T::*member, std::string meaning) {
        add(
            std::move(name), type, std::move(meaning), member,
            [](const LevelField::Value& v) { return std::get<Vec2>(v); },
            [](Vec2 v) { return LevelField::Value{v}; });
        return *this;
    }

    template <class M, class FromValue, class ToValue>
    LevelField& add(std::string name, LevelField::Type type, std::string meaning, M T::*member,
                    FromValue from, ToValue to) {
        LevelField f;
        f.name = std::move(name);
        f.type = type;
        f.meaning = std::move(meaning);
        const std::string owner = owner_;
        f.apply = [member, from, owner](GameObject& root, const LevelField::Value& v) {
            componentOf(root, owner).*member = from(v);
        };
        f.current = [member, to, owner](GameObject& root) { return to(componentOf(root, owner).*member); };
        f.ownerType = std::type_index(typeid(T));
        f.setOn = [member, from](void* instance, const LevelField::Value& v) {
            static_cast<T*>(instance)->*member = from(v);
        };
        fields_->push_back(std::move(f));
        return fields_->back();
    }

    std::vector<LevelField>* fields_;
    std::string owner_;  // the template's name, for the programming-error message
};
