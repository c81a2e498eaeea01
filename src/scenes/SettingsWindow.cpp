/*
 * Builds the settings window and connects its controls to SettingsWindowScript in both directions.
 * The script receives pointers to the sliders, toggles and close button, and the controls get
 * listeners that call the script's setters through a Ref. Volume sliders use volumeAtTravel and
 * travelOfVolume to turn handle travel into decibels and back, and a SliderReadout on each row
 * writes the value as text. The script is added to the root before any control exists, and its
 * fields are filled while the card is built from top to bottom.
 */
#include "scenes/SettingsWindow.hpp"

#include <cmath>
#include <functional>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "audio/AudioMixer.hpp"
#include "engine/Scene.hpp"
#include "scenes/ScreenParts.hpp"
#include "shell/SettingsToggleFace.hpp"
#include "shell/SettingsWindowScript.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Slider.hpp"
#include "ui/SliderReadout.hpp"
#include "ui/Text.hpp"
#include "ui/Toggle.hpp"
#include "ui/ToggleGroup.hpp"

namespace {
using SP = ScreenParts;
using Handler = void (SettingsWindowScript::*)(float);
using ToggleHandler = void (SettingsWindowScript::*)(bool);

// A row is centred at kCardWidth / 2 = 450 and is 800 wide, which leaves 50 units free on each
// side of the card.
constexpr float kCardWidth = 900.0f;
constexpr float kRowWidth = 800.0f;
constexpr float kRowHeight = 196.0f;

Text& label(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
            const std::string& content, float size, Color color, TextAnchor alignment) {
    Text& text = UiFactory::text(scene, name, parent, place, content, size, color);
    text.bold = true;
    text.alignment = alignment;
    return text;
}

// One row of the window: a round icon, the setting's name, its value on the right and a big
// slider under them, in a recessed well.
Slider& sliderRow(Scene& scene, GameObject& card, const std::string& name, float y, IconKind icon,
                  Color color, const std::string& title, std::function<std::string(const Slider&)> format) {
    // SP::at places centres, so y is the row's middle: the music row at 250 covers 152 to 348, and
    // the sound row at 470 starts at 372, 24 units lower. Keep new rows at least 196 apart.
    GameObject& row =
        UiFactory::image(scene, name, card, SP::at(kCardWidth / 2, y, kRowWidth, kRowHeight), UiTheme::well())
            .gameObject();
    Sprite badge = UiTheme::roundButton(color, icon);
    badge.outlineWidth = 6.0f;
    badge.outlineColor = Palette::White;
    // The icon is decoration, so it lets touches through.
    UiFactory::image(scene, "Icon", row, SP::at(96, kRowHeight / 2, 136, 136), badge).raycastTarget = false;
    label(scene, row, "Title", SP::at(380, 52, 380, 70), title, 50.0f, Palette::Ink, TextAnchor::MiddleLeft);
    // Left empty here: the text comes from the SliderReadout below, which holds this label.
    Text& value = label(scene, row, "Value", SP::at(655, 52, 220, 70), "", 52.0f, color.darker(0.45f),
                        TextAnchor::MiddleRight);

    Slider& slider =
        UiFactory::element(scene, "Slider", row, SP::at(470, 134, 600, 88)).addComponent<Slider>();
    slider.fillColor = color;
    slider.trackColor = Color::hex(0xE3CDB2);
    SliderReadout& readout = slider.gameObject().addComponent<SliderReadout>();
    readout.slider = &slider;
    readout.label = &value;
    // The function is given the slider itself, so it can use the raw value as well as the
    // normalized one: volumeText tests the first for silence and prints the second.
    readout.format = std::move(format);
    return slider;
}

// The listener holds a Ref to the script and a pointer to one of its setters. If the script is
// gone when the slider moves, get() gives null and the change is dropped.
void bind(Slider& slider, Ref<SettingsWindowScript> script, Handler handler) {
    slider.onValueChanged.AddListener([script, handler](float value) {
        if (SettingsWindowScript* s = script.get()) (s->*handler)(value);
    });
}

Sprite plainFace() {
    Sprite face = UiTheme::button(Color::hex(0xF6E6D2));
    face.outlineWidth = 4.0f;
    face.outlineColor = Palette::PanelEdge;
    return face;
}

Sprite brightFace() {
    Sprite face = UiTheme::button(Palette::ButtonPrimary);
    face.outlineWidth = 7.0f;
    face.outlineColor = Palette::White;
    face.shadow = false;  // the plain face under it already casts one
    return face;
}

// A quality toggle: a plain face, the bright face on top while it is on, its name and a row of
// one to three stars.
Toggle& qualityToggle(Scene& scene, GameObject& row, ToggleGroup& group, const std::string& name, float x,
                      const std::string& caption, int stars) {
    constexpr Vec2 kSize{236, 200};
    Image& face = UiFactory::image(scene, name, row, SP::at(x, 105, kSize.x, kSize.y), plainFace());
    Toggle& toggle = face.gameObject().addComponent<Toggle>();
    // Membership in the row's group is what makes the three qualities exclude one another.
    toggle.group = &group;
    toggle.disabledTint = Palette::White;  // the chosen one takes no taps, and still shines
    // Covers the whole plain face and is the toggle's graphic, so it shows just while the toggle
    // is on. It must not take touches, as the Toggle sits on the face beneath it. The caption and
    // stars are made after it because they belong on top of it.
    Image& on = UiFactory::stretchedImage(scene, "On", face.gameObject(), brightFace());
    on.raycastTarget = false;
    toggle.graphic = &on;

    SettingsToggleFace& look = face.gameObject().addComponent<SettingsToggleFace>();
    look.toggle = &toggle;
    look.caption = &label(scene, face.gameObject(), "Text", SP::at(kSize.x / 2, 70, 210, 70), caption, 46.0f,
                          Palette::InkSoft, TextAnchor::MiddleCenter);
    look.caption->outlineColor = Palette::ButtonPrimary.darker(0.35f);
    look.captionOn = Palette::White;
    look.captionOff = Palette::InkSoft;
    look.starOn = Palette::Gold;
    look.starOff = Palette::StarEmpty.darker(0.08f);
    constexpr float kStar = 50.0f;
    for (int i = 0; i < stars; ++i) {
        // Centres the stars on the face with a step of 54 (50 wide, 4 apart). Three stars land at
        // 64, 118 and 172, two at 91 and 145, one at 118. Dividing by 2.0f keeps the half step
        // that an even number needs.
        const float sx = kSize.x / 2 + (static_cast<float>(i) - (stars - 1) / 2.0f) * (kStar + 4.0f);
        Image& star =
            UiFactory::image(scene, "Star" + std::to_string(i + 1), face.gameObject(),
                             SP::at(sx, 140, kStar, kStar), UiTheme::icon(IconKind::Star, look.starOff));
        star.sprite.iconSize = 1.0f;
        star.raycastTarget = false;
        look.stars.push_back(&star);
    }
    return toggle;
}

// Passes the new state on for switching off as well as on, so a setter has to look at its argument
// before it applies a quality.
void bind(Toggle& toggle, Ref<SettingsWindowScript> script, ToggleHandler handler) {
    toggle.onValueChanged.AddListener([script, handler](bool on) {
        if (SettingsWindowScript* s = script.get()) (s->*handler)(on);
    });
}

void qualityRow(Scene& scene, GameObject& card, float y, SettingsWindowScript& script) {
    label(scene, card, "GraphicsTitle", SP::at(kCardWidth / 2, y, kRowWidth, 70), "Graphics", 52.0f,
          Palette::Ink, TextAnchor::MiddleCenter);
    // The row's centre is 150 under the title's: with y = 870 it covers 915 to 1125, and the Done
    // button starts at 1165 on the 1360 high card.
    GameObject& row =
        UiFactory::element(scene, "Quality", card, SP::at(kCardWidth / 2, y + 150, kRowWidth, 210));
    // The group sits on the row, so hiding the window takes it away with its toggles, choice kept.
    ToggleGroup& group = row.addComponent<ToggleGroup>();
    Ref<SettingsWindowScript> self(&script);
    // All three start off: the window turns the stored one on, and that change applies it.
    Toggle& low = qualityToggle(scene, row, group, "LowQuality", 130, "Low", 1);
    Toggle& medium = qualityToggle(scene, row, group, "MediumQuality", 400, "Medium", 2);
    Toggle& high = qualityToggle(scene, row, group, "HighQuality", 670, "High", 3);
    // The listeners are attached before the script gets the toggles, so the first change it makes
    // already reaches them.
    bind(low, self, &SettingsWindowScript::setQualityLow);
    bind(medium, self, &SettingsWindowScript::setQualityMedium);
    bind(high, self, &SettingsWindowScript::setQualityHigh);
    script.lowQualityToggle = &low;
    script.mediumQualityToggle = &medium;
    script.highQualityToggle = &high;
}

// The two functions replace a straight line between the limits and have to stay a matching pair,
// or the handle would not return to the place that gave a stored level. The caller binds its
// handler after this, so the starting 0 dB is not sent to the script.
void volumeTravel(Slider& slider) {
    slider.minValue = AudioMixer::kSilentDb;
    slider.maxValue = 0.0f;
    slider.value = 0.0f;
    slider.valueAtTravel = SettingsWindow::volumeAtTravel;
    slider.travelOfValue = SettingsWindow::travelOfVolume;
}
}  // namespace

