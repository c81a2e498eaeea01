/*
 * Ties a game object to its scene and its place in the transform tree: attaching a component
 * registers it with the scene, and a change of the active flag runs down the tree, telling the
 * scene which components to activate or deactivate.
 */
#include "engine/GameObject.hpp"

#include "engine/Scene.hpp"

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    // The reference c stays valid, as moving the pointer into the list does not move the component
    // itself.
    components_.push_back(std::move(component));
    scene_->registerComponent(c);
}

bool GameObject::isComponentMarked(const Component& c) {
    return c.destroyMarked_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // No change here means none below either, so the whole subtree is skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyMarked_) continue;
        if (now)
            scene_->activate(c);
        else
            scene_->deactivate(c);
    }
    // Walks a copy of the child list, since a hook run further down may reparent objects and
    // change the original.
    for (Transform* child : std::vector<Transform*>(transform_.children()))
        child->gameObject().refreshActiveInHierarchy();
}

void GameObject::dontDestroyOnLoad() {
    transform_.root()->gameObject().persistent_ = true;
}

bool GameObject::survivesSceneLoads() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().persistent_;
}
