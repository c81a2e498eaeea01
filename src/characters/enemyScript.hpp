#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"
#include "engine/Vec2.hpp"
#include "engine/physics/RaycastHit2D.hpp"

class Animator;
class Collider;
class Rigidbody2D;
class LevelManagerScript;
class SkeletonAnimation;

// The dinosaur's visible state. No rule enters the two drowning states; they belong to the set.
enum class DinoState : int32_t {
    idle = 0,
    walk = 1,
    burned = 2,
    smashed = 3,
    drowning = 4,
    drowningDeath = 5,
    attack = 6
};

// The dinosaur. It stands still until its start delay has run out, then walks along its
// waypoints for as long as its sight ray meets a character's fear area ahead of it, and stops
// when something on the ray's layers hides the character. It bites the heroine or a duck that
// comes into its bite area (the victim dies of touching its body), burns in lava and is crushed
// by boulders and spikes; a death is reported to the level manager as EnemyGotHit.
//
// Its object "Enemy" (tag "Enemy") holds its body and this script; "Skeleton" is its figure,
// "Colliders" (tag "Enemy") its body, bite area and, under it, "head" (whose lunge the animation
// controller's "bite" plays).
class enemyScript : public Component {
  public:
    static constexpr float kNeverMoves = -1.0f;
    static constexpr float kArrived = 0.00001f;
    static constexpr float kRayStartAhead = 1.0f;
    static constexpr float kEffectDrop = 0.3f;
    static constexpr float kFireScaleTime = 0.5f;
    static constexpr float kBiteSoundDelay = 0.6f;
    static constexpr float kBackToIdleAfterAttack = 1.0f;

    DinoState currentState = DinoState::idle;

    // Designer-set.
    float timeUntilStartMove = kNeverMoves;
    std::vector<Vec2> waypoints;
    int waypointIndex = 0;
    float moveSpeed = 2.0f;
    uint32_t layerMask = 0;
    float raycastMaxDistance = 1000.0f;
    Ref<SkeletonAnimation> skeletonAnimatoin;
    std::string idle = "idle", walk = "walk", attack = "attack", burned = "burned", smashed = "smashed",
                drowning = "drowning", drowningDeath = "drowningDeath";
    Prefab firePE, smokePe, BreakSomthingPe;

    float currentTimeUntilMove = 0.0f;
    bool movingTimerIsDone = false;
    bool firstChange = true;
    bool canSeePlayer = false;
    bool startedWalking = false;
    Ref<Rigidbody2D> m_Rigidbody;
    Ref<Animator> anim;

    // A new state plays its animation; the same state again changes nothing.
    void SetCharacterState(DinoState state);
    void SetAnimation(const std::string& animation, bool loop, float timeScale);
    // Queues `animation` after the one playing on the track; `delay` goes to the animation state
    // as the queue delay.
    void AddAnimation(int trackIndex, const std::string& animation, bool loop, float delay);
    // Casts the sight ray along `direction` from one unit ahead of the dinosaur.
    RaycastHit2D CheckRaycast(Vec2 direction) const;
    bool isStartedWalking() const { return startedWalking; }
    // Its facing: the x axis of its object (mirrored by a negative x scale).
    Vec2 facing() const;
    // The object the sight ray last met that was no character (empty when none): what hides
    // the characters from it.
    const std::string& sightBlockedBy() const { return sightBlockedBy_; }
    bool isDead() const { return currentState == DinoState::burned || currentState == DinoState::smashed; }

    // The state's name for reports.
    static const char* stateName(DinoState state);

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

  private:
    bool sees();
    void Move();
    Routine PlayBiteSound(float time);
    Routine ScaleOverTime(Ref<GameObject> object, float time);
    void DeathByFire();
    void DeathBySmash();
    void tellLevelHit();
    bool levelFrozenBehindNotice() const;

    std::string sightBlockedBy_;
    Ref<LevelManagerScript> levelManager_;
};
