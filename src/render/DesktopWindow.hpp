#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/FrameRenderer.hpp"
#include "engine/Vec2.hpp"
#include "render/CapturableRenderer.hpp"
#include "render/SceneRenderer.hpp"
#include "render/SdlHandles.hpp"
#include "render/WindowPlacement.hpp"

class Engine;
class Painter;
union SDL_Event;

struct WindowOptions {
    std::string title = "Ferrowin";
    // The size to open at, centred. 0 x 0 (the default) fits the display: portrait 9:16, at most
    // 540 x 960 and about 90 % of the usable height (WindowPlacement). The canvas is letterboxed
    // into any size.
    int width = 0;
    int height = 0;
    // Where the player left the window last time; restored when still on a connected display.
    std::optional<WindowRect> placement;
    // Draws the window's icon, `size` pixels square (unset or null: the desktop's default).
    std::function<SurfacePtr(int size)> icon;
    bool fullscreen = false;
    bool vsync = true;
    long long maxFrames = 0;                // stop after this many frames; 0 = until closed
    std::function<bool(Engine&)> stopWhen;  // checked after every frame (--until)
    // Called before every frame (a replayed input script); false ends the run as failed.
    std::function<bool(Engine&)> beforeFrame;
    // Called after every frame has been worked, drawn and presented (frame timing).
    std::function<void(Engine&)> afterFrame;
    // Each frame counts this many seconds rather than the measured time, and frames come no
    // faster than that (0: measured): a replay runs on the fixed frames it was written for.
    float fixedFrameTime = 0.0f;
    // Called when the loop ends, before the engine shuts down: the scene is still there, so the
    // report and --screenshot can be written here.
    std::function<void(Engine&)> beforeShutdown;
    // Called once the window's scene renderer exists, before the first frame (the game's colours).
    std::function<void(SceneRenderer&)> prepareRenderer;
};

// The game's desktop window: SDL window and accelerated renderer, the 1080 x 1920 canvas
// letterboxed into it, the mouse as the first touch, keys by name, and the frame loop with
// measured frame times.
class DesktopWindow : public FrameRenderer, public CapturableRenderer {
  public:
    static constexpr float kMaxFrameTime = 0.1f;  // a stall (drag, breakpoint) counts as 0.1 s
    static constexpr int kIconSize = 128;

    DesktopWindow();
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Why no window can be shown here (no display, or SDL fell back to an off-screen or dummy
    // video driver), as a message that names `xvfb-run make play` and `--headless`; nothing when
    // a window can be opened.
    static std::optional<std::string> displayProblem();

    // Opens the window. False with a reason in `error` when it cannot.
    bool open(const WindowOptions& options, std::string* error = nullptr);
    // Notes the window's place, then closes it; the engine is left as it is.
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Runs the game in the window until it is closed, the game asks to quit, or the options say
    // stop; then shuts the engine down. Returns the process exit code (0, or 1 when the window
    // could not be opened or beforeFrame failed).
    int run(Engine& engine, const WindowOptions& options);
    // One frame of run(): events, the frame itself and the stop rules. False when the run ends.
    bool runOneFrame(Engine& engine, const WindowOptions& options);
    // The end of run(): the last callback, the engine's shutdown, the window closed; the exit code.
    int endRun(Engine& engine, const WindowOptions& options);

    // Handles every pending window event for `engine` (input, focus, full screen). False once
    // the window was asked to close.
    bool pumpEvents(Engine& engine);
    // Feeds one event to `engine`; false when it asks to close the window.
    bool handleEvent(Engine& engine, const SDL_Event& event);
    // Between a window and the desktop's full screen; nothing while closed.
    void toggleFullscreen();
    bool isFullscreen() const;

    // Overlays drawn over the world in every frame of this window (the UI canvas, debug views);
    // they may be added before the window opens and stay across open and close.
    void addOverlay(SceneRenderer::Overlay overlay, int order = 0);

    // The window's place the last time it was neither full screen, maximised nor minimised (kept
    // after the window closes, to be saved for the next run); nothing before it first opened.
    const std::optional<WindowRect>& normalPlacement() const { return normalPlacement_; }
    // The usable areas (without panels and docks) of the connected displays, the primary first.
    static std::vector<WindowRect> usableDisplayAreas();

    // A window pixel position in canvas points (through the letterbox).
    Vec2 windowToCanvas(float x, float y) const;

    void drawFrame(Scene& scene) override;
    void presentFrame() override;
    SurfacePtr captureRGB() override;

    // Valid only while the window is open.
    SceneRenderer& sceneRenderer() { return *scene_; }
    Painter& painter() { return *painter_; }
    SDL_Window* sdlWindow() const { return window_.get(); }
    SDL_Renderer* sdlRenderer() const { return renderer_.get(); }

  private:
    // Where the frames of a run stand.
    struct Loop {
        double frequency = 1.0;  // performance counter ticks a second
        uint64_t last = 0;       // the counter at the previous frame
        long long frames = 0;
        bool failed = false;
    };
    // Frames until the run ends, paced for the platform; returns endRun's code.
    int runLoop(Engine& engine, const WindowOptions& options);
    double secondsSince(uint64_t counter) const;
    void setPaused(Engine& engine, bool paused);
    void notePlacement();
    static std::string keyName(int keycode);

    bool videoStarted_ = false;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<SceneRenderer> scene_;
    std::vector<std::pair<SceneRenderer::Overlay, int>> overlays_;
    bool paused_ = false;
    bool pointerDown_ = false;
    bool middleDown_ = false;  // the middle button is held: moves are a drag of the view
    Vec2 middleAt_{};
    std::optional<WindowRect> normalPlacement_;
    Loop loop_;
};
