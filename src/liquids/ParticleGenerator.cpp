#include "liquids/ParticleGenerator.hpp"

#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/DropRegistry.hpp"
#include "render/EffectTemplates.hpp"

void ParticleGenerator::awake() {
    DropPrefab::registerTemplate();
}

void ParticleGenerator::update() {
    const double now = Time::time();
    if (!(now > static_cast<double>(lastSpawnTime) + SPAWN_INTERVAL)) return;
    // A full level: the tap waits and pours again as soon as drops go.
    if (!DropRegistry::hasRoomIn(scene())) return;
    // Made at the generator (the same as making it anywhere and moving it here before the next
    // physics step), so that no body ever appears elsewhere for a moment.
    GameObject& copy = scene().instantiate(EffectTemplates::get(DropPrefab::kPath), transform().position());
    if (auto* body = copy.getComponent<Rigidbody2D>()) body->addForce(particleForce);
    if (auto* drop = copy.getComponent<DynamicParticle>()) {
        drop->SetLifeTime(static_cast<float>(PARTICLE_LIFETIME));
        drop->SetState(particlesState);
    }
    if (GameObject* parent = particlesParent.get()) copy.transform().setParent(&parent->transform(), true);
    lastSpawnTime = static_cast<float>(now);
}
