/*
 * Turns shapes, text and pictures into SDL draw calls. Shape methods build a path in the current
 * coordinates, toCanvas maps it with the top transform, and fillOutline, strokeOutline or
 * fillFeathered tessellate it into tinted triangles for submit. While a batch is open submit
 * gathers those triangles; otherwise it sends them at once through flush. Upright texture copies,
 * opaque geometry and CPU-painted images go to the renderer past that queue, so they flush first
 * to keep the painting order. Clip, tint and transform are stacks whose top is the already
 * combined value, and each keeps a bottom entry.
 */
#include "render/Painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Camera.hpp"
#include "engine/Input.hpp"
#include "engine/Transform.hpp"
#include "render/PictureCache.hpp"
#include "render/PixelImage.hpp"
#include "render/PixelImageRenderer.hpp"
#include "render/ShapePath.hpp"
#include "render/TextCache.hpp"

namespace {

constexpr float kPi = 3.14159265358979f;
// Canvas pixels beyond which a vertex can only come from an absurd value: about 500 screens out.
constexpr float kMaxCanvasCoordinate = 1e6f;
// The bottom entry of the clip stack: the rectangle that the first pushClip intersects with.
const RectF kCanvas{0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};

SDL_Color toSdl(const Color& c) {
    return {c.r8(), c.g8(), c.b8(), c.a8()};
}

// Unit normal of the edge a -> b pointing out of a polygon whose signed area has sign `sign`.
Vec2 outwardNormal(Vec2 a, Vec2 b, float sign) {
    // With sign 1, the edge (0,0) to (10,0) gives (0,-1). That is up on screen, which is outside
    // for corners listed clockwise as seen there.
    Vec2 e = (b - a).normalized();
    return Vec2{e.y, -e.x} * sign;
}

// The offset that moves a vertex by one unit away from both of its edges (a limited miter).
Vec2 miterOffset(Vec2 n0, Vec2 n1, float minDot) {
    // At a square corner with normals (0,-1) and (1,0) the bisector is (0.71,-0.71) and d is 0.71,
    // so the result is (1,-1): one unit away from each edge, 1.41 units along the diagonal.
    Vec2 m = (n0 + n1).normalized();
    // Where the path turns straight back the two normals cancel out and leave no bisector, so the
    // first edge's normal serves instead.
    if (m.lengthSquared() < 1e-6f) return n0;
    // The floor on d limits spikes at sharp corners: the offset is at most 1 / minDot long, so 0.5
    // allows 2 units and 0.3 about 3.3.
    float d = std::max(m.dot(n0), minDot);
    return m / d;
}

// The corners must be given in order around the quad, since it is split along the diagonal a-c.
void pushQuad(std::vector<int>& indices, int a, int b, int c, int d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer)
    : renderer_(renderer),
      text_(std::make_unique<TextCache>(renderer, kRegularFont, kBoldFont, kDisplayFont)),
      pictures_(std::make_unique<PictureCache>(renderer)),
      images_(std::make_unique<PixelImageRenderer>(renderer)) {
    // Fills the three stacks, whose back() is read without a check, so the painter can draw before
    // the first frame is started.
    beginFrame();
}

// Defined here because destroying the unique_ptr members needs the complete cache and renderer
// types, which the header only declares.
Painter::~Painter() = default;

void Painter::beginFrame() {
    // Leftover triangles go out before the reset, while the clip they were gathered under is still
    // set in SDL.
    flush();
    clips_.assign(1, kCanvas);
    tints_.assign(1, Colors::White);
    transforms_.assign(1, Affine2::identity());
    // Untextured geometry takes the renderer's draw blend mode. The transparent fringes of the
    // shapes need blending, and drawSolidGeometry puts this mode back after its own call.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // One device pixel of fringe, whatever the letterbox scale is.
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    float scale = std::min(sx, sy);
    // At a scale of 0.5 one device pixel is 2 canvas pixels, so the fringe is 2. The clamp holds
    // it between 1 and 4 canvas pixels: a scale of 2 gives 1, and a scale of 0.1 gives 4.
    aaFeather_ = scale > 0.0f ? std::clamp(1.0f / scale, 1.0f, 4.0f) : 1.0f;
}

void Painter::clear(Color color) {
    // Triangles still queued belong before the clear; sent later, they would appear on top of it.
    // The colour is used as given, without the tint.
    flush();
    SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
    SDL_RenderClear(renderer_);
}

// ---- geometry plumbing --------------------------------------------------------------------

std::vector<Vec2> Painter::toCanvas(std::span<const Vec2> points) const {
    const Affine2& t = transform();
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points) out.push_back(t.apply(p));
    return out;
}

int Painter::segmentsFor(float radiusPixels) const {
    // Aims at about 7 canvas pixels of circumference per segment: radius 100 gives 628 / 7,
    // rounded up to 90. Small circles get 12, and from a radius of about 200 the count stays at
    // 180. The upper limit is applied before the cast, so an infinite radius does not reach the
    // int conversion.
    const float n = std::ceil(2.0f * kPi * std::fabs(radiusPixels) / 7.0f);
    return n >= 12.0f ? static_cast<int>(std::min(n, 180.0f)) : 12;  // NaN too
}

