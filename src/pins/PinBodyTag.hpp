#pragma once

#include <string_view>

struct Collision;

// The tag of the body on the other side of a touch: a level part is tagged on the object that
// carries its body ("pin" on the pin, "Enemy" on the dinosaur) while the touching collider may
// sit on a child, so both the collider's object and its body's object count.
class PinBodyTag {
  public:
    // True when the other side's collider object or body object has `tag`.
    static bool is(const Collision& collision, std::string_view tag);
};
