/*
 * Finds the scene's main camera and converts between screen pixels and world units. The lookup is
 * cached in the scene under the current frame number, and both conversions share one scale and
 * pivot on the screen centre, so they are each other's inverse.
 */
#include "engine/Camera.hpp"

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"

namespace {
constexpr const char* kMainCameraTag = "MainCamera";
}

Camera* Camera::main() {
    Engine* engine = Engine::current();
    return engine ? mainOf(engine->scene()) : nullptr;
}

Camera* Camera::mainOf(Scene& scene) {
    Scene::MainCameraCache& cache = scene.mainCamera_;
    const int64_t frame = scene.engine().clock().frameCount;
    Camera* kept = cache.camera.get();
    // The kept camera is tested again even within the same frame, as it may have been disabled,
    // destroyed or retagged since. A null result is not reused, so the search repeats.
    if (cache.frame == frame && kept && kept->isActiveAndEnabled() && !kept->gameObject().isDestroyMarked() &&
        kept->gameObject().tag() == kMainCameraTag)
        return kept;
    GameObject* object = scene.findWithTag(kMainCameraTag);
    cache.camera = object ? object->getComponent<Camera>() : nullptr;
    cache.frame = frame;
    return cache.camera.get();
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
}

float Camera::pixelsPerUnit() const {
    // A height of 1920 and a half-height of 10 give 1920 / 20 = 96 pixels per unit.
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
