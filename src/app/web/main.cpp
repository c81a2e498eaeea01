// The browser page's program. main() mounts the player's data folder on the browser's IndexedDB
// and loads what was stored there; the game starts when that has come (ferrowin_start), in a
// window that is the page's canvas. The page (web/index.html) calls the functions below.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/RunReport.hpp"
#include "engine/TextInput.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"
#include "ui/InputField.hpp"
#include "ui/UiLookup.hpp"
#include "ui/UiTree.hpp"

namespace {
// The data folder, kept in IndexedDB: the page writes it back after each committed write and
// when it is hidden.
constexpr const char* kDataDir = "/ferrowin";

std::vector<std::string>& arguments() {
    static std::vector<std::string> args;
    return args;
}

std::unique_ptr<GameApp>& app() {
    static std::unique_ptr<GameApp> running;
    return running;
}
}  // namespace

extern "C" {

// Starts the game once the stored data is loaded. Does not return while the game runs: the
// browser runs its frames.
EMSCRIPTEN_KEEPALIVE void ferrowin_start() {
    std::vector<std::string> args = {"--data-dir", kDataDir};
    args.insert(args.end(), arguments().begin(), arguments().end());
    std::string error;
    std::optional<RunOptions> options = CommandLine::parse(args, error);
    if (options) {
        app() = std::make_unique<GameApp>(*options);
        if (app()->start(error)) {
            app()->run();
            return;
        }
    }
    std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
    EM_ASM({ Module.gameStopped(UTF8ToString($0)); }, error.c_str());
}

// The run report of the desktop build (docs/command-line.md), as JSON text.
EMSCRIPTEN_KEEPALIVE const char* ferrowin_report() {
    static std::string text;
    text = RunReport::build().dump();
    return text.c_str();
}

// Where a touch must land for the tests and the benchmark page to play an input script by real
// touches: the UI object at `path` (as an input script's tap names it) or a world point, as
// "x y" in points of the 1080 x 1920 canvas; empty when there is no such object or no camera.
EMSCRIPTEN_KEEPALIVE const char* ferrowin_ui_point(const char* path) {
    static std::string text;
    const std::optional<Vec2> point = UiLookup::screenPointOf(path);
    text = point ? std::to_string(point->x) + " " + std::to_string(point->y) : "";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ferrowin_world_point(double x, double y) {
    static std::string text;
    Camera* camera = Camera::main();
    const Vec2 point =
        camera ? camera->worldToScreenPoint({static_cast<float>(x), static_cast<float>(y)}) : Vec2{};
    text = camera ? std::to_string(point.x) + " " + std::to_string(point.y) : "";
    return text.c_str();
}

// How many writes the preference store has committed: the page writes the data folder back to
// IndexedDB whenever this moves.
EMSCRIPTEN_KEEPALIVE double ferrowin_store_writes() {
    PreferenceStore* store = PlayerPrefs::store();
    return store ? static_cast<double>(store->writeCount()) : 0.0;
}

// Typing, by way of a text box of the page (a phone shows its keyboard only for one, and only when
// the box takes the focus inside the touch's own event): the page asks whether a touch ended on
// a text field of the game (a point of the 1080 x 1920 canvas), and hands over what is typed.
EMSCRIPTEN_KEEPALIVE int ferrowin_text_field_at(double x, double y) {
    Engine* engine = Engine::current();
    if (!engine) return 0;
    GameObject* hit = UiTree::hitTest(engine->scene(), {static_cast<float>(x), static_cast<float>(y)});
    const InputField* field = hit ? UiTree::nearest<InputField>(hit) : nullptr;
    return field && field->interactable ? 1 : 0;
}

// Whether a text field of the game has the focus (the page lets its text box go when none has).
EMSCRIPTEN_KEEPALIVE int ferrowin_text_wanted() {
    return TextInput::wanted() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void ferrowin_type(const char* utf8) {
    if (TextInput::wanted()) TextInput::type(utf8);
}

// 0: the backspace key, 1: Return (the field ends editing).
EMSCRIPTEN_KEEPALIVE void ferrowin_text_key(int key) {
    if (!TextInput::wanted()) return;
    if (key == 0)
        TextInput::backspace();
    else
        TextInput::submit();
}

// The browser's back gesture: the phone's back button, which the game reads as Escape.
EMSCRIPTEN_KEEPALIVE void ferrowin_back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
}
}

int main(int argc, char** argv) {
    arguments().assign(argv + 1, argv + argc);
    // The game hears the keyboard on its canvas only: keys typed into the page's text box (see
    // ferrowin_type) reach the game once, through the box.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // clang-format off
    EM_ASM({
        const dir = UTF8ToString($0);
        FS.mkdir(dir);
        FS.mount(IDBFS, {}, dir);
        FS.syncfs(true, function(err) {
            if (err) Module.storageProblem("the stored progress could not be read: " + err);
            try {
                Module._ferrowin_start();
            } catch (e) {
                if (e !== "unwind") throw e;
            }
        });
    }, kDataDir);
    // clang-format on
    return 0;
}
