/*
 * Each factory here returns a prefab, a name paired with a lambda, and nothing is built until that
 * lambda runs on a scene. The lambda creates a tagged object, gives it a sprite through shared
 * helpers, then adds its collider, script and, for loose props, a rigid body. The setters work
 * afterwards on a built object: they look its components up by type, so they depend on what the
 * factory added. The spikes and wood factories call their own size setters as a last step, which
 * keeps default and level-set sizes under the same rules.
 */
#include "characters/PropPrefabs.hpp"

#include <algorithm>
#include <cmath>

#include "art/CharacterEffects.hpp"
#include "art/GameEffects.hpp"
#include "art/Palette.hpp"
#include "characters/BambooScript.hpp"
#include "characters/BoneScript.hpp"
#include "characters/BoulderScript.hpp"
#include "characters/ExplodeOnBurn.hpp"
#include "characters/ExplodeOnClick.hpp"
#include "characters/ExplodeOnCollision.hpp"
#include "characters/ExplosionForce.hpp"
#include "characters/SpikesScript.hpp"
#include "characters/SpriteShatter.hpp"
#include "characters/fruitScript.hpp"
#include "engine/Scene.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "liquids/boostUpOnLavaScript.hpp"
#include "liquids/selfdestory.hpp"
#include "render/EffectTemplates.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
constexpr float kFruitSize = 0.9f;
constexpr float kPieceArea = 0.28f;  // about how big a piece of broken wood is, square units

GameObject& prop(Scene& scene, const char* name, const char* tag) {
    GameObject& o = scene.createObject(name);
    o.setTag(tag);
    return o;
}

// Returns the sprite so that a caller can go on to set what differs, as the woods and the raft do
// with the fill colour.
SpriteRenderer& look(GameObject& o, Vec2 size, SpriteRenderer::Art art) {
    auto& sprite = o.addComponent<SpriteRenderer>();
    sprite.size = size;
    sprite.sortingOrder = PropPrefabs::kSortingOrder;
    sprite.castsShadow = false;
    sprite.art = std::move(art);
    return sprite;
}

// Shared by the fruit and the ring, which differ only in name, art and radius. The radius is that
// of the collider and stays inside the picture: 0.34 against half of 0.9, which is 0.45.
GameObject& fruitObject(Scene& scene, const char* name, SpriteRenderer::Art art, float radius) {
    GameObject& o = prop(scene, name, "Fruit");
    look(o, {kFruitSize, kFruitSize}, std::move(art));
    o.addComponent<Rigidbody2D>().setMass(0.5f);
    o.addComponent<CircleCollider2D>().setRadius(radius);
    o.addComponent<fruitScript>().smokePe = EffectTemplates::get(GameEffects::kSmokePuff);
    return o;
}

// Area over piece area, rounded and held to 3 to 16. The default 3.0 by 0.5 plank has area 1.5,
// and 1.5 / 0.28 is about 5.4, so 5 pieces. Anything under 0.98 square units still gives 3, and
// from about 4.34 upwards the count stays at 16.
int piecesFor(Vec2 size) {
    return std::clamp(static_cast<int>(std::lround(size.x * size.y / kPieceArea)), 3, 16);
}
}  // namespace

Prefab PropPrefabs::fruit(const std::string& kind) {
    // The kind is captured by value because the lambda outlives this call and its reference
    // parameter.
    return {"Fruit", [kind](Scene& scene) -> GameObject& {
                return fruitObject(scene, "Fruit", PropArt::fruit(kind), 0.34f);
            }};
}

Prefab PropPrefabs::ring() {
    return {"Ring",
            [](Scene& scene) -> GameObject& { return fruitObject(scene, "Ring", PropArt::ring, 0.33f); }};
}

