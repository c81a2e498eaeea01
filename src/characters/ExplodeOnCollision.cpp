/*
 * Answers a boulder's hit with two sounds, the shatter and then the explosion at this object's
 * position. The push comes last so that it can reach pieces the shatter has already made.
 */
#include "characters/ExplodeOnCollision.hpp"

#include "characters/ExplosionForce.hpp"
#include "characters/SpriteShatter.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/Collision.hpp"
#include "shell/SoundCue.hpp"

void ExplodeOnCollision::start() {
    shatter_ = getComponent<SpriteShatter>();
}

void ExplodeOnCollision::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Boulder")) return;
    SoundCue::play("RockHitWood");
    SoundCue::play("WoodBreak");
    if (SpriteShatter* shatter = shatter_.get()) shatter->shatter(false);
    if (ExplosionForce* explosion = ExplosionForce::in(scene()))
        explosion->doExplosion(transform().position());
}
