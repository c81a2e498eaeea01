#pragma once

#include <string>

#include "render/SdlHandles.hpp"

// Screen capture: the drawn frame read back as 24-bit RGB, and PNG encoding of it.
class ScreenCapture {
  public:
    // The render target of `renderer` (inside the letterbox) as an RGB24 surface; null on failure.
    static SurfacePtr readRGB(SDL_Renderer* renderer);
    // The running engine's frame, from its renderer (the window or the off-screen renderer).
    // Null when the engine has no renderer that can be read back.
    static SurfacePtr capture(std::string* error = nullptr);
    // Writes a surface as PNG, replacing the file. False with a reason in `error` on failure.
    static bool savePNG(SDL_Surface* surface, const std::string& path, std::string* error = nullptr);
    // capture() then savePNG(): what the share button and --screenshot need.
    static bool captureToPNG(const std::string& path, std::string* error = nullptr);
};
