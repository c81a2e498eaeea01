/*
 * Reads the PageSwiper's state on every update instead of being told of page changes, so the
 * swiper needs to know nothing of the dots. They are made on the first update that finds more than
 * one page; after that only their sprites change.
 */
#include "shell/PageIndicatorScript.hpp"

#include <string>

#include "art/Palette.hpp"
#include "engine/Scene.hpp"
#include "shell/PageSwiper.hpp"
#include "ui/Image.hpp"
#include "ui/UiFactory.hpp"

void PageIndicatorScript::update() {
    const GameObject* holder = pageHolder.get();
    const PageSwiper* pages = holder ? holder->getComponent<PageSwiper>() : nullptr;
    if (!pages) return;
    // A single page gets no dots. The number is settled here: a later change of totalPages neither
    // adds nor removes any.
    if (dots_.empty() && pages->totalPages > 1) makeDots(pages->totalPages);
    for (size_t i = 0; i < dots_.size(); ++i)
        if (Image* dot = dots_[i].get())
            dot->sprite = static_cast<int>(i) + 1 == pages->currentPage ? dotOn : dotOff;
    const Color faded{1.0f, 1.0f, 1.0f, 0.45f};
    if (Image* arrow = lastArrow.get()) arrow->color = pages->currentPage > 1 ? Palette::White : faded;
    if (Image* arrow = nextArrow.get())
        arrow->color = pages->currentPage < pages->totalPages ? Palette::White : faded;
}

// Tells the lit dot by its sprite's name, so the two sprites need different names.
int PageIndicatorScript::litDot() const {
    for (size_t i = 0; i < dots_.size(); ++i)
        if (const Image* dot = dots_[i].get(); dot && dot->sprite.name == dotOn.name)
            return static_cast<int>(i) + 1;
    return 0;
}

void PageIndicatorScript::makeDots(int pages) {
    const float pitch = dotSize + dotGap;
    // Centres the row on the holder: 3 pages at a pitch of 52 (30 + 22) put the dots at -52, 0 and
    // 52.
    const float first = -pitch * static_cast<float>(pages - 1) / 2.0f;
    for (int i = 0; i < pages; ++i) {
        Image& dot = UiFactory::image(
            scene(), "Dot" + std::to_string(i + 1), gameObject(),
            {.position = {first + pitch * static_cast<float>(i), 0.0f}, .size = {dotSize, dotSize}}, dotOff);
        dot.raycastTarget = false;
        dots_.emplace_back(&dot);
    }
}