void Painter::submit(const std::vector<PaintVertex>& canvasVertices, const std::vector<int>& indices,
                     SDL_Texture* texture) {
    if (canvasVertices.empty() || indices.empty()) return;
    // One geometry call takes one texture, so a change of texture ends the run. flush also resets
    // pendingTexture_ and empties the queue, which is why the new texture and the base index are
    // set after it.
    if (texture != pendingTexture_) flush();
    pendingTexture_ = texture;
    const size_t base = pendingVertices_.size();
    for (const PaintVertex& v : canvasVertices)
        pendingVertices_.push_back({{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}});
    // A shape made of absurd game values (infinite, or thousands of screens away) is left out
    // rather than handed to the rasteriser, whose fixed-point maths it would overflow.
    const size_t count = canvasVertices.size();
    // The index range is tested first, so a bad index does not read outside the queue. A NaN
    // position fails both comparisons and is rejected like a huge one.
    auto sane = [this, base, count](int i) {
        if (i < 0 || static_cast<size_t>(i) >= count) return false;
        const SDL_Vertex& v = pendingVertices_[base + static_cast<size_t>(i)];
        return std::fabs(v.position.x) <= kMaxCanvasCoordinate &&
               std::fabs(v.position.y) <= kMaxCanvasCoordinate;
    };
    // Indices count from the shape's own first vertex and must be shifted to its place in the
    // queue: with 4 vertices already waiting, index 2 becomes 6.
    const int offset = static_cast<int>(base);
    const size_t before = pendingIndices_.size();
    // Triangles are judged one by one, so one bad corner removes only the triangles that use it.
    // One or two indices left over at the end are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        if (sane(indices[i]) && sane(indices[i + 1]) && sane(indices[i + 2]))
            pendingIndices_.insert(pendingIndices_.end(),
                                   {indices[i] + offset, indices[i + 1] + offset, indices[i + 2] + offset});
    // When no triangle was kept, the vertices just added are unused and are taken off again.
    if (pendingIndices_.size() == before) pendingVertices_.resize(base);
    if (!batching_) flush();
}

// The queue holds the texture only as a pointer, so a texture passed to submit must stay alive
// until this has run. The queue is emptied even when there is nothing to draw, and drawCalls_
// counts just the calls really made.
void Painter::flush() {
    if (!pendingIndices_.empty()) {
        SDL_RenderGeometry(renderer_, pendingTexture_, pendingVertices_.data(),
                           static_cast<int>(pendingVertices_.size()), pendingIndices_.data(),
                           static_cast<int>(pendingIndices_.size()));
        ++drawCalls_;
    }
    pendingVertices_.clear();
    pendingIndices_.clear();
    pendingTexture_ = nullptr;
}

uint64_t Painter::drawCalls() const {
    return drawCalls_ + images_->drawCalls();
}

void Painter::fillOutline(std::span<const Vec2> pixels, std::span<const Color> colors, float feather,
                          const Color* centerColor) {
    // Drop repeated points (keeping colours in step) so every edge has a direction.
    std::vector<Vec2> pts;
    std::vector<Color> cols;
    pts.reserve(pixels.size());
    cols.reserve(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Points closer than 0.001 pixel to the last kept one count as repeats. The comparison is
        // with the kept point, not the previous input point, so a row of tiny steps cannot slip
        // through as a whole.
        if (!pts.empty() && (pixels[i] - pts.back()).lengthSquared() < 1e-6f) continue;
        pts.push_back(pixels[i]);
        // `colors` holds either one entry or one per input point, so it is indexed with i and not
        // with the position in pts. The tint is applied here, once, before averaging.
        cols.push_back(tinted(colors.size() == 1 ? colors[0] : colors[i]));
    }
    // The outline is closed implicitly, so a last point equal to the first would also make an edge
    // without direction.
    while (pts.size() > 1 && (pts.front() - pts.back()).lengthSquared() < 1e-6f) {
        pts.pop_back();
        cols.pop_back();
    }
    const int n = static_cast<int>(pts.size());
    if (n < 3) return;
    float area = ShapePath::signedArea2(pts);
    // An outline squashed flat has no inside, and the sign of its area could not tell which way is
    // out.
    if (std::fabs(area) < 1e-4f) return;
    float sign = area > 0.0f ? 1.0f : -1.0f;

    std::vector<PaintVertex> vertices;
    std::vector<int> indices;
    vertices.reserve(static_cast<size_t>(2 * n + 1));
    indices.reserve(static_cast<size_t>(9 * n));

    // Centre vertex: the mean of the points, coloured by the mean of their colours, which is
    // exact for linear gradients.
    Vec2 centre{};
    Color mean{0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        centre += pts[static_cast<size_t>(i)];
        const Color& c = cols[static_cast<size_t>(i)];
        mean = {mean.r + c.r, mean.g + c.g, mean.b + c.b, mean.a + c.a};
    }
    centre = centre / static_cast<float>(n);
    float inv = 1.0f / static_cast<float>(n);
    // The other colours were tinted when they were collected, but the override comes in raw and
    // needs its tint here.
    mean = centerColor ? tinted(*centerColor) : Color{mean.r * inv, mean.g * inv, mean.b * inv, mean.a * inv};
    vertices.push_back({centre, mean});

    // The fringe straddles the true edge: with a feather of 1 the solid part ends 0.5 inside it
    // and the fade reaches zero 0.5 outside, so the shape keeps its apparent size.
    float half = feather * 0.5f;
    for (int i = 0; i < n; ++i) {
        Vec2 prev = pts[static_cast<size_t>((i + n - 1) % n)];
        Vec2 cur = pts[static_cast<size_t>(i)];
        Vec2 next = pts[static_cast<size_t>((i + 1) % n)];
        // The limit of 0.3 matters at narrow tips such as those of stars, where a full miter would
        // throw the fringe far beyond the point.
        Vec2 off = miterOffset(outwardNormal(prev, cur, sign), outwardNormal(cur, next, sign), 0.3f);
        const Color& c = cols[static_cast<size_t>(i)];
        vertices.push_back({cur - off * half, c});
        vertices.push_back({cur + off * half, c.withAlpha(0.0f)});
    }
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        // Vertex 0 is the centre, followed by an inner and an outer vertex per point, so point 2
        // owns vertices 5 and 6.
        int inner_i = 1 + 2 * i, outer_i = inner_i + 1;
        int inner_j = 1 + 2 * j, outer_j = inner_j + 1;
        // The fan covers the shape correctly when the centre can see each edge, which is why
        // polygons have to be convex or star-shaped around it.
        indices.insert(indices.end(), {0, inner_i, inner_j});
        if (feather > 0.0f) pushQuad(indices, inner_i, outer_i, outer_j, inner_j);
    }
    submit(vertices, indices, nullptr);
}

