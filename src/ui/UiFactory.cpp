/*
 * Builds UI objects in code, giving each a RectTransform and then its graphic or control.
 * element() places a box of fixed size and stretched() one that follows its parent; the image,
 * text and button builders start from these and return the component they added, so the caller can
 * go on adjusting it. button() also lays out an icon and a caption as children of the face.
 */
#include "ui/UiFactory.hpp"

#include <algorithm>

#include "engine/Scene.hpp"
#include "ui/Button.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/Text.hpp"

GameObject& UiFactory::canvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& object = scene.createObject(name);
    object.addComponent<RectTransform>();
    object.addComponent<Canvas>().sortingOrder = sortingOrder;
    return object;
}

GameObject& UiFactory::element(Scene& scene, const std::string& name, GameObject& parent,
                               const UiPlace& place) {
    GameObject& object = scene.createObject(name, &parent);
    RectTransform& rt = object.addComponent<RectTransform>();
    // Both anchors on one point keep the box from stretching with its parent, so sizeDelta is its
    // plain size.
    rt.anchorMin = rt.anchorMax = place.anchor;
    rt.pivot = place.pivot;
    rt.anchoredPosition = place.position;
    rt.sizeDelta = place.size;
    // Applied now, so the rectangle does not have to wait for the next layout pass.
    rt.applyLayout();
    return object;
}

GameObject& UiFactory::stretched(Scene& scene, const std::string& name, GameObject& parent, float inset) {
    GameObject& object = scene.createObject(name, &parent);
    object.addComponent<RectTransform>().stretchToParent(inset);
    return object;
}

Image& UiFactory::image(Scene& scene, const std::string& name, GameObject& parent, const UiPlace& place,
                        const Sprite& sprite) {
    Image& image = element(scene, name, parent, place).addComponent<Image>();
    // The sprite is copied, so one Sprite can serve as the pattern for many images.
    image.sprite = sprite;
    return image;
}

Image& UiFactory::stretchedImage(Scene& scene, const std::string& name, GameObject& parent,
                                 const Sprite& sprite, float inset) {
    Image& image = stretched(scene, name, parent, inset).addComponent<Image>();
    image.sprite = sprite;
    return image;
}

Text& UiFactory::text(Scene& scene, const std::string& name, GameObject& parent, const UiPlace& place,
                      const std::string& content, float fontSize, Color color) {
    Text& text = element(scene, name, parent, place).addComponent<Text>();
    text.text = content;
    text.fontSize = fontSize;
    text.color = color;
    return text;
}

Button& UiFactory::button(Scene& scene, const std::string& name, GameObject& parent, const UiPlace& place,
                          const Sprite& face, const std::string& label, float fontSize) {
    GameObject& object = element(scene, name, parent, place);
    Image& image = object.addComponent<Image>();
    image.sprite = face;
    Button& button = object.addComponent<Button>();
    // With no label there is no caption child, and the face keeps its own icon.
    if (!label.empty()) {
        // An icon goes beside the label, not under the text: the two are centred together, the
        // label's width judged from its length (it shrinks should it need more).
        float iconRoom = 0.0f, start = 0.0f;
        if (face.icon != IconKind::None) {
            // Taken off the image's copy only; `face` still holds the icon for the child built
            // below.
            image.sprite.icon = IconKind::None;
            const float side = place.size.y * face.iconSize, gap = place.size.y * 0.12f;
            // The 48 keeps 24 free at each side. For a 400 by 100 button with iconSize 0.6 and a
            // 4-letter label at size 40, side is 60, gap 12 and labelWidth min(280, 99.2) = 99.2,
            // so start is 114.4 and iconRoom 186.4. A long label takes all 280, and start falls to
            // 24.
            const float labelWidth = std::min(place.size.x - side - gap - 48.0f,
                                              static_cast<float>(label.size()) * fontSize * 0.62f);
            start = std::max(24.0f, (place.size.x - side - gap - labelWidth) * 0.5f);
            iconRoom = start + side + gap;
            Sprite icon;
            icon.name = "icon";
            icon.shape = ImageShape::None;
            icon.icon = face.icon;
            icon.iconColor = face.iconColor;
            // The child is already as large as the icon should be, so the icon fills it.
            icon.iconSize = 1.0f;
            UiFactory::image(scene, "Icon", object,
                             {.anchor = {0.0f, 0.5f},
                              .position = {start + side * 0.5f, -face.bevel * 0.5f},
                              .size = {side, side}},
                             icon);
        }
        GameObject& caption = scene.createObject("Text", &object);
        RectTransform& rt = caption.addComponent<RectTransform>();
        rt.stretchToParent();
        // The label sits on the face, above the lip (and right of the icon).
        rt.sizeDelta = {-24.0f - iconRoom, -face.bevel};
        // Half the lip upward, matching the height taken off above: a bevel of 10 makes the label
        // 10 shorter and moves it up 5, clear of the lip.
        rt.anchoredPosition = {(iconRoom - 12.0f) * 0.5f, -face.bevel * 0.5f};
        Text& text = caption.addComponent<Text>();
        text.text = label;
        // Must come before the outline is set, because it resets outlineWidth to 0. The rim is
        // then 7% of the font size but at least 3: size 40 gives 3, size 60 gives 4.2.
        styleButtonLabel(text, fontSize);
        // White letters alone do not stand out from a bright face: a rim in a deep shade of the
        // face gives them their own edge on it.
        text.outlineWidth = std::max(3.0f, fontSize * 0.07f);
        text.outlineColor = face.fill.darker(0.55f);
        // Beside an icon the text starts at the left of its room; centred, it would drift away
        // from the icon when the room is wider than the words.
        if (iconRoom > 0.0f) text.alignment = TextAnchor::MiddleLeft;
    }
    return button;
}

// Sets the look but not the words or the alignment, so it also suits a label that already has its
// text. An outline wanted on top has to be set afterwards.
void UiFactory::styleButtonLabel(Text& text, float size) {
    text.fontSize = size;
    text.bold = true;
    text.color = Colors::White;
    text.outlineWidth = 0.0f;
    text.shadow = true;
    text.shadowOffset = {0.0f, 4.0f};
    text.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.25f};
}

// An object without a RectTransform gets a new one with default settings, so the caller still has
// to place it.
RectTransform& UiFactory::rectOf(GameObject& object) {
    if (RectTransform* rt = object.getComponent<RectTransform>()) return *rt;
    return object.addComponent<RectTransform>();
}
