#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/Sprite.hpp"

class ButtonStarDisplayManager;
class IdleMotion;
class Image;
class Text;

// Shows one level's state on its level-selection button. Closed: the padlock over the face and no
// number. Open: the number, the best stars, and the face for its state: the template's for a
// level still to win (it pulses, inviting a tap), `levelFinished` for a won one, `levelGot3Star`
// for one won with three stars.
class ButtonDisplayScript : public Component {
  public:
    enum class Look { Locked, Open, Finished, ThreeStars };

    Ref<ButtonStarDisplayManager> starsDisplayManager;
    Ref<Text> levelIndexText;
    Ref<Image> lockImage;
    Ref<Image> buttonImage;
    Sprite levelGot3Star;
    Sprite levelFinished;
    Ref<IdleMotion> invite;  // the pulse of the level to play next; off unless Open

    void start() override;

    // Shows level `levelNumber`'s state as stored now.
    void init(int levelNumber);
    Look look() const { return look_; }

  private:
    Look look_ = Look::Locked;
};