void Painter::strokeOutline(std::span<const Vec2> pixels, float thickness, Color color, bool closed,
                            LineCap cap) {
    std::vector<Vec2> pts;
    pts.reserve(pixels.size());
    for (Vec2 p : pixels)
        if (pts.empty() || (p - pts.back()).lengthSquared() >= 1e-6f) pts.push_back(p);
    // Only a closed path loses a last point that repeats the first; an open one may end where it
    // began.
    if (closed)
        while (pts.size() > 1 && (pts.front() - pts.back()).lengthSquared() < 1e-6f) pts.pop_back();
    const int n = static_cast<int>(pts.size());
    if (n < 2 || thickness <= 0.0f) return;
    // Two points cannot enclose anything. Treated as an open path they give one straight segment,
    // which may also receive round caps.
    if (closed && n < 3) closed = false;

    float f = aaFeather_;
    Color c = tinted(color);
    // With a fringe of 1, a thickness of 0.5 is drawn one pixel wide at half the alpha.
    if (thickness < f) c.a *= thickness / f;  // hairlines fade instead of thinning below a pixel
    float half = std::max(thickness, f) * 0.5f;
    // The fade straddles the nominal edge here too: thickness 10 with a fringe of 1 gives half 5,
    // solid colour up to 4.5 and full transparency at 5.5. At hairline width solid is 0 and only
    // the two fades remain.
    float solid = std::max(0.0f, half - f * 0.5f);
    float outer = half + f * 0.5f;
    Color clear = c.withAlpha(0.0f);

    std::vector<PaintVertex> vertices;
    std::vector<int> indices;
    vertices.reserve(static_cast<size_t>(4 * n));
    // Each point yields four vertices across the line, from one side to the other: clear, solid,
    // solid, clear. The quads below rely on this order.
    for (int i = 0; i < n; ++i) {
        Vec2 cur = pts[static_cast<size_t>(i)];
        bool hasPrev = closed || i > 0;
        bool hasNext = closed || i < n - 1;
        Vec2 prev = hasPrev ? pts[static_cast<size_t>((i + n - 1) % n)] : cur;
        Vec2 next = hasNext ? pts[static_cast<size_t>((i + 1) % n)] : cur;
        // The end points of an open path have one neighbour, so both normals come from the same
        // edge and the line ends squarely across it.
        Vec2 n0 = hasPrev ? outwardNormal(prev, cur, 1.0f) : outwardNormal(cur, next, 1.0f);
        Vec2 n1 = hasNext ? outwardNormal(cur, next, 1.0f) : n0;
        Vec2 off = miterOffset(n0, n1, 0.5f);
        vertices.push_back({cur + off * outer, clear});
        vertices.push_back({cur + off * solid, c});
        vertices.push_back({cur - off * solid, c});
        vertices.push_back({cur - off * outer, clear});
    }
    // A closed path has one segment more, from the last point back to the first; the modulo in b
    // makes that wrap.
    int segments = closed ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
        int a = 4 * s, b = 4 * ((s + 1) % n);
        // The three strips between four rails are a fade, the solid core and the other fade.
        for (int rail = 0; rail < 3; ++rail)
            pushQuad(indices, a + rail, b + rail, b + rail + 1, a + rail + 1);
    }
    submit(vertices, indices, nullptr);

    if (cap == LineCap::Round && !closed) {
        auto capAt = [&](Vec2 end, Vec2 towards) {
            Vec2 dir = (end - towards).normalized();
            // The half circle must bulge away from the line. For an end pointing right the
            // direction is 0 degrees, so the arc starts at -90 and sweeps through 0 to 90.
            float start = std::atan2(dir.y, dir.x) * 180.0f / kPi - 90.0f;
            std::vector<Vec2> arc =
                ShapePath::arc(end, half, start, 180.0f, std::max(4, segmentsFor(half) / 2));
            // Passes the raw colour, because fillOutline applies the tint itself and c would be
            // tinted twice.
            Color one[1] = {color};
            fillOutline(arc, one, f, nullptr);
        };
        // Both neighbours exist, since paths with fewer than two distinct points have already
        // returned.
        capAt(pts.front(), pts[1]);
        capAt(pts.back(), pts[static_cast<size_t>(n - 2)]);
    }
}

