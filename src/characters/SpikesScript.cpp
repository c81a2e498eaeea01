/*
 * Turns a collision into one of two one-time reactions, a hit effect or a fire. The fire runs as
 * two routines side by side, one growing the flame and burn() counting down to the removal of
 * flame and spikes. Both reach the flame through peHolder.
 */
#include "characters/SpikesScript.hpp"

#include "art/GameEffects.hpp"
#include "characters/DropState.hpp"
#include "characters/ScaleOverTime.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collision.hpp"
#include "level/HitEffects.hpp"
#include "render/EffectTemplates.hpp"
#include "shell/SoundCue.hpp"

void SpikesScript::start() {
    firePe = EffectTemplates::get(GameEffects::kFire);
    smokePe = EffectTemplates::get(GameEffects::kSmokePuff);
}

void SpikesScript::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const GameObject& o = *collision.gameObject;
    const Vec2 at = collision.contactCount() > 0 ? collision.getContact(0).point : transform().position();
    if (o.compareTag("girl") || o.compareTag("duck") || o.compareTag("Enemy")) {
        // A later character's touch still ends in this branch, with nothing shown.
        if (!isUsed) {
            isUsed = true;
            HitEffects::make(scene(), SpikeHitPe, at);
        }
    } else if (DropState::isLava(&o) && !isBurned) {
        isBurned = true;
        // peHolder is filled before the routines start, since both work on it.
        if (firePe) peHolder = &scene().instantiate(firePe, at);
        SoundCue::play("WoodBurn");
        startRoutine(burn());
        startRoutine(ScaleOverTime::grow(peHolder, kFireGrowTime));
    }
}

Routine SpikesScript::burn() {
    // With a burning time of 2 s and frames of 0.1 s the loop waits about 20 times.
    while (currentBuriningTIme < buringTime) {
        currentBuriningTIme += Time::deltaTime();
        co_await NextFrame{};
    }
    // Burned out, unless someone took the fire away meanwhile.
    GameObject* fire = peHolder.get();
    if (!fire) co_return;
    if (smokePe) scene().instantiate(smokePe, fire->transform().position());
    scene().destroy(*fire);
    scene().destroy(gameObject());
    SoundCue::stop("WoodBurn");
}
