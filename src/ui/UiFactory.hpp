#pragma once

#include <string>

#include "engine/Vec2.hpp"
#include "render/Color.hpp"
#include "ui/Sprite.hpp"

class Scene;
class GameObject;
class RectTransform;
class Image;
class Text;
class Button;

// Where an element goes in its parent: a point anchor (0..1, from the parent's top left), the
// pivot's offset from it in pixels, and the size.
struct UiPlace {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};
};

// Builds UI objects in code: each is an ordinary object with a RectTransform and the components
// of its kind, found afterwards by name and path like any other.
//
//     GameObject& canvas = UiFactory::canvas(scene, "WinMenu", 10);
//     Button& next = UiFactory::button(scene, "NextLevelBtn", container,
//                                      {.anchor = {0.5f, 1.0f}, .position = {0, -160}, .size = {520, 170}},
//                                      buttonSprite, "Next");
class UiFactory {
  public:
    // A root object with a RectTransform and a Canvas of that sorting order.
    static GameObject& canvas(Scene& scene, const std::string& name, int sortingOrder = 0);
    // An empty element (a container).
    static GameObject& element(Scene& scene, const std::string& name, GameObject& parent,
                               const UiPlace& place);
    // An empty element filling its parent less `inset` on every side.
    static GameObject& stretched(Scene& scene, const std::string& name, GameObject& parent,
                                 float inset = 0.0f);
    static Image& image(Scene& scene, const std::string& name, GameObject& parent, const UiPlace& place,
                        const Sprite& sprite);
    static Image& stretchedImage(Scene& scene, const std::string& name, GameObject& parent,
                                 const Sprite& sprite, float inset = 0.0f);
    static Text& text(Scene& scene, const std::string& name, GameObject& parent, const UiPlace& place,
                      const std::string& content, float fontSize = 48.0f, Color color = Colors::Text);
    // A button with an image face and, when `label` is not empty, a child "Text" filling it; a
    // face's icon then goes beside the label (a child "Icon" at the left), not under it.
    static Button& button(Scene& scene, const std::string& name, GameObject& parent, const UiPlace& place,
                          const Sprite& face, const std::string& label = {}, float fontSize = 56.0f);
    // The look of a button's label: bold white with a soft shadow.
    static void styleButtonLabel(Text& text, float size);

    // The object's RectTransform, added when it has none.
    static RectTransform& rectOf(GameObject& object);
};
