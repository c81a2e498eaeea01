#include "liquids/LiquidLook.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Palette.hpp"
#include "liquids/LiquidNoise.hpp"
#include "render/PixelImage.hpp"

namespace {
// Written so that with constant edges the division folds away: painting runs per cell.
inline float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) * (1.0f / (edge1 - edge0)), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A smoothstep whose edges are known only at run time, with its division done once.
struct Ramp {
    float from, scale;
    Ramp(float edge0, float edge1) : from(edge0), scale(1.0f / (edge1 - edge0)) {}
    float operator()(float x) const {
        const float t = std::clamp((x - from) * scale, 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    }
};

// Colours without alpha while a cell is shaded; alpha is its own matter.
struct Rgb {
    float r, g, b;
};

constexpr Rgb rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

inline Rgb mixed(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline uint32_t pack(const Rgb& c, float alpha) {
    return static_cast<uint32_t>(Color::toByte(alpha)) << 24 |
           static_cast<uint32_t>(Color::toByte(c.r)) << 16 | static_cast<uint32_t>(Color::toByte(c.g)) << 8 |
           Color::toByte(c.b);
}

constexpr Rgb kWater = rgb(Palette::Water), kWaterDeep = rgb(Palette::WaterDeep),
              kWaterLight = rgb(Palette::WaterLight), kWaterRim = rgb(Palette::WaterRim),
              kWaterSurface = rgb(Palette::WaterSurface);
constexpr Rgb kLava = rgb(Palette::Lava), kLavaDark = rgb(Palette::LavaDark),
              kLavaHot = rgb(Palette::LavaHot), kLavaGlow = rgb(Palette::LavaGlow),
              kLavaCore = rgb(Palette::LavaCore), kLavaCrust = rgb(Palette::LavaCrust),
              kLavaPatch = rgb(Palette::LavaDark.darker(0.2f));
constexpr Rgb kGasEdge = rgb(Palette::GasEdge), kGasLight = rgb(Palette::GasLight);

// The picture's border must stay clear (see PixelImage).
void clearBorder(PixelImage& image) {
    const int w = image.width(), h = image.height();
    for (int x = 0; x < w; ++x) {
        image.row(0)[x] &= 0x00FFFFFFu;
        image.row(h - 1)[x] &= 0x00FFFFFFu;
    }
    for (int y = 0; y < h; ++y) {
        image.row(y)[0] &= 0x00FFFFFFu;
        image.row(y)[w - 1] &= 0x00FFFFFFu;
    }
}

// Noise lattices are square; sampling them turned hides their grain.
Vec2 turned(Vec2 p) {
    return {0.866f * p.x - 0.5f * p.y, 0.5f * p.x + 0.866f * p.y};
}

// A noise along one row of cells, sampled every few cells and joined linearly in between: the
// noise is far smoother than a cell, and this costs a fraction of sampling every cell.
template <class Noise>
void sampledRow(const LiquidField& field, std::vector<float>& out, Noise&& at) {
    constexpr int kStep = 4;
    const int w = field.width();
    out.resize(static_cast<size_t>(w));
    float previous = at(field.worldOf(0.0f, 0.0f).x);
    out[0] = previous;
    for (int x0 = 0; x0 + 1 < w; x0 += kStep) {
        const int x1 = std::min(x0 + kStep, w - 1);
        const float next = at(field.worldOf(static_cast<float>(x1), 0.0f).x);
        for (int x = x0 + 1; x <= x1; ++x)
            out[static_cast<size_t>(x)] =
                previous + (next - previous) * static_cast<float>(x - x0) / static_cast<float>(x1 - x0);
        previous = next;
    }
}

}  // namespace

LiquidField::Shape LiquidLook::shapeOf(STATES state, float cell) {
    LiquidField::Shape shape;
    shape.cell = cell;
    switch (state) {
        case STATES::GAS:
            // Wider, softer bumps: puffs rather than a body.
            shape.sigma = 0.22f;
            shape.threshold = 0.3f;
            shape.reach = 0.6f;
            shape.surface = false;
            break;
        case STATES::LAVA:
            shape.reach = 0.6f;         // room for the glow
            shape.deepDistance = true;  // the heat grows toward the middle
            break;
        default:
            break;
    }
    return shape;
}

void LiquidLook::paint(STATES state, const LiquidField& field, double time, PixelImage& image) {
    image.resize(field.width(), field.height());
    if (field.width() < 1 || field.height() < 1) return;
    switch (state) {
        case STATES::GAS:
            paintSteam(field, image);
            break;
        case STATES::LAVA:
            paintLava(field, static_cast<float>(time), image);
            break;
        default:
            paintWater(field, static_cast<float>(time), image);
            break;
    }
    clearBorder(image);
    image.changed();
}

void LiquidLook::paintWater(const LiquidField& field, float time, PixelImage& image) {
    const float cell = field.cell();
    const int w = field.width();
    // The shimmer of the glossy band depends on x and time only: once per column.
    std::vector<float> shimmer(static_cast<size_t>(w));
    LiquidNoise wave;
    for (int x = 0; x < w; ++x) {
        const float px = field.worldOf(static_cast<float>(x), 0.0f).x;
        shimmer[static_cast<size_t>(x)] =
            0.5f + 0.5f * std::sin(px * 3.2f + time * 1.4f + 3.0f * wave.smooth(px * 0.6f, time * 0.3f));
    }
    std::vector<float> glow;
    LiquidNoise light;
    for (int y = 0; y < field.height(); ++y) {
        const float py = field.worldOf(0.0f, static_cast<float>(y)).y;
        // Soft light drifting through the body.
        sampledRow(field, glow, [&](float px) {
            const Vec2 p = turned({px, py});
            return light.smooth(p.x * 0.8f + time * 0.15f, p.y * 1.1f - time * 0.08f);
        });
        uint32_t* out = image.row(y);
        for (int x = 0; x < w; ++x) {
            const float d = field.distance(x, y);
            if (d < -3.0f) {
                out[x] = pack(kWaterRim, 0.0f);
                continue;
            }
            // The edge: a bright line where the surface faces up, a deeper blue elsewhere. The
            // surface line is thicker than the rim below and at the sides. (Deep inside, none.)
            constexpr float kWidestEdge = 0.115f;
            const bool nearEdge = d * cell < kWidestEdge;
            const float up = nearEdge ? smoothstep(0.2f, 0.75f, field.facing(x, y)) : 0.0f;
            const Rgb rim = nearEdge ? mixed(kWaterRim, kWaterSurface, up) : kWaterRim;
            Rgb c = rim;
            if (d > 0.0f) {
                const float depth = std::max(0.0f, field.depth(x, y)) * cell;  // world units
                const float deep = std::max(0.0f, field.smoothDepth(x, y)) * cell;
                Rgb body = mixed(kWater, kWaterDeep, smoothstep(0.15f, 2.6f, deep));
                body = mixed(body, kWaterLight, 0.2f * smoothstep(0.35f, 1.0f, glow[static_cast<size_t>(x)]));
                // A glossy band just under the top surface, broken into moving dashes of light
                // like a reflection on a ruffled surface; only on water deep enough to have one
                // (a lone drop keeps its own shading).
                if (depth > 0.09f && depth < 0.36f) {
                    const float band = smoothstep(0.09f, 0.15f, depth) *
                                       (1.0f - smoothstep(0.25f, 0.36f, depth)) *
                                       smoothstep(0.45f, 0.7f, field.thickness(x, y) * cell);
                    const float s = shimmer[static_cast<size_t>(x)];
                    body = mixed(body, kWaterLight, band * (0.5f + 0.2f * s));
                    body = mixed(body, kWaterSurface, band * 0.6f * smoothstep(0.65f, 0.9f, s));
                }
                c = nearEdge ? mixed(body, rim, 1.0f - smoothstep(0.0f, 0.065f + 0.05f * up, d * cell))
                             : body;
            }
            out[x] = pack(c, std::clamp(0.5f + d, 0.0f, 1.0f));  // a soft edge one cell wide
        }
    }
}

void LiquidLook::paintLava(const LiquidField& field, float time, PixelImage& image) {
    const float cell = field.cell();
    const float glowCells = 0.2f / cell;
    std::vector<float> slowRow, churnRow;
    LiquidNoise slowNoise, churnNoise;
    for (int y = 0; y < field.height(); ++y) {
        const float py = field.worldOf(0.0f, static_cast<float>(y)).y;
        // Two layers of noise drifting different ways, the second bent by the first: the molten
        // rock churns slowly, with glowing veins where the second crosses its middle.
        sampledRow(field, slowRow, [&](float px) {
            const Vec2 p = turned({px, py});
            return slowNoise.smooth(p.x * 0.9f + time * 0.09f, p.y * 0.9f - time * 0.05f);
        });
        sampledRow(field, churnRow, [&](float px) {
            const Vec2 p = turned({px, py});
            const float slow = slowNoise.smooth(p.x * 0.9f + time * 0.09f, p.y * 0.9f - time * 0.05f);
            return churnNoise.smooth(p.x * 1.9f - time * 0.06f + slow * 1.8f,
                                     p.y * 1.9f + time * 0.08f - slow * 1.4f);
        });
        uint32_t* out = image.row(y);
        for (int x = 0; x < field.width(); ++x) {
            const float d = field.distance(x, y);
            if (d < -glowCells) {
                out[x] = pack(kLava, 0.0f);
                continue;
            }
            Rgb c;
            float alpha = std::clamp(0.5f + d, 0.0f, 1.0f);
            if (d <= 0.0f) {
                // A soft warm glow around the crust.
                const float g = 1.0f - smoothstep(0.0f, glowCells, -d);
                alpha = std::max(alpha, 0.3f * g * g);
                c = mixed(kLavaCrust, kLavaHot, smoothstep(0.0f, 1.5f, -d));
            } else {
                const float inside = d * cell;  // world units
                const float slow = slowRow[static_cast<size_t>(x)], churn = churnRow[static_cast<size_t>(x)];
                const float vein = smoothstep(0.72f, 0.96f, 1.0f - std::fabs(2.0f * churn - 1.0f));
                const float heat = smoothstep(0.04f, 0.37f, inside);
                Rgb body =
                    inside < 0.15f ? mixed(kLavaDark, kLava, smoothstep(0.012f, 0.15f, inside)) : kLava;
                // Hotter toward the middle of the pool.
                body = mixed(body, kLavaHot,
                             heat * (0.1f + 0.3f * slow) + 0.35f * smoothstep(0.33f, 1.7f, inside));
                if (vein > 0.0f) {
                    body = mixed(body, kLavaGlow, heat * vein * 0.9f);
                    body = mixed(body, kLavaCore, heat * vein * smoothstep(0.6f, 0.85f, slow) * 0.8f);
                }
                // Crust: in floating patches near the top, and crisp along the edge, its width
                // varying with the churn.
                const float depth = std::max(0.0f, field.depth(x, y)) * cell;
                if (depth < 0.7f && churn < 0.32f)
                    body = mixed(body, kLavaPatch,
                                 0.6f * (1.0f - smoothstep(0.18f, 0.32f, churn)) *
                                     (1.0f - smoothstep(0.2f, 0.7f, depth)));
                const float edge = 0.035f + 0.05f * churn;
                if (inside < edge) {
                    const float crust =
                        1.0f - std::clamp((inside - edge) * (1.0f / 0.025f) + 1.0f, 0.0f, 1.0f);
                    body = mixed(body, kLavaCrust, crust * crust * (3.0f - 2.0f * crust));
                }
                c = body;
            }
            out[x] = pack(c, alpha);
        }
    }
}

void LiquidLook::paintSteam(const LiquidField& field, PixelImage& image) {
    const float t = field.shape().threshold;
    const Ramp light(0.5f * t, 2.2f * t), cover(0.25f * t, 2.0f * t);
    for (int y = 0; y < field.height(); ++y) {
        uint32_t* out = image.row(y);
        for (int x = 0; x < field.width(); ++x) {
            const float f = field.density(x, y);
            // A greyer edge, so that a pale puff still shows against a pale sky.
            // Thick steam covers; thin steam, at its edges and as it fades, lets the scene through.
            out[x] = pack(mixed(kGasEdge, kGasLight, light(f)), cover(f));
        }
    }
}
