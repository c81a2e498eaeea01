#pragma once

#include <cstdint>
#include <memory>
#include <string>

class AudioMixer;

// The sound card, through SDL. While open, SDL's audio thread pulls the mixer (mono float at
// 44100 Hz; SDL converts to whatever the hardware wants), and the mixer's own advance() stands
// aside. Window runs open one; headless runs never do.
class SdlAudioDevice {
  public:
    explicit SdlAudioDevice(std::shared_ptr<AudioMixer> mixer);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default output device and starts playback. False, with the reason in `error`,
    // when there is no usable device; the game then runs silent, its mixer driven by the frame loop.
    bool open(std::string* error = nullptr);
    // Stops pulling (the mixer goes back to the frame loop's advance()) and lets SDL's audio go.
    void close();
    bool isOpen() const { return device_ != 0; }

  private:
    static void pull(void* self, uint8_t* stream, int bytes);

    std::shared_ptr<AudioMixer> mixer_;
    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
};
