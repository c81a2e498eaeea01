#pragma once

#include <string>

#include "engine/Component.hpp"
#include "render/Color.hpp"
#include "ui/TextAnchor.hpp"
#include "ui/UiGraphic.hpp"

struct TextStyle;

// A text label, aligned in its element. A single line too wide for the element shrinks to fit
// (down to half its size) unless shrinkToFit is off; with wrap on, lines wrap at the width.
// Labels let touches through to what is under them unless raycastTarget is set.
class Text : public Component, public UiGraphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48.0f;
    Color color = Colors::Text;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool display = false;  // a heading's rounded display face
    bool wrap = false;
    bool shrinkToFit = true;
    float outlineWidth = 0.0f;
    Color outlineColor = Colors::Text;
    bool shadow = false;
    Vec2 shadowOffset{0.0f, 4.0f};
    Color shadowColor = Colors::Shadow;

    void draw(Painter& painter, RectTransform& rt) override;
    // The painter's style for this label in an element `width` pixels wide (wrapping at it when on).
    TextStyle style(float width) const;
};
