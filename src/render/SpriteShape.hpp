#pragma once

// The procedural shapes a sprite can be drawn as when it has no art callback of its own.
enum class SpriteShape {
    Box,     // a block with rounded corners, a soft top-lit gradient and a darker edge
    Circle,  // a ball lit from the top left
    Ellipse,
    Capsule,   // a box whose ends are half circles
    Triangle,  // pointing up (+y)
    Star,
    Flat,  // a plain rectangle of the colour, no shading (backgrounds, masks)
    None,  // nothing drawn (invisible colliders that still need bounds)
};
