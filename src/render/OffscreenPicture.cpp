/*
 * Renders the colours and the coverage as two opaque pictures of equal size, then merges the
 * second into the alpha channel of the first.
 */
#include "render/OffscreenPicture.hpp"

#include <stdexcept>
#include <string>

#include "render/Painter.hpp"

SurfacePtr OffscreenPicture::drawOpaque(int width, int height, Color background, const Paint& paint) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        throw std::runtime_error(std::string("cannot make an off-screen picture: ") + SDL_GetError());
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer)
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    {
        // The painter's textures belong to the renderer: it goes first.
        Painter painter(renderer.get());
        painter.clear(background.withAlpha(1.0f));
        paint(painter);
        // Flushes the draw commands SDL has queued, so the surface holds the finished pixels
        // before it is read.
        SDL_RenderPresent(renderer.get());
    }
    return surface;
}

SurfacePtr OffscreenPicture::draw(int width, int height, Color background, const Paint& paint,
                                  const Paint& silhouette) {
    SurfacePtr picture = drawOpaque(width, height, background, paint);
    SurfacePtr coverage = drawOpaque(width, height, Colors::Black, silhouette);
    // Both are ARGB8888 with the same pitch: take the coverage's red as the picture's alpha.
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels.
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        const auto* mask = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(coverage->pixels) +
                                                           y * coverage->pitch);
        // Red sits in bits 16 to 23 and moves up 8 into alpha: a mask pixel 0xFF808080 gives alpha
        // 0x80, while the colour bits stay unscaled (straight alpha).
        for (int x = 0; x < width; ++x) out[x] = (out[x] & 0x00FFFFFFu) | ((mask[x] & 0x00FF0000u) << 8);
    }
    return picture;
}
