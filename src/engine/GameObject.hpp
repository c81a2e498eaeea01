#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Ref.hpp"
#include "engine/Transform.hpp"

class Component;
class Scene;

// A named, tagged object of a scene, with a layer, an active flag, a transform and components.
class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // The object's own flag; active in the hierarchy also needs every parent active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Its components and those of its children hear onEnable or onDisable as their state changes.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // Marks the object to survive scene loads (its whole tree goes with it).
    void dontDestroyOnLoad();
    // True when the root of this object's tree was marked by dontDestroyOnLoad().
    bool survivesSceneLoads() const;
    // True once destruction was requested; the object goes at the end of the frame.
    bool isDestroyMarked() const { return destroyMarked_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move below, which leaves owned null.
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // The first component of type T that is not marked for destruction, else null.
    template <class T>
    T* getComponent() const {
        // The first match in the order of attachment wins.
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isComponentMarked(*c)) return t;
        return nullptr;
    }
    // Every component of type T not marked for destruction, in the order they were added.
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isComponentMarked(*c)) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive ones only with `includeInactive`.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then each parent up to the root, active or not.
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend class Component;
    friend class Transform;

    void attach(std::unique_ptr<Component> component);
    // Defined in the .cpp, because the inline templates above cannot name a field of the still
    // incomplete Component.
    static bool isComponentMarked(const Component& c);
    void refreshActiveInHierarchy();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyMarked_ = false;
    // Set and read through the root of the tree, so a child moved under another root follows that
    // root's flag.
    bool persistent_ = false;
    size_t sceneIndex_ = 0;
    // Declared before components_, so it is destroyed after them and still exists while their
    // destructors run.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, since nothing below it can be
    // active in the hierarchy.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    // Depth first: one child's entire subtree is searched before the next child.
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
        for (T* t : child->gameObject().getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    // Starts at the object itself and, unlike the searches through the children, ignores the
    // active flags.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

#include "engine/Component.hpp"
