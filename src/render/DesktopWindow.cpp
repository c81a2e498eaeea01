#include "render/DesktopWindow.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/Engine.hpp"
#include "engine/Input.hpp"
#include "engine/TextInput.hpp"
#include "render/Painter.hpp"
#include "render/SceneRenderer.hpp"
#include "render/ScreenCapture.hpp"

namespace {

const char* const kHowToRun =
    " To play, run it on a desktop, or under a virtual X server with `xvfb-run make play`;"
    " to run the game without a window, use `ferrowin --headless`.";

bool isSet(const char* value) {
    return value && *value;
}

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// SDL's stand-in drivers that show nothing on any screen.
bool isWindowlessDriver(const std::string& name) {
    return name == "dummy" || name == "offscreen" || name == "evdev";
}

}  // namespace

DesktopWindow::DesktopWindow() = default;

DesktopWindow::~DesktopWindow() {
    close();
}

std::optional<std::string> DesktopWindow::displayProblem() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driverEnv = std::getenv("SDL_VIDEODRIVER");
    std::string requested = isSet(driverEnv) ? lowered(driverEnv) : "";

    if (isWindowlessDriver(requested))
        return "ferrowin: no window can be shown: SDL_VIDEODRIVER=" + std::string(driverEnv) +
               " is a video driver without a screen." + kHowToRun;
    if (!isSet(display) && !isSet(wayland) && requested.empty())
        return std::string("ferrowin: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set.") +
               kHowToRun;

    // A display is named; make sure SDL really reaches it rather than quietly falling back.
    bool wasStarted = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string where = isSet(display) ? std::string(" ") + display : std::string();
        return "ferrowin: cannot open the display" + where + ": " + SDL_GetError() + "." + kHowToRun;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    std::string driver = current ? lowered(current) : "";
    if (!wasStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (driver.empty() || isWindowlessDriver(driver))
        return "ferrowin: no display could be reached; SDL fell back to its '" + driver +
               "' video driver, which shows no window." + kHowToRun;
    return std::nullopt;
}

bool DesktopWindow::open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        close();
        return false;
    };
    if (isOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start SDL video: ") + SDL_GetError());
    videoStarted_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowRect place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                     std::max(1, options.width), std::max(1, options.height)};
    if (options.width <= 0 || options.height <= 0) {
        const std::vector<WindowRect> displays = usableDisplayAreas();
        const WindowRect chosen = WindowPlacement::choose(options.placement, displays);
        place = displays.empty() ? WindowRect{place.x, place.y, chosen.w, chosen.h} : chosen;
    }
    window_.reset(SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags));
    if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_.get(), WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
    if (options.icon)
        if (SurfacePtr icon = options.icon(kIconSize)) SDL_SetWindowIcon(window_.get(), icon.get());
    notePlacement();

    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rendererFlags));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) return fail(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    SDL_RenderSetLogicalSize(renderer_.get(), Screen::width, Screen::height);

    painter_ = std::make_unique<Painter>(renderer_.get());
    scene_ = std::make_unique<SceneRenderer>(*painter_);
    for (const auto& [overlay, order] : overlays_) scene_->addOverlay(overlay, order);
    if (options.prepareRenderer) options.prepareRenderer(*scene_);
    paused_ = false;
    pointerDown_ = false;
    return true;
}

void DesktopWindow::close() {
    notePlacement();
    // Textures die with their renderer, so the painter goes first.
    scene_.reset();
    painter_.reset();
    renderer_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

int DesktopWindow::run(Engine& engine, const WindowOptions& options) {
    if (std::optional<std::string> problem = displayProblem()) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }
    std::string error;
    if (!open(options, &error)) {
        std::fprintf(stderr, "ferrowin: %s.%s\n", error.c_str(), kHowToRun);
        return 1;
    }
    engine.setRenderer(this);
    loop_ = Loop{static_cast<double>(SDL_GetPerformanceFrequency()), SDL_GetPerformanceCounter(), 0, false};
    return runLoop(engine, options);
}

