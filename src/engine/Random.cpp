#include "engine/Random.hpp"

#include "engine/Engine.hpp"

float Random::Range(float min, float max) {
    return Engine::get().random().range(min, max);
}

int Random::Range(int min, int max) {
    return Engine::get().random().range(min, max);
}

float Random::value() {
    return Engine::get().random().value();
}

uint32_t Random::bits() {
    return Engine::get().random().nextU32();
}
