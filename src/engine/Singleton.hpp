#pragma once

#include <iostream>
#include <mutex>

#include "engine/Component.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"

// Base of a scene object of which the process keeps one: the first one created registers
// itself and survives scene loads; a copy arriving with a later scene removes itself at the end
// of the frame. Derived classes call Singleton<T>::awake() first in their own awake. The
// registration is a Ref: it reads null once the instance died (at the latest with its engine),
// so the next run registers its own.
//
//     class VimtideBehaviour : public Singleton<VimtideBehaviour> { ... };
template <class T>
class Singleton : public Component {
  public:
    // The registered instance. When none is registered, the loaded scene is searched for one
    // (possibly none), which becomes the registered instance.
    static T* Instance() {
        std::lock_guard<std::mutex> guard(lock_);
        if (!instance_) {
            Engine* engine = Engine::current();
            if (!engine) return nullptr;
            std::vector<T*> found = engine->scene().template findObjectsOfType<T>();
            if (found.size() > 1)
                std::cerr << "[Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopening the scene might fix it.\n";
            instance_ = found.empty() ? nullptr : found.front();
        }
        return instance_.get();
    }

  protected:
    void awake() override {
        T* self = static_cast<T*>(this);
        if (scene().template findObjectsOfType<T>().size() > 1 && Instance() != self)
            scene().destroy(gameObject());
        std::lock_guard<std::mutex> guard(lock_);
        if (instance_) return;
        instance_ = self;
        gameObject().dontDestroyOnLoad();
    }

  private:
    static inline Ref<T> instance_;
    static inline std::mutex lock_;
};
