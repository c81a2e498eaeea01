/*
 * Draws CPU-painted images through an SDL renderer while leaving out their transparent parts.
 * draw() first cuts the image into bands of rows that hold something, then takes one of two paths.
 * On an unscaled software renderer each band is magnified into strip_ and copied out run by run
 * through two reusable canvas textures. Otherwise the image is uploaded to a texture of its own,
 * which the renderer stretches. Those textures sit in a list ordered by last use, and are sent
 * again only when the image's version or size differs from what was uploaded.
 */
#include "render/PixelImageRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/PixelImage.hpp"

namespace {
// Textures grow in steps, so an image whose size changes a little every frame keeps its texture.
int roundUp(int n) {
    // 1 gives 64, 64 stays 64 and 65 gives 128.
    return (n + 63) / 64 * 64;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, int width, int height, SDL_ScaleMode scale) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scale);
    return t;
}

// The tint is applied by the renderer at copy time, so a new tint needs no new upload.
void setTint(SDL_Texture* texture, Color tint) {
    SDL_SetTextureColorMod(texture, tint.r8(), tint.g8(), tint.b8());
    SDL_SetTextureAlphaMod(texture, tint.a8());
}
}  // namespace

// A capacity of zero is raised to one, since textureOf() would otherwise call back() on an empty
// list.
PixelImageRenderer::PixelImageRenderer(SDL_Renderer* renderer, size_t capacity)
    : renderer_(renderer), capacity_(std::max<size_t>(1, capacity)) {
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

PixelImageRenderer::~PixelImageRenderer() {
    dropTextures();
}

// SDL frees a renderer's textures along with it, so this has to run while the renderer still
// exists. Resetting each canvas makes the next canvasTexture() call create a new texture instead
// of returning a destroyed one.
void PixelImageRenderer::dropTextures() {
    for (Entry& e : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
    for (Canvas& c : canvases_) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c = Canvas{};
    }
}

// Each band gets a margin of one pixel where the image has room, so the filtered fade from drawn
// to clear pixels is kept. If a 10 by 10 image has only columns 3 to 5 drawn, in rows 2, 3 and 5,
// the result is one band at x 2, y 1, 5 wide and 6 high: row 4 is a single gap and is bridged.
std::vector<PixelImageRenderer::Band> PixelImageRenderer::bandsOf(const PixelImage& image) {
    const int w = image.width(), h = image.height();
    // A row with nothing drawn keeps -1 in last, which is what used() tests.
    std::vector<int> first(static_cast<size_t>(std::max(h, 0)), w),
        last(static_cast<size_t>(std::max(h, 0)), -1);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = image.row(y);
        int x = 0;
        while (x < w && PixelImage::alphaOf(row[x]) == 0) ++x;
        if (x == w) continue;
        // This scan needs no bounds check: the one from the left found a drawn pixel, so it stops
        // there at the latest.
        int r = w - 1;
        while (PixelImage::alphaOf(row[r]) == 0) --r;
        first[static_cast<size_t>(y)] = x;
        last[static_cast<size_t>(y)] = r;
    }
    auto used = [&](int y) { return y >= 0 && y < h && last[static_cast<size_t>(y)] >= 0; };
    std::vector<Band> bands;
    int y = 0;
    while (y < h) {
        if (!used(y)) {
            ++y;
            continue;
        }
        const int top = std::max(0, y - 1);
        int end = y;  // runs past single transparent rows, stops at two
        int x0 = w, x1 = -1;
        while (end < h && (used(end) || used(end + 1))) {
            if (used(end)) {
                x0 = std::min(x0, first[static_cast<size_t>(end)]);
                x1 = std::max(x1, last[static_cast<size_t>(end)]);
            }
            ++end;
        }
        const int bottom = std::min(h, end + 1);
        x0 = std::max(0, x0 - 1);
        x1 = std::min(w - 1, x1 + 1);
        bands.push_back({x0, top, x1 - x0 + 1, bottom - top});
        // Rows end and end + 1 are both unused, so the next band's top is end + 1 at the earliest,
        // just where this one stops. Bands therefore never overlap, and no translucent pixel is
        // blended twice.
        y = end + 1;
    }
    return bands;
}

