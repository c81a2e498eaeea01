#include "liquids/LiquidField.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace {
constexpr int kMaxCells = 2048;  // per side; the grid covers at most the screen
constexpr float kDiagonal = 1.41421356f;

// out += weight * in, four at a time (GCC and Clang vector extensions): the blur's inner loop,
// which the compiler would not vectorise on its own at our optimisation level.
using Floats = float __attribute__((vector_size(16)));

void addScaled(float* out, const float* in, float weight, size_t n) {
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        Floats a, b;
        std::memcpy(&a, out + i, sizeof a);
        std::memcpy(&b, in + i, sizeof b);
        a += b * weight;
        std::memcpy(out + i, &a, sizeof a);
    }
    for (; i < n; ++i) out[i] += weight * in[i];
}
}  // namespace

LiquidField::Drop LiquidField::Drop::stretched(Vec2 center, float grown, float sigma) {
    const float s = std::clamp(grown, 0.0f, sigma);
    // Each half peaks at exp(-s^2 / 2 sigma^2) in the middle.
    return {center, std::exp(0.5f * s * s / (sigma * sigma)), s, 2, 0.0f};
}

LiquidField::Drop LiquidField::Drop::streak(Vec2 center, Vec2 velocity, float trail, float sigma) {
    if (!(trail > 0.0f) || !(velocity.length() > 0.0f)) return {center};
    const int parts = std::clamp(static_cast<int>(std::ceil(2.0f * trail / sigma)) + 1, 2, kMaxStreakParts);
    Drop d{center, std::max(1.0f, kStreakPartWeight * static_cast<float>(parts)),
           std::min(trail, 0.5f * sigma * static_cast<float>(kMaxStreakParts - 1)), parts,
           std::atan2(velocity.y, velocity.x)};
    d.inLine = true;
    return d;
}

RectF LiquidField::worldRect() const {
    const float c = shape_.cell;
    return {left_, topEdge_ - static_cast<float>(height_) * c, static_cast<float>(width_) * c,
            static_cast<float>(height_) * c};
}

Vec2 LiquidField::worldOf(float x, float y) const {
    return {left_ + (x + 0.5f) * shape_.cell, topEdge_ - (y + 0.5f) * shape_.cell};
}

bool LiquidField::build(std::span<const Drop> drops, const RectF& visible, const Shape& shape) {
    shape_ = shape;
    width_ = height_ = 0;
    if (drops.empty() || !(shape.cell > 0.0f) || !(shape.sigma > 0.0f) || visible.empty()) return false;
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Drop& d : drops) {
        x0 = std::min(x0, d.center.x - d.spread);
        x1 = std::max(x1, d.center.x + d.spread);
        y0 = std::min(y0, d.center.y - d.spread);
        y1 = std::max(y1, d.center.y + d.spread);
    }
    const float c = shape.cell;
    // One cell past the screen's edge, so that the picture's own edge is never on screen.
    const RectF box =
        RectF{x0 - shape.reach, y0 - shape.reach, x1 - x0 + 2 * shape.reach, y1 - y0 + 2 * shape.reach}
            .intersection(visible.inflated(c));
    if (box.empty()) return false;
    left_ = std::floor(box.x / c) * c;
    topEdge_ = std::ceil(box.bottom() / c) * c;
    width_ = std::clamp(static_cast<int>(std::ceil((box.right() - left_) / c - 1e-3f)), 1, kMaxCells);
    height_ = std::clamp(static_cast<int>(std::ceil((topEdge_ - box.y) / c - 1e-3f)), 1, kMaxCells);
    pad_ = std::clamp(static_cast<int>(std::ceil(3.0f * shape.sigma / c)), 1, 64);
    kernel_.resize(static_cast<size_t>(2 * pad_ + 1));
    for (int k = -pad_; k <= pad_; ++k) {
        const float r = static_cast<float>(k) * c / shape.sigma;
        kernel_[static_cast<size_t>(k + pad_)] = std::exp(-0.5f * r * r);
    }
    splat(drops);
    blur();
    if (shape.surface) findSurface();
    return true;
}

