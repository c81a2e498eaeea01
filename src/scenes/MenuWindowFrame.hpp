#pragma once

#include <string>

#include "engine/Vec2.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/UiFactory.hpp"

class Button;
class GameObject;
class Scene;
class Text;

// The common parts of the main menu's windows (store, daily rewards, promo code, rate us): a
// canvas of the window's own above the menu, a dimmed backdrop that keeps touches from what lies
// under it, the cream card, its title ribbon and its round close button.
class MenuWindowFrame {
  public:
    static constexpr Vec2 kTop{0.5f, 0.0f};
    static constexpr Vec2 kBottom{0.5f, 1.0f};
    static constexpr Vec2 kCentre{0.5f, 0.5f};

    // A full-screen window under `parent`, drawn and hit above canvases of a lower order.
    static GameObject& window(Scene& scene, GameObject& parent, const std::string& name,
                              const std::string& tag, int sortingOrder);
    // A full-screen layer inside a window (a pop-up over it), with its own dimmed backdrop.
    static GameObject& overlay(Scene& scene, GameObject& parent, const std::string& name);
    static GameObject& card(Scene& scene, GameObject& parent, const std::string& name, Vec2 size,
                            float y = 0.0f);
    static Text& ribbon(Scene& scene, GameObject& card, const std::string& title, Color color,
                        float width = 640.0f);
    static Button& closeButton(Scene& scene, GameObject& card, const std::string& name = "CloseBtn");

    static Text& title(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                       const std::string& content, float size);
    static Text& body(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                      const std::string& content, float size = 44.0f);
};
