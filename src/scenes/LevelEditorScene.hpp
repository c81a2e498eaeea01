#pragma once

class Scene;
class SceneRegistry;

// The scenes of the level editor (docs/editor.md): "LevelEditor", the level being edited drawn
// as play draws it with the editor's panels over it, and "LevelEditorPlay", the same level played
// as a player plays it until Escape brings the editor back. Both are built from the run's
// LevelEditorSession, so the editor comes back to exactly the level it left.
class LevelEditorScene {
  public:
    static void registerScenes(SceneRegistry& registry);
    static void build(Scene& scene);
    static void buildPlayTest(Scene& scene);
};
