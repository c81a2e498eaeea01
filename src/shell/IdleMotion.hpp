#pragma once

#include "engine/Component.hpp"
#include "engine/Vec2.hpp"

// The small idle movements that keep a menu alive: a bob up and down, a pulse of the scale, a
// sway of the rotation. They follow real time, all in one rhythm, so the menus move the same
// while a level is frozen and headless frames stay repeatable. The object's own pose is kept
// and comes back when the motion is switched off.
class IdleMotion : public Component {
  public:
    enum class Kind { Bob, Pulse, Sway };

    Kind kind = Kind::Pulse;
    // Bob: pixels (UI) or units (world); Pulse: a fraction of the scale; Sway: degrees.
    float amplitude = 0.05f;
    float period = 1.6f;  // seconds per cycle
    float phase = 0.0f;   // of a cycle, 0..1

    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;

    // Gives `object` a motion of its own.
    static IdleMotion& addTo(GameObject& object, Kind kind, float amplitude, float period,
                             float phase = 0.0f);

    // The offset of the motion at `seconds` of real time: -amplitude..amplitude.
    float offsetAt(double seconds) const;

  private:
    bool captured_ = false;
    Vec2 basePosition_{};
    Vec2 baseScale_{1.0f, 1.0f};
    float baseRotation_ = 0.0f;
};
