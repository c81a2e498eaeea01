#pragma once

#include <cstdint>
#include <map>

struct Collision;

// Touches of a pin counted per body on the other side. A pin is several collider pieces (bar,
// tip) and so may be the body it meets: each pair of pieces reports its own touch, but the pin
// must begin and end one contact per body it meets.
class PinContacts {
  public:
    // True when this piece touch is the first with that body (the contact begins).
    bool begin(const Collision& collision);
    // True when this piece touch was the last with that body (the contact ends).
    bool end(const Collision& collision);
    // Bodies touching now; clear() forgets them all.
    int bodiesTouching() const { return static_cast<int>(touching_.size()); }
    void clear() { touching_.clear(); }

  private:
    static uint64_t keyOf(const Collision& collision);
    std::map<uint64_t, int> touching_;  // other body's key -> piece touches
};
