/*
 * Stores each pose relative to the parent and computes world values on demand by recursing up the
 * chain, so nothing cached can go stale. World setters convert into the parent's space and go
 * through the local setters, which stamp a new version. Parent and child links are plain pointers
 * changed together in setParent.
 */
#include "engine/Transform.hpp"

#include <algorithm>

#include "engine/GameObject.hpp"

namespace {
// One counter for all transforms, so that a version read through any chain of parents is new
// after any change anywhere up that chain.
unsigned nextVersion = 1;

Vec2 scaled(Vec2 v, Vec2 s) {
    return {v.x * s.x, v.y * s.y};
}
// An axis scaled to 0 has no inverse; it gives 0 instead of an infinity or NaN.
Vec2 unscaled(Vec2 v, Vec2 s) {
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f};
}
}  // namespace

void Transform::setLocalPosition(Vec2 p) {
    localPosition_ = p;
    ownVersion_ = nextVersion++;
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    ownVersion_ = nextVersion++;
}

void Transform::setLocalScale(Vec2 s) {
    localScale_ = s;
    ownVersion_ = nextVersion++;
}

Vec2 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec2 world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

float Transform::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float worldDegrees) {
    setLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec2 Transform::lossyScale() const {
    return parent_ ? scaled(parent_->lossyScale(), localScale_) : localScale_;
}

Vec2 Transform::transformPoint(Vec2 local) const {
    return position() + scaled(local, lossyScale()).rotated(rotation());
}

// Undoes transformPoint in reverse order: move, rotation, scale. With position (10, 0), no
// rotation and scale 2, local (3, 0) maps to (16, 0), and back by (16 - 10) / 2 = 3.
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    return unscaled((world - position()).rotated(-rotation()), lossyScale());
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // Refusing itself and its own descendants keeps the chain free of cycles, on which the parent
    // walks here would not end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // The world pose must be read before parent_ changes. Scale is not preserved: the local scale
    // stays and now multiplies the new parent's.
    Vec2 worldPos = position();
    float worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    // Needed even without keepWorld: the local values are then unchanged, but the world pose may
    // not be.
    ownVersion_ = nextVersion++;
    owner_.refreshActiveInHierarchy();
}

Transform* Transform::find(std::string_view path) const {
    std::string_view head = path, rest;
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        head = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (Transform* child : children_) {
        if (child->owner_.name() != head) continue;
        if (rest.empty()) return child;
        // Siblings may share a name, so a failed search below one goes on to the next: "A/B" is
        // found under a second "A" if the first has no "B".
        if (Transform* found = child->find(rest)) return found;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// The newest stamp in the chain. Because all transforms draw from one counter, a change to a
// parent exceeds every earlier stamp and cannot hide behind a child that changed more often.
unsigned Transform::version() const {
    unsigned v = ownVersion_;
    for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->ownVersion_);
    return v;
}
