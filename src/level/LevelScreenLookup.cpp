/*
 * Finds the parts of a level screen by tag or child path and returns null for one that is absent,
 * logging absent buttons and labels, so callers must test what they get.
 */
#include "level/LevelScreenLookup.hpp"

#include <iostream>

#include "engine/Scene.hpp"
#include "level/LevelManagerScript.hpp"
#include "ui/Button.hpp"
#include "ui/Text.hpp"

namespace {
// A screen whose part is missing still opens (without that part); the log says what was not found.
void missing(const Component& owner, std::string_view what, std::string_view path) {
    std::clog << "ferrowin: " << owner.gameObject().name() << " in " << owner.scene().name() << " has no "
              << what << " at \"" << path << "\"\n";
}
}  // namespace

LevelManagerScript* LevelScreenLookup::levelManager(Scene& scene) {
    GameObject* manager = scene.findWithTag("LevelManager");
    return manager ? manager->getComponent<LevelManagerScript>() : nullptr;
}

Button* LevelScreenLookup::button(Component& owner, std::string_view path, std::function<void()> onClick) {
    Transform* child = owner.transform().find(path);
    // The button must sit on the child itself, whereas text() also searches below its child.
    Button* button = child ? child->gameObject().getComponent<Button>() : nullptr;
    if (!button) missing(owner, "button", path);
    // An empty onClick adds no listener. Listeners add up, so looking up the same button twice
    // with a handler runs it twice per tap.
    if (button && onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Text* LevelScreenLookup::text(Component& owner, std::string_view path) {
    Transform* child = owner.transform().find(path);
    Text* text = child ? child->gameObject().getComponentInChildren<Text>(true) : nullptr;
    if (!text) missing(owner, "text", path);
    return text;
}
