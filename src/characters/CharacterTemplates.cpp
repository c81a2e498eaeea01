/*
 * Registers the level-file templates of the characters and props. Each template starts with a
 * name, a prefab and a description, and its fields are chained on after that. Fields before
 * section() get functions that work on the whole object; fields after it get pointers to members
 * of the named component. The functions handed over can run long after registration, so their
 * lambdas capture no reference to a local. registerAll runs all of this on one LevelTemplates.
 */
#include "characters/CharacterTemplates.hpp"

#include <string>
#include <vector>

#include "characters/BambooScript.hpp"
#include "characters/BoneScript.hpp"
#include "characters/BoulderScript.hpp"
#include "characters/CharacterPrefabs.hpp"
#include "characters/DuckScript.hpp"
#include "characters/ExplodeOnBurn.hpp"
#include "characters/ExplodeOnClick.hpp"
#include "characters/ExplodeOnCollision.hpp"
#include "characters/GirlScript.hpp"
#include "characters/PropPrefabs.hpp"
#include "characters/SpikesScript.hpp"
#include "characters/enemyScript.hpp"
#include "characters/fruitScript.hpp"
#include "core/PhysicsLayers.hpp"
#include "engine/GameObject.hpp"
#include "engine/WorldLimits.hpp"
#include "level/LevelTemplates.hpp"