void PixelImageRenderer::draw(const PixelImage& image, const RectF& box, const RectF& clip, Color tint) {
    if (box.empty() || image.width() <= 0 || image.height() <= 0 || tint.a <= 0.0f) return;
    const std::vector<Band> bands = bandsOf(image);
    if (bands.empty()) return;
    // Magnified on the CPU only where a canvas pixel is a target pixel: scaled further, the
    // renderer would round the parts' edges apart. There, and on GPUs, the renderer filters.
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (software_ && scaleX == 1.0f && scaleY == 1.0f)
        drawScaled(image, bands, box, clip, tint);
    else
        drawFiltered(image, bands, box, tint);
}

void PixelImageRenderer::drawFiltered(const PixelImage& image, const std::vector<Band>& bands,
                                      const RectF& box, Color tint) {
    SDL_Texture* texture = textureOf(image);
    if (!texture) return;
    setTint(texture, tint);
    const float sx = box.w / static_cast<float>(image.width()),
                sy = box.h / static_cast<float>(image.height());
    for (const Band& band : bands) {
        const SDL_Rect src{band.x + 1, band.y + 1, band.w, band.h};  // inside the texture's border
        // Both edges are rounded and the size is their difference, so bands that meet share an
        // edge. With box.y 10 and sy 2.5, a band ending at row 3 and one starting there both round
        // 17.5 to 18.
        const float x0 = std::round(box.x + static_cast<float>(band.x) * sx);
        const float y0 = std::round(box.y + static_cast<float>(band.y) * sy);
        const SDL_FRect to{x0, y0, std::round(box.x + static_cast<float>(band.x + band.w) * sx) - x0,
                           std::round(box.y + static_cast<float>(band.y + band.h) * sy) - y0};
        SDL_RenderCopyF(renderer_, texture, &src, &to);
        ++drawCalls_;
    }
}

namespace {
// How the pixels of a part of the picture come out: nothing, a mix, or fully covering.
enum Cover : uint8_t { kClear = 0, kMixed = 1, kSolid = 2 };

// The image pixel before canvas coordinate `c` (the sampling of ImageScaler), clamped.
int imageIndex(float c, float start, float scale, int size) {
    // Pixel centres are compared, hence the halves. With start 0 and scale 4, canvas coordinate 5
    // gives 5.5 / 4 - 0.5 = 0.875 and so pixel 0, to be blended with pixel 1; coordinate 0 gives
    // -0.375, which floors to -1 and is clamped to 0.
    return std::clamp(static_cast<int>(std::floor((c + 0.5f - start) / scale - 0.5f)), 0, size - 1);
}
}  // namespace

