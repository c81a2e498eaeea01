#pragma once

#include <span>
#include <string>

#include "engine/Vec2.hpp"
#include "render/SpriteRenderer.hpp"

class Painter;

// The looks of the level props, drawn in their sprites' own units (centred, y up): fruit and the
// ring, wooden spikes, the boulder, bones, the bamboo springboard and the three woods, and the
// pieces wood breaks into.
class PropArt {
  public:
    enum class Wood { Burnable, Breakable, Click };

    // Fruit kinds a level may place.
    static constexpr const char* kFruitKinds[] = {"Apple", "Pear", "Cherry", "Orange", "Strawberry"};

    // The fruit of that kind (see kFruitKinds; any other kind is an apple), and the woods by kind.
    static SpriteRenderer::Art fruit(const std::string& kind);
    static void ring(Painter& p, const SpriteRenderer& sprite);
    static void spikes(Painter& p, const SpriteRenderer& sprite);
    static void boulder(Painter& p, const SpriteRenderer& sprite);
    static void bone(Painter& p, const SpriteRenderer& sprite);
    static void bamboo(Painter& p, const SpriteRenderer& sprite);
    static SpriteRenderer::Art wood(Wood kind);
    // One piece of broken wood: its outline in its own units.
    static void woodPiece(Painter& p, const SpriteRenderer& sprite, std::span<const Vec2> outline);
};
