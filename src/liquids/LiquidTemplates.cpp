/*
 * Builds the objects that level files can place for liquids and describes their settable fields to
 * LevelTemplates. Each prefab function pairs a name with a builder that creates the object, its
 * components and its picture; registerAll adds the text, costs and fields, bound to component
 * members or to setter and getter functions. Those functions fetch components without checking for
 * null, so a builder must add whatever its template's fields reach for. Art that depends on a
 * field either reads the component at each drawing or is made anew by the field's setter.
 */
#include "liquids/LiquidTemplates.hpp"

#include "core/PhysicsLayers.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelTemplates.hpp"
#include "liquids/DropFill.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/ForceGenerator.hpp"
#include "liquids/ForceGeneratorScript.hpp"
#include "liquids/LavaGeneratorNonStopScript.hpp"
#include "liquids/LavaGeneratorScript.hpp"
#include "liquids/LavaGeneratorWithTImeLimit.hpp"
#include "liquids/LavaScript.hpp"
#include "liquids/LiquidPropArt.hpp"
#include "liquids/LiquidRenderer.hpp"
#include "liquids/ParticleGenerator.hpp"
#include "liquids/WaterDestroyerScript.hpp"
#include "liquids/spawn.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
using STATES = DynamicParticle::STATES;
using NonStopSide = LavaGeneratorNonStopScript::Side;
using FieldSide = ForceGenerator::Side;

constexpr int kFieldOrder = 20;
constexpr int kDrainOrder = 30;
// One below the liquid's order of 35, so drops cover the rocks, while spouts at 36 cover the
// drops. Fields and drains, at 20 and 30, lie under both.
constexpr int kRockOrder = LiquidRenderer::kSortingOrder - 1;
constexpr int kSpoutOrder = LiquidRenderer::kSortingOrder + 1;  // drops come out of it
constexpr float kRockRadius = 0.3f;
const Vec2 kSpoutSize{0.9f, 0.9f};

const JsonRange kSeconds = JsonRange::from(0.0, 3600.0);
// Used for the time between spawns and for the life of gas. With a SPAWN_INTERVAL of zero
// ParticleGenerator would have no wait between its drops.
const JsonRange kInterval = JsonRange::above(0.0, 3600.0);
// Reaches equally far on both sides of zero, so forces and factors may be negative.
const JsonRange kFactor = JsonRange::from(-10000.0, 10000.0);
const std::vector<std::pair<std::string, STATES>> kLiquids = {
    {"WATER", STATES::WATER}, {"GAS", STATES::GAS}, {"LAVA", STATES::LAVA}};
// Adds NONE for the single drop and the tap, whose fields hold a bare state. Fills, rocks and
// copied drops choose from kLiquids, without it.
const std::vector<std::pair<std::string, STATES>> kStates = {
    {"WATER", STATES::WATER}, {"GAS", STATES::GAS}, {"LAVA", STATES::LAVA}, {"NONE", STATES::NONE}};

Vec2 unit(NonStopSide side) {
    return LavaGeneratorNonStopScript::directionOf(side);
}

// An object with a trigger box: the area a source watches, a drain takes from or a field pushes in.
GameObject& area(Scene& scene, const char* name, Vec2 size) {
    // The scene keeps the object; callers get a reference and add the component that gives the
    // area its behaviour. As a trigger, the box reports what enters and leaves instead of blocking
    // it.
    GameObject& o = scene.createObject(name);
    auto& box = o.addComponent<BoxCollider2D>();
    box.setSize(size);
    box.setTrigger(true);
    return o;
}

// Leaves `art` unset: the caller assigns it on the returned renderer.
SpriteRenderer& picture(GameObject& o, Vec2 size, int order) {
    auto& sprite = o.addComponent<SpriteRenderer>();
    sprite.size = size;
    sprite.sortingOrder = order;
    sprite.castsShadow = false;
    return sprite;
}

// Which way a source's spout opens.
using Aim = Vec2 (*)(const GameObject&);

Vec2 down(const GameObject&) {
    return {0.0f, -1.0f};
}

// Called at each drawing, so it follows a `side` set after the object was built. Without the
// component it falls back to right.
Vec2 nonStopAim(const GameObject& o) {
    const auto* g = o.getComponent<LavaGeneratorNonStopScript>();
    return unit(g ? g->side : NonStopSide::right);
}