void LiquidField::splat(std::span<const Drop> drops) {
    // Each drop goes to its four nearest cells of the padded grid, so it moves smoothly between
    // cells; the blur then turns the points into bumps.
    const int w = width_ + 2 * pad_, h = height_ + 2 * pad_;
    mass_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
    const float c = shape_.cell;
    auto add = [&](Vec2 p, float weight) {
        const float gx = (p.x - left_) / c - 0.5f + static_cast<float>(pad_);
        const float gy = (topEdge_ - p.y) / c - 0.5f + static_cast<float>(pad_);
        const float fx0 = std::floor(gx), fy0 = std::floor(gy);
        if (fx0 < -1.0f || fy0 < -1.0f || fx0 >= static_cast<float>(w) || fy0 >= static_cast<float>(h))
            return;
        const int ix = static_cast<int>(fx0), iy = static_cast<int>(fy0);
        const float fx = gx - fx0, fy = gy - fy0;
        const float share[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
        for (int k = 0; k < 4; ++k) {
            const int x = ix + (k & 1), y = iy + (k >> 1);
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            mass_[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] +=
                weight * share[k];
        }
    };
    for (const Drop& d : drops) {
        if (!(d.weight > 0.0f)) continue;
        if (d.spread > 0.0f && d.parts > 1) {
            const float share = d.weight / static_cast<float>(d.parts);
            if (d.inLine) {
                const Vec2 along = Vec2{std::cos(d.angle), std::sin(d.angle)} * d.spread;
                for (int k = 0; k < d.parts; ++k)
                    add(d.center +
                            along * (2.0f * static_cast<float>(k) / static_cast<float>(d.parts - 1) - 1.0f),
                        share);
                continue;
            }
            for (int k = 0; k < d.parts; ++k) {
                const float a = d.angle + 6.2831853f * static_cast<float>(k) / static_cast<float>(d.parts);
                add(d.center + Vec2{std::cos(a), std::sin(a)} * d.spread, share);
            }
        } else {
            add(d.center, d.weight);
        }
    }
}

void LiquidField::blur() {
    // A Gaussian is separable: along the rows, then down the columns. Rows without any drop are
    // skipped in both passes, which keeps sparse steam cheap.
    const int w = width_ + 2 * pad_, h = height_ + 2 * pad_, taps = 2 * pad_ + 1;
    const size_t gw = static_cast<size_t>(width_);
    std::vector<char> filled(static_cast<size_t>(h), 0);
    rows_.assign(static_cast<size_t>(h) * gw, 0.0f);
    for (int y = 0; y < h; ++y) {
        const float* in = mass_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        if (std::all_of(in, in + w, [](float v) { return v == 0.0f; })) continue;
        filled[static_cast<size_t>(y)] = 1;
        float* out = rows_.data() + static_cast<size_t>(y) * gw;
        for (int k = 0; k < taps; ++k) addScaled(out, in + k, kernel_[static_cast<size_t>(k)], gw);
    }
    density_.assign(static_cast<size_t>(height_) * gw, 0.0f);
    for (int y = 0; y < height_; ++y) {
        float* out = density_.data() + static_cast<size_t>(y) * gw;
        for (int k = 0; k < taps; ++k) {
            if (!filled[static_cast<size_t>(y + k)]) continue;
            addScaled(out, rows_.data() + static_cast<size_t>(y + k) * gw, kernel_[static_cast<size_t>(k)],
                      gw);
        }
    }
}

void LiquidField::findSurface() {
    const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    distance_.resize(n);
    facing_.resize(n);
    const float threshold = shape_.threshold;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float f = density(x, y);
            const float gx =
                0.5f * (density(std::min(x + 1, width_ - 1), y) - density(std::max(x - 1, 0), y));
            const float gy =
                0.5f * (density(x, std::min(y + 1, height_ - 1)) - density(x, std::max(y - 1, 0)));
            const float g = std::sqrt(gx * gx + gy * gy);
            // Near the surface the density is close to linear: its excess over the gradient is
            // the distance to the surface, to a fraction of a cell.
            distance_[at(x, y)] = std::clamp((f - threshold) / std::max(g, 1e-4f), -kFar, kFar);
            facing_[at(x, y)] = g > 1e-6f ? gy / g : 0.0f;  // rows go down: density growing downward faces up
        }
    if (shape_.deepDistance) measureDistances();
    measureDepths();
    smoothDepths();
}

