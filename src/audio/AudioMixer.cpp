#include "audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr size_t kMaster = 0;
constexpr size_t kMusic = 1;
constexpr size_t kSoundEffect = 2;

float clampDb(float decibels) {
    if (std::isnan(decibels)) return AudioMixer::kSilentDb;
    return std::clamp(decibels, AudioMixer::kSilentDb, AudioMixer::kMaxDb);
}

// The exposed parameters drive the levels of the groups of the same name.
size_t exposedGroup(std::string_view name) {
    if (name == "Music") return kMusic;
    if (name == "SoundEffect") return kSoundEffect;
    return AudioMixer::kGroupNames.size();
}
}  // namespace

AudioMixer::AudioMixer()
    : groups_{AudioMixerGroup(*this, "Master", nullptr), AudioMixerGroup(*this, "Music", &groups_[kMaster]),
              AudioMixerGroup(*this, "SoundEffect", &groups_[kMaster])} {}

std::shared_ptr<AudioMixer> AudioMixer::create() {
    return std::shared_ptr<AudioMixer>(new AudioMixer());
}

const std::shared_ptr<AudioMixer>& AudioMixer::shared() {
    static const std::shared_ptr<AudioMixer> mixer = create();
    return mixer;
}

AudioMixerGroup* AudioMixer::findGroup(std::string_view name) {
    for (auto& group : groups_)
        if (group.name() == name) return &group;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    size_t index = exposedGroup(name);
    if (index >= groups_.size()) return false;
    std::lock_guard lock(mutex_);
    groupDb_[index] = clampDb(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    size_t index = exposedGroup(name);
    if (index >= groups_.size()) return false;
    std::lock_guard lock(mutex_);
    decibels = groupDb_[index];
    return true;
}

void AudioMixer::setGroupVolume(const AudioMixerGroup& group, float decibels) {
    size_t index = groupIndex(&group);
    std::lock_guard lock(mutex_);
    groupDb_[index] = clampDb(decibels);
}

float AudioMixer::groupVolume(const AudioMixerGroup& group) const {
    size_t index = groupIndex(&group);
    std::lock_guard lock(mutex_);
    return groupDb_[index];
}

float AudioMixer::decibelsToGain(float decibels) {
    if (!(decibels > kSilentDb)) return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

size_t AudioMixer::groupIndex(const AudioMixerGroup* group) const {
    // A group of another mixer (or none) plays straight into this mixer's Master.
    for (size_t i = 0; i < groups_.size(); ++i)
        if (&groups_[i] == group) return i;
    return kMaster;
}

float AudioMixer::limitedLevel(float level) {
    if (level <= kLimiterKnee) return level;
    constexpr float span = kLimiterCeiling - kLimiterKnee;
    // tanh of a large level rounds to 1 in float: the result is then the ceiling, never more.
    return kLimiterKnee + span * std::tanh((level - kLimiterKnee) / span);
}

float AudioMixer::takePeakBeforeLimiter() {
    std::lock_guard lock(mutex_);
    return std::exchange(peakBeforeLimiter_, 0.0f);
}

std::array<float, 3> AudioMixer::duckTargets() const {
    std::array<float, 3> targets{1.0f, 1.0f, 1.0f};
    for (const Voice& voice : voices_)
        if (voice.playing && voice.settings.ducks) {
            float& target = targets[groupIndex(voice.settings.ducks)];
            target = std::min(target, decibelsToGain(std::min(voice.settings.duckDb, 0.0f)));
        }
    return targets;
}

void AudioMixer::render(float* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    std::array<float, 3> gains{};
    for (size_t i = 0; i < groups_.size(); ++i) {
        gains[i] = decibelsToGain(groupDb_[i]);
        if (groups_[i].parent()) gains[i] *= decibelsToGain(groupDb_[groupIndex(groups_[i].parent())]);
    }
    for (auto& bus : buses_) {
        if (bus.size() < static_cast<size_t>(frames)) bus.resize(static_cast<size_t>(frames));
        std::fill(bus.begin(), bus.begin() + frames, 0.0f);
    }
    const std::array<float, 3> targets = duckTargets();
    for (Voice& voice : voices_) {
        if (!voice.playing) continue;
        const size_t group = groupIndex(voice.settings.group);
        mixVoice(voice, voice.settings.volume * gains[group], buses_[group].data(), frames);
    }
    const float headroom = decibelsToGain(kHeadroomDb);
    const float attack = 1.0f - std::exp(-1.0f / (kDuckAttackSeconds * kSampleRate));
    const float release = 1.0f - std::exp(-1.0f / (kDuckReleaseSeconds * kSampleRate));
    const float limiterRelease = std::exp(-1.0f / (kLimiterReleaseSeconds * kSampleRate));
    for (int i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (size_t g = 0; g < buses_.size(); ++g) {
            float& duck = duckGain_[g];
            duck += (targets[g] < duck ? attack : release) * (targets[g] - duck);
            sum += buses_[g][static_cast<size_t>(i)] * duck;
        }
        peakBeforeLimiter_ = std::max(peakBeforeLimiter_, std::abs(sum));
        sum *= headroom;
        // The envelope rises at once with a peak and falls slowly: the gain it gives never lets
        // this sample past the ceiling and changes smoothly after it.
        limiterEnvelope_ = std::max(std::abs(sum), limiterEnvelope_ * limiterRelease);
        if (limiterEnvelope_ > kLimiterKnee) sum *= limitedLevel(limiterEnvelope_) / limiterEnvelope_;
        out[i] = std::clamp(sum, -kLimiterCeiling, kLimiterCeiling);
    }
}

void AudioMixer::mixVoice(Voice& voice, float gain, float* out, int frames) {
    const AudioClip* clip = voice.settings.clip.get();
    const double step = voice.settings.pitch;  // clips are at the mixer's rate
    if (clip && !clip->isMade()) {
        // A looping clip still to be made: silent, but its time goes on.
        voice.position += step * frames;
        return;
    }
    if (!clip || clip->sampleCount() == 0) {
        voice.playing = false;
        voice.position = 0.0;
        return;
    }
    const std::vector<float>& s = clip->samples();
    const size_t n = s.size();
    const double length = static_cast<double>(n);
    double pos = voice.position;
    if (pos >= length) pos = std::fmod(pos, length);  // it played on while it was being made
    for (int i = 0; i < frames; ++i) {
        size_t k = static_cast<size_t>(pos);
        float frac = static_cast<float>(pos - static_cast<double>(k));
        float a = s[k];
        float b = k + 1 < n ? s[k + 1] : (voice.settings.loop ? s[0] : 0.0f);
        out[i] += (a + (b - a) * frac) * gain;
        pos += step;
        if (pos < length) continue;
        if (!voice.settings.loop) {
            voice.playing = false;
            pos = 0.0;
            break;
        }
        pos = std::fmod(pos, length);
    }
    voice.position = pos;
}

void AudioMixer::advance(double seconds) {
    if (pulledByDevice_ || !(seconds > 0.0)) return;
    double total = seconds * kSampleRate + advanceCarry_;
    double whole = std::floor(total + 1e-9);  // a 1/60 s frame is exactly 735 samples
    advanceCarry_ = std::max(0.0, total - whole);
    auto frames = static_cast<int64_t>(whole);
    constexpr int kChunk = 1024;
    scratch_.resize(kChunk);
    while (frames > 0) {
        int n = static_cast<int>(std::min<int64_t>(frames, kChunk));
        render(scratch_.data(), n);
        frames -= n;
    }
}

AudioMixer::VoiceId AudioMixer::addVoice() {
    std::lock_guard lock(mutex_);
    Voice voice;
    voice.id = nextVoiceId_++;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioMixer::removeVoice(VoiceId id) {
    std::shared_ptr<const AudioClip> released;  // let go of the clip outside the lock
    std::lock_guard lock(mutex_);
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    released = std::move(it->settings.clip);
    voices_.erase(it);
}

AudioMixer::Voice* AudioMixer::findVoice(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::findVoice(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioMixer::configureVoice(VoiceId id, const VoiceSettings& settings) {
    VoiceSettings clean = settings;
    clean.volume = std::isnan(settings.volume) ? 0.0f : std::clamp(settings.volume, 0.0f, 1.0f);
    clean.pitch = std::isnan(settings.pitch) ? 1.0f : std::clamp(settings.pitch, 0.0f, 3.0f);
    clean.duckDb = std::isnan(settings.duckDb) ? 0.0f : std::clamp(settings.duckDb, kSilentDb, 0.0f);
    std::lock_guard lock(mutex_);
    Voice* voice = findVoice(id);
    if (!voice) return;
    bool sameClip = voice->settings.clip == clean.clip;
    std::swap(voice->settings, clean);
    if (!sameClip) {
        // A new clip starts over; the old position may lie beyond its end.
        voice->playing = false;
        voice->position = 0.0;
    }
}

void AudioMixer::playVoice(VoiceId id) {
    std::shared_ptr<const AudioClip> clip;
    bool loops = false;
    {
        std::lock_guard lock(mutex_);
        if (const Voice* voice = findVoice(id)) {
            clip = voice->settings.clip;
            loops = voice->settings.loop;
        }
    }
    // A one-shot clip is made here, on the caller's thread and outside the lock, so that the
    // audio thread never waits for a synthesis nor makes one itself. A looping one plays on
    // silently until it is made: on a worker thread when a sound card listens, else when read.
    bool audible = false;
    if (clip && loops && !clip->isMade()) {
        if (pulledByDevice_) clip->makeInBackground();
        audible = true;
    } else {
        audible = clip && clip->sampleCount() > 0;
    }
    std::lock_guard lock(mutex_);
    Voice* voice = findVoice(id);
    if (!voice || voice->settings.clip != clip) return;  // changed meanwhile: the new clip waits for Play
    voice->position = 0.0;
    voice->playing = audible;
}

void AudioMixer::stopVoice(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* voice = findVoice(id);
    if (!voice) return;
    voice->playing = false;
    voice->position = 0.0;
}

bool AudioMixer::isVoicePlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = findVoice(id);
    return voice && voice->playing;
}

double AudioMixer::voicePosition(VoiceId id) const {
    std::shared_ptr<const AudioClip> clip;
    {
        std::lock_guard lock(mutex_);
        const Voice* voice = findVoice(id);
        if (!voice) return 0.0;
        clip = voice->settings.clip;
    }
    // A looping clip that played on before it was made is made now, outside the lock, to tell
    // where in it the voice stands.
    const double length = clip ? static_cast<double>(clip->sampleCount()) : 0.0;
    std::lock_guard lock(mutex_);
    const Voice* voice = findVoice(id);
    if (!voice) return 0.0;
    const double position =
        length > 0.0 && voice->position >= length ? std::fmod(voice->position, length) : voice->position;
    return position / kSampleRate;
}

size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}