// A source's spout, lit with the liquid it pours.
void spout(GameObject& o, STATES liquid, Aim aim) {
    // Runs again whenever the `drop` field is set, so it reuses the sprite already there and
    // replaces just its art. A second renderer would draw two spouts on top of each other.
    auto* sprite = o.getComponent<SpriteRenderer>();
    if (!sprite) sprite = &picture(o, kSpoutSize, kSpoutOrder);
    const Color color = LiquidPropArt::colorOf(liquid);
    // The colour is fixed when the art is made, so another liquid needs another call to spout. The
    // direction is asked for at each drawing.
    sprite->art = [color, aim](Painter& p, const SpriteRenderer& s) {
        LiquidPropArt::drawSpout(p, s, color, aim(s.gameObject()));
    };
}

void setAreaSize(GameObject& o, Vec2 size) {
    // Needs an object that has a BoxCollider2D, as those made by `area` do.
    o.getComponent<BoxCollider2D>()->setSize(size);
}

Vec2 areaSize(GameObject& o) {
    return o.getComponent<BoxCollider2D>()->size();
}

// Fields and drains show their whole area.
void setShownAreaSize(GameObject& o, Vec2 size) {
    // The box and the picture change together, so the area seen is the area that acts. areaSize
    // reads the box alone and is right for both only while they agree.
    setAreaSize(o, size);
    o.getComponent<SpriteRenderer>()->size = size;
}

// The `drop` field of a source that copies a template (`PE`, `pe`): a lava drop unless it says
// otherwise. The spout shows what it pours.
template <class G>
void dropField(LevelTemplate& t, Prefab G::*templ, Aim aim) {
    // `templ` says which Prefab member of G to set, so sources that name theirs differently share
    // this code. For "WATER", kLiquids gives STATES::WATER, the setter stores the water prefab in
    // that member and remakes the spout in the water's colour; the getter goes back from the
    // stored prefab to its state.
    t.choice<STATES>(
        "drop",
        [templ, aim](GameObject& o, STATES state) {
            o.getComponent<G>()->*templ = DropPrefab::prefab(state);
            spout(o, state, aim);
        },
        [templ](GameObject& o) { return DropPrefab::stateOf(o.getComponent<G>()->*templ, o.scene()); },
        kLiquids, "the drop it copies");
}

// A trigger-area source copying a lava drop, with its spout at the area's centre.
template <class G>
Prefab areaSource(const char* name) {
    // The builder keeps the bare `name` pointer and may run long after this function returns, so
    // pass a string literal or another string that lives as long as the program.
    return {name, [name](Scene& scene) -> GameObject& {
                GameObject& o = area(scene, name, {1.5f, 1.5f});
                // The prefab and the spout's colour are set separately and must name the same
                // liquid, here and in the dropField setter.
                o.addComponent<G>().PE = DropPrefab::prefab(STATES::LAVA);
                spout(o, STATES::LAVA, down);
                return o;
            }};
}

Prefab drops() {
    return {"Drops", [](Scene& scene) -> GameObject& {
                GameObject& o = scene.createObject("Drops");
                // The fill component is all the object carries; what it fills, with which liquid
                // and how densely, comes from the level's fields.
                o.addComponent<DropFill>();
                return o;
            }};
}

Prefab lavaRock() {
    return {"LavaRock", [](Scene& scene) -> GameObject& {
                GameObject& rock = scene.createObject("LavaRock");
                rock.setTag("DynamicParticle");  // a lava drop of its own kind: drains take it too
                rock.setLayer(PhysicsLayers::Lava);
                auto& body = rock.addComponent<Rigidbody2D>();
                // Keeps the rock from rolling, which would turn its child pictures with it.
                body.setFreezeRotation(true);
                auto& circle = rock.addComponent<CircleCollider2D>();
                circle.setRadius(kRockRadius);
                circle.setFriction(0.05f);
                auto& lava = rock.addComponent<LavaScript>();
                const char* names[] = {"Water", "Gas", "Lava"};
                // `i` is at once the slot in particleImages, the state drawn and the index of the
                // name. So `names` must follow the order of the STATES values and have an entry
                // for each slot.
                for (size_t i = 0; i < lava.particleImages.size(); ++i) {
                    GameObject& shown = scene.createObject(names[i], &rock);
                    // Each picture starts hidden, so building the rock shows none of them.
                    shown.setActive(false);
                    const auto state = static_cast<STATES>(i);
                    // The picture is 0.69 units wide (0.3 × 2.3) over a circle 0.6 wide, so it
                    // reaches 0.045 past the body on each side.
                    picture(shown, {kRockRadius * 2.3f, kRockRadius * 2.3f}, kRockOrder).art =
                        [state](Painter& p, const SpriteRenderer& s) {
                            LiquidPropArt::drawRock(p, s, state);
                        };
                    lava.particleImages[i] = &shown;
                }
                return rock;
            }};
}

