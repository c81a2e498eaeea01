#pragma once

class Scene;

// A scene showing the UI toolkit and the drawing primitives on one screen, in the house look:
// buttons (normal and dimmed), round icon buttons, toggles in a group and as check boxes, a
// slider, an input field, a paged scroll view of level buttons with stars and locks, labels in
// several sizes, the icons and gradient swatches. It is for reviewing the look, and everything
// on it works.
class GalleryScene {
  public:
    static void build(Scene& scene);
};
