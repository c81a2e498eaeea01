#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioClip.hpp"
#include "audio/AudioMixerGroup.hpp"

// Our mixer. Three groups, "Master" with "Music" and "SoundEffect" under it, and two exposed level
// parameters, "Music" and "SoundEffect", in decibels (0 = unattenuated, -80 = silent).
//
// The master bus never clips: the sum of the groups is taken down by kHeadroomDb and then through
// a soft limiter (instant attack, kLimiterReleaseSeconds release) whose knee starts at
// kLimiterKnee and which never lets a sample reach kLimiterCeiling, so a win's jingle, stars and
// music together stay clean. A voice may duck a group while it plays (the win jingle ducks the
// music): that group's level glides down by the voice's duck level and back up when it ends.
//
// The mixer is the one clock of playback: a voice's position only moves when the mixer renders.
// Rendering is pulled either by the sound card (SdlAudioDevice calls render() from SDL's audio
// thread) or, when no device pulls, by the main loop calling advance(realDelta) once per frame
// (headless runs, tests, a window without a sound card). While a device pulls, advance() does
// nothing, so the main loop may call it every frame in every mode.
//
// Every member is safe to call from the main thread while the audio thread renders: voices and
// levels are guarded by one mutex that render() holds for one buffer at a time.
//
// A looping clip (the music) is not made when it starts playing: with a sound card pulling, it is
// made on a worker thread, and without one (headless runs, tests) only when something reads it
// (its samples, its length, the voice's position). Until it is made the voice plays on silently,
// its position counting on, and it is heard from where it stands once the samples are there.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
  public:
    static constexpr int kSampleRate = AudioClip::kFrequency;
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    static constexpr std::array<std::string_view, 3> kGroupNames = {"Master", "Music", "SoundEffect"};
    static constexpr float kHeadroomDb = -3.0f;
    static constexpr float kLimiterKnee = 0.6f;     // -4.4 dBFS: below it the limiter does nothing
    static constexpr float kLimiterCeiling = 0.9f;  // -0.9 dBFS: no sample ever goes past it
    static constexpr float kLimiterReleaseSeconds = 0.12f;
    static constexpr float kDuckAttackSeconds = 0.04f;
    static constexpr float kDuckReleaseSeconds = 0.5f;

    using VoiceId = uint64_t;
    // What a source tells the mixer about itself.
    struct VoiceSettings {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;  // 0..1
        float pitch = 1.0f;   // resampling rate, 0..3
        bool loop = false;
        const AudioMixerGroup* group = nullptr;  // null: straight into Master
        const AudioMixerGroup* ducks = nullptr;  // a group held down while this voice plays
        float duckDb = 0.0f;                     // by this much (negative)
    };

    // A mixer of its own, with its three groups at 0 dB and no voices.
    static std::shared_ptr<AudioMixer> create();
    // The mixer of the game: sources whose group is null, and every cue of the sound service,
    // play through it, and the sound card pulls it.
    static const std::shared_ptr<AudioMixer>& shared();

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup& master() { return groups_[0]; }
    // "Master", "Music" or "SoundEffect"; null for any other name.
    AudioMixerGroup* findGroup(std::string_view name);

    // Exposed parameters, as the settings window moves them. False (and nothing changes) for a
    // name that is not exposed. Levels are clamped to [-80, 20] dB.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;
    // Any group's own level, exposed or not.
    void setGroupVolume(const AudioMixerGroup& group, float decibels);
    float groupVolume(const AudioMixerGroup& group) const;
    // 10^(dB/20), and exactly 0 at -80 dB or below.
    static float decibelsToGain(float decibels);

    // Mixes every playing voice into `out` (mono, `frames` samples, through the headroom and the
    // limiter, so every sample lies within the ceiling) and moves their positions on by `frames`.
    void render(float* out, int frames);
    // The limiter's curve for a level above the knee: smooth, and below the ceiling for any level.
    static float limitedLevel(float level);
    // The largest sum of the groups (before headroom and limiter) since the last call: how hard
    // the master bus was driven.
    float takePeakBeforeLimiter();
    // Moves playback on by `seconds` of real time when no device pulls; fractions of a sample are
    // carried to the next call, so sixty calls of 1/60 s advance exactly one second.
    void advance(double seconds);
    // Set by the sound card while it pulls the mixer; advance() then does nothing.
    void setPulledByDevice(bool pulled) { pulledByDevice_ = pulled; }
    bool pulledByDevice() const { return pulledByDevice_; }

    // Voices, one per source.
    // A stopped voice with no clip; removing an unknown id does nothing.
    VoiceId addVoice();
    void removeVoice(VoiceId id);
    void configureVoice(VoiceId id, const VoiceSettings& settings);
    void playVoice(VoiceId id);  // from the beginning of the clip (a one-shot is made first)
    void stopVoice(VoiceId id);  // back to the beginning, silent
    // False for an unknown id, and once a one-shot has been rendered to its end.
    bool isVoicePlaying(VoiceId id) const;
    double voicePosition(VoiceId id) const;  // seconds into the clip
    // Voices that exist, playing or not.
    size_t voiceCount() const;

  private:
    struct Voice {
        VoiceId id = 0;
        VoiceSettings settings;
        bool playing = false;
        double position = 0.0;  // in samples of the clip
    };

    AudioMixer();
    Voice* findVoice(VoiceId id);
    const Voice* findVoice(VoiceId id) const;
    size_t groupIndex(const AudioMixerGroup* group) const;
    static void mixVoice(Voice& voice, float gain, float* out, int frames);

    // The wanted duck gain of every group, from the voices playing now.
    std::array<float, 3> duckTargets() const;

    mutable std::mutex mutex_;
    std::array<AudioMixerGroup, 3> groups_;
    std::array<float, 3> groupDb_{0.0f, 0.0f, 0.0f};
    // Render state, guarded by the mutex: one bus per group, the ducks' glides, the limiter.
    std::array<std::vector<float>, 3> buses_;
    std::array<float, 3> duckGain_{1.0f, 1.0f, 1.0f};
    float limiterEnvelope_ = 0.0f;
    float peakBeforeLimiter_ = 0.0f;
    std::vector<Voice> voices_;
    VoiceId nextVoiceId_ = 1;
    std::atomic<bool> pulledByDevice_{false};
    double advanceCarry_ = 0.0;   // main thread only
    std::vector<float> scratch_;  // main thread only
};
