#pragma once

#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"

class RectTransform;
class CanvasGroup;

// The animation controller of a level screen: named triggers play short clips that slide a panel
// and fade the screen, in real time, so that they run while the world is frozen (the pause
// screen slides in after the time scale went to 0). A clip may leave the screen inactive at its
// end (the level notice goes away this way).
class ScreenAnimator : public Component {
  public:
    enum class Ease { OutBack, InBack, OutCubic, InCubic };

    struct Clip {
        std::string trigger;
        Vec2 from{};  // the panels' offsets from where they were built, at the start and the end
        Vec2 to{};
        float fromAlpha = 1.0f;
        float toAlpha = 1.0f;
        float duration = 0.35f;  // real seconds
        Ease ease = Ease::OutCubic;
        // Whether the screen takes touches: from the start of the clip when it comes in (true),
        // none from the start when it goes away (false: no double tap on a closing notice).
        bool touchable = true;
        bool deactivateAtEnd = false;
    };

    std::vector<Ref<RectTransform>> panels;  // what slides, each from where it was built
    Ref<CanvasGroup> group;                  // what fades and lets touches through
    std::vector<Clip> clips;
    // The clip whose end pose the screen takes when it wakes (e.g. "end": the pause screen waits
    // off screen); empty leaves it as built.
    std::string restingClip;
    // A clip played when the screen wakes (the notice dropping in); empty for none.
    std::string introClip;

    void awake() override;
    void update() override;

    // Plays the clip of that trigger from its start; an unknown trigger does nothing.
    void SetTrigger(const std::string& trigger);
    // The clip of lastTrigger() is still running (the last known trigger set).
    bool isPlaying() const { return playing_ >= 0; }
    const std::string& lastTrigger() const { return lastTrigger_; }

    // `t` (clamped to 0..1) eased; the Back kinds overshoot.
    static float ease(Ease kind, float t);

  private:
    void apply(const Clip& clip, float t);
    int indexOf(const std::string& trigger) const;

    std::vector<Vec2> basePositions_;
    int playing_ = -1;
    float elapsed_ = 0.0f;
    std::string lastTrigger_;
};
