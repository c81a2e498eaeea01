/*
 * Turns the first lava contact into a timed burn and later ones into extra fires. The handler
 * starts the burn routine once, guarded by isBurned, and both share activeFirePe: the handler adds
 * fires, and the routine destroys them when the time is up, just before the shatter and the
 * explosion.
 */
#include "characters/ExplodeOnBurn.hpp"

#include <algorithm>

#include "art/GameEffects.hpp"
#include "characters/BurnTint.hpp"
#include "characters/DropState.hpp"
#include "characters/ExplosionForce.hpp"
#include "characters/SpriteShatter.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collision.hpp"
#include "render/EffectTemplates.hpp"
#include "render/SpriteRenderer.hpp"
#include "shell/SoundCue.hpp"

void ExplodeOnBurn::start() {
    firePE = EffectTemplates::get(GameEffects::kFire);
    spriteRenderer = getComponent<SpriteRenderer>();
    shatter_ = getComponent<SpriteShatter>();
}

void ExplodeOnBurn::onCollisionEnter(const Collision& collision) {
    if (!DropState::isLava(collision.gameObject)) return;
    if (!isBurned) {
        SoundCue::play("WoodBurn");
        isBurned = true;
        startRoutine(burn());
    } else if (firePE) {
        const Vec2 at = collision.contactCount() > 0 ? collision.getContact(0).point : transform().position();
        activeFirePe.emplace_back(&scene().instantiate(firePE, at));
    }
}

Routine ExplodeOnBurn::burn() {
    // With a buringTime of zero or less the loop is skipped, so the division below cannot meet a
    // zero.
    while (currentBuriningTIme < buringTime) {
        currentBuriningTIme += Time::deltaTime();
        // The last frame can overshoot, as 2.51 of 2.5 seconds gives 1.004, so the share is capped
        // at 1.
        if (SpriteRenderer* sprite = spriteRenderer.get())
            sprite->color = BurnTint::at(std::min(currentBuriningTIme / buringTime, 1.0f));
        co_await NextFrame{};
    }
    for (const Ref<GameObject>& fire : activeFirePe)
        if (GameObject* f = fire.get()) scene().destroy(*f);
    SoundCue::stop("WoodBurn");
    if (SpriteShatter* shatter = shatter_.get()) shatter->shatter(true);
    if (ExplosionForce* explosion = ExplosionForce::in(scene()))
        explosion->doExplosion(transform().position());
}
