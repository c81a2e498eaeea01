#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "LevelTestFixture.hpp"
#include "audio/AudioMixer.hpp"
#include "engine/InputScript.hpp"
#include "engine/InputScriptPlayer.hpp"
#include "engine/StopConditions.hpp"
#include "platform/GameData.hpp"
#include "ui/UiLookup.hpp"

namespace {
using State = LevelManagerScript::GameState;

// The game's sound through the first level won by its solution script, rendered by the mixer
// frame by frame as the sound card would pull it: the theme, the pin, the water, the fruit taken,
// the countdown's ticks, the win jingle and the stars together.
class WinSoundTest : public LevelTest {
  protected:
    void SetUp() override {
        LevelTest::SetUp();
        std::filesystem::copy_file(GameData::levelsDir() / "Level1.json", levels() / "Level1.json");
        mixer->takePeakBeforeLimiter();
    }
    // One frame, and the mixer's output for it.
    void frameWithSound() {
        frames(1);
        std::vector<float> out(735);
        mixer->render(out.data(), static_cast<int>(out.size()));
        for (float s : out) loudest = std::max(loudest, std::abs(s));
    }

    std::shared_ptr<AudioMixer> mixer = AudioMixer::shared();
    float loudest = 0.0f;
};

TEST_F(WinSoundTest, AWinIsMixedWithoutASampleAtFullScale) {
    std::string error;
    auto script = InputScript::load(GameData::levelsDir() / "Level1.solution.json", error);
    ASSERT_TRUE(script) << error;
    InputScriptPlayer player(
        *script, [this](const std::string& path) { return UiLookup::screenPointOf(scene(), path); }, {});
    open(1);
    for (int frame = 0; frame < 900 && !StopConditions::holds("Win"); ++frame) {
        ASSERT_TRUE(player.beforeFrame(*engine, error)) << error;
        frameWithSound();
    }
    ASSERT_EQ(manager().currentGameState, State::Win);
    for (int i = 0; i < 4 * 60; ++i) frameWithSound();  // the jingle and the three stars
    EXPECT_LT(loudest, 1.0f) << "no sample at full scale";
    EXPECT_LE(loudest, AudioMixer::kLimiterCeiling);
    EXPECT_GT(loudest, 0.1f) << "and the win is heard";
}
}  // namespace
