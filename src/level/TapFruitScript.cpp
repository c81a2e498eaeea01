#include "level/TapFruitScript.hpp"

#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "engine/Random.hpp"
#include "engine/Scene.hpp"
#include "level/LevelManagerScript.hpp"
#include "shell/SoundCue.hpp"
#include "ui/UiEventSystem.hpp"

void TapFruitScript::start() {
    if (GameObject* manager = scene().findWithTag("LevelManager"))
        levelManager_ = manager->getComponent<LevelManagerScript>();
}

void TapFruitScript::update() {
    if (picked_ || !levelManager_ ||
        levelManager_->currentGameState != LevelManagerScript::GameState::Playing)
        return;
    // A touch on a button (the pause button over the level) is the UI's, not the fruit's.
    if (Input::touchCount() == 0 || UiEventSystem::isPointerOverUi()) return;
    Touch touch = Input::getTouch(0);
    Camera* camera = Camera::main();
    if (touch.phase != TouchPhase::Began || !camera) return;
    Vec2 world = camera->screenToWorldPoint(touch.position);
    if (Vec2::distance(world, transform().position()) <= pickRadius) pick();
}

void TapFruitScript::pick() {
    if (picked_) return;
    picked_ = true;
    // The manager counts the fruit still in the level, this one included.
    if (levelManager_) levelManager_->PlayerGotFruit();
    SoundCue::play("GetFruit" + std::to_string(Random::Range(1, 4)));
    scene().destroy(gameObject());
}
