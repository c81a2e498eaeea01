#include "audio/SdlAudioDevice.hpp"

#include <SDL.h>

#include "audio/AudioMixer.hpp"

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {}

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

bool SdlAudioDevice::open(std::string* error) {
    if (isOpen()) return true;
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        close();
        return false;
    };
    if (!subsystemStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("cannot start SDL audio");
        subsystemStarted_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;  // ~23 ms: short enough for a tap's click, long enough not to starve
    want.callback = &SdlAudioDevice::pull;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts our mono float stream to the hardware's format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return fail("cannot open the audio device");
    mixer_->setPulledByDevice(true);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        device_ = 0;
        mixer_->setPulledByDevice(false);
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

void SdlAudioDevice::pull(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->mixer_->render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}
