#include "characters/GirlScript.hpp"

#include <array>

#include "characters/DropState.hpp"
#include "characters/ScaleOverTime.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/animation/SkeletonAnimation.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelScreenLookup.hpp"
#include "level/LevelSound.hpp"

namespace {
bool isSolidDanger(const GameObject& o) {
    return o.compareTag("Boulder") || o.compareTag("spikes") || o.compareTag("Enemy");
}
}  // namespace

const char* GirlScript::stateName(GirlState state) {
    switch (state) {
        case GirlState::idle:
            return "idle";
        case GirlState::scared:
            return "scared";
        case GirlState::burned:
            return "burned";
        case GirlState::smashed:
            return "smashed";
        case GirlState::drowning:
            return "drowning";
        case GirlState::drowningDeath:
            return "drowningDeath";
    }
    return "idle";
}

void GirlScript::start() {
    SetAnimation(idle, true, 1.0f);
    m_Rigidbody = getComponent<Rigidbody2D>();
    if (Rigidbody2D* body = m_Rigidbody.get()) {
        body->setConstraints(RigidbodyConstraints2D::None);
        body->setConstraints(RigidbodyConstraints2D::FreezePositionX |
                             RigidbodyConstraints2D::FreezeRotation);
    }
}

void GirlScript::SetAnimation(const std::string& animation, bool loop, float timeScale) {
    SkeletonAnimation* skeleton = skeletonAnimatoin.get();
    if (!skeleton) return;
    if (auto entry = skeleton->state().SetAnimation(0, animation, loop)) entry->timeScale = timeScale;
}

void GirlScript::SetCharacterState(GirlState state) {
    if (state == currentState) return;
    currentState = state;
    struct Row {
        const std::string* animation;
        bool loop;
        bool alarm;
    };
    const Row rows[] = {{&idle, true, false},     {&alarmed, true, true},   {&burned, true, false},
                        {&smashed, false, false}, {&drowning, true, false}, {&drowningDeath, false, false}};
    const Row& row = rows[static_cast<int>(state)];
    if (row.alarm)
        LevelSound::play(kAlarmCue);
    else
        LevelSound::stop(kAlarmCue);
    SetAnimation(*row.animation, row.loop, 1.0f);
}

Routine GirlScript::ScaleOverTime(Ref<GameObject> object, float time) {
    return ScaleOverTime::growShrinkAndDestroy(std::move(object), time);
}

int GirlScript::countWaterOnFace() const {
    const CapsuleCollider2D* faceCollider = face.get();
    if (!faceCollider) return 0;
    std::array<Collider*, kFaceBufferSize> found{};
    return Physics2D::OverlapCollider(*faceCollider, found, Physics2D::AllLayers) - kAlwaysOnFace;
}

void GirlScript::DangerEntered(Collider& other) {
    if (isDead) return;
    GameObject& o = other.gameObject();
    if (auto drop = DropState::of(&o)) {
        if (*drop == DynamicParticle::STATES::LAVA) {
            SetCharacterState(GirlState::scared);
            ++dangerCounter;
        } else if (*drop == DynamicParticle::STATES::WATER && face && other.isTouching(*face)) {
            amountOfWaterOnFace = countWaterOnFace();
        }
    } else if (isSolidDanger(o)) {
        ++dangerCounter;
    }
    if (dangerCounter > 0 && !isDead) SetCharacterState(GirlState::scared);
}

void GirlScript::DangerLeft(Collider& other) {
    if (isDead) return;
    GameObject& o = other.gameObject();
    if (auto drop = DropState::of(&o)) {
        if (*drop == DynamicParticle::STATES::LAVA) {
            --dangerCounter;
        } else if (*drop == DynamicParticle::STATES::WATER && !(face && other.isTouching(*face))) {
            amountOfWaterOnFace = countWaterOnFace();
            if (amountOfWaterOnFace == 0) SetCharacterState(GirlState::idle);
        }
    } else if (isSolidDanger(o)) {
        --dangerCounter;
    }
    if (dangerCounter <= 0 && !isDead) SetCharacterState(GirlState::idle);
}

void GirlScript::update() {
    if (amountOfWaterOnFace <= 0) {
        // A dry face fills the timer again: time under water never adds up across immersions.
        drawningCurrentTime = drawningMaxTime;
    } else if (!isDead) {
        SetCharacterState(GirlState::drowning);
        CountDown();
    }
}

void GirlScript::CountDown() {
    drawningCurrentTime -= Time::deltaTime();
    if (drawningCurrentTime < 0.0f && !isDead) DeathByDrowning();
}

void GirlScript::onCollisionEnter(const Collision& collision) {
    if (isDead || !collision.gameObject) return;
    const GameObject& o = *collision.gameObject;
    if (DropState::isDrop(&o)) {
        if (DropState::isLava(&o)) DeathByFire();
    } else if (o.compareTag("Boulder") || o.compareTag("spikes")) {
        DeathBySmash();
    } else if (o.compareTag("Enemy")) {
        DeathByEnemy();
    }
}

Vec2 GirlScript::effectPoint() const {
    return transform().position() - Vec2{0.0f, kEffectDrop};
}

void GirlScript::freezeBody() {
    if (Rigidbody2D* body = m_Rigidbody.get()) body->setConstraints(RigidbodyConstraints2D::FreezeAll);
}

void GirlScript::removeColliders() {
    // Her own "colliders" child: with several characters of one name in a level, a scene-wide
    // path lookup could find another one's.
    if (Transform* colliders = transform().find("colliders")) scene().destroy(colliders->gameObject());
}

void GirlScript::tellLevelLost() {
    if (LevelManagerScript* manager = LevelScreenLookup::levelManager(scene())) manager->Lose();
}

void GirlScript::DeathByFire() {
    isDead = true;
    freezeBody();
    if (firePE) startRoutine(ScaleOverTime(&scene().instantiate(firePE, effectPoint()), kFireScaleTime));
    if (smokePe) scene().instantiate(smokePe, effectPoint());
    SetCharacterState(GirlState::burned);
    if (SkeletonAnimation* skeleton = skeletonAnimatoin.get()) skeleton->SetSkin(kBurnedSkin);
    removeColliders();
    tellLevelLost();
}

void GirlScript::DeathBySmash() {
    isDead = true;
    freezeBody();
    SetCharacterState(GirlState::smashed);
    tellLevelLost();
}

void GirlScript::DeathByEnemy() {
    removeColliders();
    if (eaten) scene().instantiate(eaten, effectPoint());
    if (SkeletonAnimation* skeleton = skeletonAnimatoin.get()) skeleton->gameObject().setActive(false);
    if (pileOfBones) scene().instantiate(pileOfBones, effectPoint());
    isDead = true;
    freezeBody();
    tellLevelLost();
}

void GirlScript::DeathByDrowning() {
    isDead = true;
    freezeBody();
    if (bubblePE && face) scene().instantiate(bubblePE, face->transform().position());
    SetCharacterState(GirlState::drowningDeath);
    tellLevelLost();
}
