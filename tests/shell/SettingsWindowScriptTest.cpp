#include <gtest/gtest.h>

#include <memory>

#include "CapturedLog.hpp"
#include "art/GraphicsQuality.hpp"
#include "audio/AudioMixer.hpp"
#include "engine/QualitySettings.hpp"
#include "platform/SaveAndLoad.hpp"
#include "scenes/MenuSceneFixture.hpp"
#include "scenes/SettingsWindow.hpp"
#include "shell/MainMenuScript.hpp"
#include "shell/SettingsWindowScript.hpp"
#include "ui/Slider.hpp"
#include "ui/Toggle.hpp"

namespace {
// The settings window in the real main menu, over a real preference store; the game's mixer is
// set back to unattenuated around each test.
class SettingsWindowScriptTest : public MenuSceneTest {
  protected:
    static constexpr const char* kWindow = "SettingsWindow/Container/";

    void SetUp() override {
        MenuSceneTest::SetUp();
        levels(0.0f);
    }
    void TearDown() override {
        levels(0.0f);
        MenuSceneTest::TearDown();
    }
    static void levels(float decibels) {
        mixer().SetFloat("Music", decibels);
        mixer().SetFloat("SoundEffect", decibels);
    }
    static AudioMixer& mixer() { return *AudioMixer::shared(); }
    static float level(const char* name) {
        float decibels = 1.0f;
        EXPECT_TRUE(mixer().GetFloat(name, decibels));
        return decibels;
    }

    // The menu, and its settings window opened with its button.
    void openSettings() {
        open("MainMenu");
        frame();
        tap("SettingsBtn");
        frame();  // the menu follows the flag in its next update
        ASSERT_NE(shown("SettingsWindow"), nullptr);
    }
    SettingsWindowScript& window() { return *scene().findObjectOfType<SettingsWindowScript>(); }
    Slider& slider(const std::string& row) {
        return *scene().find(std::string(kWindow) + row + "/Slider")->getComponent<Slider>();
    }
    Toggle& toggle(const std::string& name) {
        return *scene().find(std::string(kWindow) + "Quality/" + name)->getComponent<Toggle>();
    }
    // Which of low, medium and high are on, as "LMH" with a dash for each that is off.
    std::string togglesOn() {
        std::string on;
        for (const char* name : {"LowQuality", "MediumQuality", "HighQuality"})
            on += toggle(name).isOn ? name[0] : '-';
        return on;
    }
};

TEST_F(SettingsWindowScriptTest, TheSetUpShowsAndAppliesTheStoredValuesAndItsEchoesAreNotThePlayers) {
    const struct {
        const char* name;
        bool stored;
        float music, sound, pinSpeed;
        int quality;
        std::string on;
    } cases[] = {
        {"fresh install", false, 0.0f, 0.0f, 15.0f, 1, "-M-"},
        {"stored", true, -12.0f, -30.0f, 22.0f, 0, "L--"},
        {"a quality past the levels", true, -80.0f, -6.5f, 5.0f, 7, "--H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        if (c.stored) {
            SaveAndLoad::setMusicVolume(c.music);
            SaveAndLoad::setSoundEffectVolume(c.sound);
            SaveAndLoad::setPinSpeed(c.pinSpeed);
            SaveAndLoad::setQuality(c.quality);
        }
        levels(-3.0f);  // what the mixer held before the menu opened
        CapturedLog log;
        openSettings();

        EXPECT_FLOAT_EQ(slider("MusicRow").value, c.music);
        EXPECT_FLOAT_EQ(slider("SoundRow").value, c.sound);
        EXPECT_FLOAT_EQ(slider("PinSpeedRow").value, c.pinSpeed);
        EXPECT_FALSE(window().isFromInit || window().isFromInitMusic || window().isFromInitSound);
        // The echo of setting a slider is swallowed: each stored volume reaches the mixer once, at
        // start, and only when the slider had to move to show it.
        const bool musicEchoed = c.music != 0.0f, soundEchoed = c.sound != 0.0f;
        EXPECT_FLOAT_EQ(level("Music"), musicEchoed ? c.music : -3.0f);
        EXPECT_FLOAT_EQ(level("SoundEffect"), soundEchoed ? c.sound : -3.0f);
        const std::string text = log.text();
        EXPECT_EQ(text.find("music volume") == std::string::npos, !musicEchoed) << text;
        EXPECT_EQ(text.find("music volume"), text.rfind("music volume")) << text;
        EXPECT_EQ(text.find("pin speed"), text.rfind("pin speed")) << text;

        EXPECT_EQ(togglesOn(), c.on);
        const int applied = c.on == "L--" ? 0 : c.on == "-M-" ? 1 : 2;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), applied);
        EXPECT_EQ(SaveAndLoad::getQuality(), applied);
        EXPECT_EQ(static_cast<int>(GraphicsQuality::current()), applied);
        EXPECT_EQ(PlayerPrefs::HasKey(SaveAndLoad::PIN_SPEED), c.stored) << "an echo is not stored";
    }
}

