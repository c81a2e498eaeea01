#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Image;
class Text;

// The dark strip behind the promo screen's note: shown while the note has something to say, so an
// empty note leaves no empty bar under the code field.
class PromoNoteBar : public Component {
  public:
    Ref<Image> bar;
    Ref<Text> note;

    void lateUpdate() override;
};