Prefab PropPrefabs::spikes() {
    return {"Spikes", [](Scene& scene) -> GameObject& {
                GameObject& o = prop(scene, "Spikes", "spikes");
                look(o, kSpikesSize, PropArt::spikes);
                o.addComponent<BoxCollider2D>();
                o.addComponent<SpikesScript>().SpikeHitPe = EffectTemplates::get(CharacterEffects::kSpikeHit);
                // Has to follow the sprite and the box, since it finds both by lookup; it is also
                // what gives the box its size.
                setSpikesSize(o, kSpikesSize);
                return o;
            }};
}

Prefab PropPrefabs::boulder() {
    return {"Boulder", [](Scene& scene) -> GameObject& {
                GameObject& o = prop(scene, "Boulder", "Boulder");
                look(o, {2.0f * kBoulderRadius, 2.0f * kBoulderRadius}, PropArt::boulder);
                o.addComponent<Rigidbody2D>().setMass(4.0f);
                auto& round = o.addComponent<CircleCollider2D>();
                round.setRadius(kBoulderRadius);
                round.setFriction(0.8f);
                o.addComponent<BoulderScript>().boulderHitPe =
                    EffectTemplates::get(CharacterEffects::kRockHit);
                return o;
            }};
}

Prefab PropPrefabs::bone() {
    return {"Bone", [](Scene& scene) -> GameObject& {
                GameObject& o = prop(scene, "Bone", "bones");
                look(o, {1.0f, 0.36f}, PropArt::bone);
                o.addComponent<Rigidbody2D>().setMass(0.5f);
                auto& capsule = o.addComponent<CapsuleCollider2D>();
                // The capsule lies along the bone's length: rounded ends of radius 0.15 with a
                // straight stretch of 0.7 between them.
                capsule.setDirection(CapsuleDirection2D::Horizontal);
                capsule.setSize({1.0f, 0.3f});
                o.addComponent<BoneScript>();
                return o;
            }};
}

Prefab PropPrefabs::bamboo() {
    return {"Bamboo", [](Scene& scene) -> GameObject& {
                GameObject& o = prop(scene, "Bamboo", "Untagged");
                look(o, kBambooSize, PropArt::bamboo);
                o.addComponent<BoxCollider2D>().setSize(kBambooSize);
                auto& springs = o.addComponent<Animator>();
                springs.addState("idle", "idle", 1.0f, true);
                springs.addState("boing", "boing", 0.6f, false);
                springs.addTransition("idle", "boing", "start");
                // A start that arrives during boing needs its own transition, as the one above
                // leaves only from idle.
                springs.addTransition("boing", "boing", "start");
                springs.addTransition("boing", "idle", "");
                // The script keeps a plain pointer to the animator on the same object, so the
                // animator is added first.
                o.addComponent<BambooScript>().animator = &springs;
                return o;
            }};
}

Prefab PropPrefabs::wood(PropArt::Wood kind) {
    // These are string literals, so the pointer captured below stays valid however late the lambda
    // runs.
    const char* name = kind == PropArt::Wood::Burnable    ? "BurnableWood"
                       : kind == PropArt::Wood::Breakable ? "BreakableWood"
                                                          : "ClickWood";
    return {name, [kind, name](Scene& scene) -> GameObject& {
                ExplosionForce::ensure(scene);
                GameObject& o = prop(scene, name, "NotMovable");
                SpriteRenderer& sprite = look(o, kWoodSize, PropArt::wood(kind));
                sprite.fillColor = kind == PropArt::Wood::Burnable    ? Palette::WoodBurnable
                                   : kind == PropArt::Wood::Breakable ? Palette::WoodCrate
                                                                      : Palette::WoodLight;
                o.addComponent<BoxCollider2D>();
                auto& shatter = o.addComponent<SpriteShatter>();
                shatter.pieceArt = PropArt::woodPiece;
                // The three woods share everything but name, art, colour and this one script,
                // which decides what sets the breaking off.
                switch (kind) {
                    case PropArt::Wood::Burnable:
                        o.addComponent<ExplodeOnBurn>();
                        break;
                    case PropArt::Wood::Breakable:
                        o.addComponent<ExplodeOnCollision>();
                        break;
                    case PropArt::Wood::Click:
                        o.addComponent<ExplodeOnClick>();
                        break;
                }
                // Comes last because it sets the sprite, the box and the piece count, and would
                // silently pass over one not yet added.
                setBlockSize(o, kWoodSize);
                return o;
            }};
}

