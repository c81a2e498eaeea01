#pragma once

class Scene;

// A scene showing every character state and every prop on shelves, for reviewing the art: the
// heroine calm, scared, drowning, burned, crushed, drowned and eaten; the ducks in each skin and
// scared; the dinosaur walking, biting, burned and crushed; the fruit, the ring, spikes, a
// boulder, bamboo, bones and the three woods. Scene "CharacterGallery".
class CharacterGalleryScene {
  public:
    static constexpr const char* kName = "CharacterGallery";
    static void build(Scene& scene);
};
