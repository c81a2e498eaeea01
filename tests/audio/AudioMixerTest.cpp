/*
 * Tests the mixer without needing a sound card: sources in a real scene feed it, and the tests
 * read its output straight into a buffer. Playback moves on in two ways, by rendering samples or
 * by advancing the mixer with the frame time, and each test picks the one it needs. Levels are
 * judged by the peak of a rendered buffer, timing by whether a source still plays and where it
 * stands. Further tests cover rendering on a second thread, an SDL device taking over as the
 * clock, and clips whose samples are made only when needed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "audio/AudioMixer.hpp"
#include "audio/AudioSource.hpp"
#include "audio/SdlAudioDevice.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A sine with a peak of 0.5, so that expected levels can be worked out from the gains alone.
// Sample i stands for the time i / kFrequency.
std::shared_ptr<const AudioClip> sineClip(float seconds, float hz = 440.0f) {
    std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kFrequency));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / AudioClip::kFrequency);
    return std::make_shared<const AudioClip>("sine", std::move(s));
}

// The largest distance from zero on either side; an empty buffer gives 0.
float peakOf(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

class AudioMixerTest : public ::testing::Test {
  protected:
    // The scene owns the source, so the reference ends with its game object. The source is routed
    // through the mixer held at the time of the call, which matters where a test replaces the
    // mixer.
    AudioSource& makeSource(const char* group, std::shared_ptr<const AudioClip> clip, bool loop = false) {
        AudioSource& source = engine.scene().createObject("speaker").addComponent<AudioSource>();
        source.setOutputAudioMixerGroup(mixer->findGroup(group));
        source.setClip(std::move(clip));
        source.setLoop(loop);
        return source;
    }
    // Does what a device would do: takes the next samples, one float per frame, and so moves the
    // playing sources on.
    std::vector<float> render(int frames = 2048) {
        std::vector<float> out(static_cast<size_t>(frames));
        mixer->render(out.data(), frames);
        return out;
    }
    // Runs the engine's frame first, so objects destroyed before the call are dealt with before
    // the mixer's clock moves.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(kFrame);
            mixer->advance(kFrame);
        }
    }

    // Members are destroyed in reverse order, so the fixture lets go of the mixer before the
    // engine and its scene go.
    Engine engine;
    std::shared_ptr<AudioMixer> mixer = AudioMixer::create();
};

TEST_F(AudioMixerTest, APlayingSourceIsHeardUntilItIsStopped) {
    AudioSource& source = makeSource("SoundEffect", sineClip(2.0f));
    EXPECT_EQ(peakOf(render()), 0.0f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(peakOf(render()), 0.5f * AudioMixer::decibelsToGain(AudioMixer::kHeadroomDb), 0.01f)
        << "through the master bus's headroom";
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(peakOf(render()), 0.0f);
}

// Loud cues together drive the master bus far past full scale; the limiter bends the sum down
// smoothly and no sample reaches the ceiling, let alone full scale.
TEST_F(AudioMixerTest, TheMasterBusNeverReachesFullScale) {
    // Six sines from 220 to 770 Hz, each with a peak of 0.5, can add up to at most 3.0 before any
    // gain.
    for (int i = 0; i < 6; ++i) makeSource("SoundEffect", sineClip(1.0f, 220.0f + 110.0f * i)).Play();
    std::vector<float> out = render(8192);
    EXPECT_GT(mixer->takePeakBeforeLimiter(), 2.0f) << "the groups' sum alone would clip";
    EXPECT_LE(peakOf(out), AudioMixer::kLimiterCeiling);
    EXPECT_GT(peakOf(out), AudioMixer::kLimiterKnee) << "loud stays loud";
    // Looks for jumps between neighbouring samples. The six sines together change by at most about
    // 0.21 per sample before any gain (0.5 * 2 pi * 2970 / 44100), so a step of 0.35 would come
    // from the limiter cutting the wave.
    float largestStep = 0.0f;
    for (size_t i = 1; i < out.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 1]));
    EXPECT_LT(largestStep, 0.35f) << "bent, not chopped";

    // The inputs must stay in rising order, because each result is compared with the one before
    // it.
    struct Case {
        float in;
        bool unchanged;
    } cases[] = {{0.3f, true}, {AudioMixer::kLimiterKnee, true}, {0.8f, false}, {5.0f, false}, {1e9f, false}};
    float previous = 0.0f;
    for (const Case& c : cases) {
        const float limited = AudioMixer::limitedLevel(c.in);
        if (c.unchanged) {
            EXPECT_EQ(limited, c.in);
        }
        EXPECT_LE(limited, AudioMixer::kLimiterCeiling) << c.in;
        EXPECT_GE(limited, previous) << "louder in, louder (or as loud) out";
        previous = limited;
    }
}

// The win and lose jingles duck the music: its level glides down while the jingle plays and
// back up after it.
TEST_F(AudioMixerTest, AVoiceThatDucksAGroupHoldsItDownWhileItPlays) {
    AudioSource& music = makeSource("Music", sineClip(1.0f), true);
    music.Play();
    const float full = peakOf(render(4096));
    // The jingle is one second of silence, so whatever changes in the output is the music's own
    // level. The ducking is set before it plays.
    AudioSource& jingle = makeSource(
        "SoundEffect", std::make_shared<const AudioClip>("silent", std::vector<float>(44100, 0.0f)));
    jingle.setDucking(mixer->findGroup("Music"), -10.0f);
    jingle.Play();
    render(8820);  // 0.2 s: the glide down is done
    // A gain of -10 dB is about 0.316 of the full level.
    EXPECT_NEAR(peakOf(render(4096)), full * AudioMixer::decibelsToGain(-10.0f), 0.01f);
    // By now 8820 + 4096 samples of the jingle's 44100 have gone by. This render therefore ends
    // 12916 samples, about 0.29 s, after the jingle, with the music still on its way up; the three
    // seconds after it leave ample time.
    render(44100);  // the jingle has ended; the music comes back over half a second
    render(3 * 44100);
    EXPECT_NEAR(peakOf(render(4096)), full, 0.01f);
}

TEST_F(AudioMixerTest, GroupLevelsAttenuateWhatIsRoutedThroughThem) {
    // Each case sets one level and gives the factor by which the source's peak must change. A
    // level of -6.0206 dB is 20 * log10(0.5), so it halves the signal.
    struct Case {
        const char* what;
        const char* sourceGroup;
        std::function<void(AudioMixer&)> set;
        float expectedGain;
    };
    const Case cases[] = {
        {"Music at -80 dB silences music", "Music", [](AudioMixer& m) { m.SetFloat("Music", -80.0f); }, 0.0f},
        {"Music at -80 dB spares effects", "SoundEffect", [](AudioMixer& m) { m.SetFloat("Music", -80.0f); },
         1.0f},
        {"SoundEffect at -80 dB silences effects", "SoundEffect",
         [](AudioMixer& m) { m.SetFloat("SoundEffect", -80.0f); }, 0.0f},
        {"SoundEffect at -6 dB halves effects", "SoundEffect",
         [](AudioMixer& m) { m.SetFloat("SoundEffect", -6.0206f); }, 0.5f},
        {"Master at -80 dB silences everything", "Music",
         [](AudioMixer& m) { m.setGroupVolume(m.master(), -80.0f); }, 0.0f},
        {"below -80 dB is silent too", "Music", [](AudioMixer& m) { m.SetFloat("Music", -300.0f); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new mixer for each case, so no level set by an earlier case carries over. It has to be
        // in place before makeSource looks up the group.
        mixer = AudioMixer::create();
        AudioSource& source = makeSource(c.sourceGroup, sineClip(2.0f), true);
        source.Play();
        // Measured before the level changes, so the bus headroom is in both peaks and drops out of
        // the comparison. The second peak covers its whole buffer, so the new level has to hold
        // from the start.
        float reference = peakOf(render());
        c.set(*mixer);
        EXPECT_NEAR(peakOf(render()), reference * c.expectedGain, 0.005f);
        engine.scene().destroy(source.gameObject());
        frames(1);
    }
}

TEST_F(AudioMixerTest, OnlyTheExposedLevelsCanBeSetAndReadByName) {
    float value = 7.0f;
    // The master group exists but has no exposed level, and names are matched with their case. A
    // failed read must leave the caller's value alone.
    EXPECT_FALSE(mixer->SetFloat("Master", -10.0f));
    EXPECT_FALSE(mixer->GetFloat("music", value));
    EXPECT_EQ(value, 7.0f);
    EXPECT_TRUE(mixer->SetFloat("Music", -12.5f));
    EXPECT_TRUE(mixer->GetFloat("Music", value));
    EXPECT_EQ(value, -12.5f);
    // A level above the top of the range is accepted and held at kMaxDb.
    EXPECT_TRUE(mixer->SetFloat("SoundEffect", 99.0f));
    EXPECT_TRUE(mixer->GetFloat("SoundEffect", value));
    EXPECT_EQ(value, AudioMixer::kMaxDb);
}

TEST_F(AudioMixerTest, WithoutADeviceTheFrameLoopMovesPlaybackOnInRealTime) {
    // Half a second is exactly 30 frames of 1/60 s; pitch 2 plays it in 15.
    AudioSource& once = makeSource("SoundEffect", sineClip(0.5f));
    AudioSource& fast = makeSource("SoundEffect", sineClip(0.5f));
    fast.setPitch(2.0f);
    AudioSource& looping = makeSource("SoundEffect", sineClip(0.5f), true);
    once.Play();
    fast.Play();
    looping.Play();
    Time::setTimeScale(0.0f);  // a frozen world does not hold the sound back
    // At pitch 2, 14 frames cover 28/60 s of the clip, just short of its end at 30/60 s; the next
    // frame reaches it.
    frames(14);
    EXPECT_TRUE(fast.isPlaying());
    frames(1);
    EXPECT_FALSE(fast.isPlaying());
    frames(14);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_NEAR(once.time(), 29.0f / 60.0f, 1e-4f);
    frames(1);
    EXPECT_FALSE(once.isPlaying());
    // A source that ran to its end stands at the beginning again.
    EXPECT_EQ(once.time(), 0.0f);
    frames(10);
    EXPECT_TRUE(looping.isPlaying());
    // After 40 frames in all, the loop has wrapped once at frame 30 and is 10 frames into its
    // second round.
    EXPECT_NEAR(looping.time(), 10.0f / 60.0f, 1e-4f);
}

TEST_F(AudioMixerTest, PlayStartsOverFromTheBeginning) {
    AudioSource& source = makeSource("SoundEffect", sineClip(2.0f));
    source.Play();
    // 12 frames of 1/60 s are 0.2 s, well inside the clip, so the second Play interrupts a source
    // that is still playing.
    frames(12);
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioMixerTest, ASourceThatDiesLeavesTheMixer) {
    AudioSource& source = makeSource("SoundEffect", sineClip(2.0f), true);
    source.Play();
    EXPECT_EQ(mixer->voiceCount(), 1u);
    // The frame after this carries out the removal; from then on the source reference must not be
    // used.
    engine.scene().destroy(source.gameObject());
    frames(1);
    EXPECT_EQ(mixer->voiceCount(), 0u);
    EXPECT_EQ(peakOf(render()), 0.0f);
}

TEST_F(AudioMixerTest, AnInactiveSourceNeitherStartsNorKeepsPlaying) {
    AudioSource& source = makeSource("SoundEffect", sineClip(2.0f), true);
    source.Play();
    source.gameObject().setActive(false);
    EXPECT_FALSE(source.isPlaying());
    // Play on an inactive object is ignored, so the source has to be played again once the object
    // is active.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().setActive(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioMixerTest, TheAudioThreadCanRenderWhileTheGameChangesSources) {
    AudioSource& steady = makeSource("Music", sineClip(1.0f), true);
    steady.Play();
    std::atomic<bool> done{false};
    // Plain variables are enough here: the audio thread alone writes them, and the game side reads
    // them only after join. The lambda holds them by reference, so the thread must be joined
    // before they go out of scope.
    bool allFinite = true;
    float loudest = 0.0f;
    std::thread audio([&] {
        std::vector<float> buffer(512);
        // A few buffers at the least, however quickly the game side finishes.
        for (int renders = 0; !done || renders < 4; ++renders) {
            mixer->render(buffer.data(), 512);
            for (float v : buffer) {
                allFinite = allFinite && std::isfinite(v);
                loudest = std::max(loudest, std::fabs(v));
            }
        }
    });
    for (int i = 0; i < 200; ++i) {
        AudioSource& s = makeSource(i % 2 ? "Music" : "SoundEffect", sineClip(0.05f, 200.0f + i));
        s.Play();
        s.setVolume(0.5f);
        s.setPitch(1.5f);
        // Every third source is stopped before it is destroyed; the others are destroyed while
        // they may still be playing, so both ways out of the mixer are exercised.
        if (i % 3 == 0) s.Stop();
        engine.scene().destroy(s.gameObject());
        mixer->SetFloat("Music", -static_cast<float>(i % 20));
        frames(1);
    }
    done = true;
    audio.join();
    EXPECT_TRUE(allFinite);
    EXPECT_GT(loudest, 0.0f);
    EXPECT_LE(loudest, 1.0f);
    // All 200 short-lived sources have left; the steady one remains.
    EXPECT_EQ(mixer->voiceCount(), 1u);
}

TEST_F(AudioMixerTest, WhileADevicePullsTheMixerTheFrameLoopStandsAside) {
    // A device with no sound card behind it; the hint is put back for the tests that follow.
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    // Copied into a string because SDL may free the old hint text when the hint is set again.
    std::string previous = hint ? hint : "";
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SdlAudioDevice device(mixer);
    std::string error;
    bool opened = device.open(&error);
    // Put back as soon as the device has been opened, ahead of the skip, which leaves the test
    // early.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, previous.c_str());
    if (!opened) GTEST_SKIP() << "no dummy audio driver: " << error;
    AudioSource& source = makeSource("SoundEffect", sineClip(30.0f));
    source.Play();
    EXPECT_TRUE(mixer->pulledByDevice());
    // 40 s is longer than the 30 s clip, so the source would end here if the call counted. The
    // same call after the device has closed does end it.
    mixer->advance(40.0);  // ignored: the device is the clock now
    EXPECT_TRUE(source.isPlaying());
    device.close();
    EXPECT_FALSE(mixer->pulledByDevice());
    mixer->advance(40.0);
    EXPECT_FALSE(source.isPlaying());
}
}  // namespace

// Music is not made on the game's thread when it starts: without a sound card it waits until
// something reads it (headless runs never pay for the theme), with one it is made on a worker.
class LazyMusicTest : public AudioMixerTest {
  protected:
    // A half-second looping tune that counts how often it was made.
    std::shared_ptr<const AudioClip> tune() {
        // The generator counts through this, so the clip may only be made while the fixture lives.
        return std::make_shared<const AudioClip>("tune", [this] {
            ++made;
            return sineClip(0.5f)->samples();
        });
    }
    // Atomic because the generator can run on a worker thread while the test reads the count.
    std::atomic<int> made{0};
};

TEST_F(LazyMusicTest, WithoutASoundCardALoopingClipPlaysOnUnmadeUntilItIsRead) {
    AudioSource& music = makeSource("Music", tune(), true);
    music.Play();
    frames(40);  // 40 frames: past the end of the half-second tune
    EXPECT_EQ(made, 0) << "nothing heard it, nothing made it";
    EXPECT_TRUE(music.isPlaying());
    // Asking where it stands makes it, and the time went on as if it had played all along.
    EXPECT_NEAR(music.time(), 40.0f / 60.0f - 0.5f, 1e-4f);
    EXPECT_EQ(made, 1);
    EXPECT_GT(peakOf(render()), 0.1f) << "heard from there on";
}

TEST_F(LazyMusicTest, WithASoundCardALoopingClipIsMadeOnAWorkerThread) {
    auto clip = tune();
    AudioSource& music = makeSource("Music", clip, true);
    // Set by hand in place of a real device, and before Play, because Play is where the making of
    // the clip starts.
    mixer->setPulledByDevice(true);
    music.Play();
    // The source counts as playing at once, whether or not the worker has finished.
    EXPECT_TRUE(music.isPlaying());
    // Reading waits for the worker rather than making it a second time.
    EXPECT_EQ(clip->samples(), sineClip(0.5f)->samples());
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(clip->isMade());
    EXPECT_GT(peakOf(render()), 0.1f);
    mixer->setPulledByDevice(false);
}

TEST_F(LazyMusicTest, OneShotsAreMadeWhenPlayed) {
    auto clip = std::make_shared<const AudioClip>("chime", [this] {
        ++made;
        return sineClip(0.2f)->samples();
    });
    AudioSource& chime = makeSource("SoundEffect", clip);
    // Without a device and before anything is rendered, Play itself makes a clip that does not
    // loop, unlike the looping tune above.
    chime.Play();
    EXPECT_EQ(made, 1);
    EXPECT_GT(peakOf(render()), 0.1f);
}
