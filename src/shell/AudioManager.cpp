#include "shell/AudioManager.hpp"

#include "audio/AudioMixer.hpp"
#include "audio/SoundBank.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "platform/GameData.hpp"

Ref<AudioManager> AudioManager::instance;

std::string AudioManager::soundTablePath() {
    return GameData::file("sounds.json").string();
}

GameObject& AudioManager::addTo(Scene& scene) {
    std::vector<Sound> cues;
    AudioMixer& mixer = *AudioMixer::shared();
    for (const CueDefinition& def : *SoundBank::load(soundTablePath()))
        cues.push_back(Sound::fromDefinition(def, mixer));
    return addTo(scene, std::move(cues));
}

GameObject& AudioManager::addTo(Scene& scene, std::vector<Sound> cues) {
    // One batch: the list is in place before the service wakes up.
    scene.beginConstruction();
    GameObject& object = scene.createObject("AudioManager");
    object.addComponent<AudioManager>().sounds = std::move(cues);
    scene.endConstruction();
    return object;
}

void AudioManager::awake() {
    if (instance && instance.get() != this) {
        // Another service came with an earlier scene and lives on; this copy goes.
        scene().destroy(gameObject());
        return;
    }
    instance = this;
    gameObject().dontDestroyOnLoad();
    for (Sound& s : sounds) {
        AudioSource& source = gameObject().addComponent<AudioSource>();
        source.setClip(s.clip);
        source.setVolume(s.volume);
        source.setPitch(s.pitch);
        source.setLoop(s.loop);
        source.setOutputAudioMixerGroup(s.outputAudioMixerGroup);
        source.setDucking(s.duckGroup, s.duckDb);
        s.source = &source;
    }
}

// Runs once per service object, and the service lives for the whole run: the theme starts once.
void AudioManager::start() {
    Play(kThemeCue);
}

Sound* AudioManager::find(const std::string& name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::Play(const std::string& name) {
    if (Sound* s = find(name); s && s->source) s->source->Play();
}

void AudioManager::PlayIfNotPlaying(const std::string& name) {
    if (Sound* s = find(name); s && s->source && !s->source->isPlaying()) s->source->Play();
}

void AudioManager::Stop(const std::string& name) {
    if (Sound* s = find(name); s && s->source && s->source->isPlaying()) s->source->Stop();
}

void AudioManager::StopAll() {
    for (Sound& s : sounds)
        if (s.source && s.source->isPlaying() && s.name != kThemeCue) s.source->Stop();
}

namespace {
std::function<void(const std::string&)>& cueObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}
}  // namespace

void AudioManager::setCueObserver(std::function<void(const std::string&)> observer) {
    cueObserver() = std::move(observer);
}

namespace {
// The one registered sound service: reached through its handle rather than a scene search, since
// drops and pins ask for cues on their contacts, many times a frame.
AudioManager* service() {
    return Engine::current() ? AudioManager::instance.get() : nullptr;
}
}  // namespace

void AudioManager::PlayCue(const std::string& name) {
    if (cueObserver()) cueObserver()(name);
    if (AudioManager* audio = service()) audio->Play(name);
}

void AudioManager::PlayCueIfNotPlaying(const std::string& name) {
    AudioManager* audio = service();
    if (audio && audio->isPlaying(name)) return;
    if (cueObserver()) cueObserver()(name);
    if (audio) audio->PlayIfNotPlaying(name);
}

void AudioManager::StopCue(const std::string& name) {
    if (AudioManager* audio = service()) audio->Stop(name);
}

bool AudioManager::IsCuePlaying(const std::string& name) {
    AudioManager* audio = service();
    return audio && audio->isPlaying(name);
}

bool AudioManager::isPlaying(const std::string& name) {
    Sound* s = find(name);
    return s && s->source && s->source->isPlaying();
}
