/*
 * Pairs each character and prop prefab with the fields a level entry may set on it and a function
 * that applies them to a built object. Each builder below returns such a template through make(),
 * and registerAll() hands them to the LevelPrefabs. The functions mostly work alike: place or size
 * the object, then read the section named after its script, with the script's present value as the
 * fallback, so a field left out keeps the prefab's setting. A field name stands both in the
 * declared list and in the function that reads it, and the two must be spelled the same.
 */
#include "scenes/CharacterTemplates.hpp"

#include <string>
#include <vector>

#include "characters/BambooScript.hpp"
#include "characters/BoneScript.hpp"
#include "characters/BoulderScript.hpp"
#include "characters/CharacterPrefabs.hpp"
#include "characters/ExplodeOnBurn.hpp"
#include "characters/GirlScript.hpp"
#include "characters/PropPrefabs.hpp"
#include "characters/SpikesScript.hpp"
#include "characters/enemyScript.hpp"
#include "characters/fruitScript.hpp"
#include "engine/GameObject.hpp"
#include "engine/physics/LayerMask.hpp"
#include "scenes/LevelFile.hpp"
#include "scenes/LevelPrefabs.hpp"

namespace {
// The physics layers a dinosaur's sight may be given, by name.
const std::vector<std::string> kSightLayers = {"Default", "TransparentFX", "Water",     "Gas",
                                               "Lava",    "Pin",           "Character", "Enemy"};

// Takes its parts by value and moves them on, so the template owns its prefab, fields and function
// and depends on nothing local to the builder.
LevelTemplate make(Prefab prefab, std::vector<LevelField> fields,
                   std::function<void(GameObject&, const LevelObject&)> configure) {
    return {std::move(prefab), std::move(fields), std::move(configure)};
}

// The entry's position is taken as the point where the feet stand. The script is used without a
// test, so the prefab must carry a GirlScript; the other builders rely on their own scripts in the
// same way.
LevelTemplate girl() {
    return make(CharacterPrefabs::girl(),
                {LevelField::section("GirlScript", {LevelField::positiveNumber("drawningMaxTime")})},
                [](GameObject& o, const LevelObject& entry) {
                    CharacterPrefabs::standOnFeet(o, entry.position);
                    auto* script = o.getComponent<GirlScript>();
                    const LevelObject s = entry.section("GirlScript");
                    script->drawningMaxTime = s.number("drawningMaxTime", script->drawningMaxTime);
                });
}

// The DuckScript section is declared with no fields in it, so placing the duck is all there is to
// apply.
LevelTemplate duck() {
    return make(
        CharacterPrefabs::duck(), {LevelField::section("DuckScript", {})},
        [](GameObject& o, const LevelObject& entry) { CharacterPrefabs::standOnFeet(o, entry.position); });
}

LevelTemplate dinosaur() {
    // The template is "Dinosaur"; the object it builds is "Enemy".
    Prefab prefab = CharacterPrefabs::dinosaur();
    prefab.name = "Dinosaur";
    return make(std::move(prefab),
                {LevelField::points("waypoints"), LevelField::choice("facing", {"Right", "Left"}),
                 LevelField::section("enemyScript", {LevelField::number("timeUntilStartMove"),
                                                     LevelField::integer("waypointIndex"),
                                                     LevelField::positiveNumber("moveSpeed"),
                                                     LevelField::choiceList("layerMask", kSightLayers),
                                                     LevelField::positiveNumber("raycastMaxDistance")})},
                [](GameObject& o, const LevelObject& entry) {
                    CharacterPrefabs::standOnFeet(o, entry.position);
                    CharacterPrefabs::setWaypoints(o, entry.points("waypoints"));
                    // A missing facing counts as "Right", so only an explicit "Left" turns the
                    // dinosaur.
                    CharacterPrefabs::faceLeft(o, entry.string("facing", "Right") == "Left");
                    auto* script = o.getComponent<enemyScript>();
                    const LevelObject s = entry.section("enemyScript");
                    script->timeUntilStartMove = s.number("timeUntilStartMove", script->timeUntilStartMove);
                    script->waypointIndex = s.integer("waypointIndex", script->waypointIndex);
                    script->moveSpeed = s.number("moveSpeed", script->moveSpeed);
                    script->raycastMaxDistance = s.number("raycastMaxDistance", script->raycastMaxDistance);
                    // A missing list and an empty one differ: without layerMask the prefab's mask
                    // stays, while an empty list sets the mask to 0, which has no layer in it.
                    if (s.has("layerMask")) {
                        uint32_t mask = 0;
                        // Each layer sets the bit of its number: layers numbered 0 and 4 would
                        // give 1 + 16 = 17. A name with no layer comes back negative and is passed
                        // over, since shifting by a negative count is undefined.
                        for (const std::string& layer : s.strings("layerMask"))
                            if (int n = LayerMask::NameToLayer(layer); n >= 0)
                                mask |= 1u << static_cast<unsigned>(n);
                        script->layerMask = mask;
                    }
                });
}

// Shared by the fruit and the ring, which both carry a fruitScript; configureMagnet() is the half
// that reads this section.
LevelField magnetSection() {
    return LevelField::section("fruitScript", {LevelField::boolean("ShouldBeMagnetize")});
}

void configureMagnet(GameObject& o, const LevelObject& entry) {
    auto* script = o.getComponent<fruitScript>();
    script->ShouldBeMagnetize =
        entry.section("fruitScript").boolean("ShouldBeMagnetize", script->ShouldBeMagnetize);
}

LevelTemplate fruit() {
    // Copied from the art's own table, so the kinds a level may name are those listed there. An
    // entry without a kind becomes an Apple.
    std::vector<std::string> kinds(std::begin(PropArt::kFruitKinds), std::end(PropArt::kFruitKinds));
    return make(PropPrefabs::fruit(), {LevelField::choice("kind", kinds), magnetSection()},
                [](GameObject& o, const LevelObject& entry) {
                    PropPrefabs::setFruitKind(o, entry.string("kind", "Apple"));
                    configureMagnet(o, entry);
                });
}

// The magnet setting is all a ring has, so the shared function serves directly as its configure
// step.
LevelTemplate ring() {
    return make(PropPrefabs::ring(), {magnetSection()}, configureMagnet);
}

LevelTemplate spikes() {
    return make(PropPrefabs::spikes(),
                {LevelField::size("size"), LevelField::boolean("falls"),
                 LevelField::section("SpikesScript", {LevelField::positiveNumber("buringTime")})},
                [](GameObject& o, const LevelObject& entry) {
                    // Size and falls come back to fixed defaults, not to what the object has now:
                    // an entry without them sets kSpikesSize and no falling, whatever the prefab
                    // held. Only buringTime keeps the script's own value.
                    PropPrefabs::setSpikesSize(o, entry.vec2("size", PropPrefabs::kSpikesSize));
                    PropPrefabs::setFalling(o, entry.boolean("falls", false));
                    auto* script = o.getComponent<SpikesScript>();
                    script->buringTime =
                        entry.section("SpikesScript").number("buringTime", script->buringTime);
                });
}

LevelTemplate boulder() {
    return make(PropPrefabs::boulder(),
                {LevelField::positiveNumber("radius"),
                 LevelField::section("BoulderScript", {LevelField::boolean("isSoundOn")})},
                [](GameObject& o, const LevelObject& entry) {
                    // The radius is set even when the entry leaves it out, then to kBoulderRadius;
                    // isSoundOn keeps the script's value instead.
                    PropPrefabs::setBoulderRadius(o, entry.number("radius", PropPrefabs::kBoulderRadius));
                    auto* script = o.getComponent<BoulderScript>();
                    script->isSoundOn =
                        entry.section("BoulderScript").boolean("isSoundOn", script->isSoundOn);
                });
}

LevelTemplate bone() {
    return make(PropPrefabs::bone(),
                {LevelField::section("BoneScript", {LevelField::positiveNumber("buringTime")})},
                [](GameObject& o, const LevelObject& entry) {
                    auto* script = o.getComponent<BoneScript>();
                    script->buringTime = entry.section("BoneScript").number("buringTime", script->buringTime);
                });
}

LevelTemplate bamboo() {
    using Mode = BambooScript::BambooMode;
    std::vector<std::string> modes;
    // The names offered come from modeName(), which the configure step also compares with, so the
    // two cannot drift apart. A new mode has to be added to both lists of modes in this function.
    for (Mode m : {Mode::jumpUp, Mode::jumpByHit, Mode::test}) modes.emplace_back(BambooScript::modeName(m));
    return make(
        PropPrefabs::bamboo(),
        {LevelField::size("size"),
         LevelField::section("BambooScript", {LevelField::choice("bambooMode", modes),
                                              LevelField::number("multiplicationFactor")})},
        [](GameObject& o, const LevelObject& entry) {
            PropPrefabs::setBlockSize(o, entry.vec2("size", PropPrefabs::kBambooSize));
            auto* script = o.getComponent<BambooScript>();
            const LevelObject s = entry.section("BambooScript");
            // The fallback is the name of the present mode, so an entry without one matches itself
            // and changes nothing. A text that matches none of the three names leaves the mode as
            // it was too.
            const std::string mode = s.string("bambooMode", BambooScript::modeName(script->bambooMode));
            for (Mode m : {Mode::jumpUp, Mode::jumpByHit, Mode::test})
                if (mode == BambooScript::modeName(m)) script->bambooMode = m;
            script->multiplicationFactor = s.number("multiplicationFactor", script->multiplicationFactor);
        });
}

// One builder for the three woods, which differ in prefab, section name and section fields. The
// section name is captured as a bare pointer, so it must outlive the template; the string literals
// passed by registerAll() do.
LevelTemplate wood(PropArt::Wood kind, const char* section, std::vector<LevelField> sectionFields) {
    return make(PropPrefabs::wood(kind),
                {LevelField::size("size"), LevelField::section(section, std::move(sectionFields))},
                [kind, section](GameObject& o, const LevelObject& entry) {
                    PropPrefabs::setBlockSize(o, entry.vec2("size", PropPrefabs::kWoodSize));
                    // Only the burnable wood has a value to read; the other two are finished once
                    // their size is set.
                    if (kind != PropArt::Wood::Burnable) return;
                    auto* script = o.getComponent<ExplodeOnBurn>();
                    script->buringTime = entry.section(section).number("buringTime", script->buringTime);
                });
}
}  // namespace

void CharacterTemplates::registerAll(LevelPrefabs& prefabs) {
    // The elements of an initializer list are const and cannot be moved from, so each is copied
    // into t, and that copy is moved into the prefabs.
    for (LevelTemplate t :
         {girl(), duck(), dinosaur(), fruit(), ring(), spikes(), boulder(), bone(), bamboo()})
        prefabs.add(std::move(t));
    // The field named here must be the one wood() reads for the burnable kind. The two woods after
    // it pass an empty list, so their sections hold no settings.
    prefabs.add(wood(PropArt::Wood::Burnable, "ExplodeOnBurn", {LevelField::positiveNumber("buringTime")}));
    prefabs.add(wood(PropArt::Wood::Breakable, "ExplodeOnCollision", {}));
    prefabs.add(wood(PropArt::Wood::Click, "ExplodeOnClick", {}));
}
