#pragma once

class Scene;

// A scene for reviewing how the liquids look, still and in motion: water and lava held back by
// pins above; below, a stone tank of water with a tap pouring into it, and a pool of lava beside
// it with a drip of water hissing into steam and more steam rising from it. Built in code with a few hundred
// drops of each kind; it plays by itself (`ferrowin --scene LiquidGallery`, or headless with --screenshot).
class LiquidGalleryScene {
  public:
    static constexpr const char* kName = "LiquidGallery";
    static void build(Scene& scene);
};
