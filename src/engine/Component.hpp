#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.hpp"
#include "engine/Routine.hpp"

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

// A behaviour attached to a game object. The engine calls the hooks; components never call each
// other's hooks. Lifecycle: awake and onEnable when the object first becomes active (after its
// designer fields were set), start before the first update, update every frame, lateUpdate after
// all updates, onDisable and onDestroy at the end.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, with its object active and every parent of it.
    bool isActiveAndEnabled() const;
    // True once this component (or its object) was destroyed; it goes at the end of the frame.
    bool isDestroyMarked() const { return destroyMarked_; }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Physics hooks, delivered after each physics step.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    // Rendering and input hooks.
    virtual void onBecameInvisible() {}
    virtual void onTapped() {}

    // Application hooks: sent to background / brought back, and the app shutting down.
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Timed routines. A routine runs at once up to its first wait; it belongs to this component
    // and dies with it, and stops when the object is deactivated.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool hasRoutines() const { return !routines_.empty(); }

    // Convenience lookups on the owning object.
    template <class T>
    T* getComponent() const;

  private:
    friend class GameObject;
    friend class Scene;

    struct RunningRoutine {
        RoutineId id;
        Routine routine;
        bool stopped = false;
        int64_t lastRunFrame = -1;  // a routine resumes at most once per frame phase
    };

    // Resumes the routines whose wait is over (endOfFrame: those waiting for the end of frame).
    void resumeDueRoutines(bool endOfFrame);
    void dropFinishedRoutines();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyMarked_ = false;
    bool inRoutineList_ = false;
    bool resuming_ = false;
    size_t sceneIndex_ = 0;
    RoutineId nextRoutineId_ = 1;
    std::deque<RunningRoutine> routines_;
};

#include "engine/GameObject.hpp"

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
