/*
 * Cuts a sprite's rectangle into polygons and makes each a physics object of its own. awake() can
 * build the pieces early as inactive children; shatter() frees those, or cuts new ones when none
 * are left, and then destroys the whole object. Both paths build through makePiece(), which
 * parents and places a piece according to the path. The whole object is given up only once there
 * are pieces to replace it.
 */
#include "characters/SpriteShatter.hpp"

#include <algorithm>
#include <limits>

#include "characters/RemoveColliderAfterDelay.hpp"
#include "characters/RemoveWhenOffScreen.hpp"
#include "characters/ShatterCutter.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "render/Painter.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
void plainPiece(Painter& p, const SpriteRenderer& sprite, std::span<const Vec2> outline) {
    p.fillPolygon(outline, sprite.fillColor.darker(0.3f));
}
}  // namespace

void SpriteShatter::awake() {
    if (preparedPieces > 0 && prepared_.empty()) prepare(preparedPieces);
}

void SpriteShatter::prepare(int count) {
    const SpriteRenderer* sprite = getComponent<SpriteRenderer>();
    if (!sprite) return;
    for (const std::vector<Vec2>& outline : ShatterCutter::cut(sprite->size, count))
        prepared_.emplace_back(&makePiece(outline, true));
}

// The outline is shifted so that its centroid becomes the piece's origin, and the piece is then
// placed at that centroid. A cell with corners (0, 0), (2, 0), (2, 1), (0, 1) has its centroid at
// (1, 0.5), so the outline runs from (-1, -0.5) to (1, 0.5) and the picture box is 2 by 1.
GameObject& SpriteShatter::makePiece(const std::vector<Vec2>& cell, bool prepared) {
    const SpriteRenderer* sprite = getComponent<SpriteRenderer>();
    const Vec2 offset = sprite ? sprite->offset : Vec2{};
    const Vec2 centre = ShatterCutter::centroid(cell);
    std::vector<Vec2> outline;
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, high = -low;
    for (Vec2 p : cell) {
        outline.push_back(p - centre);
        low = {std::min(low.x, p.x - centre.x), std::min(low.y, p.y - centre.y)};
        high = {std::max(high.x, p.x - centre.x), std::max(high.y, p.y - centre.y)};
    }

    GameObject& piece =
        prepared ? scene().createObject(kPieceName, &gameObject()) : scene().createObject(kPieceName);
    piece.setLayer(gameObject().layer());
    if (prepared) {
        piece.setActive(false);
        piece.transform().setLocalPosition(centre + offset);
    } else {
        // Without a parent to inherit from, a loose piece takes the object's world position,
        // rotation and scale directly.
        piece.transform().setPosition(transform().transformPoint(centre + offset));
        piece.transform().setRotation(transform().rotation());
        piece.transform().setLocalScale(transform().lossyScale());
    }
    auto& body = piece.addComponent<Rigidbody2D>();
    body.setMass(pieceMass);
    piece.addComponent<PolygonCollider2D>().setPoints(outline);
    auto& look = piece.addComponent<SpriteRenderer>();
    // The piece's picture box holds its outline, so it is culled and lit like any sprite.
    look.size = {std::max(2.0f * std::max(-low.x, high.x), 0.01f),
                 std::max(2.0f * std::max(-low.y, high.y), 0.01f)};
    if (sprite) {
        look.sortingOrder = sprite->sortingOrder;
        look.fillColor = sprite->fillColor;
        look.color = sprite->color;
    }
    PieceArt art = pieceArt ? pieceArt : PieceArt(plainPiece);
    // The lambda holds its own copies of art and outline, since it is called after this function's
    // locals are gone.
    look.art = [art, outline](Painter& p, const SpriteRenderer& s) { art(p, s, outline); };
    piece.addComponent<RemoveWhenOffScreen>();
    return piece;
}

void SpriteShatter::shatter(bool removeColliders) {
    if (shattered_) return;
    const SpriteRenderer* sprite = getComponent<SpriteRenderer>();
    // Its own colliders go at once: the pieces must not be thrown out of the whole object before
    // it is removed at the end of the frame.
    std::vector<Collider*> own = gameObject().getComponents<Collider>();

    std::vector<GameObject*> pieces;
    for (const Ref<GameObject>& p : prepared_)
        if (GameObject* piece = p.get()) pieces.push_back(piece);
    prepared_.clear();
    if (!pieces.empty()) {
        for (GameObject* piece : pieces) {
            if (removeColliders) piece->addComponent<RemoveColliderAfterDelay>();
            // Prepared pieces got their tint when they were built, so the object's current one is
            // copied now.
            if (auto* look = piece->getComponent<SpriteRenderer>(); look && sprite)
                look->color = sprite->color;
            piece->transform().setParent(nullptr, true);
            piece->setActive(true);
        }
    } else if (cutAtRunTime && sprite) {
        for (const std::vector<Vec2>& outline : ShatterCutter::cut(sprite->size, runTimePieces))
            pieces.push_back(&makePiece(outline, false));
    }
    // With no pieces the object stays whole and shattered_ stays false, so a later call can try
    // again.
    if (pieces.empty()) return;
    shattered_ = true;
    for (GameObject* piece : pieces) released_.emplace_back(piece);
    for (Collider* c : own) c->setEnabled(false);
    scene().destroy(gameObject());
}
