/*
 * Drives a walking, biting, mortal enemy through one state variable. Each frame update() runs the
 * start countdown, then chooses between idle and walk from canSeePlayer, which lateUpdate()
 * refreshes with a ray cast. Trigger contacts start a bite and collisions can bring death; both go
 * through SetCharacterState(), which also picks the animation. update() leaves the attack and
 * death states alone, so after a bite the walk does not resume and only a death here still changes
 * the state. start() must run first, as it looks up the body, the animator and the level manager.
 */
#include "characters/enemyScript.hpp"

#include <cmath>

#include "characters/CharacterFate.hpp"
#include "characters/DropState.hpp"
#include "characters/ScaleOverTime.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/SkeletonAnimation.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelScreenLookup.hpp"
#include "shell/SoundCue.hpp"

namespace {
// Pin parts and bones: a walking dinosaur breaks them.
bool isBreakable(const GameObject& o) {
    for (const char* tag : {"pin", "head", "pinbody", "needle", "pintip", "finalpin", "bones"})
        if (o.compareTag(tag)) return true;
    return false;
}
}  // namespace

const char* enemyScript::stateName(DinoState state) {
    switch (state) {
        case DinoState::idle:
            return "idle";
        case DinoState::walk:
            return "walk";
        case DinoState::burned:
            return "burned";
        case DinoState::smashed:
            return "smashed";
        case DinoState::drowning:
            return "drowning";
        case DinoState::drowningDeath:
            return "drowningDeath";
        case DinoState::attack:
            return "attack";
    }
    return "idle";
}

void enemyScript::start() {
    m_Rigidbody = getComponent<Rigidbody2D>();
    anim = getComponent<Animator>();
    // Played directly, because currentState defaults to idle and SetCharacterState() would then
    // return without playing anything.
    SetAnimation(idle, true, 1.0f);
    // The dinosaur is put on its current waypoint, so unless something has moved it since, the
    // first Move() finds that waypoint reached and only advances the index.
    if (waypointIndex >= 0 && static_cast<size_t>(waypointIndex) < waypoints.size())
        transform().setPosition(waypoints[static_cast<size_t>(waypointIndex)]);
    currentTimeUntilMove = timeUntilStartMove;
    levelManager_ = LevelScreenLookup::levelManager(scene());
}

bool enemyScript::levelFrozenBehindNotice() const {
    const LevelManagerScript* manager = levelManager_.get();
    return manager && manager->currentGameState == LevelManagerScript::GameState::PrePlay;
}

void enemyScript::SetAnimation(const std::string& animation, bool loop, float timeScale) {
    CharacterFate::play(skeletonAnimatoin.get(), animation, loop, timeScale);
}

void enemyScript::AddAnimation(int trackIndex, const std::string& animation, bool loop, float delay) {
    if (SkeletonAnimation* skeleton = skeletonAnimatoin.get())
        skeleton->state().AddAnimation(trackIndex, animation, loop, delay);
}

void enemyScript::SetCharacterState(DinoState state) {
    // update() asks for idle or walk again every frame; without this check the animation would be
    // started anew each time.
    if (state == currentState) return;
    currentState = state;
    switch (state) {
        case DinoState::attack:
            SetAnimation(attack, false, 1.0f);
            // The queued idle changes only the figure: currentState stays attack.
            AddAnimation(0, idle, true, kBackToIdleAfterAttack);
            break;
        case DinoState::idle:
            SetAnimation(idle, true, 1.0f);
            break;
        case DinoState::walk:
            SetAnimation(walk, true, 1.0f);
            break;
        case DinoState::burned:
            SetAnimation(burned, true, 1.0f);
            break;
        case DinoState::smashed:
            SetAnimation(smashed, false, 1.0f);
            break;
        case DinoState::drowning:
            SetAnimation(drowning, true, 1.0f);
            break;
        case DinoState::drowningDeath:
            SetAnimation(drowningDeath, false, 1.0f);
            break;
    }
}

void enemyScript::update() {
    // With a delay of 0.5 s and frames of 0.25 s, two frames count down to 0 and the third sets
    // movingTimerIsDone. A delay of 0 sets it in the first frame, while kNeverMoves skips the
    // block and leaves it false. The level notice is checked only further down and does not hold
    // this countdown by itself.
    if (timeUntilStartMove != kNeverMoves) {
        if (currentTimeUntilMove > 0.0f) {
            currentTimeUntilMove -= Time::deltaTime();
        } else if (firstChange) {
            movingTimerIsDone = true;
            firstChange = false;
        }
    }
    switch (currentState) {
        case DinoState::burned:
        case DinoState::smashed:
        case DinoState::drowning:
        case DinoState::drowningDeath:
        case DinoState::attack:
            // Without this return the code below would replace the bite or death animation with
            // idle or walk in the next frame.
            return;
        default:
            break;
    }
    // Behind the level notice the world is frozen: no walk, no footsteps.
    if (!movingTimerIsDone || levelFrozenBehindNotice()) return;
    if (!canSeePlayer) {
        SetCharacterState(DinoState::idle);
        return;
    }
    startedWalking = true;
    SetCharacterState(DinoState::walk);
    Move();
    SoundCue::playIfNotPlaying("DinoWalk");
}

