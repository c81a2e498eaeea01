/*
 * Counts scaled time for an effect and destroys its object once a one-shot's duration is reached.
 */
#include "render/ProceduralEffect.hpp"

#include <algorithm>

#include "engine/GameObject.hpp"
#include "engine/HashNoise.hpp"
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
    // `finished_` lets only one destroy request go out, even if further updates arrive.
    if (oneShot() && !finished_ && elapsed_ >= duration) {
        finished_ = true;
        scene().destroy(gameObject());
    }
}

// Keeps the low 24 bits, which a float holds exactly.
float ProceduralEffect::noise(uint32_t index) const {
    return static_cast<float>(HashNoise::mix(seed, index) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ProceduralEffect::draw(Painter& p) const {
    if (look) look(p, *this);
}
