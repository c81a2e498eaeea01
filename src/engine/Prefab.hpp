#pragma once

#include <functional>
#include <string>

class GameObject;
class Scene;

// A template of an object tree, copied into a scene at a position (Scene::instantiate). It is a
// build function: every copy is built afresh, with the designer defaults of its components.
struct Prefab {
    std::string name;
    std::function<GameObject&(Scene&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};