namespace {
// Shared by the drowning and burning times. The dinosaur's start delay has a range of its own
// because -1 has a meaning there.
const JsonRange kSeconds = JsonRange::above(0.0, 3600.0);
const JsonRange kSpeed = JsonRange::above(0.0, 100.0);

// A character stands on the point a file gives: its feet go there.
void standOnFeet(GameObject& character) {
    // Reads the position as the feet point and writes it back raised by feetBelow: (2, 3) becomes
    // (2, 3 + feetBelow). It has to run once, after the position is set, since a second run would
    // raise the character again.
    CharacterPrefabs::standOnFeet(character, character.transform().position());
}

// No object stores this value: it is written and read as the sign of the dinosaur's x scale, and a
// scale of zero reads as Right.
enum class Facing { Right, Left };

void girl(LevelTemplates& templates) {
    templates
        .add("Girl", CharacterPrefabs::girl(),
             "The heroine \"Girl\", standing on the point between her feet.")
        .costs(LevelTemplates::movingBodyBudget(), 1.0)
        .finish(standOnFeet)
        .section<GirlScript>("GirlScript")
        .number("drawningMaxTime", &GirlScript::drawningMaxTime, kSeconds,
                "seconds her face may stay under water before she drowns");
}

void duck(LevelTemplates& templates) {
    templates
        .add("Duck", CharacterPrefabs::duck(),
             "A duck \"Duck\", standing on the point between its feet, in a skin drawn from those the player "
             "owns.")
        .costs(LevelTemplates::movingBodyBudget(), 1.0)
        .finish(standOnFeet)
        .section<DuckScript>("DuckScript");
}

// Path and facing go through CharacterPrefabs because neither is a plain member to bind: waypoints
// are raised from the feet to the origin, and facing is a mirrored scale. The path's reader
// returns an empty list whatever the dinosaur holds, so it does not give back a path set earlier.
void dinosaur(LevelTemplates& templates) {
    // The template is "Dinosaur"; the object it builds is "Enemy".
    Prefab prefab = CharacterPrefabs::dinosaur();
    // The build function passes "Enemy" to createObject itself, so a new name here leaves the name
    // of the built object alone.
    prefab.name = "Dinosaur";
    using L = PhysicsLayers;
    // Each name in "layerMask" stands for one bit of the mask, which the prefab presets to
    // Default, Pin and Character. A level that adds "Enemy" lets the sight ray meet the layer of
    // the dinosaur's own colliders.
    templates
        .add("Dinosaur", std::move(prefab),
             "The dinosaur \"Enemy\", standing on the point between its feet. It walks its path while its "
             "sight "
             "ray meets a character's fear area.")
        .costs(LevelTemplates::movingBodyBudget(), 1.0)
        .points(
            "waypoints", CharacterPrefabs::setWaypoints, [](GameObject&) { return std::vector<Vec2>{}; },
            LevelField::kMaxPoints, "its path: where its feet walk, in order; it starts on the first")
        .choice<Facing>(
            "facing", [](GameObject& o, Facing f) { CharacterPrefabs::faceLeft(o, f == Facing::Left); },
            [](GameObject& o) { return o.transform().localScale().x < 0.0f ? Facing::Left : Facing::Right; },
            {{"Right", Facing::Right}, {"Left", Facing::Left}}, "which way it looks (and walks)")
        .finish(standOnFeet)
        .section<enemyScript>("enemyScript")
        .number("timeUntilStartMove", &enemyScript::timeUntilStartMove, JsonRange::from(-1.0, 3600.0),
                "seconds before it may walk; -1: never")
        .integer("waypointIndex", &enemyScript::waypointIndex, 0, LevelField::kMaxPoints,
                 "the waypoint it heads for first")
        .number("moveSpeed", &enemyScript::moveSpeed, kSpeed, "walking speed, world units a second")
        .names("layerMask", &enemyScript::layerMask,
               {{"Default", L::bit(L::Default)},
                {"TransparentFX", L::bit(L::TransparentFX)},
                {"Water", L::bit(L::Water)},
                {"Gas", L::bit(L::Gas)},
                {"Lava", L::bit(L::Lava)},
                {"Pin", L::bit(L::Pin)},
                {"Character", L::bit(L::Character)},
                {"Enemy", L::bit(L::Enemy)}},
               "the layers its sight ray meets (a wall on them hides a character behind it)")
        .number("raycastMaxDistance", &enemyScript::raycastMaxDistance, JsonRange::above(0.0, 10000.0),
                "how far it sees");
}

// A kind travels as its place in kFruitKinds, and the setter turns the number back into a name:
// the third name has number 2 and comes back as kinds[2]. The reader answers 0 for any fruit, so
// reordering kFruitKinds changes which kind it reports.
void fruit(LevelTemplates& templates) {
    // The setter's lambda captures this vector by value, because the local is gone by the time the
    // setter is used.
    const std::vector<std::string> kinds(std::begin(PropArt::kFruitKinds), std::end(PropArt::kFruitKinds));
    std::vector<std::pair<std::string, int>> members;
    for (size_t i = 0; i < kinds.size(); ++i) members.emplace_back(kinds[i], static_cast<int>(i));
    templates
        .add("Fruit", PropPrefabs::fruit(),
             "A piece of fruit (tag \"Fruit\"): drawn to the heroine when it enters her fear area, taken "
             "when it "
             "touches her, lost to lava, boulders, spikes and the dinosaur.")
        .costs(LevelTemplates::movingBodyBudget(), 1.0)
        .choice<int>(
            "kind",
            [kinds](GameObject& o, int k) { PropPrefabs::setFruitKind(o, kinds[static_cast<size_t>(k)]); },
            [](GameObject&) { return 0; }, members, "which fruit it is")
        .section<fruitScript>("fruitScript")
        .flag("ShouldBeMagnetize", &fruitScript::ShouldBeMagnetize, "whether it flies to the heroine");
}

void ring(LevelTemplates& templates) {
    templates
        .add("Ring", PropPrefabs::ring(),
             "The ring (tag \"Fruit\"): the goal of a ring level, taken like a fruit.")
        .costs(LevelTemplates::movingBodyBudget(), 1.0)
        .section<fruitScript>("fruitScript")
        .flag("ShouldBeMagnetize", &fruitScript::ShouldBeMagnetize, "whether it flies to the heroine");
}

// The readers of "size" and "falls" ignore the object and return constants. They describe spikes
// as first built, not spikes that a setter has changed.
void spikes(LevelTemplates& templates) {
    templates
        .add("Spikes", PropPrefabs::spikes(),
             "Wooden spikes (tag \"spikes\"): they crush what lands on them and burn away after lava touches "
             "them.")
        .costs(LevelTemplates::movingBodyBudget(), 1.0)
        .size(
            "size", PropPrefabs::setSpikesSize, [](GameObject&) { return PropPrefabs::kSpikesSize; },
            "their width and height")
        .flag(
            "falls", PropPrefabs::setFalling, [](GameObject&) { return false; },
            "whether they fall under gravity (else they stand fixed)")
        .section<SpikesScript>("SpikesScript")
        .number("buringTime", &SpikesScript::buringTime, kSeconds, "seconds they burn before they are gone");
}

void boulder(LevelTemplates& templates) {
    templates
        .add(
            "Boulder", PropPrefabs::boulder(),
            "A boulder (tag \"Boulder\"): it rolls, crushes characters and fruit, and breaks breakable wood.")
        .costs(LevelTemplates::movingBodyBudget(), 1.0)
        .number(
            "radius", PropPrefabs::setBoulderRadius, [](GameObject&) { return PropPrefabs::kBoulderRadius; },
            JsonRange::above(0.0, 10.0), "its radius")
        .section<BoulderScript>("BoulderScript")
        .flag("isSoundOn", &BoulderScript::isSoundOn, "whether it drives the rolling sound");
}

// There is no section here, since both fields work on the object as a whole. The mass is read from
// the object, while the size reader returns a constant. By the formula in the description, a mass
// of 500 gives 5000 / 500 = 10 units a second and a mass of 1000 gives 5. The text repeats the
// kick's number, so the two have to change together.
void raft(LevelTemplates& templates) {
    templates
        .add("Raft", PropPrefabs::raft(),
             "A light-wood raft that liquid tosses: every drop that hits it kicks it along its own up (turn "
             "it "
             "with `rotation`). It never tumbles, and once it has left the screen it is gone.")
        .size(
            "size", PropPrefabs::setBlockSize, [](GameObject&) { return PropPrefabs::kRaftSize; },
            "its width and height, world units")
        .number("mass", PropPrefabs::setMass, PropPrefabs::massOf, JsonRange::above(0.0, 1.0e6),
                "its mass: each drop's kick of 5000 lifts it by 5000 / mass units a second");
}

void bone(LevelTemplates& templates) {
    templates
        .add("Bone", PropPrefabs::bone(),
             "A bone (tag \"bones\"): a walking dinosaur breaks it; lava darkens it.")
        .costs(LevelTemplates::movingBodyBudget(), 1.0)
        .section<BoneScript>("BoneScript")
        .number("buringTime", &BoneScript::buringTime, kSeconds, "seconds it takes to darken");
}

// The mode and the factor are bound straight to the script's members. The factor's range starts at
// -1000, so a level may give a negative change of speed.
void bamboo(LevelTemplates& templates) {
    using Mode = BambooScript::BambooMode;
    templates
        .add(
            "Bamboo", PropPrefabs::bamboo(),
            "A fixed bamboo springboard: it bounces fruit, boulders and drops with the same change of speed.")
        .costs(LevelTemplates::movingBodyBudget(), 1.0)
        .size(
            "size", PropPrefabs::setBlockSize, [](GameObject&) { return PropPrefabs::kBambooSize; },
            "its width and height")
        .section<BambooScript>("BambooScript")
        .choice("bambooMode", &BambooScript::bambooMode,
                {{"jumpUp", Mode::jumpUp}, {"jumpByHit", Mode::jumpByHit}, {"test", Mode::test}},
                "the push: straight up, away from its centre, or none")
        .number("multiplicationFactor", &BambooScript::multiplicationFactor, JsonRange::from(-1000.0, 1000.0),
                "the change of speed it gives, world units a second");
}

// The part that the three kinds of fixed wood share. It returns the template so that the caller
// can chain the section of the component that belongs to that kind.
LevelTemplate& wood(LevelTemplates& templates, const char* name, PropArt::Wood kind, const char* summary) {
    return templates.add(name, PropPrefabs::wood(kind), summary)
        .size(
            "size", PropPrefabs::setBlockSize, [](GameObject&) { return PropPrefabs::kWoodSize; },
            "its width and height");
}
}  // namespace

// The names added here are the ones level files ask for, so renaming a template breaks the levels
// that use it.
void CharacterTemplates::registerAll(LevelTemplates& templates) {
    girl(templates);
    duck(templates);
    dinosaur(templates);
    fruit(templates);
    ring(templates);
    spikes(templates);
    boulder(templates);
    bone(templates);
    raft(templates);
    bamboo(templates);
    wood(templates, "BurnableWood", PropArt::Wood::Burnable,
         "Fixed wood (tag \"NotMovable\") that lava sets burning; it shatters when it has burned.")
        .section<ExplodeOnBurn>("ExplodeOnBurn")
        .number("buringTime", &ExplodeOnBurn::buringTime, kSeconds, "seconds it burns before it shatters");
    // This section and the next carry no fields: unlike burning, they offer no duration to set.
    wood(templates, "BreakableWood", PropArt::Wood::Breakable,
         "Fixed wood (tag \"NotMovable\") that a boulder breaks.")
        .section<ExplodeOnCollision>("ExplodeOnCollision");
    wood(templates, "ClickWood", PropArt::Wood::Click, "Fixed wood (tag \"NotMovable\") that a tap breaks.")
        .section<ExplodeOnClick>("ExplodeOnClick");
}