TEST_F(SettingsWindowScriptTest, TheMusicSliderIsHeardAtOnceAndClosingStoresWhatTheMixerHolds) {
    SaveAndLoad::setSoundEffectVolume(AudioMixer::kSilentDb);  // so that only the music is heard
    openSettings();
    if (AudioManager* audio = scene().findObjectOfType<AudioManager>()) audio->Stop("Theme1");
    // A steady tone in the music group: what comes out is its level.
    struct Tone {
        AudioMixer::VoiceId id = mixer().addVoice();
        ~Tone() { mixer().removeVoice(id); }
    } tone;
    mixer().configureVoice(tone.id, {std::make_shared<AudioClip>("tone", std::vector<float>(4096, 0.5f)),
                                     1.0f, 1.0f, true, mixer().findGroup("Music")});
    mixer().playVoice(tone.id);
    // What the master bus makes of it: the headroom (the limiter leaves levels this low alone).
    const float master = AudioMixer::decibelsToGain(AudioMixer::kHeadroomDb);
    auto heard = [master] {
        std::vector<float> out(256);
        mixer().render(out.data(), static_cast<int>(out.size()));
        return out[128] / master;
    };
    EXPECT_NEAR(heard(), 0.5f, 1e-4f);

    tap(std::string(kWindow) + "MusicRow/Slider");  // the middle of its travel
    const float moved = slider("MusicRow").value;
    EXPECT_NEAR(moved, SettingsWindow::volumeAtTravel(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(level("Music"), moved);
    EXPECT_NEAR(heard(), 0.5f * AudioMixer::decibelsToGain(moved), 1e-4f);
    EXPECT_EQ(textOf(std::string(kWindow) + "MusicRow/Value"), "50%");
    EXPECT_EQ(SaveAndLoad::getMusicVolume(), 0.0f) << "volumes are stored when the window closes";

    tap(std::string(kWindow) + "Close");
    frame();
    EXPECT_EQ(cueCount("ExitButtonClick"), 1);
    EXPECT_FLOAT_EQ(SaveAndLoad::getMusicVolume(), moved);
    EXPECT_FLOAT_EQ(SaveAndLoad::getSoundEffectVolume(), AudioMixer::kSilentDb);
    EXPECT_FALSE(scene().findObjectOfType<MainMenuScript>()->settingsWindowStatus);
    EXPECT_EQ(shown("SettingsWindow"), nullptr);

    // The next visit of the menu puts the stored level back.
    levels(0.0f);
    open("MainMenu");
    EXPECT_FLOAT_EQ(level("Music"), moved);
}

TEST_F(SettingsWindowScriptTest, ThePinSpeedIsStoredAtOnceFromThePlayersFirstMove) {
    openSettings();  // fresh install: the slider already shows 15, so no echo came
    tap(std::string(kWindow) + "PinSpeedRow/Slider");
    EXPECT_FLOAT_EQ(SaveAndLoad::getPinSpeed(), 18.0f) << "5 to 30, the middle rounds up";
    EXPECT_EQ(textOf(std::string(kWindow) + "PinSpeedRow/Value"), "18");
}

TEST_F(SettingsWindowScriptTest, ExactlyOneQualityToggleIsOnAndTheOneOnTakesNoTaps) {
    SaveAndLoad::setQuality(2);
    openSettings();
    EXPECT_EQ(togglesOn(), "--H");
    EXPECT_FALSE(toggle("HighQuality").interactable);
    EXPECT_TRUE(toggle("MediumQuality").interactable);

    tap(std::string(kWindow) + "Quality/MediumQuality");
    EXPECT_EQ(togglesOn(), "-M-");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(SaveAndLoad::getQuality(), 1);
    EXPECT_FALSE(toggle("MediumQuality").interactable);
    EXPECT_TRUE(toggle("HighQuality").interactable);
    tap(std::string(kWindow) + "Quality/MediumQuality");  // taken by nothing
    EXPECT_EQ(togglesOn(), "-M-");

    tap(std::string(kWindow) + "Quality/LowQuality");
    EXPECT_EQ(togglesOn(), "L--");
    EXPECT_EQ(GraphicsQuality::current(), GraphicsQuality::Level::Low);
    // Closing and opening the window again changes nothing of the choice.
    tap(std::string(kWindow) + "Close");
    tap("SettingsBtn");
    frame();
    EXPECT_EQ(togglesOn(), "L--");
    EXPECT_EQ(SaveAndLoad::getQuality(), 0);
    EXPECT_TRUE(toggle("HighQuality").interactable);
}
}  // namespace
