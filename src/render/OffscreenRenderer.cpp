#include "render/OffscreenRenderer.hpp"

#include <stdexcept>
#include <string>

#include "engine/Engine.hpp"
#include "render/Painter.hpp"
#include "render/SceneRenderer.hpp"
#include "render/ScreenCapture.hpp"

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    // 32-bit XRGB is the software renderer's native format: blending stays fast.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    if (!surface_)
        throw std::runtime_error(std::string("cannot make an off-screen surface: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_)
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    SDL_RenderSetLogicalSize(renderer_.get(), Screen::width, Screen::height);
    painter_ = std::make_unique<Painter>(renderer_.get());
    scene_ = std::make_unique<SceneRenderer>(*painter_);
}

OffscreenRenderer::~OffscreenRenderer() {
    // The painter's textures belong to the renderer: release them first.
    scene_.reset();
    painter_.reset();
}

void OffscreenRenderer::render(Scene& scene) {
    scene_->drawFrame(scene);
    frameDrawn_ = true;
}

void OffscreenRenderer::drawFrame(Scene& scene) {
    if (drawEveryFrame_)
        render(scene);
    else
        frameDrawn_ = false;
}

void OffscreenRenderer::presentFrame() {
    // Nothing to show; the drawing stays in the surface for a later capture.
    if (scene_->frameWaiting()) scene_->presentFrame();
}

SurfacePtr OffscreenRenderer::captureRGB() {
    if (!frameDrawn_ && Engine::current()) render(Engine::current()->scene());
    return ScreenCapture::readRGB(renderer_.get());
}
