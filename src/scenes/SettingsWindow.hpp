#pragma once

#include <string>

class GameObject;
class Scene;
class Slider;

// The main menu's settings window, "SettingsWindow" (tag "Settings"), run by SettingsWindowScript:
// a card with big sliders for music, sound effects and pin speed (an icon, a name and the value
// each), the three graphics quality toggles in one group (one, two or three stars), and the close
// button "Container/Close".
//
// Volume sliders hold the mixer's level in decibels. Their travel is even in decibels, as the ear
// hears loudness, from kQuietestDb at the first step to 0 dB at the right end, and the left end
// itself is silence (the mixer's -80 dB): "Off", "3%" ... "100%". Pin speed runs from 5 to 30 in
// whole steps (15 is the stored default).
class SettingsWindow {
  public:
    static constexpr float kQuietestDb = -40.0f;
    static constexpr float kMuteTravel = 0.03f;  // the left end that mutes
    static constexpr float kMinPinSpeed = 5.0f;
    static constexpr float kMaxPinSpeed = 30.0f;

    static GameObject& build(Scene& scene, GameObject& canvas);

    // The volume sliders' travel (0 .. 1) and level (dB), each way.
    static float volumeAtTravel(float travel);
    static float travelOfVolume(float decibels);
    // What a volume slider's read-out says.
    static std::string volumeText(const Slider& slider);
};
