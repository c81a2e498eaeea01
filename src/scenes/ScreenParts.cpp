/*
 * Assembles the shared pieces of screens and windows from UiFactory elements styled by UiTheme. A
 * caller starts with screen() or window() for a dimmed root, puts a card() in it, and then hangs
 * the ribbon, close button and texts on that card. The pieces are returned by reference so that
 * the caller can restyle them or hand them to its script; the scene keeps the objects.
 */
#include "scenes/ScreenParts.hpp"

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "ui/BackAction.hpp"
#include "ui/Button.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"

namespace {
// The dimmed backdrop of a screen, which also keeps touches from what lies under it.
void dim(Scene& scene, GameObject& root) {
    Image& backdrop =
        UiFactory::stretchedImage(scene, "Dim", root, UiTheme::backdrop(Palette::Dim, Palette::Dim));
    backdrop.raycastTarget = true;
}
}  // namespace

GameObject& ScreenParts::screen(Scene& scene, GameObject& canvas, const std::string& name,
                                const std::string& tag) {
    GameObject& root = UiFactory::stretched(scene, name, canvas);
    if (!tag.empty()) root.setTag(tag);
    dim(scene, root);
    return root;
}

GameObject& ScreenParts::window(Scene& scene, GameObject& parent, const std::string& name,
                                const std::string& tag, int sortingOrder) {
    GameObject& root = scene.createObject(name, &parent);
    // screen() gets a stretched element inside an existing canvas. This root is made directly in
    // the scene, so it needs its own RectTransform, and its own Canvas to carry the sorting order.
    root.addComponent<RectTransform>();
    root.addComponent<Canvas>().sortingOrder = sortingOrder;
    if (!tag.empty()) root.setTag(tag);
    dim(scene, root);
    return root;
}

// The layer has no Canvas of its own, so sortingOrder cannot lift it apart from its window; build
// it after the content it has to cover.
GameObject& ScreenParts::overlay(Scene& scene, GameObject& parent, const std::string& name) {
    GameObject& layer = UiFactory::stretched(scene, name, parent);
    dim(scene, layer);
    return layer;
}

// Anchors count from the top, so a positive y lowers the card: 20 puts it 20 units under the
// parent's centre.
GameObject& ScreenParts::card(Scene& scene, GameObject& parent, const std::string& name, Vec2 size, float y) {
    return UiFactory::image(scene, name, parent, {.anchor = kCentre, .position = {0, y}, .size = size},
                            UiTheme::panel())
        .gameObject();
}

Text& ScreenParts::ribbon(Scene& scene, GameObject& window, const std::string& title, Color color,
                          float width) {
    // The band is centred on the window's top edge, so 75 of its 150 units stand above the window.
    // The title is 60 narrower than the band: 580 at the default width of 640.
    GameObject& band =
        UiFactory::image(scene, "Header", window, {.anchor = kTop, .position = {0, 0}, .size = {width, 150}},
                         UiTheme::header(color))
            .gameObject();
    Text& text = UiFactory::text(scene, "Title", band,
                                 {.anchor = kCentre, .position = {0, -6}, .size = {width - 60, 130}}, title);
    UiTheme::title(text, 72.0f);
    // Set after UiTheme::title so that the edge follows the ribbon's colour, whatever the theme's
    // style put there.
    text.outlineColor = color.darker(0.45f);
    return text;
}

Button& ScreenParts::closeButton(Scene& scene, GameObject& window, const std::string& name) {
    // The centre lies 30 units inside both edges of the corner and the button is 120 across, so it
    // sticks out 30 past the top and the right.
    Button& close =
        roundButton(scene, window, name, {.anchor = kTopRight, .position = {-30, 30}, .size = {120, 120}},
                    Palette::ButtonDanger, IconKind::Close);
    // While the window shows, the back key does what its close button does.
    Ref<Button> button(&close);
    // The Ref tests false once the button is gone, and the back key then does nothing. Each call
    // adds another BackAction to the window object, so call this once per window.
    window.addComponent<BackAction>().action = [button] {
        if (button) button->press();
    };
    return close;
}

Button& ScreenParts::roundButton(Scene& scene, GameObject& parent, const std::string& name,
                                 const UiPlace& place, Color color, IconKind icon) {
    return UiFactory::button(scene, name, parent, place, UiTheme::roundButton(color, icon));
}

Text& ScreenParts::titleText(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                             const std::string& content, float size) {
    Text& text = UiFactory::text(scene, name, parent, place, content);
    UiTheme::title(text, size);
    return text;
}

Text& ScreenParts::bodyText(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                            const std::string& content, float size) {
    Text& text = UiFactory::text(scene, name, parent, place, content);
    UiTheme::body(text, size);
    text.wrap = true;
    return text;
}

Image& ScreenParts::hitArea(Scene& scene, const std::string& name, GameObject& parent, const UiPlace& place) {
    Sprite clear;
    clear.shape = ImageShape::Rect;
    Image& image = UiFactory::image(scene, name, parent, place, clear);
    // The tint alone hides the image. raycastTarget stays as UiFactory::image leaves it, since
    // switching it off would end the area's purpose.
    image.color = Palette::Transparent;
    return image;
}

Sprite ScreenParts::pill(Color fill, float radius) {
    Sprite s;
    s.shape = ImageShape::RoundedRect;
    s.cornerRadius = radius;
    s.fill = fill;
    return s;
}
