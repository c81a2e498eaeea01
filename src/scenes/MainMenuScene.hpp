#pragma once

class GameObject;
class Scene;

// The "MainMenu" scene: the painted backdrop, the title and its picture, the big Play button, the
// side buttons (settings, info, store, daily reward), the social links, the version, the coin
// and energy read-out, and the five windows of the MainMenuScript (tags "Settings", "Store",
// "Info", "Update", "RateUs") plus the daily reward window, and the online parts (version check,
// connectivity check, network time: MenuOnlineParts). With the setting developerMenu on, a strip
// of development buttons shows under the read-out.
class MainMenuScene {
  public:
    static void build(Scene& scene);

    static constexpr const char* kCanvasName = "MainMenu";
    static constexpr const char* kWindowsCanvasName = "MenuWindows";
    static constexpr int kWindowsSortingOrder = 20;
};
