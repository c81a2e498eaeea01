#pragma once

class Scene;
class Painter;
class GameObject;
class SceneRenderer;

// Draws every active canvas of the scene with the painter, in sorting order, over whatever was
// drawn before (the world). Controls show their state: a held control is drawn a little smaller,
// one that is not interactable is dimmed; canvas groups fade their subtrees; rect masks clip.
class UiRenderer {
  public:
    // Where the UI sits among the scene renderer's overlays: above the world and its effects.
    static constexpr int kOverlayOrder = 100;

    // Draws every active canvas of `scene` now.
    static void draw(Scene& scene, Painter& painter);
    // Registers the UI as an overlay of the scene renderer; returns the overlay's id.
    static int attach(SceneRenderer& renderer, int order = kOverlayOrder);

  private:
    static void drawNode(GameObject& object, Painter& painter, bool root);
};
