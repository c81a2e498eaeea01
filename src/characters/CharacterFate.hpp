#pragma once

#include <string>

#include "engine/Prefab.hpp"
#include "engine/Vec2.hpp"

class Collision;
class Component;
class GameObject;
class Rigidbody2D;
class Scene;
class SkeletonAnimation;
class Transform;

// The steps the living things of a level share: the heroine, the ducks and the dinosaur stand
// upright and only fall, read what struck them the same way, and die through the same effects.
class CharacterFate {
  public:
    static constexpr const char* kBurnedSkin = "Burned";

    // What a solid touch does to a character: lava burns, a boulder or spikes smash, the
    // dinosaur ("Enemy") eats.
    enum class Hit { none, fire, smash, enemy };
    // What the touch means by the tag of the body on its other side; none for anything else.
    static Hit hitOf(const Collision& collision);
    // Calls the death that a solid touch means for a protected character (one that is a friend
    // of this class and has DeathByFire, DeathBySmash and DeathByEnemy).
    template <class Character>
    static void dieOfHit(Character& who, const Collision& collision) {
        switch (hitOf(collision)) {
            case Hit::fire:
                return who.DeathByFire();
            case Hit::smash:
                return who.DeathBySmash();
            case Hit::enemy:
                return who.DeathByEnemy();
            case Hit::none:
                return;
        }
    }

    // Lets the body fall but neither slide sideways nor turn.
    static void standUpright(Rigidbody2D* body);
    // Holds the body where it is, for good.
    static void freeze(Rigidbody2D* body);

    // Plays `animation` on track 0 at `timeScale`; nothing without a skeleton.
    static void play(SkeletonAnimation* skeleton, const std::string& animation, bool loop, float timeScale);

    // Destroys the character's own child named `name` (its body colliders). A scene-wide path
    // lookup could find another character of the same name.
    static void removeOwnChild(Transform& character, const char* name);

    // Fire grown and shrunk away over `fireTime` seconds (a routine of `host`) and smoke at `at`;
    // the skeleton, if any, puts on its burned skin.
    static void burn(Component& host, const Prefab& fire, const Prefab& smoke, Vec2 at, float fireTime,
                     SkeletonAnimation* skeleton);
    // The bite: the figure goes, the "eaten" effect and a pile of bones stay at `at`.
    static void eaten(Scene& scene, const Prefab& eatenEffect, const Prefab& bones, Vec2 at,
                      SkeletonAnimation* skeleton);

    // Ends the level as lost, if it has a manager.
    static void tellLevelLost(Scene& scene);
};
