#include "engine/ui/UiFactory.hpp"

#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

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
    // With both anchors on one point, sizeDelta is the element's plain size rather than a
    // difference from the parent's.
    rt.anchorMin = rt.anchorMax = place.anchor;
    rt.pivot = place.pivot;
    rt.anchoredPosition = place.position;
    rt.sizeDelta = place.size;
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
    object.addComponent<Image>().sprite = face;
    Button& button = object.addComponent<Button>();
    if (!label.empty()) {
        GameObject& caption = scene.createObject("Text", &object);
        RectTransform& rt = caption.addComponent<RectTransform>();
        rt.stretchToParent();
        // The label sits on the face, above the lip.
        rt.sizeDelta = {-24.0f, -face.bevel};
        rt.anchoredPosition = {0.0f, -face.bevel * 0.5f};
        Text& text = caption.addComponent<Text>();
        text.text = label;
        styleButtonLabel(text, fontSize);
    }
    return button;
}

// Leaves the string, alignment and wrapping alone, so it can be applied to a label again without
// undoing the left alignment used beside an icon.
void UiFactory::styleButtonLabel(Text& text, float size) {
    text.fontSize = size;
    text.bold = true;
    text.color = Colors::White;
    text.outlineWidth = 0.0f;
    text.shadow = true;
    text.shadowOffset = {0.0f, 4.0f};
    text.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.25f};
}

// Adds a RectTransform only when the object has none, so repeated calls return the same one.
RectTransform& UiFactory::rectOf(GameObject& object) {
    if (RectTransform* rt = object.getComponent<RectTransform>()) return *rt;
    return object.addComponent<RectTransform>();
}
