/*
 * Runs a drop as a small state machine: a table gives each liquid state its layer and gravity, and
 * both creation and later changes go through it before the matching picture is shown. Waking
 * fetches the body and applies the preset state, while enabling and disabling put the drop on the
 * shared registry and take it off. Each frame then stretches a water or lava drop's picture, or
 * lifts and shrinks a gas drop until it is destroyed. When water meets lava, the lava drop goes
 * and the water drop becomes gas shortly after.
 */
#include "liquids/DynamicParticle.hpp"

#include <cmath>

#include "core/PhysicsLayers.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "liquids/DropRegistry.hpp"
#include "liquids/DropStretch.hpp"
#include "shell/SoundCue.hpp"

namespace {
constexpr float kGasRiseLimit = 50.0f;  // a gas drop rising this fast is pushed no more
constexpr float kSteamDelay = 0.1f;     // seconds a water drop stays water after meeting lava
constexpr const char* kTag = "DynamicParticle";

struct StateRule {
    const char* name;
    const char* layer;
    int layerNumber;
    float gravityScale;
};
// Indexed by the STATES value, so the rows must stay in the order WATER 0, GAS 1, LAVA 2. NONE (3)
// has no row, hence the isLiquid test before each lookup.
constexpr StateRule kRules[] = {
    {"WATER", "Water", PhysicsLayers::Water, 1.0f},
    {"GAS", "Gas", PhysicsLayers::Gas, 0.0f},
    {"LAVA", "Lava", PhysicsLayers::Lava, 0.3f},
};

// The drop on an object, also when that object is already on its way out this frame: both drops of
// a meeting read each other's state, and the first to hear of it may have removed itself.
const DynamicParticle* dropOn(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* drop = dynamic_cast<const DynamicParticle*>(c.get())) return drop;
    return nullptr;
}

bool isLiquid(DynamicParticle::STATES s) {
    return s == DynamicParticle::STATES::WATER || s == DynamicParticle::STATES::GAS ||
           s == DynamicParticle::STATES::LAVA;
}
}  // namespace

const char* DynamicParticle::layerName(STATES state) {
    return isLiquid(state) ? kRules[static_cast<int>(state)].layer : "";
}

const char* DynamicParticle::stateName(STATES state) {
    return isLiquid(state) ? kRules[static_cast<int>(state)].name : "NONE";
}

void DynamicParticle::awake() {
    // Must come before init, which sets the gravity scale through body_.
    body_ = getComponent<Rigidbody2D>();
    init(currentState);
}

void DynamicParticle::onEnable() {
    DropRegistry::add(*this);
}

void DynamicParticle::onDisable() {
    DropRegistry::remove(*this);
}

bool DynamicParticle::applyStatePhysics(STATES state) {
    if (!isLiquid(state)) {
        scene().destroy(gameObject());
        return false;
    }
    const StateRule& rule = kRules[static_cast<int>(state)];
    if (state == STATES::GAS) particleLifeTime *= 0.5f;
    if (Rigidbody2D* body = body_.get()) body->setGravityScale(rule.gravityScale);
    gameObject().setLayer(rule.layerNumber);
    return true;
}

void DynamicParticle::showImageOf(STATES state) {
    // Hiding comes first, so a picture shared by both states ends up shown.
    if (GameObject* shown = currentImage.get()) shown->setActive(false);
    currentImage = particleImages[static_cast<size_t>(state)];
    if (GameObject* shown = currentImage.get()) shown->setActive(true);
}

void DynamicParticle::init(STATES newState) {
    if (applyStatePhysics(newState)) showImageOf(newState);
}

void DynamicParticle::SetState(STATES newState) {
    // Applying GAS twice would halve the life again and restart the shrinking. Several lava
    // contacts may each start a steam routine; those that end after the first stop here.
    if (newState == currentState) return;
    // For NONE the destroy call has been made by now, and currentState keeps its old value.
    if (!applyStatePhysics(newState)) return;
    currentState = newState;
    startTime = static_cast<float>(Time::time());
    if (Rigidbody2D* body = body_.get()) body->setVelocity({0.0f, 0.0f});
    showImageOf(newState);
}

Routine DynamicParticle::ExecuteAfterTime(float time) {
    co_await WaitForSeconds{time};
    SetState(STATES::GAS);
}

void DynamicParticle::update() {
    switch (currentState) {
        case STATES::WATER:
        case STATES::LAVA:
            stretchWithSpeed();
            break;
        case STATES::GAS:
            riseAndShrink();
            break;
        case STATES::NONE:
            break;
    }
}

void DynamicParticle::stretchWithSpeed() {
    DropStretch::apply(currentImage.get(), body_.get());
}

void DynamicParticle::riseAndShrink() {
    if (Rigidbody2D* body = body_.get(); body && body->velocity().y < kGasRiseLimit)
        body->addForce({0.0f, GAS_FLOATABILITY});
    // A drop given no life at all goes at once rather than taking a scale of 0/0.
    const float f = particleLifeTime > 0.0f
                        ? 1.0f - (static_cast<float>(Time::time()) - startTime) / particleLifeTime
                        : 0.0f;
    if (f <= 0.0f) {
        scene().destroy(gameObject());
        return;
    }
    // With the default life of 3 s halved to 1.5, a drop 0.75 s into its gas state has f = 0.5 and
    // shows at half size.
    transform().setLocalScale({f, f});
}

void DynamicParticle::onCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !other->compareTag(kTag)) return;
    const DynamicParticle* drop = dropOn(*other);
    if (!drop) return;
    if (currentState == STATES::LAVA && drop->currentState == STATES::WATER) {
        scene().destroy(gameObject());
    } else if (currentState == STATES::WATER && drop->currentState == STATES::LAVA) {
        SoundCue::playIfNotPlaying("WaterOnFire");
        // The drop stays WATER during the delay, so a lava drop whose own handler runs second
        // still reads WATER and removes itself.
        startRoutine(ExecuteAfterTime(kSteamDelay));
    }
}