std::vector<Color> Painter::gradientColors(std::span<const Vec2> points, const RectF& r, Color from, Color to,
                                           GradientDirection dir) const {
    std::vector<Color> out;
    out.reserve(points.size());
    for (Vec2 p : points) {
        // The share is taken in the current coordinates, before the transform, so a gradient turns
        // and scales with its shape. With r.y 100 and r.h 200, a point at y 150 gets 0.25. A side
        // without length gives the `from` colour.
        float t = dir == GradientDirection::Vertical ? (r.h > 0 ? (p.y - r.y) / r.h : 0.0f)
                                                     : (r.w > 0 ? (p.x - r.x) / r.w : 0.0f);
        out.push_back(Color::lerp(from, to, std::clamp(t, 0.0f, 1.0f)));
    }
    return out;
}

// Fills a soft shape: the inside of outline(0) solid, fading out through rings outline(t) up to
// outline(1). The fade follows a smoothstep over several rings, so wide feathers (shadows,
// glows) show no seams. Every ring must have the same point count.
void Painter::fillFeathered(const std::function<std::vector<Vec2>(float)>& outline, float featherPixels,
                            Color color) {
    // One ring step per 6 pixels of feather: 24 pixels give 4, anything under 12 gives 1, and 48
    // or more give 8.
    int rings = std::clamp(static_cast<int>(featherPixels / 6.0f), 1, 8);
    std::vector<std::vector<Vec2>> outlines;
    outlines.reserve(static_cast<size_t>(rings + 1));
    for (int k = 0; k <= rings; ++k) outlines.push_back(toCanvas(outline(static_cast<float>(k) / rings)));
    const int n = static_cast<int>(outlines[0].size());
    if (n < 3) return;
    // Neighbouring rings are joined point i to point i, so a ring of another length would break
    // the index arithmetic; the shape is then not drawn at all.
    for (const auto& ring : outlines)
        if (static_cast<int>(ring.size()) != n) return;

    Color c = tinted(color);
    std::vector<PaintVertex> vertices;
    std::vector<int> indices;
    vertices.reserve(static_cast<size_t>(n * (rings + 1) + 1));
    Vec2 centre{};
    for (Vec2 p : outlines[0]) centre += p;
    vertices.push_back({centre / static_cast<float>(n), c});
    for (int k = 0; k <= rings; ++k) {
        float t = static_cast<float>(k) / rings;
        // The smoothstep leaves both ends of the fade flat: alpha is 0.84 at a quarter of the way,
        // 0.5 halfway and 0.16 at three quarters.
        float alpha = 1.0f - t * t * (3.0f - 2.0f * t);
        for (Vec2 p : outlines[static_cast<size_t>(k)]) vertices.push_back({p, c.withAlpha(c.a * alpha)});
    }
    // Ring vertices follow the centre at index 0: with 10 points per ring, point 3 of ring 2 is 1
    // + 20 + 3 = 24. The modulo closes each ring, so i may equal n.
    auto at = [n](int ring, int i) { return 1 + ring * n + (i % n); };
    for (int i = 0; i < n; ++i) indices.insert(indices.end(), {0, at(0, i), at(0, i + 1)});
    for (int k = 0; k < rings; ++k)
        for (int i = 0; i < n; ++i) pushQuad(indices, at(k, i), at(k + 1, i), at(k + 1, i + 1), at(k, i + 1));
    submit(vertices, indices, nullptr);
}

// ---- rectangles ---------------------------------------------------------------------------

void Painter::fillRect(const RectF& r, Color color) {
    if (r.empty()) return;
    Color one[1] = {color};
    fillOutline(toCanvas(ShapePath::rect(r)), one, aaFeather_, nullptr);
}

void Painter::strokeRect(const RectF& r, float thickness, Color color) {
    if (r.empty()) return;
    // strokeOutline measures in canvas pixels. The path has been mapped already, so the thickness
    // must be scaled separately: 4 units at a pixelScale of 2 become 8 pixels. The other stroke
    // methods do the same.
    strokeOutline(toCanvas(ShapePath::rect(r)), thickness * pixelScale(), color, true, LineCap::Butt);
}

void Painter::fillRoundedRect(const RectF& r, float radius, Color color) {
    if (r.empty()) return;
    // Each corner is a quarter of a circle and gets a quarter of its segments, at least 2: a
    // radius of 40 at scale 1 gives 36 / 4 = 9.
    int seg = std::max(2, segmentsFor(radius * pixelScale()) / 4);
    Color one[1] = {color};
    fillOutline(toCanvas(ShapePath::roundedRect(r, radius, seg)), one, aaFeather_, nullptr);
}

