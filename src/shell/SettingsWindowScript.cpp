#include "shell/SettingsWindowScript.hpp"

#include <iostream>

#include "art/GraphicsQuality.hpp"
#include "audio/AudioMixer.hpp"
#include "engine/QualitySettings.hpp"
#include "engine/Scene.hpp"
#include "platform/SaveAndLoad.hpp"
#include "shell/AudioManager.hpp"
#include "shell/MainMenuScript.hpp"
#include "ui/Button.hpp"
#include "ui/Slider.hpp"
#include "ui/Toggle.hpp"

void SettingsWindowScript::awake() {
    // Each set-up may echo as a value-changed notice; the flag marks it as not the player's.
    isFromInit = true;
    if (Slider* slider = pinSpeedSlider.get()) slider->setValue(SaveAndLoad::getPinSpeed());
    isFromInitMusic = true;
    if (Slider* slider = MusicSlider.get()) slider->setValue(SaveAndLoad::getMusicVolume());
    isFromInitSound = true;
    if (Slider* slider = soundEffectSlider.get()) slider->setValue(SaveAndLoad::getSoundEffectVolume());
}

void SettingsWindowScript::start() {
    if (GameObject* menu = scene().findWithTag(MainMenuScript::kTag))
        mainMenuManager = menu->getComponent<MainMenuScript>();
    if (Button* close = closeBtn.get())
        close->onClick.AddListener([self = Ref<SettingsWindowScript>(this)] {
            if (self) self->onCloseClick();
        });

    // With an echo already heard this puts the stored volume into the mixer; without one (the
    // slider showed the stored value already) it takes the flag down instead.
    setMusicVolume(SaveAndLoad::getMusicVolume());
    setSoundEffectsVolume(SaveAndLoad::getSoundEffectVolume());
    // The pin-speed echo, if there was one, has come by now. A flag still up would swallow the
    // player's first move of the slider, which would then be neither stored nor felt.
    isFromInit = false;

    switch (GraphicsQuality::fromStored(SaveAndLoad::getQuality())) {
        case GraphicsQuality::Level::Low:
            if (Toggle* t = lowQualityToggle.get()) t->setIsOn(true);
            break;
        case GraphicsQuality::Level::Medium:
            if (Toggle* t = mediumQualityToggle.get()) t->setIsOn(true);
            break;
        case GraphicsQuality::Level::High:
            if (Toggle* t = highQualityToggle.get()) t->setIsOn(true);
            break;
    }
}

AudioMixer& SettingsWindowScript::mixer() {
    return musicAudioMixer ? *musicAudioMixer : *AudioMixer::shared();
}

void SettingsWindowScript::setMusicVolume(float volume) {
    if (isFromInitMusic) {
        isFromInitMusic = false;
        return;
    }
    std::clog << "music volume " << volume << "\n";
    mixer().SetFloat("Music", volume);
}

void SettingsWindowScript::setSoundEffectsVolume(float volume) {
    if (isFromInitSound) {
        isFromInitSound = false;
        return;
    }
    std::clog << "sound effects volume " << volume << "\n";
    mixer().SetFloat("SoundEffect", volume);
}

void SettingsWindowScript::setPinSpeed(float speed) {
    std::clog << "pin speed " << speed << "\n";
    if (isFromInit) {
        isFromInit = false;
        return;
    }
    SaveAndLoad::setPinSpeed(speed);
}

void SettingsWindowScript::setQuality(const Ref<Toggle>& toggle, int level, bool on) {
    if (on) {
        QualitySettings::SetQualityLevel(level);
        SaveAndLoad::setQuality(level);
    }
    if (Toggle* t = toggle.get()) t->interactable = !on;
}

void SettingsWindowScript::setQualityLow(bool isLow) {
    setQuality(lowQualityToggle, static_cast<int>(GraphicsQuality::Level::Low), isLow);
}

void SettingsWindowScript::setQualityMedium(bool isMedium) {
    setQuality(mediumQualityToggle, static_cast<int>(GraphicsQuality::Level::Medium), isMedium);
}

void SettingsWindowScript::setQualityHigh(bool isHigh) {
    setQuality(highQualityToggle, static_cast<int>(GraphicsQuality::Level::High), isHigh);
}

void SettingsWindowScript::onCloseClick() {
    AudioManager::PlayCue("ExitButtonClick");
    float decibels = 0.0f;
    if (mixer().GetFloat("Music", decibels)) SaveAndLoad::setMusicVolume(decibels);
    if (mixer().GetFloat("SoundEffect", decibels)) SaveAndLoad::setSoundEffectVolume(decibels);
    if (MainMenuScript* menu = mainMenuManager.get()) menu->settingsWindowStatus = false;
}
