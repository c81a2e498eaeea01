#pragma once

#include <functional>
#include <string>

// Every change of screen goes through here: the request is parked, "LoadingScene" is loaded, and
// its LoaderCallBack carries the request out on its first frame.
class Loader {
  public:
    enum class Scene { LoadingScene = 0, MainMenu = 1, LevelSelection = 2, Level = 3, PromotionLevel = 4 };

    // The load parked for LoaderCallback(), empty when none.
    static std::function<void()> onLoaderCallback;

    // Parks the load and opens "LoadingScene"; with `i`, "Level7" and the like (no such level: the end).
    static void Load(Scene scene);
    static void Load(Scene scene, int i);
    // Parks a load of a scene by its name (the command line's first scene).
    static void LoadNamed(const std::string& sceneName);
    // Carries the parked load out (once); nothing when none is parked.
    static void LoaderCallback();

    // The scene's name in the build ("MainMenu").
    static std::string sceneName(Scene scene);

  private:
    // A load parked by one run is not carried out by the next.
    static const bool forgottenWithTheRun_;
};
