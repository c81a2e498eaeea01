#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "render/Color.hpp"

class Image;
class Text;
class Toggle;

// The face of a quality toggle of the settings window: the bright face (the toggle's graphic)
// shows while it is on; this keeps its caption and its stars in step, white and gold on the
// bright face, soft ink and pale stars on the plain one.
class SettingsToggleFace : public Component {
  public:
    Ref<Toggle> toggle;
    Ref<Text> caption;
    std::vector<Ref<Image>> stars;
    Color captionOn, captionOff, starOn, starOff;

    void start() override { refresh(); }
    void lateUpdate() override { refresh(); }

  private:
    void refresh();
};
