/*
 * Counts a time budget down by frame time and replaces leaving drops while some is left;
 * currentTime is zero until start() fills it, so nothing is replaced before then.
 */
#include "liquids/LavaGeneratorWithTImeLimit.hpp"

#include "engine/GameObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "liquids/LavaPlacement.hpp"

void LavaGeneratorWithTImeLimit::start() {
    currentTime = timeLimit;
}

void LavaGeneratorWithTImeLimit::update() {
    if (currentTime > 0.0f) currentTime -= Time::deltaTime();
}

void LavaGeneratorWithTImeLimit::onTriggerExit(Collider& other) {
    if (currentTime > 0.0f && other.gameObject().compareTag("DynamicParticle"))
        LavaPlacement::place(*this, PE, i);
}
