/*
 * Forwards each call to the running engine's clock and stores nothing itself, so a new scale first
 * shows in deltaTime when the clock next advances.
 */
#include "engine/Time.hpp"

#include "engine/Engine.hpp"

float Time::timeScale() {
    return Engine::get().clock().timeScale;
}
void Time::setTimeScale(float scale) {
    // A negative scale becomes 0: scaled time can freeze but not run backwards.
    Engine::get().clock().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::deltaTime() {
    return Engine::get().clock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::get().clock().unscaledDeltaTime;
}
double Time::time() {
    return Engine::get().clock().time;
}
double Time::unscaledTime() {
    return Engine::get().clock().unscaledTime;
}
int64_t Time::frameCount() {
    return Engine::get().clock().frameCount;
}
