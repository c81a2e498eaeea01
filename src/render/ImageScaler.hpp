#pragma once

#include <cstdint>
#include <vector>

class PixelImage;

// Bilinear magnification of a PixelImage on the CPU, sampled the way a GPU samples a texture with
// linear filtering (at pixel centres, straight alpha, clamped at the image's edge). A software
// renderer shows pictures through it at their full size, which is several times faster than
// letting it stretch them.
class ImageScaler {
  public:
    // The image covers the canvas box from (left, top), `sx` x `sy` canvas pixels per image pixel.
    // Writes the canvas pixels [x0, x0 + w) x [y0, y0 + h) of it into `out` (`pitch` pixels a row).
    void scale(const PixelImage& image, float left, float top, float sx, float sy, int x0, int y0, int w,
               int h, uint32_t* out, int pitch);

  private:
    // An image row stretched across the part, a byte of each channel in 16 bits.
    struct Row {
        int source = -1;
        std::vector<uint16_t> channels;
    };
    const std::vector<uint16_t>& stretched(const PixelImage& image, int source);

    std::vector<int> from_, to_;    // per canvas column: the two image columns
    std::vector<uint16_t> weight_;  // and the weight of the second, 0..256
    // The weights of two columns side by side, one per channel lane (GCC and Clang vectors).
    using Lanes = uint16_t __attribute__((vector_size(16)));
    std::vector<Lanes> pairWeights_;
    // The image and canvas columns the tables and the stretched rows were worked out for.
    struct Columns {
        uint64_t image = 0, version = 0;
        int imageWidth = 0;
        float left = 0.0f, scale = 0.0f;
        int x0 = 0, width = 0;
        bool operator==(const Columns&) const = default;
    };
    Columns columns_;
    int used_[2] = {0, 0};             // the image columns the part reads
    std::vector<uint64_t> spreadRow_;  // an image row, a channel in 16 bits
    Row rows_[2];
    int next_ = 0;  // the row to reuse next
};
