#include "liquids/LavaGeneratorNonStopScript.hpp"

#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelManagerScript.hpp"
#include "liquids/ForceGenerator.hpp"
#include "liquids/LavaPlacement.hpp"

Vec2 LavaGeneratorNonStopScript::directionOf(Side side) {
    // The four directions are the force field's, member for member; `none` points down.
    if (side == Side::none) return {0.0f, -1.0f};
    return ForceGenerator::directionOf(static_cast<ForceGenerator::Side>(side));
}

void LavaGeneratorNonStopScript::start() {
    GameObject* manager = scene().findWithTag("LevelManager");
    levelManager = manager ? manager->getComponent<LevelManagerScript>() : nullptr;
    // `none` is a bare unit push downward, not a full one.
    particleForce = side == Side::none ? directionOf(side) : directionOf(side) * kPush;
}

void LavaGeneratorNonStopScript::update() {
    if (LevelManagerScript* manager = levelManager.get();
        manager && manager->getGameStateAsString() == "Lost")
        return;
    const double now = Time::time();
    if (!(now > static_cast<double>(lastSpawnTime) + SPAWN_INTERVAL)) return;
    if (GameObject* copy = LavaPlacement::place(*this, PE, i)) {
        if (auto* body = copy->getComponent<Rigidbody2D>()) body->addForce(particleForce);
        // It starts at the generator itself, not at the placement offset.
        copy->transform().setPosition(transform().position());
        lastSpawnTime = static_cast<float>(now);
    }
}
