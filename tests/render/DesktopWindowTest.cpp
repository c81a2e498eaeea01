/*
 * Drives the real window on a private X server: what is reported when no display can be used, how
 * SDL events become touches, keys and pauses of the engine, and how the loop ends. Input takes one
 * path: a helper builds an SDL event, deliver marks it and pushes it through SDL's queue, and the
 * window's handleEvent passes it to the engine. Touches and keys are read from Input after the
 * next runFrame, while pause calls are expected without a frame in between.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PrivateXServer.hpp"
#include "ScopedEnv.hpp"
#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "render/DesktopWindow.hpp"
#include "render/RenderTestSupport.hpp"
#include "render/SceneRenderer.hpp"

namespace {

void expectNamesTheWaysOut(const std::optional<std::string>& problem) {
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("xvfb-run make play"), std::string::npos) << *problem;
    EXPECT_NE(problem->find("--headless"), std::string::npos) << *problem;
}

TEST(DisplayProblemTest, NoDisplayAtAllIsNamedWithTheWaysOut) {
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    std::optional<std::string> problem = DesktopWindow::displayProblem();
    expectNamesTheWaysOut(problem);
    EXPECT_NE(problem->find("DISPLAY"), std::string::npos);
}

TEST(DisplayProblemTest, SdlsWindowlessDriversCountAsNoDisplay) {
    // A display is named, so the chosen driver alone makes the problem, and the message has to
    // name that driver.
    ScopedEnv display("DISPLAY", ":0");
    for (const char* name : {"dummy", "offscreen"}) {
        ScopedEnv driver("SDL_VIDEODRIVER", name);
        std::optional<std::string> problem = DesktopWindow::displayProblem();
        expectNamesTheWaysOut(problem);
        EXPECT_NE(problem->find(name), std::string::npos);
    }
}

TEST(DisplayProblemTest, ADisplayThatCannotBeReachedIsAProblem) {
    // DISPLAY is set but no server is expected to answer at number 987, so looking at the variable
    // is not enough: displayProblem has to try the display.
    ScopedEnv display("DISPLAY", ":987"), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    expectNamesTheWaysOut(DesktopWindow::displayProblem());
}

struct PauseListener : Component {
    std::vector<bool> pauses;
    int quits = 0;
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
    void onApplicationQuit() override { ++quits; }
};

// Each test has an X server of its own, and SDL is held to its X11 driver: on a display shared
// with other programs (or not reachable for a moment) SDL would quietly fall back to its
// off-screen driver, where the window loop rightly refuses to run.
class DesktopWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        engine.scenes().add("Test", [this](Scene& scene) {
            GameObject& camera = scene.createObject("Main Camera");
            camera.setTag("MainCamera");
            camera.addComponent<Camera>();
            listener = &camera.addComponent<PauseListener>();
        });
        // Loading runs the builder registered above, and that is what sets listener; a test that
        // reads it depends on this.
        engine.loadSceneNow("Test");
        // A fixed size, so that window pixels in these tests are known canvas points.
        WindowOptions options;
        // Half the 1080 x 1920 canvas in both directions: window pixel (54, 96) is canvas point
        // (108, 192).
        options.width = 540;
        options.height = 960;
        options.vsync = false;
        std::string error;
        ASSERT_TRUE(window.open(options, &error)) << error;
    }

    // Sends an event through SDL's queue (where the renderer maps mouse positions through the
    // letterbox) and hands the window only the events made here: what the X server sends on its
    // own (focus changes, pointer motion when a window appears under the pointer) is left out.
    bool deliver(SDL_Event event) {
        // Marked before the push, because SDL copies the event into its queue.
        mark(event);
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        bool keepOpen = true;
        SDL_Event received;
        // Empties the queue, so nothing is left for the next call. A single marked event that asks
        // to close is enough to make the answer false; unmarked ones are dropped without reaching
        // the window.
        while (SDL_PollEvent(&received))
            if (isMarked(received) && !window.handleEvent(engine, received)) keepOpen = false;
        return keepOpen;
    }
    bool mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // SDL's renderer rescales the position only for events that carry the id of its own
            // window.
            e.motion.windowID = SDL_GetWindowID(window.sdlWindow());
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window.sdlWindow());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        return deliver(e);
    }
    bool windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window.sdlWindow());
        e.window.event = what;
        return deliver(e);
    }
    bool key(SDL_Keycode code, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window.sdlWindow());
        // Only the keycode is filled in and the scancode stays 0, so the key's name has to come
        // from the keycode.
        e.key.keysym.sym = code;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        return deliver(e);
    }

    static constexpr Uint32 kMarker = 4242;
    // The marker sits in a field that these tests do not otherwise use. For window events that is
    // data1, where SDL puts the new width or x of a resize or move, so such events cannot be sent
    // through windowEvent with real values. A new event type needs a case here and in isMarked, or
    // deliver drops it.
    static void mark(SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                e.motion.which = kMarker;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                e.button.which = kMarker;
                break;
            case SDL_WINDOWEVENT:
                e.window.data1 = static_cast<Sint32>(kMarker);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                e.key.keysym.unused = kMarker;
                break;
            default:
                break;
        }
    }
    static bool isMarked(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                return e.motion.which == kMarker;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                return e.button.which == kMarker;
            case SDL_WINDOWEVENT:
                return e.window.data1 == static_cast<Sint32>(kMarker);
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                return e.key.keysym.unused == kMarker;
            default:
                // A quit event has no field to mark, so every one is let through.
                return e.type == SDL_QUIT;
        }
    }

    // Built top to bottom and destroyed in reverse, so the window and the engine go while the
    // server still runs and the environment still names it.
    PrivateXServer server{1280, 1024};
    ScopedEnv display{"DISPLAY", server.display().c_str()};
    ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
    ScopedEnv driver{"SDL_VIDEODRIVER", "x11"};
    Engine engine;
    DesktopWindow window;
    PauseListener* listener = nullptr;
};

TEST_F(DesktopWindowTest, OpensAPortraitWindowWithTheCanvasLetterboxed) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(window.sdlRenderer(), &lw, &lh);
    EXPECT_EQ(lw, 1080);
    EXPECT_EQ(lh, 1920);
    EXPECT_TRUE(SDL_GetWindowFlags(window.sdlWindow()) & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(DesktopWindow::displayProblem().has_value());
}

TEST_F(DesktopWindowTest, TheMouseIsTheFirstTouchInCanvasPoints) {
    ASSERT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, 270, 480));  // the window's centre
    engine.runFrame(1.0f / 60.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::getTouch(0).position.x, 540.0f, 2.0f);
    EXPECT_NEAR(Input::getTouch(0).position.y, 960.0f, 2.0f);

    mouse(SDL_MOUSEMOTION, 54, 96);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::getTouch(0).position.x, 108.0f, 2.0f);
    EXPECT_NEAR(Input::getTouch(0).position.y, 192.0f, 2.0f);

    mouse(SDL_MOUSEBUTTONUP, 54, 96);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
}

TEST_F(DesktopWindowTest, ALetterboxedWindowStillMapsOntoTheCanvas) {
    SDL_SetWindowSize(window.sdlWindow(), 1080, 960);  // wider than 9:16: bars left and right
    // Wait for the X server's answer (the resize event), not for a stretch of time.
    int w = 0, h = 0;
    // Each wait pumps the X events through SDL and lasts 20 ms at most. Its result is not needed,
    // since the renderer's output size decides when the loop ends.
    for (int tries = 0; tries < 100 && (w != 1080 || h != 960); ++tries) {
        SDL_Event event;
        SDL_WaitEventTimeout(&event, 20);
        SDL_GetRendererOutputSize(window.sdlRenderer(), &w, &h);
    }
    ASSERT_EQ(w, 1080);
    ASSERT_EQ(h, 960);
    // The scale is the smaller of 1080 / 1080 and 960 / 1920, so 0.5, and the bars are (1080 -
    // 540) / 2 = 270 wide. The centre is (540 - 270) / 0.5 = 540 across and 480 / 0.5 = 960 down.
    Vec2 centre = window.windowToCanvas(540, 480);
    EXPECT_NEAR(centre.x, 540.0f, 2.0f);
    EXPECT_NEAR(centre.y, 960.0f, 2.0f);
    // The canvas is 540 wide in the window, starting 270 in.
    Vec2 leftEdge = window.windowToCanvas(270, 0);
    EXPECT_NEAR(leftEdge.x, 0.0f, 2.0f);
}

TEST_F(DesktopWindowTest, KeysArriveByNameAndEscapeIsBack) {
    key(SDLK_ESCAPE);
    key(SDLK_r);
    key(SDLK_F3);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_TRUE(Input::getKeyDown("Escape"));
    EXPECT_TRUE(Input::getKeyDown("R"));
    EXPECT_TRUE(Input::getKeyDown("F3"));
    // getKeyDown holds for the frame of the press only, getKey until the key is released.
    engine.runFrame(1.0f / 60.0f);
    EXPECT_FALSE(Input::getKeyDown("R"));
    EXPECT_TRUE(Input::getKey("R"));
    key(SDLK_r, false);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_FALSE(Input::getKey("R"));
}

TEST_F(DesktopWindowTest, LosingFocusPausesTheAppOnceAndComingBackResumesIt) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // Four events but two calls: minimizing while already paused adds none, and of the restore and
    // the focus only one resumes.
    EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));
}

TEST_F(DesktopWindowTest, PausingEndsAHeldTouch) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    engine.runFrame(1.0f / 60.0f);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // No button release was sent, so the Ended phase comes from the pause itself.
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
}

TEST_F(DesktopWindowTest, ClosingTheWindowEndsTheLoopAndShutsTheGameDown) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(deliver(quit));

    // The loop: a frame limit ends it; the hook runs before shutdown, with the scene alive.
    window.close();
    WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.vsync = false;
    options.maxFrames = 3;
    bool sceneAliveAtHook = false;
    options.beforeShutdown = [&](Engine& e) { sceneAliveAtHook = e.scene().find("Main Camera") != nullptr; };
    EXPECT_EQ(window.run(engine, options), 0);
    // No frame has run on this engine before, so the count is that of the loop alone.
    EXPECT_EQ(engine.clock().frameCount, 3);
    EXPECT_TRUE(sceneAliveAtHook);
    EXPECT_EQ(engine.renderer(), nullptr);
}

TEST_F(DesktopWindowTest, TheWindowsFrameCanBeCapturedAtItsPixelSize) {
    engine.setRenderer(&window);
    window.sceneRenderer().addOverlay([](Painter& p, Scene&) {
        p.fillRect({0, 0, 1080, 1920}, Color::hex(0x2080C0));
    });
    engine.runFrame(1.0f / 60.0f);           // drawn and presented
    SurfacePtr frame = window.captureRGB();  // drawn again for the capture
    // The window is destroyed before the engine, so the engine must not keep its address. This
    // comes before the ASSERT, which could leave the test early.
    engine.setRenderer(nullptr);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->w, 540);
    EXPECT_EQ(frame->h, 960);
    EXPECT_TRUE(pixelAt(frame.get(), 270, 480).near({0x20, 0x80, 0xC0}, 3));
}

}  // namespace
