/*
 * Counts down each frame and starts a burst once below zero; the burst waits between copies
 * without holding up the countdown.
 */
#include "liquids/spawn.hpp"

#include "engine/Scene.hpp"
#include "engine/Time.hpp"

void spawn::update() {
    if (current < 0.0f) {
        startRoutine(burst());
        current = timne;
    } else {
        current -= Time::deltaTime();
    }
}

Routine spawn::burst() {
    for (int made = 0; made < kBurst; ++made) {
        if (pe) scene().instantiate(pe, transform().position());
        co_await WaitForSeconds{timne2};
    }
}
