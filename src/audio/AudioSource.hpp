#pragma once

#include <memory>

#include "audio/AudioMixer.hpp"
#include "engine/Component.hpp"

// Plays one clip through a mixer group. The source owns one voice in the mixer of its group (the
// shared mixer when no group is set) and gives it back when it dies. Playback moves only when
// the mixer renders (see AudioMixer), so isPlaying() of a clip that does not loop turns false once
// the mixer has rendered the clip's length, whether a sound card or the frame loop drives it.
// Like any engine source, it plays only while active and enabled, and stops when disabled.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return settings_.clip; }
    // The setters take effect at once, on a playing clip too; the volume is clamped to 0..1.
    void setClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return settings_.volume; }
    void setVolume(float volume);
    // The resampling rate: 2 plays an octave higher in half the time.
    float pitch() const { return settings_.pitch; }
    void setPitch(float pitch);
    bool loop() const { return settings_.loop; }
    void setLoop(bool loop);
    AudioMixerGroup* outputAudioMixerGroup() const { return group_; }
    void setOutputAudioMixerGroup(AudioMixerGroup* group);
    // While the clip plays, `group` is held `decibels` down (a jingle ducking the music); null for
    // none.
    void setDucking(const AudioMixerGroup* group, float decibels);

    // Starts the clip from its beginning (restarting it when it plays).
    void Play();
    // Back to the beginning, silent.
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip (0 when stopped).
    float time() const;

    void onDisable() override { Stop(); }

  private:
    AudioMixer& ensureVoice();
    void pushSettings();

    AudioMixer::VoiceSettings settings_;
    AudioMixerGroup* group_ = nullptr;
    std::shared_ptr<AudioMixer> mixer_;  // keeps the mixer (and so the group) alive
    AudioMixer::VoiceId voice_ = 0;
};
