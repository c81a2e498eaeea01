/*
 * Turns overlaps and hits into the heroine's state. Trigger events feed the danger tally and the
 * count of water drops on her face, update runs the drowning timer from that count, and collisions
 * go to CharacterFate, which picks one of the deaths here. State changes pass through
 * SetCharacterState, which keeps animation and alarm sound in step. Once a death has set isDead,
 * the event handlers and the timer do nothing more.
 */
#include "characters/GirlScript.hpp"

#include <algorithm>
#include <array>

#include "characters/CharacterFate.hpp"
#include "characters/DropState.hpp"
#include "characters/ScaleOverTime.hpp"
#include "core/PhysicsLayers.hpp"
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
#include "shell/SoundCue.hpp"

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
    CharacterFate::standUpright(m_Rigidbody.get());
}

void GirlScript::SetAnimation(const std::string& animation, bool loop, float timeScale) {
    CharacterFate::play(skeletonAnimatoin.get(), animation, loop, timeScale);
}

void GirlScript::SetCharacterState(GirlState state) {
    // update asks for `drowning` on every frame under water; without this return the animation
    // would start over each time.
    if (state == currentState) return;
    currentState = state;
    struct Row {
        const std::string* animation;
        bool loop;
        bool alarm;
    };
    // The state's number is the index, so the rows must keep the order of GirlState: drowning is 4
    // and takes the fifth row.
    const Row rows[] = {{&idle, true, false},     {&alarmed, true, true},   {&burned, true, false},
                        {&smashed, false, false}, {&drowning, true, false}, {&drowningDeath, false, false}};
    const Row& row = rows[static_cast<int>(state)];
    if (row.alarm)
        SoundCue::play(kAlarmCue);
    else
        SoundCue::stop(kAlarmCue);
    SetAnimation(*row.animation, row.loop, 1.0f);
}

Routine GirlScript::ScaleOverTime(Ref<GameObject> object, float time) {
    return ScaleOverTime::growShrinkAndDestroy(std::move(object), time);
}

int GirlScript::countWaterOnFace() const {
    const CapsuleCollider2D* faceCollider = face.get();
    if (!faceCollider) return 0;
    // Water drops only: a wall or pin beside her head, steam or a duck's fear area overlapping
    // her face leave it dry.
    std::array<Collider*, kFaceBufferSize> found{};
    // The buffer holds kFaceBufferSize colliders. That is enough because callers ask only whether
    // the count is above zero.
    const int n = Physics2D::OverlapCollider(*faceCollider, found, PhysicsLayers::bit(PhysicsLayers::Water));
    return static_cast<int>(std::count_if(found.begin(), found.begin() + n, [](const Collider* c) {
        return c && DropState::isWater(&c->gameObject());
    }));
}

void GirlScript::DangerEntered(Collider& other) {
    if (isDead) return;
    GameObject& o = other.gameObject();
    if (auto drop = DropState::of(&o)) {
        if (*drop == DynamicParticle::STATES::LAVA) {
            // Lava frightens her as soon as it enters and is also tallied, so she stays scared
            // until it has left.
            SetCharacterState(GirlState::scared);
            dangers_.entered(other);
        } else if (*drop == DynamicParticle::STATES::WATER && face && other.isTouching(*face)) {
            // Her other areas report here too, so a drop matters only if it touches the face
            // itself. The count is taken afresh instead of adding one, so missed or repeated
            // events cannot make it drift.
            amountOfWaterOnFace = countWaterOnFace();
        }
    } else if (isSolidDanger(o)) {
        dangers_.entered(other);
    }
    dangerCounter = dangers_.count();
    if (dangerCounter > 0 && !isDead) SetCharacterState(GirlState::scared);
}

void GirlScript::DangerLeft(Collider& other) {
    if (isDead) return;
    // A counted danger leaves the count whatever it has become (lava leaving as steam).
    if (!dangers_.left(other)) {
        // A drop that still touches the face has left one of the other areas, so the face count
        // stands.
        if (DropState::isWater(&other.gameObject()) && !(face && other.isTouching(*face))) {
            amountOfWaterOnFace = countWaterOnFace();
            if (amountOfWaterOnFace == 0) SetCharacterState(GirlState::idle);
        }
    }
    dangerCounter = dangers_.count();
    // Calm again, or still under water: then she drowns on without her animation starting over.
    if (dangerCounter <= 0 && !isDead)
        SetCharacterState(amountOfWaterOnFace > 0 ? GirlState::drowning : GirlState::idle);
}

void GirlScript::update() {
    if (amountOfWaterOnFace <= 0) {
        // A dry face fills the timer again: time under water never adds up across immersions.
        drawningCurrentTime = drawningMaxTime;
    } else if (!isDead) {
        SetCharacterState(GirlState::drowning);
        CountDown();
    }
    // Read after CountDown: if she drowned in this very call, isDead is already true and the
    // manager hears that the danger is over.
    tellDanger(amountOfWaterOnFace > 0 && !isDead);
}

void GirlScript::tellDanger(bool inDanger) {
    // Passes on changes only, so a long immersion costs one call at its start and one at its end,
    // not one per frame.
    if (inDanger == toldInDanger_) return;
    toldInDanger_ = inDanger;
    if (LevelManagerScript* manager = LevelScreenLookup::levelManager(scene()))
        manager->setInDanger(*this, inDanger);
}

void GirlScript::CountDown() {
    drawningCurrentTime -= Time::deltaTime();
    // The timer has to go below zero: from 4.0 in steps of 0.5 it stands at 0.0 after eight and
    // she dies on the ninth.
    if (drawningCurrentTime < 0.0f && !isDead) DeathByDrowning();
}

void GirlScript::onCollisionEnter(const Collision& collision) {
    if (isDead) return;
    CharacterFate::dieOfHit(*this, collision);
}

Vec2 GirlScript::effectPoint() const {
    // With the object at (2, 1) the effects appear at (2, 0.7).
    return transform().position() - Vec2{0.0f, kEffectDrop};
}

void GirlScript::DeathByFire() {
    // Set first, so trigger events that follow from removing the colliders below find the handlers
    // closed.
    isDead = true;
    CharacterFate::freeze(m_Rigidbody.get());
    SetCharacterState(GirlState::burned);
    CharacterFate::burn(*this, firePE, smokePe, effectPoint(), kFireScaleTime, skeletonAnimatoin.get());
    CharacterFate::removeOwnChild(transform(), "colliders");
    CharacterFate::tellLevelLost(scene());
}

void GirlScript::DeathBySmash() {
    isDead = true;
    CharacterFate::freeze(m_Rigidbody.get());
    SetCharacterState(GirlState::smashed);
    CharacterFate::tellLevelLost(scene());
}

// Sets no GirlState, as the enum has none for being eaten; the skeleton is handed to
// CharacterFate::eaten instead.
void GirlScript::DeathByEnemy() {
    CharacterFate::removeOwnChild(transform(), "colliders");
    CharacterFate::eaten(scene(), eaten, pileOfBones, effectPoint(), skeletonAnimatoin.get());
    isDead = true;
    CharacterFate::freeze(m_Rigidbody.get());
    CharacterFate::tellLevelLost(scene());
}

void GirlScript::DeathByDrowning() {
    isDead = true;
    CharacterFate::freeze(m_Rigidbody.get());
    // The bubbles start at the face, not at effectPoint, and are left out if either the prefab or
    // the face is not set.
    if (bubblePE && face) scene().instantiate(bubblePE, face->transform().position());
    SetCharacterState(GirlState::drowningDeath);
    CharacterFate::tellLevelLost(scene());
}
