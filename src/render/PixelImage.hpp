#pragma once

#include <cstdint>
#include <vector>

#include "render/Color.hpp"

// A picture painted by code on the CPU a pixel at a time (a coarse field shaded into colour) and
// shown by Painter::drawImage. Pixels are 0xAARRGGBB with straight alpha, row 0 at the top.
//
// The picture is shown with bilinear filtering, which blends the colours of neighbours as well
// as their alpha: a transparent pixel beside a drawn one should carry that one's colour, or a
// dark seam shows. The pixels along the border should stay transparent, because renderers
// differ in what they sample beyond it.
class PixelImage {
  public:
    PixelImage();
    PixelImage(const PixelImage&) = delete;
    PixelImage& operator=(const PixelImage&) = delete;

    // A new size with every pixel transparent.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    const uint32_t* row(int y) const {
        return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    }
    const uint32_t* data() const { return pixels_.data(); }

    // To be called once the pixels are painted: the next drawImage sends them to the renderer.
    void changed() { ++version_; }
    // `id` tells this image from every other; `version` counts its changed() calls.
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    // A colour as a 0xAARRGGBB pixel, straight alpha.
    static uint32_t pack(const Color& c) {
        return static_cast<uint32_t>(c.a8()) << 24 | static_cast<uint32_t>(c.r8()) << 16 |
               static_cast<uint32_t>(c.g8()) << 8 | c.b8();
    }
    static uint8_t alphaOf(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 24); }

  private:
    uint64_t id_;  // tells one image from another in the painter's texture cache
    uint64_t version_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};
