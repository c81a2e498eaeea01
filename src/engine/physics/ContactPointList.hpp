#pragma once

#include <array>
#include <cstddef>

#include "engine/physics/ContactPoint2D.hpp"

// The contact points of one touch, held in place (no allocation per contact event). Two shapes
// meet in at most two points; a collider made of several shapes may bring a few more.
class ContactPointList {
  public:
    static constexpr size_t kCapacity = 8;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == kCapacity; }
    const ContactPoint2D& operator[](size_t i) const { return points_[i]; }
    ContactPoint2D& operator[](size_t i) { return points_[i]; }
    const ContactPoint2D* begin() const { return points_.data(); }
    const ContactPoint2D* end() const { return points_.data() + size_; }
    ContactPoint2D* begin() { return points_.data(); }
    ContactPoint2D* end() { return points_.data() + size_; }

    void clear() { size_ = 0; }
    // Adds a point; beyond the capacity further points are dropped.
    void push_back(const ContactPoint2D& p) {
        if (size_ < kCapacity) points_[size_++] = p;
    }

  private:
    std::array<ContactPoint2D, kCapacity> points_{};
    size_t size_ = 0;
};