void Painter::strokeRoundedRect(const RectF& r, float radius, float thickness, Color color) {
    if (r.empty()) return;
    int seg = std::max(2, segmentsFor(radius * pixelScale()) / 4);
    strokeOutline(toCanvas(ShapePath::roundedRect(r, radius, seg)), thickness * pixelScale(), color, true,
                  LineCap::Butt);
}

void Painter::fillGradientRect(const RectF& r, Color from, Color to, GradientDirection dir) {
    fillGradientRoundedRect(r, 0.0f, from, to, dir);
}

void Painter::fillGradientRoundedRect(const RectF& r, float radius, Color from, Color to,
                                      GradientDirection dir) {
    if (r.empty()) return;
    if (!gradients_) {
        fillRoundedRect(r, radius, Color::lerp(from, to, 0.5f));
        return;
    }
    int seg = std::max(2, segmentsFor(radius * pixelScale()) / 4);
    std::vector<Vec2> local = ShapePath::roundedRect(r, radius, seg);
    // Colours are computed from the local points, but pair up with the mapped ones because
    // toCanvas keeps their number and order.
    std::vector<Color> colors = gradientColors(local, r, from, to, dir);
    fillOutline(toCanvas(local), colors, aaFeather_, nullptr);
}

// ---- round shapes -------------------------------------------------------------------------

void Painter::fillCircle(Vec2 center, float radius, Color color) {
    if (radius <= 0.0f) return;
    Color one[1] = {color};
    fillOutline(toCanvas(ShapePath::circle(center, radius, segmentsFor(radius * pixelScale()))), one,
                aaFeather_, nullptr);
}

void Painter::strokeCircle(Vec2 center, float radius, float thickness, Color color) {
    if (radius <= 0.0f) return;
    strokeOutline(toCanvas(ShapePath::circle(center, radius, segmentsFor(radius * pixelScale()))),
                  thickness * pixelScale(), color, true, LineCap::Butt);
}

void Painter::fillRadialGradientCircle(Vec2 center, float radius, Color inner, Color outer) {
    if (radius <= 0.0f) return;
    Color one[1] = {outer};
    // The rim takes `outer` and only the fan's centre takes `inner`; the blend between them comes
    // from interpolation across the triangles.
    fillOutline(toCanvas(ShapePath::circle(center, radius, segmentsFor(radius * pixelScale()))), one,
                aaFeather_, &inner);
}

void Painter::fillEllipse(Vec2 center, Vec2 radii, Color color, float rotationDegrees) {
    if (radii.x <= 0.0f || radii.y <= 0.0f) return;
    Color one[1] = {color};
    // The longer radius sets the count, so the flatter direction gets more segments than it needs,
    // not fewer.
    int seg = segmentsFor(std::max(radii.x, radii.y) * pixelScale());
    fillOutline(toCanvas(ShapePath::ellipse(center, radii, rotationDegrees, seg)), one, aaFeather_, nullptr);
}

void Painter::fillPie(Vec2 center, float radius, float startDegrees, float sweepDegrees, Color color) {
    if (radius <= 0.0f || sweepDegrees == 0.0f) return;
    // A full turn is drawn as a circle, which has no edges running in to the centre. Larger sweeps
    // end here as well.
    if (std::fabs(sweepDegrees) >= 360.0f) return fillCircle(center, radius, color);
    // The arc gets its share of the full circle's segments: 90 segments and a sweep of 90 degrees
    // give 22. A narrow slice still gets 2.
    int seg =
        std::max(2, static_cast<int>(segmentsFor(radius * pixelScale()) * std::fabs(sweepDegrees) / 360.0f));
    std::vector<Vec2> pts = ShapePath::arc(center, radius, startDegrees, sweepDegrees, seg);
    // Adding the centre last closes the slice with its two straight sides.
    pts.push_back(center);
    Color one[1] = {color};
    fillOutline(toCanvas(pts), one, aaFeather_, nullptr);
}

// ---- polygons -----------------------------------------------------------------------------

void Painter::fillPolygon(std::span<const Vec2> points, Color color) {
    Color one[1] = {color};
    fillOutline(toCanvas(points), one, aaFeather_, nullptr);
}

void Painter::strokePolygon(std::span<const Vec2> points, float thickness, Color color) {
    strokeOutline(toCanvas(points), thickness * pixelScale(), color, true, LineCap::Butt);
}

void Painter::fillTriangle(Vec2 p0, Vec2 p1, Vec2 p2, Color color) {
    const Vec2 pts[3] = {p0, p1, p2};
    fillPolygon(pts, color);
}

void Painter::fillTriangles(std::span<const Vec2> points, Color color) {
    std::vector<PaintVertex> vertices;
    std::vector<int> indices;
    Color c = tinted(color);
    const Affine2& t = transform();
    for (size_t i = 0; i + 2 < points.size(); i += 3)
        for (size_t k = 0; k < 3; ++k) {
            // Corners are not shared between triangles, so vertices and indices simply grow
            // together. Points left over after the last whole triangle are ignored.
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back({t.apply(points[i + k]), c});
        }
    submit(vertices, indices, nullptr);
}

