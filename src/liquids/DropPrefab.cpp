/*
 * Describes how a liquid drop is built and hands that out as a prefab. The recipe is a function
 * that runs once per drop made, and the same recipe serves level fills, the effect templates and
 * stateOf().
 */
#include "liquids/DropPrefab.hpp"

#include "engine/Scene.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "render/EffectTemplates.hpp"

Prefab DropPrefab::prefab(DynamicParticle::STATES state) {
    // The state is captured by value, so the prefab stays valid after this call returns.
    return {"DynamicParticle", [state](Scene& scene) -> GameObject& {
                GameObject& drop = scene.createObject("DynamicParticle");
                drop.setTag("DynamicParticle");
                auto& body = drop.addComponent<Rigidbody2D>();
                body.setFreezeRotation(true);
                auto& circle = drop.addComponent<CircleCollider2D>();
                circle.setRadius(kRadius);
                circle.setFriction(0.05f);
                auto& particle = drop.addComponent<DynamicParticle>();
                particle.currentState = state;
                const char* names[] = {"Water", "Gas", "Lava"};
                // The slot index picks the name, so particleImages may have no more slots than
                // there are names. Each picture is a child of the drop and starts hidden.
                for (size_t i = 0; i < particle.particleImages.size(); ++i) {
                    GameObject& picture = scene.createObject(names[i], &drop);
                    picture.setActive(false);
                    particle.particleImages[i] = &picture;
                }
                return drop;
            }};
}

void DropPrefab::registerTemplate() {
    if (!EffectTemplates::has(kPath)) EffectTemplates::add(kPath, prefab());
}

DynamicParticle::STATES DropPrefab::stateOf(const Prefab& templ, Scene& scene) {
    if (!templ) return DynamicParticle::STATES::NONE;
    GameObject& copy = templ.build(scene);
    const auto* drop = copy.getComponent<DynamicParticle>();
    // Copied out before the object that holds it is destroyed.
    const DynamicParticle::STATES state = drop ? drop->currentState : DynamicParticle::STATES::NONE;
    scene.destroy(copy);
    return state;
}
