/*
 * Builds the heroine, the duck and the dinosaur as trees of objects: a root with the body and the
 * script, a skeleton child that draws, and children that carry the colliders. Each prefab holds a
 * function that makes the root first, hangs the children under it and gives the script its figure
 * and effects. The remaining functions adjust a finished character. They share one convention: a
 * position means the root's origin, and kFeetBelow is the distance from there down to the feet.
 */
#include "characters/CharacterPrefabs.hpp"

#include <cmath>

#include "art/CharacterEffects.hpp"
#include "art/GameEffects.hpp"
#include "characters/BiteLunge.hpp"
#include "characters/DinoFigure.hpp"
#include "characters/DuckFigure.hpp"
#include "characters/DuckScript.hpp"
#include "characters/GirlFaceSensor.hpp"
#include "characters/GirlFigure.hpp"
#include "characters/GirlScript.hpp"
#include "characters/enemyScript.hpp"
#include "core/PhysicsLayers.hpp"
#include "engine/Random.hpp"
#include "engine/Scene.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/SkeletonAnimation.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "render/EffectTemplates.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
GameObject& child(Scene& scene, GameObject& parent, const char* name, const char* tag, int layer,
                  Vec2 local = {}) {
    GameObject& o = scene.createObject(name, &parent);
    o.setTag(tag);
    o.setLayer(layer);
    o.transform().setLocalPosition(local);
    return o;
}

// The figure's object: the skeleton and the sprite that draws it.
SkeletonAnimation& skeleton(Scene& scene, GameObject& character, Vec2 size, SpriteRenderer::Art art) {
    // The child takes the root's layer, so each builder sets that layer before it calls this.
    // Sprite and skeleton share one object because the art looks for the skeleton on the sprite's
    // own object, as drawDino does.
    GameObject& o = child(scene, character, "Skeleton", "Untagged", character.layer());
    auto& sprite = o.addComponent<SpriteRenderer>();
    sprite.size = size;
    sprite.sortingOrder = CharacterPrefabs::kSortingOrder;
    sprite.castsShadow = false;
    sprite.art = std::move(art);
    return o.addComponent<SkeletonAnimation>();
}

BoxCollider2D& trigger(GameObject& o, Vec2 size, Vec2 offset) {
    auto& box = o.addComponent<BoxCollider2D>();
    box.setTrigger(true);
    box.setSize(size);
    box.setOffset(offset);
    return box;
}

// The build functions call this themselves, so each character built gets its own value and two
// dinosaurs need not blink or sway in step.
float seed() {
    return Random::Range(0.0f, 100.0f);
}
}  // namespace

Prefab CharacterPrefabs::girl() {
    return {"Girl", [](Scene& scene) -> GameObject& {
                GameObject& girl = scene.createObject("Girl");
                girl.setLayer(PhysicsLayers::Character);
                auto& body = girl.addComponent<Rigidbody2D>();
                body.setMass(3.0f);
                auto& script = girl.addComponent<GirlScript>();

                SkeletonAnimation& figure = skeleton(scene, girl, {2.1f, 2.4f}, GirlFigure::art(seed()));
                GirlFigure::dress(figure);
                script.skeletonAnimatoin = &figure;

                // Her body from her feet to the top of her head.
                GameObject& colliders = child(scene, girl, "colliders", "girl", PhysicsLayers::Character);
                auto& capsule = colliders.addComponent<CapsuleCollider2D>();
                capsule.setSize({0.62f, 1.92f});
                // Half of the height 1.92 is 0.96, so the capsule's lowest point lies at
                // -kFeetBelow, the ground line that standOnFeet uses. A new height needs a new
                // offset.
                capsule.setOffset({0.0f, -GirlFigure::kFeetBelow + 0.96f});

                GameObject& fear = child(scene, girl, "FearCollider", "Untagged", PhysicsLayers::Character);
                // Reaches from -1.7 to 1.7 across and from -1.2 to 1.8 in height around her
                // origin. As a trigger it reports what enters and pushes nothing.
                trigger(fear, {3.4f, 3.0f}, {0.0f, 0.3f});

                // The face: on a body of its own, held where her head is.
                GameObject& face = child(scene, girl, "face", "Untagged", PhysicsLayers::Character,
                                         {0.0f, GirlFigure::kHeadCentre});
                // Kinematic, so gravity and contacts do not move this body; a dynamic one would
                // fall on its own.
                face.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
                auto& faceCollider = face.addComponent<CapsuleCollider2D>();
                faceCollider.setTrigger(true);
                faceCollider.setDirection(CapsuleDirection2D::Horizontal);
                faceCollider.setSize({0.86f, 0.8f});
                face.addComponent<GirlFaceSensor>();
                script.face = &faceCollider;

                script.firePE = EffectTemplates::get(GameEffects::kFire);
                script.smokePe = EffectTemplates::get(GameEffects::kSmokePuff);
                script.eaten = EffectTemplates::get(CharacterEffects::kEaten);
                script.pileOfBones = EffectTemplates::get(CharacterEffects::kPileOfBones);
                script.bubblePE = EffectTemplates::get(CharacterEffects::kBubbles);
                return girl;
            }};
}