void Painter::drawSolidGeometry(std::span<const PaintVertex> vertices, std::span<const int> indices) {
    // Writing without blending would ignore a fading tint, so that case takes the blended path.
    // Only the tint's alpha is looked at here, not the alpha of the vertices.
    if (tints_.back().a < 1.0f) {
        drawGeometry(vertices, indices);
        return;
    }
    // Straight into SDL's vertex format, in a buffer kept between calls: batches are large.
    const Affine2& t = transform();
    solidScratch_.clear();
    solidScratch_.reserve(vertices.size());
    for (const PaintVertex& v : vertices) {
        const Vec2 p = t.apply(v.position);
        solidScratch_.push_back({{p.x, p.y}, toSdl(tinted(v.color)), {0.0f, 0.0f}});
    }
    const int count = static_cast<int>(vertices.size());
    // Cuts the count down to whole triangles: 7 indices become 6.
    const size_t whole = indices.size() / 3 * 3;
    for (size_t i = 0; i < whole; ++i)
        if (indices[i] < 0 || indices[i] >= count) return;  // a broken batch draws nothing
    if (whole == 0) return;
    // Queued triangles were painted earlier and need blending, so they must leave before the blend
    // mode changes.
    flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, solidScratch_.data(), count, indices.data(),
                       static_cast<int>(whole));
    ++drawCalls_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::drawGeometry(std::span<const PaintVertex> vertices, std::span<const int> indices,
                           SDL_Texture* texture) {
    std::vector<PaintVertex> canvas;
    canvas.reserve(vertices.size());
    const Affine2& t = transform();
    for (const PaintVertex& v : vertices) canvas.push_back({t.apply(v.position), tinted(v.color), v.uv});
    std::vector<int> idx;
    idx.reserve(indices.size());
    for (int i : indices)
        if (i >= 0 && i < static_cast<int>(vertices.size())) idx.push_back(i);
    idx.resize(idx.size() / 3 * 3);
    submit(canvas, idx, texture);
}

// ---- lines and stars ----------------------------------------------------------------------

void Painter::line(Vec2 from, Vec2 to, float thickness, Color color, LineCap cap) {
    const Vec2 pts[2] = {from, to};
    polyline(pts, thickness, color, false, cap);
}

void Painter::polyline(std::span<const Vec2> points, float thickness, Color color, bool closed, LineCap cap) {
    strokeOutline(toCanvas(points), thickness * pixelScale(), color, closed, cap);
}

void Painter::fillStar(Vec2 center, float outerRadius, Color color, float innerRatio, int points,
                       float rotationDegrees) {
    if (outerRadius <= 0.0f) return;
    Color one[1] = {color};
    fillOutline(toCanvas(ShapePath::star(center, outerRadius, innerRatio, points, rotationDegrees)), one,
                aaFeather_, nullptr);
}

void Painter::strokeStar(Vec2 center, float outerRadius, float thickness, Color color, float innerRatio,
                         int points, float rotationDegrees) {
    if (outerRadius <= 0.0f) return;
    strokeOutline(toCanvas(ShapePath::star(center, outerRadius, innerRatio, points, rotationDegrees)),
                  thickness * pixelScale(), color, true, LineCap::Butt);
}

// ---- soft shapes --------------------------------------------------------------------------

void Painter::fillSoftCircle(Vec2 center, float radius, float feather, Color color) {
    if (radius <= 0.0f) return;
    // A feather wider than the diameter would push the inner radius below zero. Radius 50 with
    // feather 20 is solid up to 40, half strength at 50 and gone at 60.
    feather = std::clamp(feather, 0.0f, 2.0f * radius);
    // The small minimum keeps the innermost ring from collapsing to a point when the feather
    // reaches the full diameter.
    float inner = std::max(0.01f, radius - feather * 0.5f);
    float span = radius + feather * 0.5f - inner;
    // Chosen once, from a size beyond the outermost ring, and used for all rings, since
    // fillFeathered needs equal point counts.
    int seg = segmentsFor((radius + feather) * pixelScale());
    fillFeathered([&](float t) { return ShapePath::circle(center, inner + span * t, seg); },
                  span * pixelScale(), color);
}

void Painter::fillSoftRoundedRect(const RectF& r, float radius, float feather, Color color) {
    if (r.empty()) return;
    // Ring 0 is inset by half the feather on each side, so a feather beyond the shorter side would
    // turn the rectangle inside out.
    feather = std::clamp(feather, 0.0f, std::min(r.w, r.h));
    float h = feather * 0.5f;
    int seg = std::max(3, segmentsFor((radius + h) * pixelScale()) / 4);
    // A tiny radius keeps every ring at the same point count.
    fillFeathered(
        [&](float t) {
            // For a feather of 24 this runs from -12 through 0 to 12, so half strength falls on
            // the edge of `r`, and the corner radius grows along with it.
            float grow = -h + feather * t;
            return ShapePath::roundedRect(r.inflated(grow), std::max(0.01f, radius + grow), seg);
        },
        feather * pixelScale(), color);
}

void Painter::dropShadow(const RectF& r, float radius, float blur, Vec2 offset, Color color) {
    if (softShadows_) fillSoftRoundedRect(r.translated(offset), radius, blur, color);
}

// ---- text ---------------------------------------------------------------------------------