void enemyScript::lateUpdate() {
    // Each frame's walking decision uses the sight of the frame before.
    canSeePlayer = sees();
}

Vec2 enemyScript::facing() const {
    const Transform& t = transform();
    // For an unrotated object at (5, 0) with an x scale of -2, the local point (1, 0) lands at (3,
    // 0); the difference (-2, 0) normalizes to (-1, 0).
    return (t.transformPoint({1.0f, 0.0f}) - t.position()).normalized();
}

RaycastHit2D enemyScript::CheckRaycast(Vec2 direction) const {
    const Vec2 p = transform().position();
    // Only the sign of x counts: from (5, 0) a ray to the left starts at (4, 0), and so does a
    // vertical one.
    const Vec2 origin =
        direction.x > 0.0f ? Vec2{p.x + kRayStartAhead, p.y} : Vec2{p.x - kRayStartAhead, p.y};
    return Physics2D::Raycast(origin, direction, raycastMaxDistance, layerMask);
}

bool enemyScript::sees() {
    RaycastHit2D hit = CheckRaycast(facing());
    if (!hit) {
        sightBlockedBy_.clear();
        return false;
    }
    const std::string& name = hit.gameObject->name();
    // Only the one hit the ray returns is judged, so a fear area behind another object on its
    // layers stays unseen.
    if (name == "FearTrigger" || name == "FearCollider") {
        sightBlockedBy_.clear();
        return true;
    }
    // "Hit the collidable object <name>": kept for whoever looks, not printed every frame.
    sightBlockedBy_ = name;
    return false;
}

void enemyScript::Move() {
    if (waypointIndex < 0 || static_cast<size_t>(waypointIndex) >= waypoints.size()) return;
    const Vec2 target = waypoints[static_cast<size_t>(waypointIndex)];
    // moveTowards stops at the target instead of passing it, so the tiny kArrived is enough to
    // detect arrival. At speed 2 a frame of 0.02 s moves 0.04 units, and at most one waypoint is
    // reached per frame.
    const Vec2 now = Vec2::moveTowards(transform().position(), target, moveSpeed * Time::deltaTime());
    transform().setPosition(now);
    if (Vec2::distance(now, target) < kArrived) ++waypointIndex;
}

Routine enemyScript::PlayBiteSound(float time) {
    co_await WaitForSeconds{time};
    SoundCue::playIfNotPlaying("DinoBite");
}

Routine enemyScript::ScaleOverTime(Ref<GameObject> object, float time) {
    return ScaleOverTime::growShrinkAndDestroy(std::move(object), time);
}

void enemyScript::onTriggerEnter(Collider& other) {
    const GameObject& o = other.gameObject();
    // Dead, it bites no more: its colliders are gone at the end of the frame of its death.
    if (isDead() || (!o.compareTag("duck") && !o.compareTag("girl"))) return;
    if (Animator* controller = anim.get()) controller->SetTrigger("bite");
    SetCharacterState(DinoState::attack);
    startRoutine(PlayBiteSound(kBiteSoundDelay));
}

void enemyScript::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const GameObject& o = *collision.gameObject;
    // Its colliders go at the end of the frame of its death; until then a second lethal touch
    // (another drop of the same pour) must not report the kill again.
    if (isDead()) return;
    if (DropState::isLava(&o)) {
        DeathByFire();
    } else if (o.compareTag("Boulder") || o.compareTag("spikes")) {
        DeathBySmash();
    } else if (o.compareTag("duck")) {
        if (Transform* head = transform().find("Colliders/head")) scene().destroy(head->gameObject());
    }
    // startedWalking is not reset when the walk stops, so a dinosaur that stands still again can
    // still break parts.
    if (isBreakable(o) && startedWalking && BreakSomthingPe && collision.contactCount() > 0)
        scene().instantiate(BreakSomthingPe, collision.getContact(0).point);
}

void enemyScript::tellLevelHit() {
    if (LevelManagerScript* manager = LevelScreenLookup::levelManager(scene())) manager->EnemyGotHit();
}

void enemyScript::DeathByFire() {
    CharacterFate::freeze(m_Rigidbody.get());
    // From here on isDead() is true, which makes further collisions and bites return early until
    // the colliders are gone.
    SetCharacterState(DinoState::burned);
    CharacterFate::burn(*this, firePE, smokePe, transform().position() - Vec2{0.0f, kEffectDrop},
                        kFireScaleTime, skeletonAnimatoin.get());
    tellLevelHit();
    CharacterFate::removeOwnChild(transform(), "Colliders");
    SoundCue::play("DinoDead");
}

void enemyScript::DeathBySmash() {
    CharacterFate::freeze(m_Rigidbody.get());
    SetCharacterState(DinoState::smashed);
    tellLevelHit();
    CharacterFate::removeOwnChild(transform(), "Colliders");
    SoundCue::play("DinoDead");
}
