#pragma once

#include <string_view>
#include <vector>

#include "engine/Vec2.hpp"

class GameObject;

// Position, rotation about z (degrees, counter-clockwise) and scale, relative to the parent.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s);

    // World-space pose, composed through the parents.
    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    // The scale composed through every parent.
    Vec2 lossyScale() const;

    // A point from local to world space, and back.
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    void translate(Vec2 delta) { setPosition(position() + delta); }

    Transform* parent() const { return parent_; }
    // Re-parents, keeping the world pose when `keepWorld` is set; a parent inside this subtree is ignored.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* getChild(int i) const { return children_.at(i); }
    // Finds a descendant by name or by path ("Container/NextLevelBtn"), inactive ones included.
    Transform* find(std::string_view path) const;
    // The topmost transform above this one, itself when it has no parent.
    Transform* root();
    // True when `other` is this transform or one above it.
    bool isChildOf(const Transform& other) const;

    // Bumped at every change of this transform or of one above it; the physics layer uses it to
    // tell a move made by game code from one it made itself.
    unsigned version() const;

  private:
    void touch() { ++ownVersion_; }

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    unsigned ownVersion_ = 0;
};
