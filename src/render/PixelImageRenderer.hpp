#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

#include "render/Color.hpp"
#include "render/ImageScaler.hpp"
#include "render/RectF.hpp"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
class PixelImage;

// Shows PixelImages on one SDL renderer, magnified with bilinear filtering, in two ways that look
// the same:
// - a GPU renderer gets a small texture per image (the image at (1, 1) inside a transparent
//   border, so that nothing stale is sampled past its edge), sent again only when the image
//   changed, and filters it itself;
// - a software renderer drawing the canvas at its own size (off-screen frames) gets the image
//   magnified on the CPU (ImageScaler) and copied at full size, since its own stretching is
//   several times slower; parts that are clear are left out and parts that fully cover are
//   copied without blending. Scaled further, it filters the small texture itself.
// Only the parts with something in them are drawn: bands of rows, trimmed to their columns. The
// textures belong to the renderer and die with this object, so images never hold SDL objects.
class PixelImageRenderer {
  public:
    explicit PixelImageRenderer(SDL_Renderer* renderer, size_t capacity = 8);
    ~PixelImageRenderer();
    PixelImageRenderer(const PixelImageRenderer&) = delete;
    PixelImageRenderer& operator=(const PixelImageRenderer&) = delete;

    // Draws `image` over the canvas box `box` (whole pixels), inside `clip`, under `tint`.
    void draw(const PixelImage& image, const RectF& box, const RectF& clip, Color tint);
    // True on a software renderer, which gets the images magnified on the CPU.
    bool software() const { return software_; }
    // Texture copies sent to the renderer since this object was made.
    uint64_t drawCalls() const { return drawCalls_; }
    // Lets go of every texture (the renderer lost them: a device reset); they are made again.
    void dropTextures();

    // The parts of an image worth drawing (image pixels): bands of rows with something in them,
    // each trimmed to the columns in use, keeping one fully transparent row or column on each side
    // where the image has one. Bands are split only at two transparent rows in a row, one for each
    // side, so filtering reads the same transparent pixels at every band's edge and they join
    // without a seam.
    struct Band {
        int x, y, w, h;
    };
    static std::vector<Band> bandsOf(const PixelImage& image);

  private:
    struct Entry {
        uint64_t image = 0;
        uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // the texture's size
        int imageWidth = -1, imageHeight = -1;
    };
    void drawFiltered(const PixelImage& image, const std::vector<Band>& bands, const RectF& box, Color tint);
    void drawScaled(const PixelImage& image, const std::vector<Band>& bands, const RectF& box,
                    const RectF& clip, Color tint);
    SDL_Texture* textureOf(const PixelImage& image);
    void upload(Entry& entry, const PixelImage& image);
    // Copies the part of the magnified strip from `column` on to `at` on the canvas.
    bool copyPart(int column, int stripWidth, const SDL_Rect& at, bool solid, Color tint);
    SDL_Texture* canvasTexture(bool solid, int width, int height);

    SDL_Renderer* renderer_;
    bool software_ = false;
    uint64_t drawCalls_ = 0;
    size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::vector<uint32_t> zeros_;
    // Software: the magnified parts, one at a time; [0] blended, [1] copied as they are.
    struct Canvas {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    Canvas canvases_[2];
    ImageScaler scaler_;
    std::vector<uint32_t> strip_;  // software: one strip of a band, magnified
};
