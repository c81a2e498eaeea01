#pragma once

#include <cstdint>
#include <string>

#include "characters/DangerTally.hpp"
#include "engine/Component.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"

class CapsuleCollider2D;
class Collider;
class Rigidbody2D;
class SkeletonAnimation;

// The heroine's visible state.
enum class GirlState : int32_t {
    idle = 0,
    scared = 1,
    burned = 2,
    smashed = 3,
    drowning = 4,
    drowningDeath = 5
};

// The heroine. She stands where the level puts her and cannot walk; she only falls. She panics
// while danger is inside her trigger areas, drowns when water covers her face for longer than
// `drawningMaxTime`, burns on touching lava, is crushed by a boulder or spikes and eaten by the
// dinosaur. Each death ends the level at once (Lose on the level manager), and runs only once.
//
// Her object "Girl" holds her body; its children are "Skeleton" (her figure), "colliders" (her
// body, tag "girl"), "FearCollider" (the trigger area through which she senses danger, the
// dinosaur sees her and fruit is drawn to her) and "face". The face is a trigger of its own body
// that follows her head; the face count counts the water drops overlapping it and nothing else.
// Its own overlaps reach her through GirlFaceSensor.
class GirlScript : public Component {
  public:
    static constexpr int kFaceBufferSize = 10;
    static constexpr float kEffectDrop = 0.3f;
    static constexpr float kFireScaleTime = 0.5f;
    static constexpr const char* kAlarmCue = "WomanAlarmed";

    GirlState currentState = GirlState::idle;
    bool isDead = false;
    int dangerCounter = 0;
    int amountOfWaterOnFace = 0;

    // Designer-set.
    float drawningMaxTime = 4.0f;
    Ref<CapsuleCollider2D> face;
    Ref<SkeletonAnimation> skeletonAnimatoin;
    std::string idle = "idle", alarmed = "alarmed", burned = "burned", smashed = "smashed",
                drowning = "drowning", drowningDeath = "drowningDeath";
    Prefab firePE, smokePe, eaten, pileOfBones, bubblePE;

    float drawningCurrentTime = 0.0f;
    Ref<Rigidbody2D> m_Rigidbody;

    // A new state plays its animation and starts or stops the alarm cue; the same state again changes
    // nothing.
    void SetCharacterState(GirlState state);
    void SetAnimation(const std::string& animation, bool loop, float timeScale);
    // Grows, shrinks and then destroys `object` over `time` seconds.
    Routine ScaleOverTime(Ref<GameObject> object, float time);

    // A trigger overlap of one of her areas began or ended (her own, and her face's).
    void DangerEntered(Collider& other);
    void DangerLeft(Collider& other);

    // The state's name for reports.
    static const char* stateName(GirlState state);

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override { DangerEntered(other); }
    void onTriggerExit(Collider& other) override { DangerLeft(other); }
    void onCollisionEnter(const Collision& collision) override;

  private:
    friend class CharacterFate;  // dieOfHit calls the deaths
    int countWaterOnFace() const;
    void CountDown();
    void DeathByFire();
    void DeathBySmash();
    void DeathByEnemy();
    void DeathByDrowning();
    Vec2 effectPoint() const;
    // The level manager holds its win countdown while she is under water.
    void tellDanger(bool inDanger);
    bool toldInDanger_ = false;
    DangerTally dangers_;
};