void LiquidField::measureDistances() {
    // Deeper inside, the linear guess fails; a two-pass chamfer sweep carries the distance in
    // from the cells along the surface. It runs on a copy with a border of far cells (the body
    // goes on off screen), where outside cells count as the surface itself.
    const float threshold = shape_.threshold;
    const int w = width_ + 2;
    sweep_.assign(static_cast<size_t>(w) * static_cast<size_t>(height_ + 2), kFar);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const size_t i = at(x, y);
            float d = distance_[i];
            if (density_[i] < threshold)
                d = 0.0f;
            else if (d > 1.5f)
                d = kFar;
            sweep_[static_cast<size_t>(y + 1) * static_cast<size_t>(w) + static_cast<size_t>(x + 1)] = d;
        }
    const auto sw = static_cast<ptrdiff_t>(w);
    auto relax = [&](ptrdiff_t i, ptrdiff_t side, ptrdiff_t up, ptrdiff_t upSide, ptrdiff_t upOther) {
        float& d = sweep_[static_cast<size_t>(i)];
        if (d <= 0.0f) return;
        d = std::min({d, sweep_[static_cast<size_t>(i + side)] + 1.0f,
                      sweep_[static_cast<size_t>(i + up)] + 1.0f,
                      sweep_[static_cast<size_t>(i + upSide)] + kDiagonal,
                      sweep_[static_cast<size_t>(i + upOther)] + kDiagonal});
    };
    for (int y = 1; y <= height_; ++y)
        for (int x = 1; x <= width_; ++x) relax(y * sw + x, -1, -sw, -sw - 1, -sw + 1);
    for (int y = height_; y >= 1; --y)
        for (int x = width_; x >= 1; --x) relax(y * sw + x, 1, sw, sw + 1, sw - 1);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const size_t i = at(x, y);
            if (density_[i] >= threshold)
                distance_[i] =
                    sweep_[static_cast<size_t>(y + 1) * static_cast<size_t>(w) + static_cast<size_t>(x + 1)];
        }
}

void LiquidField::measureDepths() {
    depth_.assign(distance_.size(), -1.0f);
    thickness_.assign(distance_.size(), -1.0f);
    columnTop_.assign(static_cast<size_t>(width_), -1.0f);
    const float threshold = shape_.threshold;
    for (int x = 0; x < width_; ++x) {
        float surface = 0.0f;  // row of the surface above, with its fraction
        int start = -1;        // first row of the run of cells inside the body
        auto endRun = [&](int end, float thickness) {
            for (int y = start; y < end; ++y) thickness_[at(x, y)] = thickness;
            start = -1;
        };
        for (int y = 0; y < height_; ++y) {
            const float f = density(x, y);
            if (f < threshold) {
                if (start >= 0) endRun(y, static_cast<float>(y) - surface);
                continue;
            }
            const float above = y > 0 ? density(x, y - 1) : threshold;
            if (y == 0) {
                surface = -kFar;  // the body goes on above the screen
            } else if (above < threshold) {
                surface = static_cast<float>(y - 1) + (threshold - above) / std::max(f - above, 1e-6f);
                if (columnTop_[static_cast<size_t>(x)] < 0.0f) columnTop_[static_cast<size_t>(x)] = surface;
            }
            if (start < 0) start = y;
            depth_[at(x, y)] = static_cast<float>(y) - surface;
        }
        if (start >= 0) endRun(height_, kFar);  // it goes on below the screen
    }
}

void LiquidField::smoothDepths() {
    // A running mean over a few cells on each side, of the cells inside the body only.
    constexpr int kReach = 6;
    smoothDepth_.assign(depth_.size(), -1.0f);
    for (int y = 0; y < height_; ++y) {
        const float* row = depth_.data() + at(0, y);
        float* out = smoothDepth_.data() + at(0, y);
        float sum = 0.0f;
        int count = 0;
        auto take = [&](int x, int sign) {
            if (x < 0 || x >= width_ || row[x] < 0.0f) return;
            sum += static_cast<float>(sign) * row[x];
            count += sign;
        };
        for (int x = 0; x < kReach && x < width_; ++x) take(x, 1);
        for (int x = 0; x < width_; ++x) {
            take(x + kReach, 1);
            take(x - kReach - 1, -1);
            if (row[x] >= 0.0f && count > 0) out[x] = sum / static_cast<float>(count);
        }
    }
}