bool DesktopWindow::runOneFrame(Engine& engine, const WindowOptions& options) {
    if (!pumpEvents(engine)) return false;
    if (options.beforeFrame && !options.beforeFrame(engine)) {
        loop_.failed = true;
        return false;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const float delta = std::min(static_cast<float>((now - loop_.last) / loop_.frequency), kMaxFrameTime);
    loop_.last = now;
    engine.runFrame(options.fixedFrameTime > 0.0f ? options.fixedFrameTime : delta);
    if (options.afterFrame) options.afterFrame(engine);
    ++loop_.frames;
    if (engine.quitRequested()) return false;
    if (options.maxFrames > 0 && loop_.frames >= options.maxFrames) return false;
    return !(options.stopWhen && options.stopWhen(engine));
}

double DesktopWindow::secondsSince(uint64_t counter) const {
    return (SDL_GetPerformanceCounter() - counter) / loop_.frequency;
}

int DesktopWindow::endRun(Engine& engine, const WindowOptions& options) {
    if (options.beforeShutdown) options.beforeShutdown(engine);
    engine.shutdown();
    engine.setRenderer(nullptr);
    close();
    return loop_.failed ? 1 : 0;
}

bool DesktopWindow::pumpEvents(Engine& engine) {
    // The keyboard types into a text field only while one has focus.
    if (TextInput::wanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (TextInput::wanted())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event event;
    bool keepOpen = true;
    while (SDL_PollEvent(&event))
        if (!handleEvent(engine, event)) keepOpen = false;
    return keepOpen;
}

bool DesktopWindow::handleEvent(Engine& engine, const SDL_Event& event) {
    InputState& input = engine.input();
    // SDL's renderer has already turned mouse positions into canvas points (letterbox applied).
    auto canvasPoint = [](int x, int y) {
        return Vec2{std::clamp(static_cast<float>(x), 0.0f, static_cast<float>(Screen::width - 1)),
                    std::clamp(static_cast<float>(y), 0.0f, static_cast<float>(Screen::height - 1))};
    };
    switch (event.type) {
        case SDL_QUIT:
            return engine.refusesClose();
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return engine.refusesClose();
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    setPaused(engine, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    setPaused(engine, false);
                    break;
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    notePlacement();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (scene_) scene_->invalidateCaches();
            break;
        case SDL_TEXTINPUT:
            if (TextInput::wanted()) TextInput::type(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (TextInput::wanted()) {
                if (event.key.keysym.sym == SDLK_BACKSPACE) TextInput::backspace();
                if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                    TextInput::submit();
            }
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_F11) toggleFullscreen();
            input.keyDown(keyName(event.key.keysym.sym));
            break;
        case SDL_KEYUP:
            input.keyUp(keyName(event.key.keysym.sym));
            break;
        case SDL_MOUSEWHEEL:
            input.wheel(static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                           : event.wheel.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_MIDDLE) {
                middleDown_ = true;
                middleAt_ = canvasPoint(event.button.x, event.button.y);
            }
            if (event.button.button != SDL_BUTTON_LEFT) break;
            pointerDown_ = true;
            SDL_CaptureMouse(SDL_TRUE);  // a drag that leaves the window still ends here
            input.pointerDown(canvasPoint(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            input.pointerMove(canvasPoint(event.motion.x, event.motion.y));
            if (middleDown_) {
                const Vec2 at = canvasPoint(event.motion.x, event.motion.y);
                input.middleDrag(at - middleAt_);
                middleAt_ = at;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_MIDDLE) middleDown_ = false;
            if (event.button.button != SDL_BUTTON_LEFT || !pointerDown_) break;
            pointerDown_ = false;
            SDL_CaptureMouse(SDL_FALSE);
            input.pointerUp(canvasPoint(event.button.x, event.button.y));
            break;
        default:
            break;
    }
    return true;
}

void DesktopWindow::setPaused(Engine& engine, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // A finger cannot stay on a phone that went to the background: end the touch.
    if (paused && pointerDown_) {
        pointerDown_ = false;
        SDL_CaptureMouse(SDL_FALSE);
        engine.input().pointerUp(engine.input().pointerPosition());
    }
    engine.sendApplicationPause(paused);
}

void DesktopWindow::notePlacement() {
    if (!window_) return;
    // Full screen, maximised and minimised are not places to come back to.
    constexpr Uint32 kNotNormal = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP |
                                  SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN;
    if (SDL_GetWindowFlags(window_.get()) & kNotNormal) return;
    WindowRect place;
    SDL_GetWindowPosition(window_.get(), &place.x, &place.y);
    SDL_GetWindowSize(window_.get(), &place.w, &place.h);
    normalPlacement_ = place;
}

std::vector<WindowRect> DesktopWindow::usableDisplayAreas() {
    std::vector<WindowRect> areas;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

std::string DesktopWindow::keyName(int keycode) {
    const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(keycode));
    return name ? name : "";
}

void DesktopWindow::toggleFullscreen() {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_.get(), isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool DesktopWindow::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopWindow::addOverlay(SceneRenderer::Overlay overlay, int order) {
    overlays_.emplace_back(overlay, order);
    if (scene_) scene_->addOverlay(std::move(overlay), order);
}

Vec2 DesktopWindow::windowToCanvas(float x, float y) const {
    if (!renderer_) return {x, y};
    float lx = x, ly = y;
    SDL_RenderWindowToLogical(renderer_.get(), static_cast<int>(x), static_cast<int>(y), &lx, &ly);
    return {lx, ly};
}

void DesktopWindow::drawFrame(Scene& scene) {
    if (scene_) scene_->drawFrame(scene);
}

void DesktopWindow::presentFrame() {
    if (scene_) scene_->presentFrame();
}

SurfacePtr DesktopWindow::captureRGB() {
    if (!scene_) return nullptr;
    // After a present the back buffer is undefined: draw the scene again, unshown.
    if (!scene_->frameWaiting() && Engine::current()) scene_->drawFrame(Engine::current()->scene());
    return ScreenCapture::readRGB(renderer_.get());
}
