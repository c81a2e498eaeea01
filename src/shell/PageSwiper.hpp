#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "engine/Vec2.hpp"
#include "ui/DragHandler.hpp"

class Button;

// Moves the row of level pages: it follows a finger dragged sideways, and when the finger lifts
// it glides to the next or previous page if the drag covered at least `percentThreshold` of the
// screen width, else back to where the row rested. The page buttons (tags "nextPageBtn" and
// "lastPageBtn") turn a page each. One page is one screen wide.
class PageSwiper : public Component, public DragHandler {
  public:
    static constexpr const char* kNextTag = "nextPageBtn";
    static constexpr const char* kLastTag = "lastPageBtn";

    Vec2 panelLocation{};  // where the row rests (the holder's position)
    float percentThreshold = 0.2f;
    float easing = 0.5f;  // seconds of a glide
    int totalPages = 1;
    int currentPage = 1;  // 1-based
    Ref<Button> nextPageBtn;
    Ref<Button> lastPageBtn;

    void awake() override;
    void start() override;

    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;

    // Glides a page on or back; nothing past the first or last page (the click still sounds).
    void onClickNextPage();
    void onClickLastPage();

    // The eased glide of the holder from `startpos` to `endpos` over `seconds`.
    Routine SmoothMove(Vec2 startpos, Vec2 endpos, float seconds);
    // The eased share of the way at t: 3c² − 2c³ with c = t clamped to 0..1.
    static float smoothStep(float t);

  private:
    void glideTo(Vec2 target);
};
