/*
 * Builds levels from the character and prop templates and checks that the fields given in JSON
 * reach the scripts and objects of the scene. The fixture's tests put objects into a level, open
 * it, and look up the results by script type or by object path. The error test needs no scene: it
 * sends one faulty object at a time through LevelFile::parse and compares the message. Both ways
 * use the same field names, so a renamed field shows up in either.
 */
#include "../characters/CharacterTestFixture.hpp"
#include "characters/DinoFigure.hpp"
#include "characters/GirlFigure.hpp"
#include "characters/GirlScript.hpp"
#include "characters/SpriteShatter.hpp"
#include "characters/enemyScript.hpp"
#include "characters/fruitScript.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"

namespace {
// Wraps the object as the only one of an otherwise valid level, so its place in a message is
// /objects/0 and nothing else can be at fault. Returns an empty string when the level parses,
// which then fails the caller's search for a message.
std::string problemWith(const nlohmann::json& object) {
    nlohmann::json doc = {{"levelType", "RescueGirl"},
                          {"oneStarTime", 30},
                          {"twoStarsTime", 20},
                          {"threeStarsTime", 10},
                          {"objects", {object}}};
    std::string error;
    auto level = LevelFile::parse(doc.dump(), "Level3.json", GameLevelTemplates::get(), error);
    return level ? std::string() : error;
}

class CharacterTemplatesTest : public CharacterTest {};

TEST_F(CharacterTemplatesTest, EveryCharacterAndPropHasItsTemplateWithItsFields) {
    // A section such as "GirlScript" or "enemyScript" carries the name of the script whose fields
    // it sets. Position, size, facing and waypoints stand outside the sections, as fields of the
    // template.
    const nlohmann::json objects = {
        at("Girl", -4, kFloor, {{"GirlScript", {{"drawningMaxTime", 6}}}}),
        at("Duck", -2, kFloor, {{"DuckScript", nlohmann::json::object()}}),
        at("Dinosaur", 3, kFloor,
           {{"waypoints", {{3, kFloor}, {1, kFloor}}},
            {"facing", "Left"},
            {"enemyScript",
             {{"timeUntilStartMove", 1.5},
              {"moveSpeed", 3},
              {"waypointIndex", 0},
              {"raycastMaxDistance", 20},
              {"layerMask", {"Default", "Character"}}}}}),
        at("Fruit", 0, 2, {{"kind", "Strawberry"}, {"fruitScript", {{"ShouldBeMagnetize", false}}}}),
        at("Ring", 1, 2),
        at("Spikes", -3, 0, {{"size", {3, 0.5}}, {"falls", true}, {"SpikesScript", {{"buringTime", 3}}}}),
        at("Boulder", 3, 4, {{"radius", 0.8}, {"BoulderScript", {{"isSoundOn", false}}}}),
        at("Bone", 0, 4, {{"BoneScript", {{"buringTime", 1}}}}),
        at("Bamboo", -3, 4,
           {{"size", {2, 0.6}}, {"BambooScript", {{"bambooMode", "test"}, {"multiplicationFactor", 5}}}}),
        at("BurnableWood", 0, 6, {{"size", {2, 0.4}}, {"ExplodeOnBurn", {{"buringTime", 1}}}}),
        at("BreakableWood", 0, 7, {{"size", {2, 0.4}}}),
        at("ClickWood", 0, 8)};
    play(objects);
    EXPECT_FLOAT_EQ(the<GirlScript>().drawningMaxTime, 6.0f);
    enemyScript& dino = the<enemyScript>();
    EXPECT_FLOAT_EQ(dino.timeUntilStartMove, 1.5f);
    EXPECT_FLOAT_EQ(dino.moveSpeed, 3.0f);
    // The two layer names of the JSON list end up combined in a single mask.
    EXPECT_EQ(dino.layerMask, LayerMask::GetMask({"Default", "Character"}));
    EXPECT_LT(dino.facing().x, 0.0f);
    // Waypoints are where its feet go; the object stands above them.
    ASSERT_EQ(dino.waypoints.size(), 2u);
    // The file says [1, kFloor] for the feet. The stored waypoint is raised by kFeetBelow, so that
    // it can be compared with the position of the object itself.
    EXPECT_EQ(dino.waypoints[1], (Vec2{1, kFloor + DinoFigure::kFeetBelow}));
    EXPECT_FALSE(the<fruitScript>().ShouldBeMagnetize);
    // The prefab "Dinosaur" makes an object named "Enemy"; the others here are named after their
    // prefab. Lookups by path depend on these names.
    for (const char* name : {"Girl", "Duck", "Enemy", "Fruit", "Ring", "Spikes", "Boulder", "Bone", "Bamboo",
                             "BurnableWood", "BreakableWood", "ClickWood"})
        EXPECT_NE(scene().find(name), nullptr) << name;
    EXPECT_NE(scene().find("ExplosionForce"), nullptr) << "the woods bring the scene's explosion";
    // The fragments are there as soon as the level is built, before anything breaks the plank. A
    // plank of 2 by 0.4 gives three.
    EXPECT_EQ(scene().find("BurnableWood")->getComponent<SpriteShatter>()->preparedFragments().size(), 3u)
        << "pieces of about the same size: few for a small plank";
}

TEST_F(CharacterTemplatesTest, ACharacterStandsOnThePointBetweenItsFeet) {
    // Behind the notice the world is frozen: they stand where they were put, in the air.
    writeLevel(1, "RescueAll", 30, 20, 10,
               {at("Girl", -3, kFloor + 2), at("Duck", 0, kFloor + 2), at("Dinosaur", 3, kFloor + 2)});
    open(1);
    for (const char* path : {"Girl/colliders", "Duck/colliders", "Enemy/Colliders"}) {
        // Starts far above any collider, so the first one found lowers it. If an object had no
        // colliders the value would stay there and the check below would fail.
        float lowest = 1e9f;
        for (Collider* c : scene().find(path)->getComponents<Collider>())
            lowest = std::min(lowest, c->bounds().min.y);
        // The bottom edge of the lowest collider must lie at the height given in the level file,
        // within 0.02 units.
        EXPECT_NEAR(lowest, kFloor + 2, 0.02f) << path;
    }
    // The object's own position is higher than its feet by kFeetBelow, the same offset that the
    // waypoints get.
    EXPECT_NEAR(the<GirlScript>().transform().position().y, kFloor + 2 + GirlFigure::kFeetBelow, 0.01f);
}

TEST(CharacterTemplateErrors, WrongFieldsAreNamedWithTheirPlace) {
    struct Case {
        nlohmann::json object;
        std::string expected;
    };
    nlohmann::json tooMany = nlohmann::json::array();
    // The <= makes one point more than the limit, 257 for a limit of 256. Each point is valid by
    // itself, so only the length of the list can be refused.
    for (size_t i = 0; i <= LevelField::kMaxPoints; ++i) tooMany.push_back({i * 0.01, 0});
    // nlohmann::json turns a braced list into an object only if every entry is a pair that begins
    // with a string. So {{0, 0}, {1}} is a list of points whose second lacks its y, and
    // {"Default", "Sky"} is a list of two names. Some expected texts stop partway through the list
    // of allowed names, so names added later do not break them.
    const Case cases[] = {
        {{{"prefab", "Dinosaur"}, {"waypoints", {{0, 0}, {1}}}},
         "/objects/0/waypoints/1: must be a point [x, y]"},
        {{{"prefab", "Dinosaur"}, {"waypoints", {0, 0}}}, "/objects/0/waypoints/0: must be a point [x, y]"},
        {{{"prefab", "Dinosaur"}, {"waypoints", "left"}}, "/objects/0/waypoints: must be a list"},
        {{{"prefab", "Dinosaur"}, {"waypoints", tooMany}},
         "/objects/0/waypoints: must have at most 256 entries"},
        {{{"prefab", "Dinosaur"}, {"enemyScript", {{"layerMask", {"Default", "Sky"}}}}},
         "/objects/0/enemyScript/layerMask/1: \"Sky\" is not one of Default,"},
        {{{"prefab", "Dinosaur"}, {"facing", "Up"}}, "/objects/0/facing: \"Up\" is not one of Right, Left"},
        {{{"prefab", "Girl"}, {"GirlScript", {{"drawningMaxTime", 0}}}},
         "/objects/0/GirlScript/drawningMaxTime: must be above 0"},
        {{{"prefab", "Fruit"}, {"kind", "Banana"}}, "/objects/0/kind: \"Banana\" is not one of Apple, Pear"},
        {{{"prefab", "Bamboo"}, {"BambooScript", {{"bambooMode", "up"}}}},
         "/objects/0/BambooScript/bambooMode: \"up\" is not one of jumpUp, jumpByHit, test"},
        {{{"prefab", "Duck"}, {"DuckScript", {{"skin", "Green"}}}},
         "/objects/0/DuckScript/skin: unknown field"},
    };
    for (const Case& c : cases) {
        const std::string error = problemWith(c.object);
        // The file name is put in front so that the whole pointer has to match from its start, not
        // just the tail of a longer one.
        EXPECT_NE(error.find("Level3.json: " + c.expected), std::string::npos)
            << c.object.dump() << "\n  gave: " << error;
    }
}
}  // namespace
