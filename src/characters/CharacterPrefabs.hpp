#pragma once

#include <vector>

#include "engine/Prefab.hpp"
#include "engine/Vec2.hpp"

class GameObject;

// The characters as levels place them. Each object's origin is the middle of its body; a level
// gives the point between the feet, and standOnFeet puts the character there.
//
//   Girl (GirlScript, body: falls only)          Duck (DuckScript, body: falls only)
//     Skeleton      her figure                     Skeleton      its figure
//     colliders     tag "girl": her body           colliders     tag "duck": its body
//     FearCollider  trigger: danger, sight, fruit  FearTrigger   trigger: danger, sight
//     face          trigger on its own body
//
//   Enemy (tag "Enemy", enemyScript, Animator with "bite", body turning never)
//     Skeleton      its figure
//     Colliders     tag "Enemy": its body and bite area
//       head        tag "Enemy": the head, lunging in a bite
//
// All on the layer "Character" (the dinosaur: "Enemy"). The dinosaur's sight ray meets walls,
// props, pins and the characters' fear areas (layers "Default", "Pin", "Character"), not drops.
class CharacterPrefabs {
  public:
    static constexpr int kSortingOrder = 50;

    // The three characters, built as drawn above.
    static Prefab girl();
    static Prefab duck();
    static Prefab dinosaur();

    // Stands a character (of any of the three) with its feet at `feet`.
    static void standOnFeet(GameObject& character, Vec2 feet);
    // The dinosaur's path, as the points its feet walk through.
    static void setWaypoints(GameObject& dinosaur, const std::vector<Vec2>& feetPoints);
    // Turns the dinosaur to face left (or right again).
    static void faceLeft(GameObject& dinosaur, bool left);
    // The height of a character's origin over its feet.
    static float feetBelow(const GameObject& character);
};