Prefab CharacterPrefabs::duck() {
    return {"Duck", [](Scene& scene) -> GameObject& {
                GameObject& duck = scene.createObject("Duck");
                duck.setLayer(PhysicsLayers::Character);
                auto& body = duck.addComponent<Rigidbody2D>();
                body.setMass(1.5f);
                auto& script = duck.addComponent<DuckScript>();

                SkeletonAnimation& figure = skeleton(scene, duck, {1.5f, 1.5f}, DuckFigure::art(seed()));
                DuckFigure::dress(figure);
                script.skeletonAnimatoin = &figure;

                GameObject& colliders = child(scene, duck, "colliders", "duck", PhysicsLayers::Character);
                auto& round = colliders.addComponent<CircleCollider2D>();
                round.setRadius(0.44f);
                // The radius comes back in the offset so that the circle's lowest point touches
                // the ground line. The two numbers have to change together.
                round.setOffset({0.0f, -DuckFigure::kFeetBelow + 0.44f});

                GameObject& fear = child(scene, duck, "FearTrigger", "Untagged", PhysicsLayers::Character);
                trigger(fear, {2.6f, 2.2f}, {0.0f, 0.3f});

                script.firePE = EffectTemplates::get(GameEffects::kFire);
                script.smokePe = EffectTemplates::get(GameEffects::kSmokePuff);
                script.eaten = EffectTemplates::get(CharacterEffects::kEaten);
                script.pileOfBones = EffectTemplates::get(CharacterEffects::kPileOfBones);
                return duck;
            }};
}

Prefab CharacterPrefabs::dinosaur() {
    return {
        "Enemy", [](Scene& scene) -> GameObject& {
            GameObject& dino = scene.createObject("Enemy");
            dino.setTag("Enemy");
            dino.setLayer(PhysicsLayers::Enemy);
            auto& body = dino.addComponent<Rigidbody2D>();
            body.setMass(8.0f);
            body.setFreezeRotation(true);
            auto& script = dino.addComponent<enemyScript>();
            // The layer Enemy is left out because the dinosaur's own colliders lie on it, where
            // its sight ray could meet them. A level can replace this set through "layerMask".
            script.layerMask = PhysicsLayers::bit(PhysicsLayers::Default) |
                               PhysicsLayers::bit(PhysicsLayers::Pin) |
                               PhysicsLayers::bit(PhysicsLayers::Character);
            // What the "bite" trigger plays: the head's lunge (BiteLunge follows it).
            auto& controller = dino.addComponent<Animator>();
            // The "bite" trigger leads from idle to bite and the second transition leads back. The
            // 0.8 equals kAttackSeconds in DinoFigure.cpp, the length of the drawn attack.
            controller.addState("idle", "idle", 1.0f, true);
            controller.addState("bite", "bite", 0.8f, false);
            controller.addTransition("idle", "bite", "bite");
            controller.addTransition("bite", "idle", "");

            SkeletonAnimation& figure = skeleton(scene, dino, {3.2f, 2.6f}, DinoFigure::art(seed()));
            DinoFigure::dress(figure);
            script.skeletonAnimatoin = &figure;

            GameObject& colliders = child(scene, dino, "Colliders", "Enemy", PhysicsLayers::Enemy);
            auto& torso = colliders.addComponent<BoxCollider2D>();
            torso.setSize({1.4f, 1.55f});
            torso.setOffset({-0.05f, -DinoFigure::kFeetBelow + 0.775f});
            // The bite area just ahead of its jaws.
            trigger(colliders, {0.5f, 1.6f}, {1.45f, -0.1f});
            // The head's box spans 0.3 to 1.4 ahead of the dinosaur's origin and the bite trigger
            // 1.2 to 1.7, so the trigger reaches 0.3 past the head. The head is an object of its
            // own so that its lunge leaves the torso's box in place.
            GameObject& head = child(scene, colliders, "head", "Enemy", PhysicsLayers::Enemy, {0.85f, 0.45f});
            head.addComponent<BoxCollider2D>().setSize({1.1f, 0.8f});
            head.addComponent<BiteLunge>();

            script.firePE = EffectTemplates::get(GameEffects::kFire);
            script.smokePe = EffectTemplates::get(GameEffects::kSmokePuff);
            script.BreakSomthingPe = EffectTemplates::get(CharacterEffects::kBreak);
            return dino;
        }};
}

// Tells the characters apart by their scripts. An object with none of the three gets 0, and
// standOnFeet then puts its origin right on the point.
float CharacterPrefabs::feetBelow(const GameObject& character) {
    if (character.getComponent<GirlScript>()) return GirlFigure::kFeetBelow;
    if (character.getComponent<DuckScript>()) return DuckFigure::kFeetBelow;
    if (character.getComponent<enemyScript>()) return DinoFigure::kFeetBelow;
    return 0.0f;
}

void CharacterPrefabs::standOnFeet(GameObject& character, Vec2 feet) {
    character.transform().setPosition(feet + Vec2{0.0f, feetBelow(character)});
}

// The path is stored as positions of the origin: a feet point (4, 0) becomes (4, kFeetBelow). The
// old path is cleared first, so a call replaces it and an empty list leaves no waypoints. An
// object without an enemyScript stays as it is.
void CharacterPrefabs::setWaypoints(GameObject& dinosaur, const std::vector<Vec2>& feetPoints) {
    enemyScript* script = dinosaur.getComponent<enemyScript>();
    if (!script) return;
    script->waypoints.clear();
    for (Vec2 p : feetPoints) script->waypoints.push_back(p + Vec2{0.0f, DinoFigure::kFeetBelow});
}

void CharacterPrefabs::faceLeft(GameObject& dinosaur, bool left) {
    const Vec2 s = dinosaur.transform().localScale();
    // The sign of x mirrors the dinosaur together with its children. Taking fabs first keeps its
    // size and makes a repeated call change nothing: facing left, a scale of -2 stays -2, and
    // facing right it becomes 2.
    dinosaur.transform().setLocalScale({left ? -std::fabs(s.x) : std::fabs(s.x), s.y});
}