Prefab drain() {
    return {"Drain", [](Scene& scene) -> GameObject& {
                // The same size is given to the box here and to the picture on the next line;
                // change both together.
                GameObject& o = area(scene, "Drain", {2.0f, 0.6f});
                picture(o, {2.0f, 0.6f}, kDrainOrder).art = LiquidPropArt::drawDrain;
                o.addComponent<WaterDestroyerScript>();
                return o;
            }};
}

Prefab nonStopSource() {
    return {"LavaGeneratorNonStop", [](Scene& scene) -> GameObject& {
                GameObject& o = scene.createObject("LavaGeneratorNonStop");
                o.addComponent<LavaGeneratorNonStopScript>().PE = DropPrefab::prefab(STATES::LAVA);
                // There is no trigger area, as this source works by time. Its spout takes
                // nonStopAim in place of `down`, so that it points the way the copies are pushed.
                spout(o, STATES::LAVA, nonStopAim);
                return o;
            }};
}

Prefab particleSource() {
    return {"ParticleGenerator", [](Scene& scene) -> GameObject& {
                GameObject& o = scene.createObject("ParticleGenerator");
                auto& source = o.addComponent<ParticleGenerator>();
                // The art holds a Ref and checks it at each drawing, showing water if the
                // generator is gone. Reading particlesState there lets the level field write the
                // member directly, with no setter to repaint the spout.
                const Ref<ParticleGenerator> state = &source;
                picture(o, kSpoutSize, kSpoutOrder).art = [state](Painter& p, const SpriteRenderer& s) {
                    const auto* g = state.get();
                    LiquidPropArt::drawSpout(
                        p, s, LiquidPropArt::colorOf(g ? g->particlesState : STATES::WATER), {0.0f, -1.0f});
                };
                return o;
            }};
}

Prefab spawner() {
    return {"Spawner", [](Scene& scene) -> GameObject& {
                GameObject& o = scene.createObject("Spawner");
                o.addComponent<spawn>().pe = DropPrefab::prefab(STATES::LAVA);
                spout(o, STATES::LAVA, down);
                return o;
            }};
}

Prefab forceField() {
    return {"ForceField", [](Scene& scene) -> GameObject& {
                GameObject& o = area(scene, "ForceField", {3.0f, 2.0f});
                auto& field = o.addComponent<ForceGenerator>();
                // Despite its name, `side` refers to the whole field component. The direction is
                // read from it at each drawing, so a side chosen by the level after the build
                // shows without further work.
                const Ref<ForceGenerator> side = &field;
                picture(o, {3.0f, 2.0f}, kFieldOrder).art = [side](Painter& p, const SpriteRenderer& s) {
                    const auto* g = side.get();
                    LiquidPropArt::drawForceField(
                        p, s, ForceGenerator::directionOf(g ? g->side : FieldSide::right));
                };
                return o;
            }};
}

Prefab pushField() {
    return {"PushField", [](Scene& scene) -> GameObject& {
                GameObject& o = area(scene, "PushField", {2.0f, 2.0f});
                // This field pushes outward and has no side to show, so its art needs no link to
                // the component.
                picture(o, {2.0f, 2.0f}, kFieldOrder).art = LiquidPropArt::drawPushField;
                o.addComponent<ForceGeneratorScript>();
                return o;
            }};
}

const char* kAreaMeaning = "the trigger area's width and height, centred on `position`";
const char* kOffsetMeaning = "new copies go 0.1 × i to the left of the source (and 0.3 below it)";
}  // namespace

const LevelTemplate::Budget& LiquidTemplates::dropBudget() {
    // Made on the first call and the same object from then on, so the fills of "Drops" and each
    // single "Drop" are charged to one shared budget.
    static const LevelTemplate::Budget budget{"drops", kMaxDropsPerLevel,
                                              "a smaller fill or a wider spacing makes fewer"};
    return budget;
}

