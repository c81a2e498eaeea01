#include "liquids/LiquidRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/GraphicsQuality.hpp"
#include "art/Palette.hpp"
#include "engine/Scene.hpp"
#include "liquids/DropRegistry.hpp"
#include "liquids/DynamicParticle.hpp"

Ref<LiquidRenderer> LiquidRenderer::current_;

namespace {
constexpr int kMaxSegments = 16;

// The unit circle, once.
const std::array<Vec2, kMaxSegments>& unitCircle(int segments) {
    static std::array<std::array<Vec2, kMaxSegments>, kMaxSegments + 1> tables = [] {
        std::array<std::array<Vec2, kMaxSegments>, kMaxSegments + 1> t{};
        for (int n = 3; n <= kMaxSegments; ++n)
            for (int i = 0; i < n; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
                t[n][i] = {std::cos(a), std::sin(a)};
            }
        return t;
    }();
    return tables[static_cast<size_t>(segments)];
}
}  // namespace

// Discs drawn per drop, back to front; the first is the rim that outlines the whole body.
struct LiquidRenderer::Look {
    std::vector<Disc> discs;
};

const LiquidRenderer::Look& LiquidRenderer::lookOf(int state) {
    static const Look water{{
        {1.00f, {0.0f, 0.0f}, Color::hex(0x1F6FC2)},     // deep edge
        {0.82f, {0.0f, 0.0f}, Palette::Water},           // body
        {0.50f, {-0.08f, 0.10f}, Color::hex(0x6CC4FA)},  // lit depth
        {0.17f, {-0.34f, 0.38f}, Palette::White},        // shine
    }};
    static const Look gas{{
        {1.00f, {0.0f, 0.0f}, Color::hex(0xC4BFD6)},
        {0.84f, {0.0f, 0.0f}, Color::hex(0xEAE7F3)},
        {0.45f, {-0.18f, 0.22f}, Color::hex(0xFAF9FE)},
    }};
    static const Look lava{{
        {1.00f, {0.0f, 0.0f}, Color::hex(0x7A1F12)},     // dark crust
        {0.80f, {0.0f, 0.0f}, Palette::Lava},            // molten body
        {0.48f, {0.0f, 0.04f}, Color::hex(0xFF9A1F)},    // glow
        {0.22f, {-0.05f, 0.10f}, Color::hex(0xFFE066)},  // white-hot core
    }};
    switch (state) {
        case 1:
            return gas;
        case 2:
            return lava;
        default:
            return water;
    }
}

LiquidRenderer* LiquidRenderer::of(const Scene& scene) {
    LiquidRenderer* r = current_.get();
    return r && &r->scene() == &scene && !r->isDestroyMarked() ? r : nullptr;
}

LiquidRenderer& LiquidRenderer::addTo(Scene& scene) {
    GameObject& object = scene.createObject("Liquids");
    auto& renderer = object.addComponent<LiquidRenderer>();
    current_ = &renderer;
    return renderer;
}

void LiquidRenderer::awake() {
    sortingOrder = kSortingOrder;
    current_ = this;
}

void LiquidRenderer::drawBatch(Painter& painter, const RectF& view) {
    lastDropsDrawn_ = 0;
    lastGeometryCalls_ = 0;
    // Steam behind the liquids, lava over water (it is the hotter, brighter one).
    for (int state : {1, 0, 2}) drawState(painter, view, state);
}

void LiquidRenderer::addDisc(Vec2 c, Vec2 radii, Color color, int segments) {
    // A convex polygon fanned from its first corner: n corners, n - 2 triangles.
    const int first = static_cast<int>(vertices_.size());
    const auto& unit = unitCircle(segments);
    for (int i = 0; i < segments; ++i)
        vertices_.push_back({{c.x + unit[i].x * radii.x, c.y + unit[i].y * radii.y}, color});
    for (int i = 1; i + 1 < segments; ++i) {
        indices_.push_back(first);
        indices_.push_back(first + i);
        indices_.push_back(first + i + 1);
    }
}

