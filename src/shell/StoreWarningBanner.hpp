#pragma once

#include <cstddef>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "ui/BackHandler.hpp"

class GameObject;
class Scene;
class Text;

// Tells the player what the preference store found wrong, in the window as well as in the log:
// "Progress cannot be saved: ..." or damaged progress that was set aside. A banner across the top
// of every screen shows the newest warning until the player closes it (its close button, or
// back); a new warning shows it again. One for the whole run: it survives scene loads, and a copy
// that arrives with a later scene removes itself.
class StoreWarningBanner : public Component, public BackHandler {
  public:
    static constexpr const char* kName = "StoreWarningBanner";
    static constexpr int kSortingOrder = 900;  // over every screen, under the notification toast

    // Adds the banner's canvas to `scene`, hidden until the store has something to say.
    static GameObject& addTo(Scene& scene);

    // Whether the banner shows now; close() hides it until the next warning.
    bool showing() const;
    const Text* label() const { return text_.get(); }
    void close();

    bool isBackOpen() const override { return showing(); }
    void onBackPressed() override { close(); }

  protected:
    void awake() override;
    // After the updates, so a warning raised by this frame's writes shows in this frame.
    void lateUpdate() override;

  private:
    static inline Ref<StoreWarningBanner> instance_;
    Ref<GameObject> panel_;
    Ref<Text> text_;
    size_t seen_ = 0;  // warnings already shown
};
