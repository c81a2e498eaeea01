// The browser build's frame loop: one frame in each of the browser's animation-frame callbacks,
// which come at the display's rate and stop while the page is hidden; the browser paces, so
// nothing here waits. The loop never returns to its caller: the page lives on after main().
#include <emscripten.h>

#include "render/DesktopWindow.hpp"

namespace {
struct BrowserLoop {
    DesktopWindow* window = nullptr;
    Engine* engine = nullptr;
    const WindowOptions* options = nullptr;
};

void browserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->window->runOneFrame(*loop->engine, *loop->options)) return;
    emscripten_cancel_main_loop();
    loop->window->endRun(*loop->engine, *loop->options);
}
}  // namespace

int DesktopWindow::runLoop(Engine& engine, const WindowOptions& options) {
    static BrowserLoop loop;
    loop = {this, &engine, &options};
    // The caller's frame (and what it holds) stays in place while the browser runs the loop.
    emscripten_set_main_loop_arg(browserFrame, &loop, 0, true);
    return 0;
}
