#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"

class Painter;
class SpriteRenderer;

// Breaks the sprite of its object into pieces that fall under physics. Pieces are prepared when
// the object is built (`preparedPieces` of them, as inactive children cut from the sprite's
// rectangle) or, when none are prepared and `cutAtRunTime` is set, cut at the moment of the
// shatter. Shattering releases them into the scene, each a small body with a polygon collider
// drawn as its piece of the picture, and removes the object itself once pieces exist.
//
// With `removeColliders`, each prepared piece is given a RemoveColliderAfterDelay (burned wood
// falls through everything); pieces cut at run time always keep their colliders.
class SpriteShatter : public Component {
  public:
    // Draws one piece: its outline in the piece's own coordinates, and the piece's sprite (whose
    // `color` carries the tint the object had when it broke, whose `fillColor` is the object's).
    using PieceArt = std::function<void(Painter&, const SpriteRenderer&, std::span<const Vec2> outline)>;

    static constexpr const char* kPieceName = "Fragment";

    // Designer-set.
    int preparedPieces = 0;
    bool cutAtRunTime = true;
    int runTimePieces = 6;
    float pieceMass = 0.3f;
    PieceArt pieceArt;

    void awake() override;

    // Breaks the sprite as described above; only the first call does anything.
    void shatter(bool removeColliders);
    bool isShattered() const { return shattered_; }
    // The prepared pieces still waiting (inactive children), in cutting order.
    const std::vector<Ref<GameObject>>& preparedFragments() const { return prepared_; }
    // The pieces released by the shatter.
    const std::vector<Ref<GameObject>>& releasedFragments() const { return released_; }

  private:
    void prepare(int count);
    // One piece of `outline` (in the sprite's coordinates) as an object: a child waiting
    // inactive, or a loose active object placed in the world.
    GameObject& makePiece(const std::vector<Vec2>& outline, bool prepared);

    std::vector<Ref<GameObject>> prepared_;
    std::vector<Ref<GameObject>> released_;
    bool shattered_ = false;
};
