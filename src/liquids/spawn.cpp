/*
 * Counts time down in update() and starts burst() as a routine, which spreads its copies over
 * later frames while the countdown already runs again.
 */
#include "liquids/spawn.hpp"

#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "liquids/DropRegistry.hpp"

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
        // A full level holds the burst until drops go.
        while (!DropRegistry::hasRoomIn(scene())) co_await NextFrame{};
        // Without a template the burst still runs its full length and makes nothing.
        if (pe) scene().instantiate(pe, transform().position());
        co_await WaitForSeconds{timne2};
    }
}
