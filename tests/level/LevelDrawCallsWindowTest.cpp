// What a frame of a shipped level costs a graphics driver: the heaviest level (Level 9, whose wood
// burns) played by its solution, drawn in a real window (under Xvfb in CI) with its UI every few
// frames, stays within 150 draw calls a frame, fires and all.
#include "LevelTestFixture.hpp"
#include "engine/InputScript.hpp"
#include "engine/InputScriptPlayer.hpp"
#include "engine/StopConditions.hpp"
#include "render/DesktopWindow.hpp"
#include "render/Painter.hpp"
#include "render/SceneRenderer.hpp"
#include "shell/GameTables.hpp"
#include "ui/UiRenderer.hpp"

namespace {
class LevelDrawCallsWindowTest : public LevelTest {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (make test runs under xvfb-run)";
        LevelTest::SetUp();
    }
};

TEST_F(LevelDrawCallsWindowTest, AFrameOfTheBurningLevelMakesAtMost150DrawCalls) {
    useShippedLevels();
    DesktopWindow window;
    WindowOptions options;
    options.vsync = false;
    options.width = 540;
    options.height = 960;
    std::string error;
    ASSERT_TRUE(window.open(options, &error)) << error;
    GameTables::dress(window.sceneRenderer());
    UiRenderer::attach(window.sceneRenderer());
    auto script = InputScript::load(LevelSceneBuilder::defaultLevelsDir() / "Level9.solution.json", error);
    ASSERT_TRUE(script) << error;
    InputScriptPlayer player(
        *script, [this](const std::string& path) { return UiLookup::screenPointOf(engine->scene(), path); },
        {});
    ASSERT_TRUE(engine->loadSceneNow("Level9"));
    VimtideBehaviour::addTo(engine->scene());
    uint64_t most = 0;
    size_t mostFires = 0;
    for (int frame = 0; frame < 1200 && !StopConditions::holds("Win"); ++frame) {
        ASSERT_TRUE(player.beforeFrame(*engine, error)) << error;
        engine->runFrame(kFrame);
        if (frame % 20 != 0) continue;
        const uint64_t before = window.painter().drawCalls();
        window.drawFrame(engine->scene());
        window.presentFrame();
        most = std::max(most, window.painter().drawCalls() - before);
        size_t fires = 0;
        for (const auto& o : engine->scene().objects())
            fires += o->name() == "Fire_B" && o->activeInHierarchy() ? 1 : 0;
        mostFires = std::max(mostFires, fires);
    }
    window.close();
    EXPECT_TRUE(StopConditions::holds("Win"));
    EXPECT_GE(mostFires, 5u) << "the frames drawn show the wood burning";
    EXPECT_LE(most, 150u);
    EXPECT_GT(most, 0u);
}
}  // namespace
