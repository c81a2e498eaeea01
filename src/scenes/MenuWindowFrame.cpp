/*
 * Supplies the shared building blocks from which menu windows are put together. A caller first
 * makes a window, or an overlay inside one, which brings its own dimmed backdrop, then puts a card
 * on it and hangs the ribbon, close button and texts on that card. Nothing is kept between calls:
 * each helper creates its objects under the parent it is given and returns the piece the caller
 * needs to go on.
 */
#include "scenes/MenuWindowFrame.hpp"

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {
void dim(Scene& scene, GameObject& root) {
    Image& backdrop =
        UiFactory::stretchedImage(scene, "Dim", root, UiTheme::backdrop(Palette::Dim, Palette::Dim));
    // The backdrop has to take touches itself, or they would reach the menu behind the window.
    backdrop.raycastTarget = true;
}
}  // namespace

GameObject& MenuWindowFrame::window(Scene& scene, GameObject& parent, const std::string& name,
                                    const std::string& tag, int sortingOrder) {
    GameObject& root = scene.createObject(name, &parent);
    root.addComponent<RectTransform>();
    // The window gets a canvas of its own so that its order is independent of the parent's;
    // overlay() adds none and stays within its window's canvas.
    root.addComponent<Canvas>().sortingOrder = sortingOrder;
    // An empty tag means the window is not to be found by tag, so none is set.
    if (!tag.empty()) root.setTag(tag);
    // Made before the window is returned, so the backdrop is the first child and the caller's card
    // comes after it.
    dim(scene, root);
    return root;
}

GameObject& MenuWindowFrame::overlay(Scene& scene, GameObject& parent, const std::string& name) {
    GameObject& layer = UiFactory::stretched(scene, name, parent);
    dim(scene, layer);
    return layer;
}

GameObject& MenuWindowFrame::card(Scene& scene, GameObject& parent, const std::string& name, Vec2 size,
                                  float y) {
    return UiFactory::image(scene, name, parent, {.anchor = kCentre, .position = {0, y}, .size = size},
                            UiTheme::panel())
        .gameObject();
}

Text& MenuWindowFrame::ribbon(Scene& scene, GameObject& card, const std::string& title, Color color,
                              float width) {
    // Centred on the card's top edge: of the 150 units of height, 75 stand above the card and 75
    // cover its top, which content on the card has to keep clear of.
    GameObject& band =
        UiFactory::image(scene, "Header", card, {.anchor = kTop, .position = {0, 0}, .size = {width, 150}},
                         UiTheme::header(color))
            .gameObject();
    // The text box is 60 narrower than the band, 30 at each end: the default width of 640 leaves
    // 580 for the title. A width of 60 or less would leave no room at all.
    Text& text = UiFactory::text(scene, "Title", band,
                                 {.anchor = kCentre, .position = {0, -6}, .size = {width - 60, 130}}, title);
    UiTheme::title(text, 72.0f);
    // Set after UiTheme::title so that the outline is a darker shade of this ribbon's own colour.
    text.outlineColor = color.darker(0.45f);
    return text;
}

Button& MenuWindowFrame::closeButton(Scene& scene, GameObject& card, const std::string& name) {
    // The centre lies 24 units in from the card's top right corner, so the 120-unit button sticks
    // out 36 past both edges.
    return UiFactory::button(scene, name, card,
                             {.anchor = {1.0f, 0.0f}, .position = {-24, 24}, .size = {120, 120}},
                             UiTheme::roundButton(Palette::ButtonDanger, IconKind::Close));
}

Text& MenuWindowFrame::title(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                             const std::string& content, float size) {
    Text& text = UiFactory::text(scene, name, parent, place, content);
    UiTheme::title(text, size);
    return text;
}

Text& MenuWindowFrame::body(Scene& scene, GameObject& parent, const std::string& name, const UiPlace& place,
                            const std::string& content, float size) {
    Text& text = UiFactory::text(scene, name, parent, place, content);
    UiTheme::body(text, size);
    // Body text wraps within the width of its place; a caller that needs a single line has to turn
    // this off on the returned text.
    text.wrap = true;
    return text;
}
