/*
 * Runs the sound service in a headless engine and judges it in two ways: by the play state and
 * time of its sources, and by the samples the mixer renders. frames() moves the engine and the
 * mixer together, so cue times can be worked out from frame counts. The mixer is shared between
 * tests, which is why its group volumes are put back around each one. The last test builds its own
 * engine and cue list to pin down how a name is looked up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "audio/AudioMixer.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "shell/AudioManager.hpp"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Takes absolute values so that negative swings count too: {0.1, -0.4} gives 0.4. An empty buffer
// gives 0.
float peakOf(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Two scenes that both bring the sound service, as every scene of the game does.
class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetLevels();
        // Both scenes get the same builder, so each load brings a second service that has to give
        // way to the first.
        for (const char* name : {"SceneA", "SceneB"})
            engine.scenes().add(name, [](Scene& scene) {
                scene.createObject("Main Camera");
                AudioManager::addTo(scene);
            });
        engine.loadSceneNow("SceneA");
        frames(1);
    }
    // The mixer is not rebuilt with the fixture, so a group left at -80 by one test would mute the
    // next.
    void TearDown() override { resetLevels(); }
    void resetLevels() {
        mixer.SetFloat("Music", 0.0f);
        mixer.SetFloat("SoundEffect", 0.0f);
        mixer.setGroupVolume(mixer.master(), 0.0f);
    }
    // A headless frame: the engine's frame, then the mixer moved on by the frame's real time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The engine goes first: the mixer then advances by the time of the frame that has
            // just run.
            engine.runFrame(kFrame);
            mixer.advance(engine.clock().unscaledDeltaTime);
        }
    }
    AudioManager& service() { return *engine.scene().findObjectOfType<AudioManager>(); }
    // Returns the source of the first record with this name. An unknown name throws, so a mistyped
    // cue fails the test with its name and no null is passed on.
    AudioSource& source(const std::string& name) {
        for (Sound& s : service().sounds)
            if (s.name == name) return *s.source;
        throw std::runtime_error("no cue " + name);
    }
    std::vector<float> render(int frames = 4096) {
        std::vector<float> out(static_cast<size_t>(frames));
        mixer.render(out.data(), frames);
        return out;
    }
    // Keyed by name, so of several records sharing a name only the last would be kept.
    std::map<std::string, std::pair<bool, float>> snapshot() {
        std::map<std::string, std::pair<bool, float>> states;
        for (Sound& s : service().sounds) states[s.name] = {s.source->isPlaying(), s.source->time()};
        return states;
    }

    AudioMixer& mixer = *AudioMixer::shared();
    Engine engine;
};

TEST_F(AudioManagerTest, TheThemeStartsOnTheFirstFrameInTheMusicGroup) {
    EXPECT_TRUE(source("Theme1").isPlaying());
    // Music is made when first read (on a worker thread when a sound card listens): read it here.
    EXPECT_FALSE(source("Theme1").clip()->samples().empty());
    EXPECT_GT(peakOf(render()), 0.01f);
    mixer.SetFloat("Music", -80.0f);
    // Compared with exactly 0, so -80 has to mute outright: a plain decibel conversion would still
    // let one ten-thousandth of the signal through.
    EXPECT_EQ(peakOf(render()), 0.0f);

    // Music is still muted here, so whatever is heard now must come through the other group.
    service().Play("Win");
    EXPECT_GT(peakOf(render()), 0.01f);
    mixer.SetFloat("SoundEffect", -80.0f);
    EXPECT_EQ(peakOf(render()), 0.0f);
    EXPECT_TRUE(source("Win").isPlaying());  // silent, but playing on
}

TEST_F(AudioManagerTest, PlayRestartsACueAndPlayIfNotPlayingLetsItRun) {
    service().Play("Lost");
    frames(20);
    float reached = source("Lost").time();
    // Twenty frames of 1/60 s make about 0.333 s; the tolerance absorbs the rounding of the summed
    // steps.
    EXPECT_NEAR(reached, 20.0f / 60.0f, 1e-3f);
    service().PlayIfNotPlaying("Lost");
    // No frame runs between the two readings, so exact equality is right.
    EXPECT_EQ(source("Lost").time(), reached);
    service().Play("Lost");
    EXPECT_EQ(source("Lost").time(), 0.0f);
    EXPECT_TRUE(source("Lost").isPlaying());

    service().Stop("Lost");
    service().PlayIfNotPlaying("Lost");
    EXPECT_TRUE(source("Lost").isPlaying());
}

TEST_F(AudioManagerTest, AOneShotCueEndsAfterItsLengthAndALoopGoesOn) {
    service().Play("Tick");
    service().Play("WoodBurn");
    // Rounded up to the first frame at or past the end. A clip of 0.04 s would give 2.4, so 3
    // frames: still playing after 2 (0.033 s), over after 3 (0.05 s).
    int framesLong = static_cast<int>(std::ceil(source("Tick").clip()->length() / kFrame));
    frames(framesLong - 1);
    EXPECT_TRUE(source("Tick").isPlaying());
    frames(1);
    EXPECT_FALSE(source("Tick").isPlaying());
    // Three clip lengths take the loop past its end more than once.
    frames(static_cast<int>(3.0f * source("WoodBurn").clip()->length() / kFrame));
    EXPECT_TRUE(source("WoodBurn").isPlaying());
}

TEST_F(AudioManagerTest, StopAllSilencesEveryCueButTheTheme) {
    for (const char* cue : {"WoodBurn", "BoulderMove", "Win", "Duck3"}) service().Play(cue);
    service().StopAll();
    for (Sound& s : service().sounds) EXPECT_EQ(s.source->isPlaying(), s.name == "Theme1") << s.name;
    // The theme is still playing, so it is muted first; any sound left would then come from a cue
    // that was not stopped.
    mixer.SetFloat("Music", -80.0f);
    EXPECT_EQ(peakOf(render()), 0.0f);
}

TEST_F(AudioManagerTest, OneServiceLivesThroughSceneLoadsAndTheThemeNeverRestarts) {
    AudioManager* first = &service();
    // A steady voice count shows that the discarded copy of the service leaves no voices behind in
    // the mixer.
    const size_t voices = mixer.voiceCount();
    float themeTime = source("Theme1").time();
    for (const char* next : {"SceneB", "SceneA", "SceneB"}) {
        engine.loadScene(next);
        frames(1);  // the load happens at the end of this frame; the copy goes at the end of the next
        frames(1);
        EXPECT_EQ(engine.scene().name(), next);
        EXPECT_EQ(engine.scene().findObjectsOfType<AudioManager>(true).size(), 1u);
        EXPECT_EQ(&service(), first);
        EXPECT_EQ(AudioManager::instance.get(), first);
        EXPECT_EQ(mixer.voiceCount(), voices);
        EXPECT_TRUE(source("Theme1").isPlaying());
        EXPECT_GT(source("Theme1").time(), themeTime);
        // Each round is measured against the one before, so a restart in a later round would fall
        // below the last reading.
        themeTime = source("Theme1").time();
    }
}

TEST_F(AudioManagerTest, AnUnknownCueIsSilentAndChangesNothing) {
    service().Play("WoodBurn");
    auto before = snapshot();
    service().Play("NoSuchCue");
    service().PlayIfNotPlaying("theme1");
    service().Stop("NoSuchCue");
    service().Stop("Tick");  // known, but not playing
    EXPECT_EQ(snapshot(), before);
}

TEST(AudioManagerRecordsTest, WithTwoRecordsOfOneNamePlayAndStopReachTheFirstOnly) {
    // One clip serves all three records; the scene builder captures the pointer and so keeps the
    // clip alive.
    auto clip = std::make_shared<const AudioClip>("hum", std::vector<float>(44100, 0.25f));
    Engine engine;
    engine.scenes().add("Custom", [clip](Scene& scene) {
        std::vector<Sound> cues(3);
        cues[0].name = "Dup";
        cues[1].name = "Dup";
        cues[2].name = "Other";
        for (Sound& s : cues) s.clip = clip;
        AudioManager::addTo(scene, std::move(cues));
    });
    engine.loadSceneNow("Custom");
    engine.runFrame(kFrame);
    AudioManager& service = *engine.scene().findObjectOfType<AudioManager>();
    AudioSource& first = *service.sounds[0].source;
    AudioSource& second = *service.sounds[1].source;

    service.Play("Dup");
    EXPECT_TRUE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());
    // Started on its own source because Play by name stops at the first record. It then shows that
    // Stop leaves it running while StopAll reaches it.
    second.Play();
    service.Stop("Dup");
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    service.StopAll();
    EXPECT_FALSE(second.isPlaying());
}
}  // namespace
