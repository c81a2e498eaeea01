/*
 * Plays one clip at a time by moving the panels and fading the group. awake() records where the
 * panels stand, takes the resting pose and may start the intro. SetTrigger() picks a clip,
 * update() advances it and apply() writes the pose. Panels move only once awake() has recorded
 * their positions, since offsets are added to those.
 */
#include "level/ScreenAnimator.hpp"

#include <algorithm>

#include "engine/GameObject.hpp"
#include "engine/Time.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/RectTransform.hpp"

float ScreenAnimator::ease(Ease kind, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    switch (kind) {
        case Ease::OutBack: {
            float u = t - 1.0f;
            // At t = 0.5 this is about 1.09, already past the target; it settles back to 1 at t =
            // 1.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InCubic:
            return t * t * t;
    }
    return t;
}

int ScreenAnimator::indexOf(const std::string& trigger) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].trigger == trigger) return static_cast<int>(i);
    return -1;
}

void ScreenAnimator::awake() {
    basePositions_.clear();
    // A null panel still gets an entry, so that both lists keep the same indexes.
    for (auto& panel : panels) basePositions_.push_back(panel ? panel->anchoredPosition : Vec2{});
    int resting = indexOf(restingClip);
    if (resting >= 0) apply(clips[resting], 1.0f);
    if (!introClip.empty()) SetTrigger(introClip);
}

void ScreenAnimator::SetTrigger(const std::string& trigger) {
    int clip = indexOf(trigger);
    if (clip < 0) return;
    lastTrigger_ = trigger;
    playing_ = clip;
    elapsed_ = 0.0f;
    // Shows the start pose and sets the touch state at once, without waiting for the next
    // update().
    apply(clips[clip], 0.0f);
}

void ScreenAnimator::update() {
    if (playing_ < 0) return;
    const Clip& clip = clips[playing_];
    elapsed_ += Time::unscaledDeltaTime();
    float t = clip.duration > 0.0f ? elapsed_ / clip.duration : 1.0f;
    apply(clip, t);
    if (t < 1.0f) return;
    playing_ = -1;
    if (clip.deactivateAtEnd) gameObject().setActive(false);
}

void ScreenAnimator::apply(const Clip& clip, float t) {
    // A last frame that runs past the end, say t = 1.1, lands exactly on the end pose.
    bool done = t >= 1.0f;
    float k = done ? 1.0f : ease(clip.ease, t);
    Vec2 offset = Vec2::lerp(clip.from, clip.to, k);
    for (size_t i = 0; i < panels.size() && i < basePositions_.size(); ++i)
        if (panels[i]) panels[i]->setAnchoredPosition(basePositions_[i] + offset);
    if (group) {
        // The fade follows plain t, not the eased value, which could overshoot the alpha range.
        group->alpha =
            clip.fromAlpha + (clip.toAlpha - clip.fromAlpha) * (done ? 1.0f : std::clamp(t, 0.0f, 1.0f));
        group->blocksRaycasts = clip.touchable;
        group->interactable = clip.touchable;
    }
}