void PixelImageRenderer::drawScaled(const PixelImage& image, const std::vector<Band>& bands, const RectF& box,
                                    const RectF& clip, Color tint) {
    // The software renderer blends a pixel several times slower than it copies one, and copies
    // nothing where the picture is clear. So each band goes in strips, and each strip in runs:
    // where the pixels that filtering reads are all clear the run is left out, where they all
    // cover it is copied without blending, and only the rest is blended.
    constexpr int kStrip = 32;
    const int iw = image.width(), ih = image.height();
    const float sx = box.w / static_cast<float>(iw), sy = box.h / static_cast<float>(ih);
    // Under a see-through tint even opaque pixels must be blended, so no column may then count as
    // solid.
    const bool seeThrough = tint.a8() < 255;
    // The clip is widened to whole pixels, so canvas pixels it covers only partly are still drawn.
    const int cx0 = static_cast<int>(std::floor(clip.x)), cy0 = static_cast<int>(std::floor(clip.y));
    const int cx1 = static_cast<int>(std::ceil(clip.right())),
              cy1 = static_cast<int>(std::ceil(clip.bottom()));
    std::vector<uint8_t> columns, cover;
    std::vector<int> imageColumn;  // per canvas column of a band
    for (const Band& band : bands) {
        const int x0 = std::max(cx0, static_cast<int>(std::lround(box.x + static_cast<float>(band.x) * sx)));
        const int y0 = std::max(cy0, static_cast<int>(std::lround(box.y + static_cast<float>(band.y) * sy)));
        const int x1 =
            std::min(cx1, static_cast<int>(std::lround(box.x + static_cast<float>(band.x + band.w) * sx)));
        const int y1 =
            std::min(cy1, static_cast<int>(std::lround(box.y + static_cast<float>(band.y + band.h) * sy)));
        if (x1 <= x0 || y1 <= y0) continue;
        const int c0 = imageIndex(static_cast<float>(x0), box.x, sx, iw);
        // Filtering also reads the neighbour after the last index, so the range is one column
        // longer, within the image. The same holds for r1 below.
        const int c1 = std::min(iw - 1, imageIndex(static_cast<float>(x1 - 1), box.x, sx, iw) + 1);
        imageColumn.resize(static_cast<size_t>(x1 - x0));
        for (int x = x0; x < x1; ++x)
            imageColumn[static_cast<size_t>(x - x0)] = imageIndex(static_cast<float>(x), box.x, sx, iw);
        // Each strip is judged on its own, so a column that is clear for these 32 canvas rows is
        // skipped here even if it is drawn elsewhere in the band.
        for (int top = y0; top < y1; top += kStrip) {
            const int bottom = std::min(y1, top + kStrip);
            const int r0 = imageIndex(static_cast<float>(top), box.y, sy, ih);
            const int r1 = std::min(ih - 1, imageIndex(static_cast<float>(bottom - 1), box.y, sy, ih) + 1);
            columns.assign(static_cast<size_t>(c1 - c0 + 1), 0);
            for (int c = c0; c <= c1; ++c) {
                bool any = false, all = true;
                for (int r = r0; r <= r1; ++r) {
                    const uint8_t a = PixelImage::alphaOf(image.row(r)[c]);
                    any |= a != 0;
                    all &= a == 255;
                }
                // One differing row is enough to lose the quick cases: alphas 255, 255, 0 make the
                // column mixed.
                columns[static_cast<size_t>(c - c0)] = all && !seeThrough ? kSolid : (any ? kMixed : kClear);
            }
            cover.resize(static_cast<size_t>(x1 - x0));
            for (int x = x0; x < x1; ++x) {
                const int c = imageColumn[static_cast<size_t>(x - x0)];
                const uint8_t a = columns[static_cast<size_t>(c - c0)];
                // A canvas pixel blends image columns c and c + 1, so it is clear or solid only
                // when both are. A solid column beside a clear one is a fade and has to be
                // blended.
                const uint8_t b = columns[static_cast<size_t>(std::min(c + 1, c1) - c0)];
                cover[static_cast<size_t>(x - x0)] = a == b ? a : static_cast<uint8_t>(kMixed);
            }
            // Magnified once for the whole strip, then handed out run by run.
            const int w = x1 - x0, h = bottom - top;
            strip_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
            scaler_.scale(image, box.x, box.y, sx, sy, x0, top, w, h, strip_.data(), w);
            for (int x = x0; x < x1;) {
                const uint8_t kind = cover[static_cast<size_t>(x - x0)];
                int end = x + 1;
                while (end < x1 && cover[static_cast<size_t>(end - x0)] == kind) ++end;
                // The first argument is the run's offset inside the strip, while the rectangle is
                // in canvas coordinates. A failed copy ends the whole draw and leaves the runs
                // already sent.
                if (kind != kClear && !copyPart(x - x0, w, {x, top, end - x, h}, kind == kSolid, tint))
                    return;
                x = end;
            }
        }
    }
}

