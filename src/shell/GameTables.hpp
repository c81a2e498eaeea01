#pragma once

class Engine;
class LayerTable;
class SceneRenderer;

// The game's tables that the engine knows nothing of, handed to an engine at start-up: the
// physics layers and which of them touch, the graphics quality levels, the effect templates by
// resource path, and the colours a renderer falls back on. The app installs them once per engine; tests of
// game code do the same.
class GameTables {
  public:
    // Installs the layers, quality levels and effect templates; dress() gives a renderer the colours.
    static void install(Engine& engine);
    static void dress(SceneRenderer& renderer);
    // The physics layers and which of them touch.
    static LayerTable layers();
};
