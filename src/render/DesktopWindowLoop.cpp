// The desktop's frame loop: frames one after another, paced by vsync or, without it, to about
// 120 a second (or to the fixed frame rate of a replay). The browser build paces by the browser's
// animation frames instead (web/DesktopWindowLoop.cpp).
#include <SDL.h>

#include "render/DesktopWindow.hpp"

int DesktopWindow::runLoop(Engine& engine, const WindowOptions& options) {
    const double shortestFrame = options.fixedFrameTime > 0.0f ? options.fixedFrameTime : 1.0 / 120.0;
    while (true) {
        const Uint64 started = SDL_GetPerformanceCounter();
        if (!runOneFrame(engine, options)) break;
        const double spent = secondsSince(started);
        if (spent < shortestFrame && !(SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED)) {
            SDL_RendererInfo info;
            if (SDL_GetRendererInfo(renderer_.get(), &info) == 0 && !(info.flags & SDL_RENDERER_PRESENTVSYNC))
                SDL_Delay(static_cast<Uint32>((shortestFrame - spent) * 1000.0));
        }
    }
    return endRun(engine, options);
}
