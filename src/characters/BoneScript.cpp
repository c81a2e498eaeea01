/*
 * Sorts collisions into drops, where lava starts a one-time darkening spread over frames, and
 * enemies, where a walking one destroys the bones.
 */
#include "characters/BoneScript.hpp"

#include <algorithm>

#include "characters/BurnTint.hpp"
#include "characters/DropState.hpp"
#include "characters/enemyScript.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collision.hpp"
#include "render/SpriteRenderer.hpp"

void BoneScript::start() {
    spriteRenderer = getComponent<SpriteRenderer>();
}

void BoneScript::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    GameObject& o = *collision.gameObject;
    if (DropState::isDrop(&o) && !isBurned) {
        if (DropState::isLava(&o)) {
            // Set before the routine starts, so further lava drops cannot start a second one.
            isBurned = true;
            startRoutine(darken());
        }
        return;
    }
    if (!o.compareTag("Enemy")) return;
    const enemyScript* dino = o.getComponentInParent<enemyScript>();
    if (dino && dino->startedWalking) scene().destroy(gameObject());
}

Routine BoneScript::darken() {
    // The cap makes the last step land on the full burnt tint: 0.51 of 0.5 seconds counts as 1.
    // With a burning time of 0 the loop never runs, so nothing is divided by zero.
    while (currentBuriningTIme < buringTime) {
        currentBuriningTIme += Time::deltaTime();
        if (SpriteRenderer* sprite = spriteRenderer.get())
            sprite->color = BurnTint::at(std::min(currentBuriningTIme / buringTime, 1.0f));
        co_await NextFrame{};
    }
}
