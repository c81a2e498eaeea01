/*
 * Holds the stateless steps that character scripts combine: hitOf() classifies a collision, and
 * the others change the body, play an animation, spawn effects or report the loss. Bodies,
 * skeletons and prefabs may be missing, and the step that needs one is then skipped while the rest
 * still runs.
 */
#include "characters/CharacterFate.hpp"

#include "characters/DropState.hpp"
#include "characters/ScaleOverTime.hpp"
#include "engine/Component.hpp"
#include "engine/Scene.hpp"
#include "engine/animation/SkeletonAnimation.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelScreenLookup.hpp"

CharacterFate::Hit CharacterFate::hitOf(const Collision& collision) {
    if (!collision.gameObject) return Hit::none;
    const GameObject& o = *collision.gameObject;
    // Drops are settled first and by their state alone, so a drop that is not lava does no harm
    // whatever its tag.
    if (DropState::isDrop(&o)) return DropState::isLava(&o) ? Hit::fire : Hit::none;
    if (o.compareTag("Boulder") || o.compareTag("spikes")) return Hit::smash;
    if (o.compareTag("Enemy")) return Hit::enemy;
    return Hit::none;
}

void CharacterFate::standUpright(Rigidbody2D* body) {
    if (!body) return;
    body->setConstraints(RigidbodyConstraints2D::None);
    // Y is left free, so the body still falls. This also lifts an earlier freeze().
    body->setConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
}

void CharacterFate::freeze(Rigidbody2D* body) {
    if (body) body->setConstraints(RigidbodyConstraints2D::FreezeAll);
}

void CharacterFate::play(SkeletonAnimation* skeleton, const std::string& animation, bool loop,
                         float timeScale) {
    if (!skeleton) return;
    // The time scale is set on the new track entry, so it affects this animation and not the next
    // one played.
    if (auto entry = skeleton->state().SetAnimation(0, animation, loop)) entry->timeScale = timeScale;
}

void CharacterFate::removeOwnChild(Transform& character, const char* name) {
    if (Transform* child = character.find(name)) character.gameObject().scene().destroy(child->gameObject());
}

void CharacterFate::burn(Component& host, const Prefab& fire, const Prefab& smoke, Vec2 at, float fireTime,
                         SkeletonAnimation* skeleton) {
    Scene& scene = host.scene();
    // The routine gets the address of the new fire object and runs on `host`, so `host` has to be
    // able to run routines at this point.
    if (fire) host.startRoutine(ScaleOverTime::growShrinkAndDestroy(&scene.instantiate(fire, at), fireTime));
    if (smoke) scene.instantiate(smoke, at);
    if (skeleton) skeleton->SetSkin(kBurnedSkin);
}

void CharacterFate::eaten(Scene& scene, const Prefab& eatenEffect, const Prefab& bones, Vec2 at,
                          SkeletonAnimation* skeleton) {
    if (eatenEffect) scene.instantiate(eatenEffect, at);
    // Only the figure's object is switched off; the character's root and its scripts remain in the
    // scene.
    if (skeleton) skeleton->gameObject().setActive(false);
    if (bones) scene.instantiate(bones, at);
}

void CharacterFate::tellLevelLost(Scene& scene) {
    if (LevelManagerScript* manager = LevelScreenLookup::levelManager(scene)) manager->Lose();
}