// Up to kMuteTravel the answer is silence; the remaining 0.97 of the travel spreads evenly over
// -40 to 0 dB. Travel 0.7575 gives t = 0.7275 / 0.97 = 0.75, so -40 * 0.25 = -10 dB. The cap at 1
// keeps travel past the right end from giving a level above 0 dB.
float SettingsWindow::volumeAtTravel(float travel) {
    if (travel <= kMuteTravel) return AudioMixer::kSilentDb;
    const float t = std::min(1.0f, (travel - kMuteTravel) / (1.0f - kMuteTravel));
    return kQuietestDb * (1.0f - t);
}

// The way back: -10 dB gives t = 1 - 0.25 = 0.75 and travel 0.03 + 0.97 * 0.75 = 0.7575. Levels
// between silence and -40 dB have no place of their own: -60 gives t = -0.5, is clamped to 0 and
// stands at 0.03. Levels above 0 dB stand at the right end.
float SettingsWindow::travelOfVolume(float decibels) {
    if (decibels <= AudioMixer::kSilentDb) return 0.0f;
    const float t = std::clamp(1.0f - decibels / kQuietestDb, 0.0f, 1.0f);
    return kMuteTravel + (1.0f - kMuteTravel) * t;
}

std::string SettingsWindow::volumeText(const Slider& slider) {
    // Tests the level and not the percentage, so a quiet but audible setting still shows a number.
    if (slider.value <= AudioMixer::kSilentDb) return "Off";
    // The percentage is the handle's travel, not the share of the decibel range: -10 dB reads 76%.
    return std::to_string(static_cast<int>(std::lround(slider.normalizedValue() * 100.0f))) + "%";
}

