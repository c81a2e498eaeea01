#include "render/ImageScaler.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/PixelImage.hpp"

namespace {
// Eight 16-bit lanes: two pixels' channels blended at once (GCC and Clang vector extensions).
using Lanes = uint16_t __attribute__((vector_size(16)));
using Bytes = uint8_t __attribute__((vector_size(8)));

// Four 8-bit channels spread into 16-bit lanes, in the order they lie in memory, so that one
// multiply weighs all four at once (255 x 256 still fits a lane).
uint64_t spread(uint32_t p) {
    const uint64_t v = p;
    return ((v & 0xFF000000u) << 24) | ((v & 0x00FF0000u) << 16) | ((v & 0x0000FF00u) << 8) | (v & 0xFFu);
}

// The two image pixels around canvas coordinate `c` and the weight of the second, 0..256.
void sampleAt(float c, int size, int& from, int& to, uint16_t& weight) {
    const float f = std::floor(c);
    const int i = static_cast<int>(f);
    const int w = static_cast<int>((c - f) * 256.0f + 0.5f);
    from = std::clamp(i, 0, size - 1);
    to = std::clamp(i + 1, 0, size - 1);
    weight = static_cast<uint16_t>(std::clamp(w, 0, 256));
}
}  // namespace

const std::vector<uint16_t>& ImageScaler::stretched(const PixelImage& image, int source) {
    for (Row& row : rows_)
        if (row.source == source) return row.channels;
    Row& row = rows_[next_];
    next_ ^= 1;
    row.source = source;
    const size_t w = from_.size();
    row.channels.resize(w * 4);
    // Each image pixel is spread once, then weighed for every canvas column it reaches.
    const uint32_t* pixels = image.row(source);
    for (int c = used_[0]; c <= used_[1]; ++c) spreadRow_[static_cast<size_t>(c)] = spread(pixels[c]);
    // Two canvas pixels at a time, their weights laid out lane by lane beforehand.
    uint16_t* out = row.channels.data();
    size_t x = 0;
    for (; x + 2 <= w; x += 2) {
        const uint64_t from[2] = {spreadRow_[static_cast<size_t>(from_[x])],
                                  spreadRow_[static_cast<size_t>(from_[x + 1])]};
        const uint64_t to[2] = {spreadRow_[static_cast<size_t>(to_[x])],
                                spreadRow_[static_cast<size_t>(to_[x + 1])]};
        Lanes a, b;
        std::memcpy(&a, from, sizeof a);
        std::memcpy(&b, to, sizeof b);
        const Lanes wb = pairWeights_[x / 2];
        const Lanes mixed = (a * (256 - wb) + b * wb + 128) >> 8;
        std::memcpy(out + 4 * x, &mixed, sizeof mixed);
    }
    for (; x < w; ++x) {
        const uint64_t a = spreadRow_[static_cast<size_t>(from_[x])],
                       b = spreadRow_[static_cast<size_t>(to_[x])];
        const uint64_t wb = weight_[x], wa = 256u - wb;
        const uint64_t v = ((a * wa + b * wb + 0x0080008000800080ull) >> 8) & 0x00FF00FF00FF00FFull;
        std::memcpy(out + 4 * x, &v, sizeof v);
    }
    return row.channels;
}

void ImageScaler::scale(const PixelImage& image, float left, float top, float sx, float sy, int x0, int y0,
                        int w, int h, uint32_t* out, int pitch) {
    const int iw = image.width(), ih = image.height();
    if (iw <= 0 || ih <= 0 || w <= 0 || h <= 0 || !(sx > 0.0f) || !(sy > 0.0f)) return;
    const Columns columns{image.id(), image.version(), iw, left, sx, x0, w};
    if (!(columns == columns_)) {
        // The columns of a band stay the same from strip to strip: work them out once, and keep
        // the stretched rows the next strip starts with.
        columns_ = columns;
        for (Row& row : rows_) row.source = -1;
        from_.resize(static_cast<size_t>(w));
        to_.resize(static_cast<size_t>(w));
        weight_.resize(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x) {
            const auto k = static_cast<size_t>(x);
            sampleAt((static_cast<float>(x0 + x) + 0.5f - left) / sx - 0.5f, iw, from_[k], to_[k],
                     weight_[k]);
        }
        pairWeights_.resize(static_cast<size_t>(w) / 2);
        for (size_t k = 0; k < pairWeights_.size(); ++k) {
            const uint16_t w0 = weight_[2 * k], w1 = weight_[2 * k + 1];
            pairWeights_[k] = Lanes{w0, w0, w0, w0, w1, w1, w1, w1};
        }
        used_[0] = *std::min_element(from_.begin(), from_.end());
        used_[1] = *std::max_element(to_.begin(), to_.end());
    }
    spreadRow_.resize(static_cast<size_t>(iw));
    const size_t n = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        int r0 = 0, r1 = 0;
        uint16_t wy = 0;
        sampleAt((static_cast<float>(y0 + y) + 0.5f - top) / sy - 0.5f, ih, r0, r1, wy);
        const uint16_t* a = stretched(image, r0).data();
        const uint16_t* b = stretched(image, r1).data();
        auto* dst = reinterpret_cast<uint8_t*>(out + static_cast<size_t>(y) * static_cast<size_t>(pitch));
        // Down the column, two pixels at a time.
        const auto wb = static_cast<uint16_t>(wy), wa = static_cast<uint16_t>(256 - wy);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            Lanes va, vb;
            std::memcpy(&va, a + i, sizeof va);
            std::memcpy(&vb, b + i, sizeof vb);
            const Lanes mixed = (va * wa + vb * wb + 128) >> 8;
            const Bytes bytes = __builtin_convertvector(mixed, Bytes);
            std::memcpy(dst + i, &bytes, sizeof bytes);
        }
        for (; i < n; ++i) dst[i] = static_cast<uint8_t>((a[i] * wa + b[i] * wb + 128u) >> 8);
    }
}
