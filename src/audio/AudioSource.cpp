/*
 * Forwards a source's settings and commands to one mixer voice, made by the first setter or
 * permitted Play. Setters store their value here and push the whole set, so a voice made later in
 * another mixer starts with the same settings. Stop and the queries never create a voice.
 */
#include "audio/AudioSource.hpp"

#include <algorithm>

AudioSource::~AudioSource() {
    if (mixer_) mixer_->removeVoice(voice_);
}

AudioMixer& AudioSource::ensureVoice() {
    std::shared_ptr<AudioMixer> wanted = group_ ? group_->mixer().shared_from_this() : AudioMixer::shared();
    if (mixer_ != wanted) {
        // A voice id means something only to the mixer that issued it, so the old voice goes
        // before mixer_ is replaced.
        if (mixer_) mixer_->removeVoice(voice_);
        mixer_ = std::move(wanted);
        voice_ = mixer_->addVoice();
        mixer_->configureVoice(voice_, settings_);
    }
    return *mixer_;
}

void AudioSource::pushSettings() {
    // Stored before ensureVoice(), which may configure a new voice from settings_.
    settings_.group = group_;
    ensureVoice().configureVoice(voice_, settings_);
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    settings_.clip = std::move(clip);
    pushSettings();
}

void AudioSource::setVolume(float volume) {
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    pushSettings();
}

void AudioSource::setPitch(float pitch) {
    settings_.pitch = std::clamp(pitch, 0.0f, 3.0f);
    pushSettings();
}

void AudioSource::setLoop(bool loop) {
    settings_.loop = loop;
    pushSettings();
}

void AudioSource::setOutputAudioMixerGroup(AudioMixerGroup* group) {
    group_ = group;
    pushSettings();
}

void AudioSource::setDucking(const AudioMixerGroup* group, float decibels) {
    settings_.ducks = group;
    settings_.duckDb = decibels;
    pushSettings();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    ensureVoice().playVoice(voice_);
}

void AudioSource::Stop() {
    if (mixer_) mixer_->stopVoice(voice_);
}

bool AudioSource::isPlaying() const {
    return mixer_ && mixer_->isVoicePlaying(voice_);
}

float AudioSource::time() const {
    return mixer_ ? static_cast<float>(mixer_->voicePosition(voice_)) : 0.0f;
}
