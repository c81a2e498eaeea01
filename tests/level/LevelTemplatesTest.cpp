// The registry of level templates: fields bound to the members and setters they land in, the
// defaults read off a freshly built copy, required fields and sections, budgets worked out on a
// bare component, and names given once.
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "level/LevelTemplateDoc.hpp"
#include "level/LevelTemplates.hpp"
#include "scenes/LevelFile.hpp"

namespace {
// A component of the test's own, declared the way the subsystems declare theirs.
class Gizmo : public Component {
  public:
    enum class Mode { Slow, Fast };
    // These initial values are what a field left out of a level file keeps and what the
    // documentation prints as defaults, so changing one means changing the expected rows below.
    float speed = 2.5f;
    int32_t steps = 3;
    bool lit = false;
    std::string label = "gizmo";
    Mode mode = Mode::Slow;
    Vec2 push{1.0f, 0.0f};
    RectF area{};
    std::vector<Vec2> path;
};

// Width lives in the x scale alone; y is set to 1. It is bound as a function, unlike the Gizmo
// fields, which are bound by member pointer.
void setWidth(GameObject& o, float width) {
    o.transform().setLocalScale({width, 1.0f});
}
// Reads back what setWidth stores. On a fresh object the x scale is 1, the default the
// documentation shows for width.
float width(GameObject& o) {
    return o.transform().localScale().x;
}

// The 10 is an inclusive limit on the sum over a level's objects; the last text ends the error
// message in brackets.
const LevelTemplate::Budget kSteps{"steps", 10, "fewer steps"};

// Order matters in this chain: width comes before section(), so it sits directly on the object in
// the file, while the fields after it are read from the nested "Gizmo" object. required() follows
// rect() and so applies to area; a file that leaves out the whole section is then refused as well.
LevelTemplates gizmos() {
    LevelTemplates t;
    t.add("Gizmo",
          {"Gizmo",
           [](Scene& s) -> GameObject& {
               GameObject& o = s.createObject("Gizmo");
               o.addComponent<Gizmo>();
               return o;
           }},
          "A test gizmo.")
        .number("width", setWidth, width, JsonRange::above(0, 10), "its width")
        .costs<Gizmo>(kSteps, [](const Gizmo& g) { return static_cast<double>(g.steps); })
        .section<Gizmo>("Gizmo")
        .number("speed", &Gizmo::speed, JsonRange::from(0, 10), "how fast")
        .integer("steps", &Gizmo::steps, 1, 9, "how many")
        .flag("lit", &Gizmo::lit, "lit up")
        .text("label", &Gizmo::label, 8, "its label")
        .choice("mode", &Gizmo::mode, {{"Slow", Gizmo::Mode::Slow}, {"Fast", Gizmo::Mode::Fast}}, "its pace")
        .vector("push", &Gizmo::push, JsonRange::from(-5, 5), "its push")
        .points("path", &Gizmo::path, 3, "where it walks")
        .rect("area", &Gizmo::area, "where it works")
        .required();
    return t;
}

// The objects are pasted in as raw JSON, so a caller can pass one object or several parted by
// commas. The thresholds keep three <= two <= one.
std::string levelOf(const std::string& objects) {
    return R"({ "levelType": "GetFruits", "oneStarTime": 3, "twoStarsTime": 2, "threeStarsTime": 1,
                "objects": [ )" +
           objects + " ] }";
}

TEST(LevelTemplatesTest, AFilesValuesLandInTheMembersAndTheRestKeepTheFreshCopys) {
    const LevelTemplates templates = gizmos();
    std::string error;
    auto level = LevelFile::parse(levelOf(R"({ "prefab": "Gizmo", "position": [1, 2], "width": 4,
        "Gizmo": { "steps": 7, "lit": true, "mode": "Fast", "push": [0, -2], "area": [-1, -2, 3, 4],
                   "path": [[0, 0], [2, 1]] } })"),
                                  "Level1.json", templates, error);
    ASSERT_TRUE(level) << error;
    Engine engine;
    // The lambda holds level by reference and runs when the scene is loaded, so level has to
    // outlive the load.
    engine.scenes().add("Level1", [&](Scene& scene) { level->objects[0].place(scene); });
    ASSERT_TRUE(engine.loadSceneNow("Level1"));
    GameObject* o = engine.scene().find("Gizmo");
    ASSERT_NE(o, nullptr);
    const Gizmo& g = *o->getComponent<Gizmo>();
    EXPECT_EQ(o->transform().position(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 4.0f);
    EXPECT_EQ(g.steps, 7);
    EXPECT_TRUE(g.lit);
    EXPECT_EQ(g.mode, Gizmo::Mode::Fast);
    EXPECT_EQ(g.push, (Vec2{0, -2}));
    EXPECT_EQ(g.area, (RectF{-1, -2, 3, 4}));
    EXPECT_EQ(g.path, (std::vector<Vec2>{{0, 0}, {2, 1}}));
    EXPECT_FLOAT_EQ(g.speed, 2.5f) << "left out: the component's own";
    EXPECT_EQ(g.label, "gizmo");
}

TEST(LevelTemplatesTest, TheDocumentationReadsTheDefaultsOffAFreshCopy) {
    const std::string doc = LevelTemplateDoc::markdown(gizmos());
    // Whole table rows are compared, so range wording, default and description are checked
    // together. Defaults come out in the form of their kind: text in quotes, a choice by its name,
    // a vector as [1, 0]; area shows "required" in place of a value.
    for (const char* row : {
             "| `width` | number above 0, at most 10 | 1 | its width |",
             "| `Gizmo/speed` | number from 0 to 10 | 2.5 | how fast |",
             "| `Gizmo/steps` | whole number from 1 to 9 | 3 | how many |",
             "| `Gizmo/lit` | flag | false | lit up |",
             "| `Gizmo/label` | text of at most 8 characters | \"gizmo\" | its label |",
             "| `Gizmo/mode` | one of `Slow`, `Fast` | `Slow` | its pace |",
             "| `Gizmo/push` | vector [x, y], each part from -5 to 5 | [1, 0] | its push |",
             "| `Gizmo/path` | list of at most 3 points [x, y] | [] | where it walks |",
             "| `Gizmo/area` | rectangle [x, y, width, height] | required | where it works |",
         })
        EXPECT_NE(doc.find(row), std::string::npos) << "missing: " << row << "\nin:\n" << doc;
    EXPECT_NE(doc.find("Counts toward the level's limit of 10 steps."), std::string::npos) << doc;
}

TEST(LevelTemplatesTest, RequiredFieldsSectionsAndBudgetsAreErrorsWithTheirPlace) {
    const LevelTemplates templates = gizmos();
    // Several cases miss a limit by the smallest step: nine characters where 8 fit, steps 0 below
    // 1, push 6 above 5, four points where 3 fit. The paths count from 0, so /push/1 is the y part
    // and /path/1 the second point.
    struct Case {
        const char* objects;
        const char* expected;
    } cases[] = {
        {R"({ "prefab": "Gizmo" })",
         "Level1.json: /objects/0: template \"Gizmo\" needs the section \"Gizmo\""},
        {R"({ "prefab": "Gizmo", "Gizmo": {} })", "/objects/0/Gizmo: \"Gizmo\" needs the field \"area\""},
        {R"({ "prefab": "Gizmo", "Gizmo": { "area": [0, 0, 1, 1], "label": "a gizmo!!" } })",
         "/objects/0/Gizmo/label: must be at most 8 characters long (it has 9)"},
        {R"({ "prefab": "Gizmo", "Gizmo": { "area": [0, 0, 1, 1], "steps": 0 } })",
         "/objects/0/Gizmo/steps: must be from 1 to 9"},
        {R"({ "prefab": "Gizmo", "Gizmo": { "area": [0, 0, 1, 1], "lit": 1 } })",
         "/objects/0/Gizmo/lit: must be true or false, not a whole number"},
        {R"({ "prefab": "Gizmo", "Gizmo": { "area": [0, 0, 1, 1], "push": [0, 6] } })",
         "/objects/0/Gizmo/push/1: must be from -5 to 5"},
        {R"({ "prefab": "Gizmo", "Gizmo": { "area": [0, 0, 1, 1], "path": [[0, 0], [1, 1], [2, 2], [3, 3]] } })",
         "/objects/0/Gizmo/path: must have at most 3 entries (it has 4)"},
        {R"({ "prefab": "Gizmo", "Gizmo": { "area": [0, 0, 1, 1], "path": [[0, 0], [1]] } })",
         "/objects/0/Gizmo/path/1: must be a point [x, y], not a list of 1"},
        // 8 and then the component's own 3 steps: past the level's 10.
        {R"({ "prefab": "Gizmo", "Gizmo": { "area": [0, 0, 1, 1], "steps": 8 } },
            { "prefab": "Gizmo", "Gizmo": { "area": [0, 0, 1, 1] } })",
         "/objects/1: makes 3 steps, which brings the level to 11, more than the 10 a level may hold (fewer "
         "steps)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelFile::parse(levelOf(c.objects), "Level1.json", templates, error)) << c.objects;
        // A substring is enough, so just the first case spells out the file name in front of the
        // path.
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "got: " << error << "\nwanted: " << c.expected;
    }
    // An object that leaves out steps still costs its default: 7 + 3 = 10 is exactly the limit and
    // passes, where 8 + 3 = 11 above was refused.
    std::string error;
    EXPECT_TRUE(
        LevelFile::parse(levelOf(R"({ "prefab": "Gizmo", "Gizmo": { "area": [0, 0, 1, 1], "steps": 7 } },
            { "prefab": "Gizmo", "Gizmo": { "area": [0, 0, 1, 1] } })"),
                         "Level1.json", templates, error))
        << error;
}

TEST(LevelTemplatesTest, ATemplateNameIsRegisteredOnce) {
    LevelTemplates templates = gizmos();
    // A repeated name throws, unlike a bad level file, which is reported through the error text;
    // the list of names afterwards shows no second entry.
    EXPECT_THROW(templates.add("Gizmo", {}, "again"), std::logic_error);
    EXPECT_EQ(templates.names(), std::vector<std::string>{"Gizmo"});
}
}  // namespace
