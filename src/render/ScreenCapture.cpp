/*
 * Reads the drawn frame back from SDL into an RGB surface and writes it as PNG. Failures come back
 * as null or false, and the functions that take an `error` fill it only when the caller passed
 * one.
 */
#include "render/ScreenCapture.hpp"

#include <SDL_image.h>

#include "engine/Engine.hpp"
#include "engine/FrameRenderer.hpp"
#include "render/CapturableRenderer.hpp"

SurfacePtr ScreenCapture::readRGB(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    // The viewport is the letterboxed canvas in output pixels: the frame without the bars.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // The viewport is in scaled units, so the scale brings it back to output pixels. Adding 0.5
    // rounds to nearest: 719.6 becomes 720, not 719.
    int w = static_cast<int>(viewport.w * sx + 0.5f), h = static_cast<int>(viewport.h * sy + 0.5f);
    if (w <= 0 || h <= 0) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    if (!surface) return nullptr;
    // A null rectangle reads the entire viewport, so the surface must have the size worked out
    // above.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0)
        return nullptr;
    return surface;
}

SurfacePtr ScreenCapture::capture(std::string* error) {
    Engine* engine = Engine::current();
    auto* source = engine ? dynamic_cast<CapturableRenderer*>(engine->renderer()) : nullptr;
    if (!source) {
        if (error) *error = "no frame to capture: the game has no window or off-screen renderer";
        return nullptr;
    }
    SurfacePtr frame = source->captureRGB();
    if (!frame && error) *error = std::string("reading the frame failed: ") + SDL_GetError();
    return frame;
}

bool ScreenCapture::savePNG(SDL_Surface* surface, const std::string& path, std::string* error) {
    if (!surface) {
        if (error) *error = "no image to write";
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        if (error) *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool ScreenCapture::captureToPNG(const std::string& path, std::string* error) {
    SurfacePtr frame = capture(error);
    // When the capture fails, savePNG is not called and the reason given by capture() stays in
    // `error`.
    return frame && savePNG(frame.get(), path, error);
}
