/*
 * Runs a duck as a small state machine. Trigger events count the dangers around it and switch it
 * between idle and scared, while collisions go to CharacterFate::dieOfHit, which calls one of the
 * three private deaths. Each death sets isDead, freezes the body and reports the level lost; from
 * then on the trigger and collision handlers return at once, so a dead duck cannot calm down or
 * die again through them.
 */
#include "characters/DuckScript.hpp"

#include "characters/CharacterFate.hpp"
#include "characters/DropState.hpp"
#include "characters/ScaleOverTime.hpp"
#include "engine/Random.hpp"
#include "engine/Scene.hpp"
#include "engine/animation/SkeletonAnimation.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelScreenLookup.hpp"
#include "platform/SaveAndLoad.hpp"
#include "shell/SoundCue.hpp"

namespace {
// What makes a duck afraid: lava at that moment, the dinosaur, spikes and boulders.
bool isDanger(const GameObject& o) {
    if (DropState::isDrop(&o)) return DropState::isLava(&o);
    return o.compareTag("Enemy") || o.compareTag("spikes") || o.compareTag("Boulder");
}
}  // namespace

const char* DuckScript::stateName(CharState state) {
    switch (state) {
        case CharState::idle:
            return "idle";
        case CharState::scared:
            return "scared";
        case CharState::burned:
            return "burned";
        case CharState::smashed:
            return "smashed";
    }
    return "idle";
}

void DuckScript::start() {
    // Played directly because currentState already is idle: SetCharacterState(idle) would see no
    // change and return without starting the animation.
    SetAnimation(idle, true, 1.0f);
    m_Rigidbody = getComponent<Rigidbody2D>();
    CharacterFate::standUpright(m_Rigidbody.get());
    initSkinList();
    // The index must stay below skins.size(), so this relies on Range leaving out its upper bound:
    // three skins give 0, 1 or 2.
    if (SkeletonAnimation* skeleton = skeletonAnimatoin.get(); skeleton && !skins.empty())
        skeleton->SetSkin(skins[static_cast<size_t>(Random::Range(0, static_cast<int>(skins.size())))]);
}

void DuckScript::initSkinList() {
    // The store is read now: a skin bought later shows from the next level start on.
    skins.push_back("Brown");
    if (SaveAndLoad::isBoughtYellowDuck()) skins.push_back("Yellow");
    if (SaveAndLoad::isBoughtWhiteDuck()) skins.push_back("White");
    if (SaveAndLoad::isBoughtGreenDuck()) skins.push_back("Green");
}

void DuckScript::SetAnimation(const std::string& animation, bool loop, float timeScale) {
    CharacterFate::play(skeletonAnimatoin.get(), animation, loop, timeScale);
}

void DuckScript::SetCharacterState(CharState state) {
    if (state == currentState) return;
    currentState = state;
    struct Row {
        const std::string* animation;
        bool loop;
        bool alarm;
    };
    // Indexed by the value of CharState, so the rows must keep the enum's order; a new state needs
    // its row at the same position. The smashed row does not loop, so the duck stays flat instead
    // of being crushed again and again.
    const Row rows[] = {
        {&idle, true, false}, {&alarmed, true, true}, {&burned, true, false}, {&smashed, false, false}};
    const Row& row = rows[static_cast<int>(state)];
    if (row.alarm)
        SoundCue::play(kAlarmCue);
    else
        SoundCue::stop(kAlarmCue);
    SetAnimation(*row.animation, row.loop, 1.0f);
}

void DuckScript::RemoveColliders() {
    for (PolygonCollider2D* c : gameObject().getComponentsInChildren<PolygonCollider2D>())
        c->setEnabled(false);
    for (CircleCollider2D* c : gameObject().getComponentsInChildren<CircleCollider2D>()) c->setEnabled(false);
    gameObject().setTag("Untagged");
}

Routine DuckScript::ScaleOverTime(Ref<GameObject> object, float time) {
    // This does not call itself: before :: only types and namespaces are looked up, so the name
    // finds the outer ScaleOverTime and not this method.
    return ScaleOverTime::growShrinkAndDestroy(std::move(object), time);
}

void DuckScript::onTriggerEnter(Collider& other) {
    if (isDead || !isDanger(other.gameObject())) return;
    SetCharacterState(CharState::scared);
    ++dangerCounter;
}

void DuckScript::onTriggerExit(Collider& other) {
    if (isDead) return;
    if (isDanger(other.gameObject())) --dangerCounter;
    // With two spikes in the area the counter is 2; when one leaves it is 1 and the duck stays
    // scared, and only the second exit calms it. For a harmless object leaving an idle duck,
    // SetCharacterState sees no change.
    if (dangerCounter <= 0) SetCharacterState(CharState::idle);
}

void DuckScript::onCollisionEnter(const Collision& collision) {
    if (isDead) return;
    CharacterFate::dieOfHit(*this, collision);
}

Vec2 DuckScript::effectPoint() const {
    return transform().position() - Vec2{0.0f, kEffectDrop};
}

void DuckScript::DeathByFire() {
    isDead = true;
    SoundCue::play(kAlarmCue);
    CharacterFate::freeze(m_Rigidbody.get());
    SetCharacterState(CharState::burned);
    CharacterFate::burn(*this, firePE, smokePe, effectPoint(), kFireScaleTime, skeletonAnimatoin.get());
    CharacterFate::removeOwnChild(transform(), "colliders");
    CharacterFate::tellLevelLost(scene());
}

// Unlike the other two deaths, this one leaves the "colliders" child in place.
void DuckScript::DeathBySmash() {
    SoundCue::play(kSmashCue);
    isDead = true;
    CharacterFate::freeze(m_Rigidbody.get());
    SetCharacterState(CharState::smashed);
    CharacterFate::tellLevelLost(scene());
}

// No CharState stands for being eaten, so currentState keeps its last value and isDead alone marks
// this death.
void DuckScript::DeathByEnemy() {
    CharacterFate::removeOwnChild(transform(), "colliders");
    CharacterFate::eaten(scene(), eaten, pileOfBones, effectPoint(), skeletonAnimatoin.get());
    isDead = true;
    CharacterFate::freeze(m_Rigidbody.get());
    CharacterFate::tellLevelLost(scene());
}