void LiquidRenderer::findInterior(float reach) {
    // Drops hashed into cells of `reach`; a drop with a neighbour of its state on each of its four
    // sides is inside the body: its rim and shine are hidden by the others.
    const size_t n = placed_.size();
    cells_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const auto cx = static_cast<int32_t>(std::floor(placed_[i].center.x / reach));
        const auto cy = static_cast<int32_t>(std::floor(placed_[i].center.y / reach));
        cells_[i] = {cellKey(cx, cy), static_cast<uint32_t>(i)};
    }
    std::sort(cells_.begin(), cells_.end());
    const float reach2 = reach * reach;
    for (size_t i = 0; i < n; ++i) {
        Placed& p = placed_[i];
        const auto cx = static_cast<int32_t>(std::floor(p.center.x / reach));
        const auto cy = static_cast<int32_t>(std::floor(p.center.y / reach));
        unsigned sectors = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const uint64_t key = cellKey(cx + dx, cy + dy);
                auto it =
                    std::lower_bound(cells_.begin(), cells_.end(), std::pair<uint64_t, uint32_t>{key, 0});
                for (; it != cells_.end() && it->first == key; ++it) {
                    if (it->second == i) continue;
                    const Vec2 d = placed_[it->second].center - p.center;
                    const float d2 = d.lengthSquared();
                    if (d2 > reach2 || d2 < 1e-10f) continue;
                    // Quarters centred on right, up, left and down.
                    const bool wide = std::fabs(d.x) >= std::fabs(d.y);
                    sectors |= 1u << (wide ? (d.x > 0 ? 0 : 2) : (d.y > 0 ? 1 : 3));
                    if (d.y > std::fabs(d.x)) p.covered = true;  // something of its kind above it
                }
            }
        p.interior = sectors == 0xFu;
    }
}

uint64_t LiquidRenderer::cellKey(int32_t x, int32_t y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

void LiquidRenderer::drawState(Painter& painter, const RectF& view, int state) {
    placed_.clear();
    const Scene& own = scene();
    for (const DynamicParticle* drop : DropRegistry::drops()) {
        if (static_cast<int>(drop->currentState) != state || &drop->scene() != &own ||
            drop->isDestroyMarked())
            continue;
        // The shown picture carries the stretch and the drop's own scale (steam shrinking).
        const GameObject* picture = drop->currentImage.get();
        const Vec2 scale = (picture ? picture->transform() : drop->transform()).lossyScale();
        const Vec2 radii{kDropRadius * std::fabs(scale.x), kDropRadius * std::fabs(scale.y)};
        const Vec2 c = drop->transform().position();
        if (c.x + radii.x < view.x || c.x - radii.x > view.x + view.w || c.y + radii.y < view.y ||
            c.y - radii.y > view.y + view.h)
            continue;
        placed_.push_back({c, radii});
    }
    if (placed_.empty()) return;

    // A lower quality level draws fewer corners and only the first layers (rim and body).
    const GraphicsQuality::Detail& detail = GraphicsQuality::detail();
    const float pixels = kDropRadius * painter.pixelScale();
    const int segments =
        std::clamp(static_cast<int>(pixels * 0.45f), 8, std::min(kMaxSegments, detail.liquidMaxSegments));
    findInterior(kDropRadius * 1.6f);
    vertices_.clear();
    indices_.clear();
    // Layer by layer across all drops: neighbours' bodies cover each other's rims. Inside the
    // body only the body and its lit depth show, drawn with fewer corners; the rim and the shine
    // belong to the drops along its edge, the shine to those with nothing of their kind above.
    const auto& discs = lookOf(state).discs;
    const size_t layers = std::min(discs.size(), static_cast<size_t>(std::max(1, detail.liquidLayers)));
    for (size_t layer = 0; layer < layers; ++layer) {
        const Disc& disc = discs[layer];
        const bool rim = layer == 0, shine = layer + 1 == discs.size() && discs.size() > 3;
        const int edgeSegments = disc.radius < 0.3f ? 4 : disc.radius < 0.6f ? 6 : segments;
        for (size_t i = 0; i < placed_.size(); ++i) {
            const Placed& p = placed_[i];
            if ((rim && p.interior) || (shine && p.covered)) continue;
            const bool depth = !rim && !shine && disc.radius < 0.6f;
            if (depth && p.interior && i % 3) continue;  // lit spots scattered through the body
            const int n = p.interior ? std::min(edgeSegments, depth ? 5 : 6) : edgeSegments;
            addDisc({p.center.x + disc.offset.x * p.radii.x, p.center.y + disc.offset.y * p.radii.y},
                    p.radii * disc.radius, disc.color, n);
        }
    }
    painter.drawSolidGeometry(vertices_, indices_);
    lastDropsDrawn_ += static_cast<int>(placed_.size());
    ++lastGeometryCalls_;
}
