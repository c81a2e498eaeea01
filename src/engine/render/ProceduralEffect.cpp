#include "engine/render/ProceduralEffect.hpp"

#include <algorithm>

#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"

float ProceduralEffect::progress() const {
    return oneShot() ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 0.0f;
}

void ProceduralEffect::awake() {
    elapsed_ = 0.0f;
}

void ProceduralEffect::update() {
    elapsed_ += Time::deltaTime();
    // finished_ makes sure destruction is asked for only once, even if update runs again.
    if (oneShot() && !finished_ && elapsed_ >= duration) {
        finished_ = true;
        scene().destroy(gameObject());
    }
}

float ProceduralEffect::noise(uint32_t index) const {
    uint32_t h = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ProceduralEffect::draw(Painter& p) const {
    if (look) look(p, *this);
}