// Sends one run of strip_ to the target. Rows are copied one at a time because the two sides
// advance differently: strip_ by stripWidth pixels, the locked texture by pitch bytes, and either
// can be wider than the run.
bool PixelImageRenderer::copyPart(int column, int stripWidth, const SDL_Rect& at, bool solid, Color tint) {
    SDL_Texture* texture = canvasTexture(solid, at.w, at.h);
    if (!texture) return false;
    const SDL_Rect part{0, 0, at.w, at.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &part, &pixels, &pitch) != 0) return false;
    for (int y = 0; y < at.h; ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                    strip_.data() + static_cast<size_t>(y) * static_cast<size_t>(stripWidth) +
                        static_cast<size_t>(column),
                    static_cast<size_t>(at.w) * 4);
    SDL_UnlockTexture(texture);
    setTint(texture, tint);
    SDL_RenderCopy(renderer_, texture, &part, &at);
    ++drawCalls_;
    return true;
}

// A canvas never shrinks in either direction, so alternating wide and tall runs do not recreate it
// each time. A request for 100 by 32 makes it 128 by 64; 40 by 70 after that makes it 128 by 128.
// Callers use only the top left part they asked for.
SDL_Texture* PixelImageRenderer::canvasTexture(bool solid, int width, int height) {
    Canvas& canvas = canvases_[solid ? 1 : 0];
    if (canvas.texture && canvas.width >= width && canvas.height >= height) return canvas.texture;
    if (canvas.texture) SDL_DestroyTexture(canvas.texture);
    canvas.width = std::max(canvas.width, roundUp(width));
    canvas.height = std::max(canvas.height, roundUp(height));
    // What covers needs no alpha and no blending: a plain copy into the target.
    canvas.texture = SDL_CreateTexture(renderer_, solid ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, canvas.width, canvas.height);
    if (canvas.texture)
        SDL_SetTextureBlendMode(canvas.texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return canvas.texture;
}

// The entry in use is moved or added to the front, which leaves the least recently used one at the
// back, to be dropped when the list is full. If no texture can be made the entry stays without
// one, and the next call tries again.
SDL_Texture* PixelImageRenderer::textureOf(const PixelImage& image) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.image == image.id(); });
    if (it != entries_.end()) {
        entries_.splice(entries_.begin(), entries_, it);
    } else {
        if (entries_.size() >= capacity_) {
            if (entries_.back().texture) SDL_DestroyTexture(entries_.back().texture);
            entries_.pop_back();
        }
        entries_.push_front(Entry{image.id()});
    }
    Entry& entry = entries_.front();
    // The added 2 is room for a one-pixel border on each side. An image 62 wide fits a texture of
    // 64, while one of 63 needs 128.
    if (entry.texture && (entry.width < image.width() + 2 || entry.height < image.height() + 2)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.width = roundUp(image.width() + 2);
        entry.height = roundUp(image.height() + 2);
        entry.texture = makeTexture(renderer_, entry.width, entry.height, SDL_ScaleModeLinear);
        if (!entry.texture) return nullptr;
        // No image has a negative size, so the test below calls upload() even if the version
        // happens to match.
        entry.imageWidth = entry.imageHeight = -1;  // nothing in it yet: clear it all
    }
    if (entry.version != image.version() || entry.imageWidth != image.width() ||
        entry.imageHeight != image.height())
        upload(entry, image);
    return entry.texture;
}

// The picture is placed one pixel in from the top left with clear pixels around it, so filtering
// at its edge fades to transparent instead of picking up stale contents. Pitches are in bytes,
// four per pixel.
void PixelImageRenderer::upload(Entry& entry, const PixelImage& image) {
    if (entry.imageWidth != image.width() || entry.imageHeight != image.height()) {
        // A new size leaves pixels of the old one around it: clear the whole texture once.
        zeros_.assign(static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height), 0u);
        SDL_UpdateTexture(entry.texture, nullptr, zeros_.data(), entry.width * 4);
        entry.imageWidth = image.width();
        entry.imageHeight = image.height();
    }
    const SDL_Rect at{1, 1, image.width(), image.height()};
    SDL_UpdateTexture(entry.texture, &at, image.data(), image.width() * 4);
    // Recording the version lets later draws of the unchanged image skip the upload; painting
    // without calling changed() would therefore not show.
    entry.version = image.version();
}