void LiquidTemplates::registerAll(LevelTemplates& templates) {
    // The cost is a function, because the number of drops depends on the `fill` and `spacing` of
    // each object. The area is given in world units, so the object takes no position of its own;
    // without `state` or `fill` there would be nothing definite to pour, hence both are required.
    templates
        .add("Drops", drops(),
             "A body of liquid: the rectangle or polygon `fill` filled with drops of `state`, `spacing` "
             "apart, "
             "when the level starts.")
        .unplaced()
        .costs<DropFill>(dropBudget(), [](const DropFill& fill) { return fill.dropCount(); })
        .component<DropFill>()
        .choice("state", &DropFill::state, kLiquids, "what the drops are")
        .required()
        .area("fill", &DropFill::fill, LevelField::kMaxPoints,
              "the area filled: a rectangle, (x, y) its lower-left corner, or a polygon, its corners in "
              "order; world units. A polygon gets the rectangle's grid over its bounds, the drops inside it")
        .required()
        .number("spacing", &DropFill::spacing, JsonRange::from(DropFill::kMinSpacing, 10.0),
                "distance between neighbouring drops, world units");
    // Charged to two budgets, as one moving body and as one drop. A fill from "Drops" is charged
    // for its drops alone.
    templates.add("Drop", DropPrefab::prefab(), "One liquid drop at `position`.")
        .costs(LevelTemplates::movingBodyBudget(), 1.0)
        .costs(dropBudget(), 1.0)
        .section<DynamicParticle>("DynamicParticle")
        .choice("currentState", &DynamicParticle::currentState, kStates,
                "its state (`NONE` removes it at once)")
        .number("GAS_FLOATABILITY", &DynamicParticle::GAS_FLOATABILITY, kFactor,
                "upward force on it while it is gas")
        .number("particleLifeTime", &DynamicParticle::particleLifeTime, kInterval,
                "seconds it lives as gas, halved when it becomes gas");
    // Charged as a moving body but not as a drop, since it carries no DynamicParticle. `NONE` is
    // not offered: the builder has pictures for the three liquids only.
    templates
        .add("LavaRock", lavaRock(),
             "A lump of lava of its own kind (`LavaScript`, tag \"DynamicParticle\", no `DynamicParticle`): "
             "it falls slowly and is put out by the first water drop that touches it.")
        .costs(LevelTemplates::movingBodyBudget(), 1.0)
        .section<LavaScript>("LavaScript")
        .choice("currentState", &LavaScript::currentState, kLiquids, "the picture it shows");
    templates
        .add("Drain", drain(),
             "A grate that removes every drop entering its trigger area, water, lava and steam alike.")
        .size("size", setShownAreaSize, areaSize, "its width and height, world units");

    // Kept as a reference because dropField is a free function and can't be part of the chain. It
    // is used up before the next `add`, so nothing here relies on it staying valid after more
    // templates join.
    LevelTemplate& generator =
        templates
            .add("LavaGenerator", areaSource<LavaGeneratorScript>("LavaGenerator"),
                 "A source that keeps its trigger area topped up: each drop that leaves the area is replaced "
                 "by a new copy at the source.")
            .size("size", setAreaSize, areaSize, kAreaMeaning);
    dropField(generator, &LavaGeneratorScript::PE, down);
    generator.section<LavaGeneratorScript>("LavaGeneratorScript")
        .integer("i", &LavaGeneratorScript::i, -1000, 1000, kOffsetMeaning);

    // Mind the two spellings: the template is named with `TimeLimit`, its class and section with
    // `TImeLimit`. A level file has to use each in its own place.
    LevelTemplate& timed =
        templates
            .add("LavaGeneratorWithTimeLimit",
                 areaSource<LavaGeneratorWithTImeLimit>("LavaGeneratorWithTimeLimit"),
                 "A source like `LavaGenerator` that runs dry: it replaces drops only during its first "
                 "`timeLimit` seconds.")
            .size("size", setAreaSize, areaSize, kAreaMeaning);
    dropField(timed, &LavaGeneratorWithTImeLimit::PE, down);
    timed.section<LavaGeneratorWithTImeLimit>("LavaGeneratorWithTImeLimit")
        .integer("i", &LavaGeneratorWithTImeLimit::i, -1000, 1000, kOffsetMeaning)
        .number("timeLimit", &LavaGeneratorWithTImeLimit::timeLimit, kSeconds, "seconds it produces");

    LevelTemplate& nonStop = templates.add(
        "LavaGeneratorNonStop", nonStopSource(),
        "A source that never runs dry: every `SPAWN_INTERVAL` seconds a new copy starts at it with a push "
        "toward `side`, in every state of the level but a lost one.");
    // Must be given the same aim as the builder. Setting `drop` remakes the spout's art, and with
    // `down` here the spout would stop following `side`.
    dropField(nonStop, &LavaGeneratorNonStopScript::PE, nonStopAim);
    nonStop.section<LavaGeneratorNonStopScript>("LavaGeneratorNonStopScript")
        .integer("i", &LavaGeneratorNonStopScript::i, -1000, 1000, "an offset the copy leaves at once")
        .number("SPAWN_INTERVAL", &LavaGeneratorNonStopScript::SPAWN_INTERVAL, kInterval,
                "seconds between copies")
        .choice("side", &LavaGeneratorNonStopScript::side,
                {{"right", NonStopSide::right},
                 {"left", NonStopSide::left},
                 {"up", NonStopSide::up},
                 {"down", NonStopSide::down},
                 {"none", NonStopSide::none}},
                "the push: 100 that way; `none` a bare (0, −1)");

    // Has no `drop` field: the tap stores a state and gives it to each new drop after setting its
    // life. The spout reads the same member, so plain bindings are enough.
    templates
        .add("ParticleGenerator", particleSource(),
             "A tap: every `SPAWN_INTERVAL` seconds a new drop of `particlesState` starts at it, pushed by "
             "`particleForce`.")
        .section<ParticleGenerator>("ParticleGenerator")
        .number("SPAWN_INTERVAL", &ParticleGenerator::SPAWN_INTERVAL, kInterval, "seconds between drops")
        .integer("PARTICLE_LIFETIME", &ParticleGenerator::PARTICLE_LIFETIME, 1, 3600,
                 "the life each drop is given for when it is gas, seconds (gas lives half of it); water "
                 "and lava from the tap stay until they turn or are drained")
        .vector("particleForce", &ParticleGenerator::particleForce, kFactor, "the push given to each drop")
        .choice("particlesState", &ParticleGenerator::particlesState, kStates, "what the drops are");

    LevelTemplate& bursts = templates.add(
        "Spawner", spawner(),
        "Bursts of 50 copies at its position, one every `timne2` seconds, a burst every `timne` seconds.");
    dropField(bursts, &spawn::pe, down);
    // The pause between bursts starts at 0.5 seconds, but the one between copies may be 0.
    bursts.section<spawn>("spawn")
        .number("timne", &spawn::timne, JsonRange::from(0.5, 3600.0), "seconds between bursts")
        .number("timne2", &spawn::timne2, JsonRange::from(0.0, 60.0),
                "seconds between the copies of a burst");

    // Takes setShownAreaSize, as the field is drawn over its whole area; the sources use
    // setAreaSize, which leaves their spout at its fixed 0.9 by 0.9. Its `side` is a separate enum
    // from the non-stop source's, and no `none` is offered.
    templates
        .add("ForceField", forceField(),
             "An area that pushes every body in it toward `side`: an impulse on entering, on every physics "
             "step inside and on leaving.")
        .size("size", setShownAreaSize, areaSize, "its width and height, world units")
        .section<ForceGenerator>("ForceGenerator")
        .number("multiplicationFactor", &ForceGenerator::multiplicationFactor, kFactor,
                "strength of the impulse")
        .choice("side", &ForceGenerator::side,
                {{"right", FieldSide::right},
                 {"left", FieldSide::left},
                 {"up", FieldSide::up},
                 {"down", FieldSide::down}},
                "the way it pushes");
    templates
        .add(
            "PushField", pushField(),
            "An area that kicks whatever leaves it away from its centre, the harder the farther out it left.")
        .size("size", setShownAreaSize, areaSize, "its width and height, world units")
        .section<ForceGeneratorScript>("ForceGeneratorScript")
        .number("multiplicationFactor", &ForceGeneratorScript::multiplicationFactor, kFactor,
                "the kick per unit of distance from the centre");
}
