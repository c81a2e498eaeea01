#include "characters/BoulderScript.hpp"

#include <algorithm>

#include "engine/Scene.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/HitEffects.hpp"
#include "shell/SoundCue.hpp"

void BoulderScript::start() {
    body_ = getComponent<Rigidbody2D>();
}

void BoulderScript::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const GameObject& o = *collision.gameObject;
    if (o.compareTag("girl") || o.compareTag("duck") || o.compareTag("Enemy")) {
        const Vec2 at = collision.contactCount() > 0 ? collision.getContact(0).point : transform().position();
        HitEffects::make(scene(), boulderHitPe, at);
        SoundCue::play("RockHit");
    }
    if (o.compareTag("ground")) isTouchGround = true;
}

void BoulderScript::onCollisionExit(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag("ground")) isTouchGround = false;
}

bool BoulderScript::isRumbling() const {
    const Rigidbody2D* body = body_.get();
    return isSoundOn && isTouchGround && body && body->velocity().length() > kRollingSpeed;
}

void BoulderScript::lateUpdate() {
    // Every boulder drives the one shared cue, every frame, and all of them ask the same: does any
    // boulder roll? So a resting boulder never silences a rolling one.
    const auto boulders = scene().findObjectsOfType<BoulderScript>();
    if (std::any_of(boulders.begin(), boulders.end(), [](const BoulderScript* b) { return b->isRumbling(); }))
        SoundCue::playIfNotPlaying(kRollCue);
    else
        SoundCue::stop(kRollCue);
}
