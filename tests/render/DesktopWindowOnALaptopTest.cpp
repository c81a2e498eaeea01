/*
 * Opens the game's window on a private X server with a small screen and checks where it lands, how
 * large it is and which placement it remembers. The fixture points SDL at that server before the
 * window exists, and the tests compare rectangles asked from SDL with expected ones and with the
 * window's own normalPlacement.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "PrivateXServer.hpp"
#include "ScopedEnv.hpp"
#include "engine/Engine.hpp"
#include "render/DesktopWindow.hpp"
#include "render/WindowRectOutput.hpp"

namespace {

// The game's window on a laptop's 1366 x 768 screen, on an X server of its own.
class DesktopWindowOnALaptopTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.ok()) << server.error(); }

    // Uses EXPECT, since an ASSERT can only leave a function that returns void; a window that did
    // not open gives a default rectangle instead of a call into SDL with no window.
    WindowRect openAndMeasure(const WindowOptions& options) {
        std::string error;
        EXPECT_TRUE(window.open(options, &error)) << error;
        WindowRect r;
        if (!window.isOpen()) return r;
        SDL_GetWindowPosition(window.sdlWindow(), &r.x, &r.y);
        SDL_GetWindowSize(window.sdlWindow(), &r.w, &r.h);
        return r;
    }

    // The members are built in this order and destroyed in reverse: the server must run before its
    // display name is read, and the window must go before the server does.
    PrivateXServer server{1366, 768};
    ScopedEnv display{"DISPLAY", server.display().c_str()};
    ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
    ScopedEnv driver{"SDL_VIDEODRIVER", "x11"};
    DesktopWindow window;
};

TEST_F(DesktopWindowOnALaptopTest, TheFirstWindowFitsTheScreenAtNineBySixteenWithItsIcon) {
    WindowOptions options;
    options.vsync = false;
    int iconAsked = 0;
    options.icon = [&](int size) {
        iconAsked = size;
        return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    };
    const WindowRect opened = openAndMeasure(options);
    ASSERT_EQ(DesktopWindow::usableDisplayAreas().size(), 1u);
    // The height of 688 leaves 80 of the 768, the width is 688 * 9 / 16 = 387, and the window is
    // centred: (1366 - 387) / 2 gives 489 and (768 - 688) / 2 gives 40.
    EXPECT_EQ(opened, (WindowRect{489, 40, 387, 688})) << opened;
    EXPECT_GE(opened.x, 0);
    EXPECT_GE(opened.y, 0);
    EXPECT_LE(opened.x + opened.w, 1366);
    EXPECT_LE(opened.y + opened.h, 768);
    EXPECT_EQ(iconAsked, DesktopWindow::kIconSize);
    ASSERT_TRUE(window.normalPlacement().has_value());
    EXPECT_EQ(*window.normalPlacement(), opened);
}

TEST_F(DesktopWindowOnALaptopTest, ASavedPlaceComesBackOnlyWhileItIsOnTheScreen) {
    WindowOptions options;
    options.vsync = false;
    options.placement = WindowRect{900, 60, 360, 640};
    EXPECT_EQ(openAndMeasure(options), (WindowRect{900, 60, 360, 640}));
    window.close();

    options.placement = WindowRect{2500, 60, 360, 640};  // on a screen that is no longer there
    EXPECT_EQ(openAndMeasure(options), (WindowRect{489, 40, 387, 688}));
}

TEST_F(DesktopWindowOnALaptopTest, TheLastPlaceIsKeptAfterAResizeAndTheClose) {
    WindowOptions options;
    options.vsync = false;
    openAndMeasure(options);
    Engine engine;
    SDL_SetWindowSize(window.sdlWindow(), 450, 700);
    // Wait for the X server's answer (the resize event), not for a stretch of time.
    bool resized = false;
    for (int tries = 0; tries < 100 && !resized; ++tries) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, 20)) continue;
        window.handleEvent(engine, event);
        resized = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    }
    ASSERT_TRUE(resized);
    // After the close there is no SDL window left to ask, so the size checked below has to come
    // from what was remembered.
    window.close();
    ASSERT_TRUE(window.normalPlacement().has_value());
    EXPECT_EQ(window.normalPlacement()->w, 450);
    EXPECT_EQ(window.normalPlacement()->h, 700);
}

}  // namespace
