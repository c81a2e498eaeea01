#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Text;
class levelSelectionManagerScript;

// The name of the world whose levels the current page of level selection shows, over the page:
// it follows the PageSwiper that level selection adds to its page holder.
class WorldTitleScript : public Component {
  public:
    Ref<levelSelectionManagerScript> manager;  // set in the scene
    Ref<Text> label;

    void update() override;

    // The world of the first level on 1-based page `page` of `perPage` levels a page (0 when
    // there is no such page).
    static int worldOfPage(int page, int perPage);
};
