/*
 * Parses input scripts from JSON and plays one against a running engine. In the playback test the
 * player acts before each frame, the engine then runs that frame, and a component in the scene
 * logs the touch it sees, so the script is judged by what game code would observe. The other tests
 * stay with the parser: the wording and place of its errors, and the number of actions it accepts.
 */
#include <gtest/gtest.h>

#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/InputScriptPlayer.hpp"
#include "engine/Scene.hpp"

namespace {
// Records the first touch of every frame.
class TouchLog : public Component {
  public:
    std::vector<std::pair<TouchPhase, Vec2>> seen;
    void update() override {
        // Frames without a touch leave no entry, so the length of the log is the number of frames
        // the touch lasted.
        if (Input::touchCount() > 0) seen.emplace_back(Input::getTouch(0).phase, Input::getTouch(0).position);
    }
};

TEST(InputScriptTest, ADragBeginsMovesAndEndsBetweenWorldPoints) {
    std::string error;
    auto script = InputScript::parse(R"([{"frame": 2, "drag": {"from": [0, 0], "to": [2, 0], "frames": 2}},
                                         {"frame": 3, "clock": 90}])",
                                     "test", error);
    // Stops here on a failed parse, because the script is dereferenced below.
    ASSERT_TRUE(script) << error;
    Engine engine;
    engine.scenes().add("S", [](Scene& scene) {
        GameObject& cam = scene.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        scene.createObject("log").addComponent<TouchLog>();
    });
    engine.loadSceneNow("S");
    double clockMoved = 0;
    // The callback adds up the seconds it is given, so a clock action that fired twice would show
    // as 180 instead of 90.
    InputScriptPlayer player(std::move(*script), {}, [&](double s) { clockMoved += s; });
    for (int i = 0; i < 8; ++i) {
        // Must come before runFrame, so that the frame about to run already sees the scripted
        // input.
        ASSERT_TRUE(player.beforeFrame(engine, error)) << error;
        engine.runFrame(Time::fixedDeltaTime);
    }
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(clockMoved, 90);
    auto& seen = engine.scene().findObjectOfType<TouchLog>()->seen;
    // A drag of two frames fills four: began at the start point, two moves, then ended. World x
    // goes from 0 to 2 in steps of 1, so the screen x goes 540, 540 + ppu, 540 + 2 * ppu, and the
    // end repeats the last point.
    ASSERT_EQ(seen.size(), 4u);
    float ppu = Camera::main()->pixelsPerUnit();
    EXPECT_EQ(seen[0].first, TouchPhase::Began);
    EXPECT_FLOAT_EQ(seen[0].second.x, 540.0f);
    EXPECT_EQ(seen[1].first, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(seen[1].second.x, 540.0f + ppu);
    EXPECT_EQ(seen[2].first, TouchPhase::Moved);
    EXPECT_EQ(seen[3].first, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(seen[3].second.x, 540.0f + 2 * ppu);
}

TEST(InputScriptTest, MalformedScriptsNameThePlace) {
    struct Case {
        const char* text;
        // A fragment to be found anywhere in the message; places are written as pointers, so
        // /0/screen/1 is the second coordinate of the first action's screen point.
        const char* expected;
    } cases[] = {
        {R"({"frame": 1})", "(top): expected a list of actions, not an object"},
        {R"([{"tap": "X"}])", "/0: missing the field \"frame\""},
        {R"([{"frame": 1, "tap": "X", "key": "R"}])", "one action per entry"},
        {R"([{"frame": 1, "jump": true}])", "/0/jump: unknown field"},
        {R"([{"frame": 1, "touch": "began"}])", "needs \"screen\""},
        {R"([{"frame": 1, "app": "sleep"}])", "/0/app: \"sleep\" is not one of pause, resume, quit"},
        {R"([{"frame": 1, "drag": {"from": [0], "to": [1, 1]}}])", "/0/drag/from: expected a point"},
        {R"([{"frame": 1, "clock": 1e10}])", "/0/clock: must be from -1000000000 to 1000000000"},
        {R"([{"frame": 1, "touch": "began", "screen": [540, -1e39]}])",
         "/0/screen/1: must be from -10000 to 10000"},
        {R"([{"frame": 1, "key": "R", "screen": [540, 960]}])",
         "/0/screen: only a touch takes a screen point"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, "s.json", error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Finding the prefix at position 0 shows that the message opens with the file's name,
        // which the fragments above leave out.
        EXPECT_EQ(error.rfind("s.json: ", 0), 0u) << error;
    }
}
TEST(InputScriptTest, AScriptHoldsAtMostItsLimitOfActions) {
    auto script = [](size_t actions) {
        std::string text = "[";
        for (size_t i = 0; i < actions; ++i)
            text += std::string(i ? "," : "") + R"({"frame": 1, "key": "R"})";
        return text + "]";
    };
    std::string error;
    EXPECT_TRUE(InputScript::parse(script(InputScript::kMaxActions), "s.json", error)) << error;
    EXPECT_FALSE(InputScript::parse(script(InputScript::kMaxActions + 1), "s.json", error));
    // The limit itself is accepted and one more is refused, with both counts in the message.
    EXPECT_EQ(error, "s.json: (top): must have at most 100000 entries (it has 100001)");
}
}  // namespace