void PropPrefabs::setSpikesSize(GameObject& spikes, Vec2 size) {
    if (auto* sprite = spikes.getComponent<SpriteRenderer>()) sprite->size = size;
    // The stakes' points are sharp well below their tips.
    if (auto* box = spikes.getComponent<BoxCollider2D>()) {
        // The box is 85% of the picture's height, lowered by half of the missing 15% so that the
        // bottoms still meet. At height 0.6 it is 0.51 high and centred at -0.045, so it spans
        // -0.3 to 0.21 while the picture reaches 0.3.
        box->setSize({size.x, size.y * 0.85f});
        box->setOffset({0.0f, -size.y * 0.075f});
    }
}

void PropPrefabs::setFalling(GameObject& prop, bool falls) {
    Rigidbody2D* body = prop.getComponent<Rigidbody2D>();
    // A body that already exists is left as it is, so asking twice does not add a second one.
    // Frozen rotation keeps the prop upright as it drops.
    if (falls && !body) prop.addComponent<Rigidbody2D>().setFreezeRotation(true);
    if (!falls && body) prop.scene().destroy(*body);
}

// Changes picture and collider together, the sprite taking the diameter: radius 0.6 gives 1.2 by
// 1.2. The mass does not follow the radius and has to be set separately.
void PropPrefabs::setBoulderRadius(GameObject& boulder, float radius) {
    if (auto* sprite = boulder.getComponent<SpriteRenderer>()) sprite->size = {2.0f * radius, 2.0f * radius};
    if (auto* round = boulder.getComponent<CircleCollider2D>()) round->setRadius(radius);
}

Prefab PropPrefabs::raft() {
    return {"Raft", [](Scene& scene) -> GameObject& {
                GameObject& o = prop(scene, "Raft", "Untagged");
                // Wears the breakable wood's art in the click wood's colour, but gets no shatter
                // component and none of the woods' breaking scripts.
                look(o, kRaftSize, PropArt::wood(PropArt::Wood::Breakable)).fillColor = Palette::WoodLight;
                auto& body = o.addComponent<Rigidbody2D>();
                body.setMass(kRaftMass);
                body.setFreezeRotation(true);  // kicked straight along its up, never tumbling
                o.addComponent<BoxCollider2D>().setSize(kRaftSize);
                o.addComponent<boostUpOnLavaScript>();
                o.addComponent<selfdestory>();
                return o;
            }};
}

// Does nothing on a prop without a body. Spikes, bamboo and the woods are built without one, so
// for them setFalling has to come first.
void PropPrefabs::setMass(GameObject& prop, float mass) {
    if (auto* body = prop.getComponent<Rigidbody2D>()) body->setMass(mass);
}

float PropPrefabs::massOf(GameObject& prop) {
    const auto* body = prop.getComponent<Rigidbody2D>();
    return body ? body->mass() : 0.0f;
}

void PropPrefabs::setBlockSize(GameObject& block, Vec2 size) {
    if (auto* sprite = block.getComponent<SpriteRenderer>()) sprite->size = size;
    if (auto* box = block.getComponent<BoxCollider2D>()) box->setSize(size);
    // The raft has no shatter component, so there only picture and box change.
    if (auto* shatter = block.getComponent<SpriteShatter>()) shatter->preparedPieces = piecesFor(size);
}

// Swaps the picture alone; the object's name, size, collider and mass stay as built.
void PropPrefabs::setFruitKind(GameObject& fruit, const std::string& kind) {
    if (auto* sprite = fruit.getComponent<SpriteRenderer>()) sprite->art = PropArt::fruit(kind);
}
