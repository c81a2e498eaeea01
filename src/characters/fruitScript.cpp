#include "characters/fruitScript.hpp"

#include <string>

#include "art/GameEffects.hpp"
#include "characters/DropState.hpp"
#include "engine/Random.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelScreenLookup.hpp"
#include "render/EffectTemplates.hpp"
#include "shell/SoundCue.hpp"

void fruitScript::start() {
    rb = getComponent<Rigidbody2D>();
    girl = scene().find("Girl");
    pullPE = EffectTemplates::get(GameEffects::kMagicHit);
}

void fruitScript::onTriggerEnter(Collider& other) {
    if (!ShouldBeMagnetize || flyToGirl || other.gameObject().name() != "FearCollider") return;
    if (pullPE) FlyPe = &scene().instantiate(pullPE, transform().position());
    timeStamp = static_cast<float>(Time::time());
    flyToGirl = true;
    // Flying at her, faster and faster, it must not slip through her between two steps.
    if (Rigidbody2D* body = rb.get()) body->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
}

void fruitScript::update() {
    if (flyToGirl && girl && timeStamp > 0.0f) {
        girlDirection = (girl->transform().position() - transform().position()).normalized();
        // The speed grows with the game clock over the moment the flight began; set every frame,
        // it takes the fruit straight at her whatever pushes it.
        const float speed = kFlightSpeed * (static_cast<float>(Time::time()) / timeStamp);
        if (Rigidbody2D* body = rb.get()) body->setVelocity(girlDirection * speed);
    }
    if (GameObject* effect = FlyPe.get()) effect->transform().setPosition(transform().position());
}

void fruitScript::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const GameObject& o = *collision.gameObject;
    if (DropState::isDrop(&o)) {
        if (DropState::isLava(&o)) destroySequence();
    } else if (o.compareTag("Boulder") || o.compareTag("spikes") || o.compareTag("Enemy")) {
        destroySequence();
    } else if (o.compareTag("girl")) {
        collect();
    }
}

void fruitScript::collect() {
    SoundCue::play("GetFruit" + std::to_string(Random::Range(1, 4)));
    // The manager counts the fruit still in the level, this one included.
    if (LevelManagerScript* manager = LevelScreenLookup::levelManager(scene())) manager->PlayerGotFruit();
    if (smokePe) scene().instantiate(smokePe, transform().position());
    if (GameObject* effect = FlyPe.get()) scene().destroy(*effect);
    scene().destroy(gameObject());
}

void fruitScript::destroySequence() {
    if (isPlayerGotMe) return;
    isPlayerGotMe = true;
    if (smokePe) scene().instantiate(smokePe, transform().position());
    if (LevelManagerScript* manager = LevelScreenLookup::levelManager(scene())) manager->Lose();
    scene().destroy(gameObject());
}
