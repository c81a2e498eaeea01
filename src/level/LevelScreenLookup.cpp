#include "level/LevelScreenLookup.hpp"

#include "engine/Scene.hpp"
#include "level/LevelManagerScript.hpp"
#include "ui/Button.hpp"
#include "ui/Text.hpp"

LevelManagerScript* LevelScreenLookup::levelManager(Scene& scene) {
    GameObject* manager = scene.findWithTag("LevelManager");
    return manager ? manager->getComponent<LevelManagerScript>() : nullptr;
}

Button* LevelScreenLookup::button(Component& owner, std::string_view path, std::function<void()> onClick) {
    Transform* child = owner.transform().find(path);
    Button* button = child ? child->gameObject().getComponent<Button>() : nullptr;
    if (button && onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Text* LevelScreenLookup::text(Component& owner, std::string_view path) {
    Transform* child = owner.transform().find(path);
    return child ? child->gameObject().getComponentInChildren<Text>(true) : nullptr;
}
