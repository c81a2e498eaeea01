/*
 * Forwards each call to the engine's one random source, so callers share a single sequence and
 * each draw shifts the later ones.
 */
#include "engine/Random.hpp"

#include "engine/Engine.hpp"

int Random::Range(int minInclusive, int maxExclusive) {
    return Engine::get().random().range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Engine::get().random().range(minInclusive, maxInclusive);
}

float Random::value() {
    return Engine::get().random().value();
}

void Random::InitState(uint64_t seed) {
    Engine::get().random().reseed(seed);
}