namespace {
// The key is in canvas pixels, so the same text under another scale is a separate entry. Colour is
// left out because drawTexture tints the cached texture, which lets differently coloured texts
// share an entry.
TextCache::Key textKey(std::string_view text, const TextStyle& style, float scale, int outlinePx) {
    // Whatever the style says, what reaches the rasteriser stays within TextCache's limits.
    TextCache::Key key;
    key.text = std::string(TextCache::limitedText(text));
    key.size = TextCache::pixelsWithin(style.size * scale, 1, TextCache::kMaxFontPixels);
    key.bold = style.bold;
    key.display = style.display;
    key.outline = outlinePx;
    key.wrapWidth = style.wrapWidth > 0.0f
                        ? TextCache::pixelsWithin(style.wrapWidth * scale, 1, TextCache::kMaxWrapPixels)
                        : 0;
    key.align = static_cast<int>(style.align);
    return key;
}
}  // namespace

Vec2 Painter::measureText(std::string_view text, const TextStyle& style) {
    float scale = pixelScale();
    // Guards the division that turns the measured pixels back into the current coordinates.
    if (scale <= 0.0f) return {};
    return text_->measure(textKey(text, style, scale, 0)) / scale;
}

void Painter::drawText(std::string_view text, Vec2 anchor, const TextStyle& style) {
    // A box without size makes the alignment work around the point: Left puts the text's left edge
    // on it, Center its middle.
    drawText(text, RectF{anchor.x, anchor.y, 0.0f, 0.0f}, style);
}

