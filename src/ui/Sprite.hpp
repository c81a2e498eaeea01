#pragma once

#include <string>

#include "engine/Vec2.hpp"
#include "render/Color.hpp"

enum class ImageShape { None, Rect, RoundedRect, Circle };

// The pictures an image can carry on top of (or instead of) its shape, drawn from geometry.
enum class IconKind {
    None,
    Star,
    Heart,
    Lightning,
    Coin,
    Pause,
    Play,
    Restart,
    Home,
    ArrowLeft,
    ArrowRight,
    Lock,
    Hammer,
    Share,
    Check,
    Close,
    Gear,
    Plus,
    Music,
    Sound,
    Gift,
    Cart
};

// A picture drawn by the program: a shape with a fill or a top-to-bottom gradient, an optional
// raised lip, gloss, outline and drop shadow, and an optional icon. It is a plain value, so a
// designer can keep pictures ("starOn", "starOff") and swap them into an image.
struct Sprite {
    std::string name;
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 24.0f;  // RoundedRect; limited to half the shorter side
    Color fill = Colors::White;
    bool gradient = false;
    Color gradientTop = Colors::White;
    Color gradientBottom = Colors::White;
    // A darker lip of this many pixels under the face: the raised look of casual-game buttons.
    float bevel = 0.0f;
    bool gloss = false;  // a soft light band over the upper half of the face
    float outlineWidth = 0.0f;
    Color outlineColor = Colors::Text;
    bool shadow = false;
    Vec2 shadowOffset{0.0f, 10.0f};
    float shadowBlur = 20.0f;
    Color shadowColor = Colors::Shadow;
    IconKind icon = IconKind::None;
    Color iconColor = Colors::White;
    float iconSize = 0.6f;  // of the shorter side
    Vec2 iconOffset{0.0f, 0.0f};
};
