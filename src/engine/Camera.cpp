#include "engine/Camera.hpp"

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"

Camera* Camera::main() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    GameObject* object = engine->scene().findWithTag("MainCamera");
    return object ? object->getComponent<Camera>() : nullptr;
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
}

float Camera::pixelsPerUnit() const {
    return static_cast<float>(Screen::height) / (2.0f * orthographicSize);
}

Vec2 Camera::screenToWorldPoint(Vec2 screen) const {
    Vec2 c = transform().position();
    return {c.x + (screen.x - Screen::width * 0.5f) / pixelsPerUnit(),
            c.y - (screen.y - Screen::height * 0.5f) / pixelsPerUnit()};
}

Vec2 Camera::worldToScreenPoint(Vec2 world) const {
    Vec2 c = transform().position();
    return {Screen::width * 0.5f + (world.x - c.x) * pixelsPerUnit(),
            Screen::height * 0.5f - (world.y - c.y) * pixelsPerUnit()};
}
