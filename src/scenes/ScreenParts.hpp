#pragma once

#include <string>

#include "engine/Vec2.hpp"
#include "render/Color.hpp"
#include "ui/Sprite.hpp"
#include "ui/UiFactory.hpp"

class Button;
class GameObject;
class Image;
class Scene;
class Text;

// The pieces the game's screens and windows are built from, so that every one of them looks the
// same: full-screen screens over a dimmed backdrop, cream cards, title ribbons, round icon
// buttons, titles and body text.
class ScreenParts {
  public:
    // Points of the parent's rectangle, as anchors.
    static constexpr Vec2 kTop{0.5f, 0.0f};
    static constexpr Vec2 kBottom{0.5f, 1.0f};
    static constexpr Vec2 kCentre{0.5f, 0.5f};
    static constexpr Vec2 kTopRight{1.0f, 0.0f};

    // An element centred at (x, y) from its parent's top left.
    static UiPlace at(float x, float y, float w, float h) {
        return {.anchor = {0, 0}, .position = {x, y}, .size = {w, h}};
    }

    // A full-screen screen object with its dimmed backdrop, which also keeps touches from what
    // lies under it.
    static GameObject& screen(Scene& scene, GameObject& canvas, const std::string& name,
                              const std::string& tag);
    // A full-screen window with a canvas of its own under `parent` (drawn and hit above canvases
    // of a lower order), over its dimmed backdrop.
    static GameObject& window(Scene& scene, GameObject& parent, const std::string& name,
                              const std::string& tag, int sortingOrder);
    // A full-screen layer inside a window (a pop-up over it), with its own dimmed backdrop.
    static GameObject& overlay(Scene& scene, GameObject& parent, const std::string& name);
    // A cream window body centred in `parent` (moved down by `y`).
    static GameObject& card(Scene& scene, GameObject& parent, const std::string& name, Vec2 size,
                            float y = 0.0f);
    // The title ribbon across the top edge of a window.
    static Text& ribbon(Scene& scene, GameObject& window, const std::string& title, Color color,
                        float width = 640.0f);
    // The round red close button in a window's top right corner.
    static Button& closeButton(Scene& scene, GameObject& window, const std::string& name = "Close");
    static Button& roundButton(Scene& scene, GameObject& parent, const std::string& name,
                               const UiPlace& place, Color color, IconKind icon);
    static Text& titleText(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                           const std::string& content, float size);
    static Text& bodyText(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                          const std::string& content, float size = 46.0f);
    // A see-through image: it takes touches and draws nothing.
    static Image& hitArea(Scene& scene, const std::string& name, GameObject& parent, const UiPlace& place);
    // A rounded pill in one colour (read-outs, badges).
    static Sprite pill(Color fill, float radius = 44.0f);
};
