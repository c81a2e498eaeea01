#pragma once

#include <memory>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class AudioMixer;
class Button;
class MainMenuScript;
class Slider;
class Toggle;

// The main menu's settings window (the object tagged "Settings", shown while the menu's
// settingsWindowStatus is set): music and sound-effect volume, pin speed and graphics quality.
//
// Volumes are the mixer's exposed levels "Music" and "SoundEffect" in decibels (0 = unattenuated)
// and are heard at once; they are stored, read back from the mixer, when the window is closed.
// Pin speed and quality are stored at every change; the pins read the speed when a level sets
// them up, and the quality is the engine's quality level (GraphicsQuality).
//
// The window is shown when the menu's scene starts and hidden by the menu's first frame, so its
// set-up runs at every visit of the menu: on creation the sliders are set to the stored values
// (their echo is not a player's move: the isFromInit flags swallow it), and on start the stored
// volumes and quality are put into effect. The scene wires the sliders' and toggles' notices to
// the handlers below and leaves the three toggles off, so that turning on the stored one is a
// change that applies it.
class SettingsWindowScript : public Component {
  public:
    Ref<MainMenuScript> mainMenuManager;  // found at start by the tag "MainMenuManager"
    Ref<Button> closeBtn;
    std::shared_ptr<AudioMixer> musicAudioMixer;  // the game's mixer unless the scene sets one
    Ref<Slider> pinSpeedSlider, soundEffectSlider, MusicSlider;
    bool isFromInit = false, isFromInitSound = false, isFromInitMusic = false;
    Ref<Toggle> lowQualityToggle, mediumQualityToggle, highQualityToggle;

    void setMusicVolume(float volume);
    void setSoundEffectsVolume(float volume);
    void setPinSpeed(float speed);
    void setQualityLow(bool isLow);
    void setQualityMedium(bool isMedium);
    void setQualityHigh(bool isHigh);
    void onCloseClick();

    void awake() override;
    void start() override;

  private:
    AudioMixer& mixer();
    // The quality handlers' common part: `level` applied and stored when turned on; the toggle
    // is not tappable while it is the one on.
    void setQuality(const Ref<Toggle>& toggle, int level, bool on);
};
