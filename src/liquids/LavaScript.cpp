/*
 * Sets a fixed low gravity and picks the picture once in start(), widens that picture by speed in
 * update(), and destroys its own object on touching water, leaving the water drop unchanged.
 */
#include "liquids/LavaScript.hpp"

#include "engine/Scene.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "liquids/DropStretch.hpp"

void LavaScript::start() {
    body_ = getComponent<Rigidbody2D>();
    if (Rigidbody2D* body = body_.get()) body->setGravityScale(0.3f);
    const auto state = static_cast<size_t>(currentState);
    // NONE (3) has no picture, so the current one stays as it was; the gravity is already set by
    // then.
    if (state >= particleImages.size()) return;
    if (GameObject* shown = currentImage.get()) shown->setActive(false);
    currentImage = particleImages[state];
    if (GameObject* shown = currentImage.get()) shown->setActive(true);
}

void LavaScript::update() {
    DropStretch::apply(currentImage.get(), body_.get());
}

void LavaScript::onCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !other->compareTag("DynamicParticle")) return;
    // The tag alone does not tell water from other drops, so the component's state decides.
    for (const auto& c : other->components())
        if (auto* drop = dynamic_cast<const DynamicParticle*>(c.get());
            drop && drop->currentState == DynamicParticle::STATES::WATER) {
            scene().destroy(gameObject());
            return;
        }
}