GameObject& SettingsWindow::build(Scene& scene, GameObject& canvas) {
    GameObject& root = SP::screen(scene, canvas, "SettingsWindow", "Settings");
    // First on the window, so its set-up comes before the group's and the sliders are ready.
    SettingsWindowScript& script = root.addComponent<SettingsWindowScript>();
    Ref<SettingsWindowScript> self(&script);
    GameObject& card = SP::card(scene, root, "Container", {kCardWidth, 1360}, 20);
    SP::ribbon(scene, card, "Settings", Palette::Magic);
    // Built under the default name "Close", and it also puts the back key's action on the card.
    script.closeBtn = &SP::closeButton(scene, card);
    // A big way out at the bottom too; it closes the window the same way.
    Button& done = UiFactory::button(scene, "DoneBtn", card,
                                     {.anchor = SP::kBottom, .position = {0, -120}, .size = {460, 150}},
                                     UiTheme::button(Palette::ButtonPrimary), "Done", 64.0f);
    // Captures the Ref and not the reference to the script, so the listener can tell when the
    // script is gone.
    done.onClick.AddListener([self] {
        if (self) self->onCloseClick();
    });

    Slider& music =
        sliderRow(scene, card, "MusicRow", 250, IconKind::Music, Palette::Magic, "Music", volumeText);
    volumeTravel(music);
    bind(music, self, &SettingsWindowScript::setMusicVolume);
    script.MusicSlider = &music;

    Slider& sound = sliderRow(scene, card, "SoundRow", 470, IconKind::Sound, Palette::ButtonSecondary,
                              "Sound", volumeText);
    volumeTravel(sound);
    bind(sound, self, &SettingsWindowScript::setSoundEffectsVolume);
    script.soundEffectSlider = &sound;

    Slider& pins =
        sliderRow(scene, card, "PinSpeedRow", 690, IconKind::Lightning, Palette::ButtonWarm, "Pin speed",
                  [](const Slider& s) { return std::to_string(static_cast<int>(std::lround(s.value))); });
    // The limits come first, then a starting value inside them. bind follows, so no handler is
    // attached while the slider is being set up.
    pins.minValue = kMinPinSpeed;
    pins.maxValue = kMaxPinSpeed;
    // 5 to 30 in whole steps gives 26 positions, so the rounding in the read-out loses nothing.
    pins.wholeNumbers = true;
    pins.value = 15.0f;
    bind(pins, self, &SettingsWindowScript::setPinSpeed);
    script.pinSpeedSlider = &pins;

    qualityRow(scene, card, 870, script);
    return root;
}
