#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"

class Camera;
class Engine;

// The loaded scene: it owns its game objects (and the long-lived ones carried over from earlier
// scenes) and keeps the lifecycle of their components.
class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    // Creates an empty active object. While the scene is being built (or a template copied), the
    // new components are woken only when construction ends, after their fields were set.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Copies a template at a position; `configure` may set designer fields before awake.
    GameObject& instantiate(const Prefab& prefab, Vec2 position, float rotation = 0.0f,
                            GameObject* parent = nullptr,
                            const std::function<void(GameObject&)>& configure = {});

    // Destruction happens at the end of the frame.
    void destroy(GameObject& object);
    void destroy(Component& component);

    // Lookups find active objects only.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    // A name, or a path of names ("Girl/colliders") ending at the object sought.
    GameObject* find(std::string_view nameOrPath) const;
    // The first (or every) component of type T, active and enabled unless `includeInactive`.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t componentCount() const { return components_.size(); }

    // Construction batches: components created inside one are woken together when it closes.
    void beginConstruction() { ++constructionDepth_; }
    void endConstruction();

  private:
    friend class Engine;
    friend class GameObject;
    friend class Component;
    friend class Camera;

    // The main camera as last looked up (Camera::main), and the frame it was looked up in.
    struct MainCameraCache {
        Ref<Camera> camera;
        int64_t frame = -1;
    };

    // Frame phases, called by the engine in its fixed order.
    void runStarts();
    void runUpdates();
    void runRoutines(bool endOfFrame);
    void runLateUpdates();
    void flushDestroyed();
    // Moves the objects that survive scene loads into `next`; the rest die with this scene.
    void handOverSurvivors(Scene& next);
    void destroyAllNow();
    void compactObjects();

    // Component lifecycle plumbing.
    void registerComponent(Component& c);
    void activate(Component& c);    // object became active or component enabled
    void deactivate(Component& c);  // object became inactive or component disabled
    void queueStart(Component& c);
    void trackRoutines(Component& c);
    void destroyObjectNow(GameObject& object);
    bool constructing() const { return constructionDepth_ > 0; }

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null once destroyed
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> routineOwners_;
    std::vector<GameObject*> pendingWake_;  // created during construction
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    int constructionDepth_ = 0;
    bool componentsDirty_ = false;
    MainCameraCache mainCamera_;
};

template <class T>
T* Scene::findObjectOfType(bool includeInactive) const {
    for (Component* c : components_)
        if (c && !c->destroyMarked_ && (includeInactive || c->isActiveAndEnabled()))
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (c && !c->destroyMarked_ && (includeInactive || c->isActiveAndEnabled()))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}
