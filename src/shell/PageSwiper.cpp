/*
 * Slides the whole page holder sideways, one screen width per page, after a drag or a click on
 * either tagged button. panelLocation is the current page's resting place, kept apart from the
 * live position: drags are offsets from it, and a glide brings the transform to it. It and
 * currentPage have to change together, or the pages shown and counted drift apart.
 */
#include "shell/PageSwiper.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Input.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "shell/AudioManager.hpp"
#include "ui/Button.hpp"

namespace {
Button* buttonTagged(Scene& scene, const char* tag) {
    GameObject* object = scene.findWithTag(tag);
    return object ? object->getComponent<Button>() : nullptr;
}
}  // namespace

float PageSwiper::smoothStep(float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    // Slow at both ends: 0.25 gives about 0.16 and 0.5 gives 0.5.
    return 3.0f * c * c - 2.0f * c * c * c;
}

void PageSwiper::awake() {
    panelLocation = transform().position();
}

void PageSwiper::start() {
    panelLocation = transform().position();
    Ref<PageSwiper> self(this);
    nextPageBtn = buttonTagged(scene(), kNextTag);
    lastPageBtn = buttonTagged(scene(), kLastTag);
    if (Button* next = nextPageBtn.get())
        next->onClick.AddListener([self] {
            if (self) self->onClickNextPage();
        });
    if (Button* last = lastPageBtn.get())
        last->onClick.AddListener([self] {
            if (self) self->onClickLastPage();
        });
}

void PageSwiper::onDrag(const PointerEvent& event) {
    const float difference = event.pressPosition.x - event.position.x;
    // The difference is the whole way from the press, so it is taken from the resting place; added
    // to the live position it would be counted again with each event.
    transform().setPosition(panelLocation - Vec2{difference, 0.0f});
}

void PageSwiper::onEndDrag(const PointerEvent& event) {
    // Positive when the pointer moved left, towards the next page: from 800 to 500 on a 1080 px
    // screen gives about 0.28.
    const float percentage = (event.pressPosition.x - event.position.x) / static_cast<float>(Screen::width);
    if (std::abs(percentage) < percentThreshold) {
        startRoutine(SmoothMove(transform().position(), panelLocation, easing));
        return;
    }
    // With no page on that side the target stays the resting place, and the panel glides back.
    Vec2 target = panelLocation;
    if (percentage > 0 && currentPage < totalPages) {
        ++currentPage;
        target.x -= Screen::width;
    } else if (percentage < 0 && currentPage >= 2) {
        --currentPage;
        target.x += Screen::width;
    }
    glideTo(target);
}

void PageSwiper::onClickNextPage() {
    AudioManager::PlayCue("ButtonClick");
    Vec2 target = panelLocation;
    if (currentPage < totalPages) {
        ++currentPage;
        target.x -= Screen::width;
    }
    glideTo(target);
}

void PageSwiper::onClickLastPage() {
    AudioManager::PlayCue("ButtonClick");
    Vec2 target = panelLocation;
    if (currentPage > 1) {
        --currentPage;
        target.x += Screen::width;
    }
    glideTo(target);
}

void PageSwiper::glideTo(Vec2 target) {
    startRoutine(SmoothMove(transform().position(), target, easing));
    // Moved at once, not when the glide ends, so a click during the glide counts from the new
    // page.
    panelLocation = target;
}

Routine PageSwiper::SmoothMove(Vec2 startpos, Vec2 endpos, float seconds) {
    float t = 0.0f;
    while (t <= 1.0f) {
        // The last step takes t beyond 1, and the clamp in smoothStep() stops the panel at endpos
        // instead of past it.
        t += Time::unscaledDeltaTime() / seconds;
        transform().setPosition(startpos + (endpos - startpos) * smoothStep(t));
        co_await NextFrame{};
    }
}
