#pragma once

#include <functional>
#include <string_view>

class Button;
class Component;
class LevelManagerScript;
class Scene;
class Text;

// How the level screens find their parts when their scene starts: the level manager by its tag,
// and buttons and labels by their child path under the screen, wiring taps as they go. A button
// or label that is not there is logged (the screen's object, its scene and the path), and the
// screen goes on without it.
class LevelScreenLookup {
  public:
    // The level manager on the object tagged "LevelManager", else null.
    static LevelManagerScript* levelManager(Scene& scene);
    // The button on the child at `path` under `owner`'s object; its taps run `onClick`.
    static Button* button(Component& owner, std::string_view path, std::function<void()> onClick);
    // The text element on (or inside) the child at `path` under `owner`'s object.
    static Text* text(Component& owner, std::string_view path);
};
