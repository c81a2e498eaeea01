#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "audio/ClipLoudness.hpp"
#include "audio/SoundBank.hpp"
#include "shell/AudioManager.hpp"

namespace {
TEST(ClipLoudnessTest, MeasuresPeakAndTheLoudestTenthOfASecond) {
    std::vector<float> clip(44100, 0.0f);
    for (size_t i = 10000; i < 10000 + 4410; ++i) clip[i] = (i % 2 == 0) ? 0.5f : -0.5f;  // 0.1 s at -6 dB
    ClipLoudness l = ClipLoudness::of(clip);
    EXPECT_NEAR(l.peakDb, -6.02f, 0.01f);
    EXPECT_NEAR(l.loudestRmsDb, -6.02f, 0.05f) << "the loud tenth, not the silent rest";
    EXPECT_NEAR(ClipLoudness::of(clip, 0.5f).loudestRmsDb, -12.04f, 0.05f) << "played at half volume";
}

// The cues are levelled against each other, as played (recipe and volume): none jumps out more
// than 4 dB above the middle of the sound effects, none hides more than 7 dB below it (clicks and
// the wood's crackling bed sit low on purpose), and the theme stays under the effects.
TEST(CueLevelsTest, EveryCueSitsNearTheOthers) {
    auto cues = SoundBank::load(AudioManager::soundTablePath());
    std::vector<float> effects;
    for (const CueDefinition& cue : *cues)
        if (cue.group == "SoundEffect")
            effects.push_back(ClipLoudness::of(cue.clip->samples(), cue.volume).loudestRmsDb);
    ASSERT_FALSE(effects.empty());
    std::vector<float> sorted = effects;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const float middle = sorted[sorted.size() / 2];
    for (const CueDefinition& cue : *cues) {
        const float db = ClipLoudness::of(cue.clip->samples(), cue.volume).loudestRmsDb;
        if (cue.group == "SoundEffect") {
            EXPECT_LE(db, middle + 4.0f) << cue.name << " is too loud: " << db << " dB against " << middle;
            EXPECT_GE(db, middle - 7.0f) << cue.name << " is too quiet: " << db << " dB against " << middle;
        } else {
            EXPECT_LE(db, middle) << cue.name << " is louder than the effects";
            EXPECT_GE(db, middle - 8.0f) << cue.name;
        }
    }
}
}  // namespace
