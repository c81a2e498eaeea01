/*
 * Keeps one entry for each arrival of a danger's collider and counts those whose collider still
 * exists.
 */
#include "characters/DangerTally.hpp"

#include <algorithm>

#include "engine/physics/Collider.hpp"

void DangerTally::entered(const Collider& danger) {
    inside_.emplace_back(&danger);
}

bool DangerTally::left(const Collider& danger) {
    auto it = std::find_if(inside_.begin(), inside_.end(),
                           [&](const Ref<const Collider>& c) { return c.get() == &danger; });
    if (it == inside_.end()) return false;
    // Removes a single entry, so a collider that entered two areas stays counted until its second
    // exit.
    inside_.erase(it);
    return true;
}

int DangerTally::count() const {
    return static_cast<int>(std::count_if(inside_.begin(), inside_.end(),
                                          [](const Ref<const Collider>& c) { return c.get() != nullptr; }));
}
