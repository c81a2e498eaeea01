/*
 * Shatters its object and sets off the scene's explosion when a touch begins on it. Each frame
 * update() first checks that the level is being played, then tests the touch against the object's
 * own colliders; start() has to run first, as it looks up the shatter and the level manager.
 */
#include "characters/ExplodeOnClick.hpp"

#include "characters/ExplosionForce.hpp"
#include "characters/SpriteShatter.hpp"
#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelScreenLookup.hpp"
#include "ui/UiEventSystem.hpp"

void ExplodeOnClick::start() {
    shatter_ = getComponent<SpriteShatter>();
    levelManager_ = LevelScreenLookup::levelManager(scene());
}

void ExplodeOnClick::update() {
    // A level is touched only while it is played; a scene without a level manager always is.
    const LevelManagerScript* manager = levelManager_.get();
    if (manager && manager->currentGameState != LevelManagerScript::GameState::Playing) return;
    if (touchBeganOnMe()) onTapped();
}

bool ExplodeOnClick::touchBeganOnMe() const {
    // The count is checked first because getTouch(0) needs a touch to return. Only the first
    // finger counts, and only in its Began frame, so holding it down does not trigger again.
    if (Input::touchCount() == 0 || UiEventSystem::isPointerOverUi()) return false;
    const Touch touch = Input::getTouch(0);
    const Camera* camera = Camera::main();
    if (touch.phase != TouchPhase::Began || !camera) return false;
    const Vec2 world = camera->screenToWorldPoint(touch.position);
    for (const Collider* c : gameObject().getComponents<Collider>())
        if (c->isActiveAndEnabled() && c->overlapPoint(world)) return true;
    return false;
}

void ExplodeOnClick::onTapped() {
    if (SpriteShatter* shatter = shatter_.get()) shatter->shatter(false);
    if (ExplosionForce* explosion = ExplosionForce::in(scene()))
        explosion->doExplosion(transform().position());
}