void Painter::drawText(std::string_view text, const RectF& box, const TextStyle& style) {
    float scale = pixelScale();
    if (text.empty() || scale <= 0.0f) return;
    const TextCache::Entry* body = text_->get(textKey(text, style, scale, 0));
    if (!body) return;
    int outlinePx = style.outline > 0.0f
                        ? TextCache::pixelsWithin(style.outline * scale, 1, TextCache::kMaxOutlinePixels)
                        : 0;
    const TextCache::Entry* contour =
        outlinePx > 0 ? text_->get(textKey(text, style, scale, outlinePx)) : nullptr;

    // The box in canvas pixels (the transform may flip or scale it; text stays upright).
    const Affine2& t = transform();
    Vec2 a = t.apply({box.x, box.y}), b = t.apply({box.right(), box.bottom()});
    // Under the world transform y is flipped and b lands above a, so the corners are sorted to
    // give a positive size.
    RectF canvasBox{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    float w = static_cast<float>(body->width), h = static_cast<float>(body->height);
    // With a box at x 100 of width 300 and a text 100 wide, Center gives 100 + (300 - 100) / 2 =
    // 200. Text wider than the box sticks out evenly on both sides.
    float x = style.align == TextAlign::Left     ? canvasBox.x
              : style.align == TextAlign::Center ? canvasBox.x + (canvasBox.w - w) * 0.5f
                                                 : canvasBox.right() - w;
    float y = style.valign == TextVAlign::Top      ? canvasBox.y
              : style.valign == TextVAlign::Middle ? canvasBox.y + (canvasBox.h - h) * 0.5f
                                                   : canvasBox.bottom() - h;
    x = std::round(x);
    y = std::round(y);

    // The glyph textures are placed in canvas pixels.
    transforms_.push_back(Affine2::identity());
    auto blit = [&](const TextCache::Entry& e, Vec2 at, Color color) {
        drawTexture(e.texture, RectF{at.x, at.y, static_cast<float>(e.width), static_cast<float>(e.height)},
                    color);
    };
    float o = static_cast<float>(outlinePx);
    // The back layers go first: shadow, contour, then body. The shadow takes the contour's shape
    // when there is one, so that it matches the full silhouette. Its offset is scaled but not
    // flipped, so a positive y stays downwards on screen.
    if (style.shadowOffset.lengthSquared() > 0.0f) {
        Vec2 s = style.shadowOffset * scale;
        if (contour)
            blit(*contour, {x - o + s.x, y - o + s.y}, style.shadowColor);
        else
            blit(*body, {x + s.x, y + s.y}, style.shadowColor);
    }
    // Shifted back by the outline's thickness so that it surrounds the body evenly: for a body at
    // x 200 and an outline of 3 it starts at 197.
    if (contour) blit(*contour, {x - o, y - o}, style.outlineColor);
    blit(*body, {x, y}, style.color);
    transforms_.pop_back();
}

const std::string& Painter::displayFontPath() const {
    return text_->displayFontPath();
}

bool Painter::textAvailable() const {
    return text_->available();
}
size_t Painter::cachedTextCount() const {
    return text_->size();
}
bool Painter::hasCachedText(std::string_view text, const TextStyle& style) const {
    // Looks for the body without its outline, at the current scale, so the answer can change with
    // the transform.
    return text_->contains(textKey(text, style, pixelScale(), 0));
}
void Painter::setTextCacheCapacity(size_t entries) {
    text_->setCapacity(entries);
}

RectF Painter::drawPicture(const std::string& file, const RectF& box, Color tint) {
    const PictureCache::Picture* picture = pictures_->get(file);
    if (!picture || picture->width <= 0 || picture->height <= 0 || box.empty()) return {};
    // The tighter side decides: a 200 x 100 picture in a 300 x 300 box scales by 1.5 to 300 x 150,
    // and 75 units stay free above and below.
    const float scale =
        std::min(box.w / static_cast<float>(picture->width), box.h / static_cast<float>(picture->height));
    const float w = picture->width * scale, h = picture->height * scale;
    const RectF fitted{box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
    drawTexture(picture->texture, fitted, tint);
    return fitted;
}

void Painter::drawTexture(SDL_Texture* texture, const RectF& dst, Color tint) {
    if (!texture || dst.empty()) return;
    const Affine2& t = transform();
    Color c = tinted(tint);
    // Without rotation or shear the image of `dst` is still an upright rectangle. Mirroring shows
    // as a negative a or d; it becomes flip flags, because the rectangle itself is given a
    // positive size.
    if (t.b == 0.0f && t.c == 0.0f) {
        // Upright: a plain copy, which every renderer does far faster than textured triangles.
        Vec2 a = t.apply({dst.x, dst.y}), b = t.apply({dst.right(), dst.bottom()});
        SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        const float reach = std::max(std::fabs(rect.x) + rect.w, std::fabs(rect.y) + rect.h);
        // Written as a negated comparison so that NaN is turned away too.
        if (!(reach <= kMaxCanvasCoordinate)) return;  // see submit()
        int flip = (t.a < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (t.d < 0.0f ? SDL_FLIP_VERTICAL : 0);
        flush();
        SDL_SetTextureColorMod(texture, c.r8(), c.g8(), c.b8());
        SDL_SetTextureAlphaMod(texture, c.a8());
        SDL_RenderCopyExF(renderer_, texture, nullptr, &rect, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        ++drawCalls_;
        // The modulation is stored in the texture, so it is put back to neutral for the next user
        // of that texture.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return;
    }
    // Corners run around the rectangle with matching texture coordinates. The tint travels in the
    // vertex colours, leaving the texture's own modulation alone.
    std::vector<PaintVertex> vertices = {{t.apply({dst.x, dst.y}), c, {0, 0}},
                                         {t.apply({dst.right(), dst.y}), c, {1, 0}},
                                         {t.apply({dst.right(), dst.bottom()}), c, {1, 1}},
                                         {t.apply({dst.x, dst.bottom()}), c, {0, 1}}};
    submit(vertices, {0, 1, 2, 0, 2, 3}, texture);
}

void Painter::dropImageTextures() {
    images_->dropTextures();
}

void Painter::drawImage(const PixelImage& image, const RectF& dst) {
    if (dst.empty()) return;
    const Affine2& t = transform();
    const Vec2 a = t.apply({dst.x, dst.y}), b = t.apply({dst.right(), dst.bottom()});
    // The edges are rounded, not the size, so pictures that share an edge still meet: 10.4 to 20.6
    // becomes 10 to 21, which is 11 wide.
    const float left = std::round(std::min(a.x, b.x)), top = std::round(std::min(a.y, b.y));
    const RectF box{left, top, std::round(std::max(a.x, b.x)) - left, std::round(std::max(a.y, b.y)) - top};
    flush();
    images_->draw(image, box, clips_.back(), tinted(Colors::White));
}

// ---- state stacks -------------------------------------------------------------------------

void Painter::pushClip(const RectF& r) {
    clips_.push_back(clips_.back().intersection(r));
    applyClip();
}

void Painter::popClip() {
    // The bottom entry stays, so clips_.back() remains valid after a pop too many.
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

RectF Painter::clip() const {
    return clips_.back();
}

void Painter::applyClip() {
    // Queued triangles were gathered under the previous clip. SDL still has that one set at this
    // point, even though the stack has already changed.
    flush();
    if (clips_.size() == 1) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const RectF& c = clips_.back();
    // An empty clip must still clip everything; SDL reads a zero-size rect as "no clip".
    int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    // Rounded outwards so that partly covered pixels stay visible: 10.3 to 20.2 becomes 10 to 21.
    int x1 = static_cast<int>(std::ceil(c.right())), y1 = static_cast<int>(std::ceil(c.bottom()));
    SDL_Rect rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    if (c.empty()) rect = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void Painter::pushTint(Color tint) {
    // Stores the product, so drawing needs only the top entry: two nested alphas of 0.5 give 0.25.
    tints_.push_back(tints_.back() * tint);
}

void Painter::popTint() {
    if (tints_.size() > 1) tints_.pop_back();
}

void Painter::pushTransform(const Affine2& t) {
    transforms_.push_back(transforms_.back() * t);
}

void Painter::popTransform() {
    if (transforms_.size() > 1) transforms_.pop_back();
}

Affine2 Painter::worldToCanvas(const Camera& camera) {
    // On the 1080 x 1920 canvas with 100 pixels per unit and the camera at (1, 2), the world point
    // (2, 3) lands at x = 540 + 100 = 640 and y = 960 - 100 = 860.
    float ppu = camera.pixelsPerUnit();
    Vec2 c = camera.transform().position();
    // x' = W/2 + (x - cx) * ppu ; y' = H/2 - (y - cy) * ppu
    return {ppu, 0.0f, 0.0f, -ppu, Screen::width * 0.5f - c.x * ppu, Screen::height * 0.5f + c.y * ppu};
}
