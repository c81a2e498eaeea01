#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/Sprite.hpp"

class GameObject;
class Image;

// The dots under the level pages, the current page's lit, and the page arrows faded where they
// lead nowhere. It follows the PageSwiper that level selection adds to the page holder, and
// makes one dot per page once that is there.
class PageIndicatorScript : public Component {
  public:
    Ref<GameObject> pageHolder;  // set in the scene
    Ref<Image> lastArrow;
    Ref<Image> nextArrow;
    Sprite dotOn;
    Sprite dotOff;
    float dotSize = 30.0f;
    float dotGap = 22.0f;

    void update() override;

    int litDot() const;  // 1-based; 0 before the dots are made

  private:
    void makeDots(int pages);

    std::vector<Ref<Image>> dots_;
};
