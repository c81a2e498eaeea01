#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"

class Collider;
class Rigidbody2D;
class SkeletonAnimation;

// A duck's visible state.
enum class CharState : int32_t { idle = 0, scared = 1, burned = 2, smashed = 3 };

// A duck: it cannot walk, panics while danger is inside its trigger area and dies by lava, by a
// boulder or spikes, or by the dinosaur; water does not harm it. Any duck's death ends the level
// (Lose). Each duck wears a skin drawn at random from those the player owns ("Brown" always).
//
// Its object "Duck" holds its body; the children are "Skeleton" (its figure), "colliders" (its
// body, tag "duck") and "FearTrigger" (the trigger area, also what the dinosaur's sight meets).
class DuckScript : public Component {
  public:
    static constexpr float kEffectDrop = 0.3f;
    static constexpr float kFireScaleTime = 0.5f;
    static constexpr const char* kAlarmCue = "Duck3";
    static constexpr const char* kSmashCue = "Duck2";

    CharState currentState = CharState::idle;
    bool isDead = false;
    int dangerCounter = 0;
    std::vector<std::string> skins;

    // Designer-set.
    Ref<SkeletonAnimation> skeletonAnimatoin;
    std::string idle = "idle", alarmed = "alarmed", burned = "burned", smashed = "smashed";
    Prefab firePE, smokePe, eaten, pileOfBones;

    Ref<Rigidbody2D> m_Rigidbody;

    // A new state plays its animation; the same state again changes nothing.
    void SetCharacterState(CharState state);
    void SetAnimation(const std::string& animation, bool loop, float timeScale);
    // Switches off every polygon and circle collider of the duck and untags it (for scene events).
    void RemoveColliders();
    // Grows, shrinks and then destroys `object` over `time` seconds.
    Routine ScaleOverTime(Ref<GameObject> object, float time);

    // The state's name for reports.
    static const char* stateName(CharState state);

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

  private:
    friend class CharacterFate;  // dieOfHit calls the deaths
    void initSkinList();
    void DeathByFire();
    void DeathBySmash();
    void DeathByEnemy();
    Vec2 effectPoint() const;
};
